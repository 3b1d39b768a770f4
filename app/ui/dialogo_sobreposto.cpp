/*
 * Centres a modal panel over its window, builds the cancel and confirm row, and lets a coroutine
 * wait for a dialog's result. Sizes are worked out from the area passed in, width first, because
 * the height may depend on it.
 */
#include "ui/dialogo_sobreposto.h"

#include <qcoro/qcorosignal.h>

#include <QBoxLayout>
#include <QPointer>

#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"

namespace lumetra {

DialogoSobreposto::DialogoSobreposto(QWidget* janela, int larguraMaxima)
    : CamadaModal(janela), _larguraMaxima(larguraMaxima) {
    painel()->setObjectName("painelDialogo");
    painel()->definirBorda(cores::cor(cores::kBorda), 1);
}

QRect DialogoSobreposto::geometriaPainel(const QRect& area) const {
    // Keeps 40 free at each side, but the floor of 280 wins over both limits: with a maximum of
    // 520, an area 500 wide gives 420 and one 300 wide gives 280.
    const int largura = std::max(280, std::min(_larguraMaxima, area.width() - 80));
    // A layout without height-for-width reports no positive height here, so the size hint decides.
    const int altura = painel()->heightForWidth(largura) > 0 ? painel()->heightForWidth(largura)
                                                             : painel()->sizeHint().height();
    return QRect((area.width() - largura) / 2, (area.height() - altura) / 2, largura, altura);
}

QRect DialogoSobreposto::geometriaLimitadaAJanela(const QRect& area) const {
    // Space kept around the panel when the window is too short for all of it.
    constexpr int kMargemJanela = 24;
    // The qualified call skips virtual dispatch, so an override of geometriaPainel can call this
    // method without endless recursion.
    QRect r = DialogoSobreposto::geometriaPainel(area);
    // An area 700 high allows 652, which leaves 24 above and below; the floor of 160 takes over
    // under 208.
    const int alturaMaxima = std::max(160, area.height() - 2 * kMargemJanela);
    if (r.height() > alturaMaxima) {
        r.setHeight(alturaMaxima);
        r.moveTop((area.height() - alturaMaxima) / 2);
    }
    return r;
}

BotaoDourado* DialogoSobreposto::adicionarBotoesConfirmacao(QBoxLayout* layout,
                                                            const QString& dicaCancelar,
                                                            const QString& textoConfirmar,
                                                            const QString& dicaConfirmar) {
    auto* botoes = new QHBoxLayout();
    botoes->setSpacing(8);
    botoes->addStretch();
    auto* cancelar = new BotaoTexto(QStringLiteral("Cancelar"), painel());
    cancelar->setObjectName("botaoCancelar");
    cancelar->setToolTip(dicaCancelar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botoes->addWidget(cancelar);
    auto* confirmar = new BotaoDourado(textoConfirmar, 800, 10, painel());
    confirmar->setToolTip(dicaConfirmar);
    confirmar->setDefault(true);
    botoes->addWidget(confirmar);
    layout->addLayout(botoes);
    return confirmar;
}

QCoro::Task<int> abrirEEsperar(QDialog* dialogo) {
    // Not deleted on close: QCoro delivers `finished` through a queued call on the dialog itself,
    // which a deletion posted at close time would cancel.
    QPointer<QDialog> guarda(dialogo);
    dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
    dialogo->open();
    const auto resultado = co_await qCoro(dialogo, &QDialog::finished);
    // The pointer is null if the dialog was destroyed during the wait; `dialogo` would dangle
    // then.
    if (!guarda) co_return QDialog::Rejected;
    // Deferred, since the coroutine may be resuming inside a call delivered to this very dialog.
    guarda->deleteLater();
    co_return resultado;
}

}  // namespace lumetra
