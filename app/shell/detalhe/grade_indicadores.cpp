/*
 * Shows four fundamental indicators as small cards, two to a row. The constructor picks the labels
 * and icons from the market flag and creates the cards with empty values; mostrar later fills them
 * by position. Label list and value list are therefore tied by index and by the same _isB3, fixed
 * at construction: a grid built for one market keeps reading that market's fields, whatever isB3
 * the analysis carries.
 */
#include "shell/detalhe/grade_indicadores.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/resultado_analise.h"
#include "ui/cores.h"
#include "ui/rotulo_elidido.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

constexpr int kColunas = 2;
const QString kBolsaEua = QStringLiteral("EUA / Nasdaq");

}  // namespace

MiniCardIndicador::MiniCardIndicador(const QString& rotulo, const QString& valor,
                                     icones::Icone icone, QWidget* parent)
    : CaixaArredondada(parent) {
    setObjectName("miniCardIndicador");
    definirFundo(cores::cor(cores::kFundoCard));
    definirBorda(cores::cor(cores::kBordaCard), 1);
    definirRaio(estilos::raio::kCaixa);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 12, 14, 12);
    l->setSpacing(8);
    auto* topo = new QHBoxLayout();
    topo->setSpacing(6);
    topo->addWidget(icones::rotulo(icone, 16, cores::kOuro, this));
    auto* r = new RotuloElidido(rotulo, this);
    tema::estilizarRotulo(r, estilos::kRotuloIndicador);
    r->setObjectName("rotuloIndicador");
    _rotulo = r;
    topo->addWidget(r, 1);
    l->addLayout(topo);
    _valor = tema::rotulo(valor, estilos::kValorIndicador, this);
    _valor->setObjectName("valorIndicador");
    l->addWidget(_valor);
}

QString MiniCardIndicador::rotulo() const {
    return _rotulo->text();
}

QString MiniCardIndicador::valor() const {
    return _valor->text();
}

void MiniCardIndicador::definirValor(const QString& valor) {
    _valor->setText(valor);
}

// The new card belongs to `parent` but is in no layout yet; the caller has to place it.
MiniCardIndicador* _miniCardIndicador(const QString& rotulo, const QString& valor,
                                      icones::Icone icone, QWidget* parent) {
    return new MiniCardIndicador(rotulo, valor, icone, parent);
}

GradeIndicadores::GradeIndicadores(bool isB3, QWidget* parent) : QWidget(parent), _isB3(isB3) {
    setObjectName("gradeIndicadores");
    using icones::Icone;
    struct Item {
        const char* rotulo;
        Icone icone;
    };
    // The order here is a contract with the value lists in mostrar: moving or adding an entry
    // needs the same change there, or a figure appears under the wrong label.
    const QList<Item> itens = isB3 ? QList<Item>{{"Valor de Mercado", Icone::Banco},
                                                 {"P/L (Preço/Lucro)", Icone::Balanca},
                                                 {"P/VP (Patrimonial)", Icone::Pasta},
                                                 {"Dividend Yield", Icone::Pagamentos}}
                                   : QList<Item>{{"PEG Ratio", Icone::GraficoLinha},
                                                 {"ROIC / ROE", Icone::Trofeu},
                                                 {"FCF (3 anos)", Icone::Dolar},
                                                 {"Bolsa", Icone::Globo}};
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(12);
    for (int i = 0; i < itens.size(); ++i) {
        // The labels hold accented letters in plain char strings, hence the explicit UTF-8
        // conversion.
        auto* card =
            _miniCardIndicador(QString::fromUtf8(itens[i].rotulo), QString(), itens[i].icone, this);
        _cards << card;
        // Cards fill the grid row by row: index 1 goes to row 0, column 1, and index 2 to row 1,
        // column 0.
        g->addWidget(card, i / kColunas, i % kColunas);
    }
    // Equal stretch lets both columns share spare width evenly.
    for (int c = 0; c < kColunas; ++c) g->setColumnStretch(c, 1);
}

void GradeIndicadores::mostrar(const ResultadoAnalise& a) {
    const DadosFundamentalistas& f = a.fundamentos;
    // Market capitalisation is a B3 card only; the US grid ends with the fixed exchange.
    const QStringList valores = _isB3 ? QStringList{f.valorMercado, f.pl, f.pvp, f.dividendYield}
                                      : QStringList{f.peg, f.roe, f.fcfCrescente, kBolsaEua};
    // The loop is bounded by the cards, so `valores` must have at least as many entries; both
    // lists have four. The strings go in unchanged, with no formatting here.
    for (int i = 0; i < _cards.size(); ++i) _cards[i]->definirValor(valores[i]);
}

}  // namespace lumetra
