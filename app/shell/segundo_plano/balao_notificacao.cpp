/*
 * Shows a notification as a small frameless window near the tray icon. The constructor builds the
 * content and fixes the size, which mostrarJuntoA needs to work out the position before it shows
 * the window and starts the time limit. A click or the end of that time closes the window, and
 * closing deletes it, so it has to be created with new and held through a pointer that notices the
 * deletion.
 */
#include "shell/segundo_plano/balao_notificacao.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/cores.h"
#include "ui/logo.h"
#include "ui/tema.h"

namespace lumetra {

namespace {
constexpr int kLargura = 360;
constexpr int kIcone = 32;
// Between the balloon and the icon or the screen's edge.
constexpr int kAfastamento = 8;
}  // namespace

BalaoNotificacao::BalaoNotificacao(const QString& titulo, const QString& texto)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("balaoNotificacao");
    setAttribute(Qt::WA_DeleteOnClose);
    // Appearing must not take the keyboard focus from whatever the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A QWidget subclass draws the background and border of its style sheet only with this
    // attribute.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    // Its own colours throughout: neither the application's palette nor a desktop style decides
    // what the text is drawn in.
    using cores::css;
    setStyleSheet(QStringLiteral("#balaoNotificacao { background: %1; border: 1px solid %2; }"
                                 "QLabel { background: transparent; color: %3; }"
                                 "QLabel#tituloBalao { color: %4; }")
                      .arg(css(cores::kSuperficie), css(cores::kBorda), css(cores::kTextoClaro),
                           css(cores::kBranco)));

    auto* icone = new QLabel(this);
    icone->setPixmap(QIcon(logo::pixmap()).pixmap(kIcone, kIcone));
    icone->setFixedSize(kIcone, kIcone);
    auto* tituloRotulo = new QLabel(titulo, this);
    tituloRotulo->setObjectName("tituloBalao");
    // A label guesses the format by default; plain text shows characters such as "<" literally.
    tituloRotulo->setTextFormat(Qt::PlainText);
    tituloRotulo->setFont(tema::fonte(14, 700));
    tituloRotulo->setWordWrap(true);
    auto* textoRotulo = new QLabel(texto, this);
    textoRotulo->setObjectName("textoBalao");
    textoRotulo->setTextFormat(Qt::PlainText);
    textoRotulo->setFont(tema::fonte(13));
    textoRotulo->setWordWrap(true);

    auto* linhas = new QVBoxLayout;
    linhas->setSpacing(4);
    linhas->addWidget(tituloRotulo);
    linhas->addWidget(textoRotulo);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 16, 14);
    layout->setSpacing(12);
    layout->addWidget(icone, 0, Qt::AlignTop);
    layout->addLayout(linhas, 1);
    setFixedWidth(kLargura);
    // Wrapped labels make the height depend on the width, so it is asked for at the fixed width;
    // the size hint serves when the layout gives no such height.
    setFixedHeight(heightForWidth(kLargura) > 0 ? heightForWidth(kLargura) : sizeHint().height());

    _prazo.setSingleShot(true);
    connect(&_prazo, &QTimer::timeout, this, &QWidget::close);
}

void BalaoNotificacao::mostrarJuntoA(const QRect& icone) {
    QScreen* tela = icone.isValid() ? QGuiApplication::screenAt(icone.center()) : nullptr;
    if (!tela) tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1280, 720);
    QPoint lugar;
    if (icone.isValid()) {
        // Right edges are aligned unless the balloon would come too near the screen's edge. With
        // an area from 0 to 1919, an icon ending at 1900 gives x = 1540; one ending at 1915 would
        // give 1555 and is held at 1551.
        const int x = std::clamp(icone.right() - width(), area.left() + kAfastamento,
                                 area.right() - width() - kAfastamento);
        const bool embaixo = icone.center().y() > area.center().y();
        const int y =
            embaixo ? icone.top() - kAfastamento - height() : icone.bottom() + kAfastamento;
        lugar = QPoint(x, y);
    } else {
        lugar = area.bottomRight() - QPoint(width() + kAfastamento, height() + kAfastamento);
    }
    move(lugar);
    show();
    _prazo.start(kDuracaoMs);
}

void BalaoNotificacao::mousePressEvent(QMouseEvent*) {
    emit clicado();
    close();
}

}  // namespace lumetra
