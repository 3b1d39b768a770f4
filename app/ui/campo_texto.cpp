/*
 * Puts a frameless line edit inside a rounded box that draws the background and border for it. The
 * box watches the line edit's focus events through an event filter and recolours its own border.
 * The hint is painted by `LinhaEdicao` itself, since it has its own font and colour.
 * `campoRotulado` assembles label and box into one block and hands back only the line edit.
 */
#include "ui/campo_texto.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

void LinhaEdicao::definirDica(const QString& dica, const QFont& fonte, QRgb cor) {
    _dica = dica;
    _fonteDica = fonte;
    _corDica = cor;
    // The hint is only painted, so it is also given as a description for screen readers.
    setAccessibleDescription(dica);
    update();
}

void LinhaEdicao::paintEvent(QPaintEvent* e) {
    // The base paints first, so that the hint lies over its background; any typed text, even a
    // single space, suppresses the hint.
    QLineEdit::paintEvent(e);
    if (!text().isEmpty() || _dica.isEmpty()) return;
    QPainter p(this);
    QStyleOptionFrame opcao;
    initStyleOption(&opcao);
    const QRect r =
        style()->subElementRect(QStyle::SE_LineEditContents, &opcao, this).adjusted(2, 0, -2, 0);
    p.setFont(_fonteDica);
    p.setPen(QColor::fromRgba(_corDica));
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(_fonteDica).elidedText(_dica, Qt::ElideRight, r.width()));
}

CampoTexto::CampoTexto(QWidget* parent) : CaixaArredondada(parent), _linha(new LinhaEdicao(this)) {
    definirFundo(cores::cor(cores::kFundoJanela));
    definirRaio(estilos::raio::kCaixa);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(12, 0, 12, 0);
    l->setSpacing(10);
    _linha->setFrame(false);
    _linha->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                              .arg(cores::css(cores::kBranco)));
    l->addWidget(_linha);
    _linha->installEventFilter(this);
    // Focus given to the box goes straight to the line edit.
    setFocusProxy(_linha);
    atualizarBorda();
}

void CampoTexto::definirIcone(icones::Icone icone, QRgb cor) {
    auto* rotulo = icones::rotulo(icone, 22, cor, this);
    rotulo->setObjectName("iconeCampo");
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, rotulo);
}

bool CampoTexto::eventFilter(QObject* alvo, QEvent* evento) {
    // Qt has already moved the focus when it sends these events, so `hasFocus()` gives the new
    // state. The event is only observed and still reaches the line edit.
    if (alvo == _linha &&
        (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut)) {
        atualizarBorda();
    }
    return CaixaArredondada::eventFilter(alvo, evento);
}

void CampoTexto::atualizarBorda() {
    if (_linha->hasFocus()) {
        definirBorda(cores::cor(cores::kOuro), 1.5);
    } else {
        definirBorda(cores::cor(cores::kBorda), 1);
    }
}

QLineEdit* campoRotulado(QWidget* parent, const QString& rotulo, const char* nome,
                         const estilos::Texto& estilo, const QString& dica, int altura) {
    auto* bloco = new QWidget(parent);
    auto* l = new QVBoxLayout(bloco);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto* texto = tema::rotulo(rotulo, estilos::kRotuloCampo, bloco);
    l->addWidget(texto);
    auto* caixa = new CampoTexto(bloco);
    caixa->setFixedHeight(altura);
    QLineEdit* linha = caixa->linha();
    linha->setObjectName(QString::fromLatin1(nome));
    linha->setFont(tema::fonte(estilo.tamanhoPx, estilo.peso, estilo.espacamento));
    // Replaces the sheet set by the CampoTexto constructor, so the transparent background has to
    // be repeated or the box's fill would be covered.
    linha->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }")
                             .arg(cores::css(estilo.cor)));
    linha->setToolTip(dica);
    linha->setAccessibleName(rotulo);
    texto->setBuddy(linha);
    l->addWidget(caixa);
    return linha;
}

}  // namespace lumetra
