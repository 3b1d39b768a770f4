/*
 * Builds a row of clickable boxes whose look follows one piece of state, `_atual`. A click updates
 * that state, recolours the segments and then emits the signal. Setting the choice from code
 * recolours without emitting, so a slot may call definirAtual without starting a loop.
 */
#include "ui/seletor_segmentado.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

SeletorSegmentado::SeletorSegmentado(int segmentos, QWidget* parent) : CaixaArredondada(parent) {
    definirFundo(cores::cor(cores::kSuperficie));
    definirBorda(cores::cor(cores::kBorda), 1);
    definirRaio(estilos::raio::kCaixa);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(4);
    for (int i = 0; i < segmentos; ++i) {
        auto* caixa = new CaixaArredondada(this);
        caixa->setObjectName(QStringLiteral("segmento%1").arg(i));
        caixa->definirRaio(estilos::raio::kLinhaLista);
        caixa->definirClicavel(true);
        caixa->setFixedHeight(38);
        auto* lc = new QHBoxLayout(caixa);
        lc->setContentsMargins(8, 0, 8, 0);
        auto* rotulo = new QLabel(caixa);
        rotulo->setAlignment(Qt::AlignCenter);
        lc->addWidget(rotulo);
        connect(caixa, &CaixaArredondada::clicado, this, [this, i] {
            if (i == _atual) return;
            // The choice is stored before the signal goes out, so slots that call atual() see the
            // new index. A click on the segment already chosen stops above and emits nothing.
            definirAtual(i);
            emit atualMudou(i);
        });
        l->addWidget(caixa, 1);
        _segmentos.append({caixa, rotulo});
    }
    // Comes after the loop because it colours only the segments already in the list; segment 0
    // starts as the chosen one.
    atualizarCores();
}

void SeletorSegmentado::definirTexto(int indice, const QString& texto) {
    // `indice` is used unchecked: it must lie from 0 to one less than the number of segments given
    // to the constructor.
    _segmentos[indice].rotulo->setText(texto);
}

QString SeletorSegmentado::texto(int indice) const {
    return _segmentos[indice].rotulo->text();
}

void SeletorSegmentado::definirAtual(int indice) {
    // An index that matches no segment, such as -1, leaves them all in the unchosen look.
    _atual = indice;
    atualizarCores();
}

void SeletorSegmentado::atualizarCores() {
    for (int i = 0; i < _segmentos.size(); ++i) {
        const bool escolhido = i == _atual;
        _segmentos[i].caixa->definirFundo(escolhido ? cores::cor(cores::kOuro)
                                                    : QColor(Qt::transparent));
        tema::estilizarRotulo(
            _segmentos[i].rotulo,
            estilos::kSegmento.comCor(escolhido ? cores::kTextoSobreDestaque : cores::kCinzaSuave));
    }
}

}  // namespace lumetra
