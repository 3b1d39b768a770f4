/*
 * Shows the simulated trades of a signal as summary figures, a curve and the latest trades.
 * mostrar() chooses between three states: no history hides the card, an empty list leaves the
 * title and a notice, and anything else fills the figures, curve and rows. The curve widget keeps
 * its own points and paints them around 1, the border between gain and loss. Labels are created
 * once and reused, so mostrar() sets their texts again for each history it displays.
 */
#include "shell/detalhe/card_historico_sinal.h"

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/formatacao.h"
#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// Sets both how many rows the constructor creates and how many trades mostrar() fills in, so the
// two agree.
constexpr int kUltimasOperacoes = 5;
constexpr int kAlturaCurva = 72;

// Takes a ratio: 0.125 becomes 12.5 before formatting. With `comSinal` a gain gets a plus, except
// when its text is "0.0", so a tiny gain does not read "+0.0%".
QString percentual(double razao, bool comSinal) {
    const double valor = 100.0 * razao;
    const QString texto = formatarNumero(valor, 1) + QLatin1Char('%');
    return comSinal && formatarNumero(valor, 1) != QStringLiteral("0.0") && valor > 0
               ? QLatin1Char('+') + texto
               : texto;
}

// The sign of the unrounded ratio decides; exactly zero takes the neutral colour.
QRgb corDoResultado(double razao) {
    return razao > 0 ? cores::kGanho : razao < 0 ? cores::kPerda : cores::kTextoClaro;
}

// The day is taken in UTC, so it does not depend on the machine's time zone: 0 gives 01/01/1970.
QString dataCurta(qint64 segundos) {
    return QDateTime::fromSecsSinceEpoch(segundos, Qt::UTC)
        .date()
        .toString(QStringLiteral("dd/MM/yyyy"));
}

QString nomeMotivo(MotivoSaida motivo) {
    switch (motivo) {
        case MotivoSaida::Alvo:
            return QStringLiteral("alvo");
        case MotivoSaida::Stop:
            return QStringLiteral("stop");
        case MotivoSaida::Prazo:
            return QStringLiteral("prazo");
        // Leaves the switch for the last return, which gives the function a value on every path.
        // With no default label, the compiler can warn when MotivoSaida gains a value.
        case MotivoSaida::EmAberto:
            break;
    }
    return QStringLiteral("em aberto");
}

}  // namespace

CurvaHistoricoSinal::CurvaHistoricoSinal(QWidget* parent) : QWidget(parent) {
    setObjectName("curvaHistoricoSinal");
    setFixedHeight(kAlturaCurva);
}

void CurvaHistoricoSinal::definir(std::vector<double> curva) {
    _curva = std::move(curva);
    update();
}

void CurvaHistoricoSinal::paintEvent(QPaintEvent*) {
    // One point makes no line, and x() below would divide by size() - 1, which is zero.
    if (_curva.size() < 2) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto [menor, maior] = std::minmax_element(_curva.begin(), _curva.end());
    // The range is widened to hold 1, so the reference line is always inside the plot: a curve
    // from 1.1 to 1.3 is drawn on a scale from 1.0 to 1.3.
    const double topo = std::max(*maior, 1.0), base = std::min(*menor, 1.0);
    // A curve that stays at 1 has no height; dividing by 1.0 instead of zero puts it at the
    // bottom.
    const double faixa = topo - base > 0 ? topo - base : 1.0;
    const QRectF plot = QRectF(rect()).adjusted(2, 4, -2, -4);
    // Screen y grows downwards, so the height is taken off the bottom: on a scale from 0.9 to 1.2,
    // the value 1.0 sits a third of the way up.
    const auto y = [&](double v) { return plot.bottom() - (v - base) / faixa * plot.height(); };
    const auto x = [&](size_t i) {
        return plot.left() + plot.width() * double(i) / double(_curva.size() - 1);
    };

    p.setPen(QPen(cores::cor(cores::kTextoSecundario), 1, Qt::DashLine));
    p.drawLine(QPointF(plot.left(), y(1.0)), QPointF(plot.right(), y(1.0)));

    const QPen verde(cores::cor(cores::kGanho), 2), vermelho(cores::cor(cores::kPerda), 2);
    for (size_t i = 0; i + 1 < _curva.size(); ++i) {
        const double a = _curva[i], b = _curva[i + 1];
        const QPointF pa(x(i), y(a)), pb(x(i + 1), y(b));
        // Both ends lie on the same side, with 1 itself counted as a gain, so one colour does for
        // the whole stretch.
        if ((a >= 1.0) == (b >= 1.0)) {
            p.setPen(a >= 1.0 && b >= 1.0 ? verde : vermelho);
            p.drawLine(pa, pb);
            continue;
        }
        // The stretch crosses the line at 1: each part in its own colour.
        const double fracao = (1.0 - a) / (b - a);
        // The ends lie on different sides here, so b - a is not zero. From 0.9 to 1.1 the cut
        // falls at 0.5 of the stretch; from 1.0 to 0.9 it falls at 0 and the first part has no
        // length.
        const QPointF corte(pa.x() + (pb.x() - pa.x()) * fracao, y(1.0));
        p.setPen(a >= 1.0 ? verde : vermelho);
        p.drawLine(pa, corte);
        p.setPen(b >= 1.0 ? verde : vermelho);
        p.drawLine(corte, pb);
    }
}

CardHistoricoSinal::CardHistoricoSinal(QWidget* parent) : CardDetalhe(parent) {
    setObjectName("cardHistoricoSinal");
    coluna()->setSpacing(10);
    coluna()->addWidget(tema::rotulo(QStringLiteral("Histórico do sinal (2 anos)"),
                                     estilos::kTituloSecao.comCor(cores::kOuro), this));
    _vazio = tema::rotulo(QStringLiteral("Nenhum sinal executado nos últimos 2 anos."),
                          estilos::kRotuloLinha, this);
    _vazio->setObjectName("historicoVazio");
    _vazio->setWordWrap(true);
    coluna()->addWidget(_vazio);

    _conteudo = new QWidget(this);
    auto* l = new QVBoxLayout(_conteudo);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    _acerto = linhaRotuloValor(l, QStringLiteral("Acerto:"), "historicoAcerto", _conteudo);
    _medio = linhaRotuloValor(l, QStringLiteral("Resultado médio:"), "historicoMedio", _conteudo);
    _composto =
        linhaRotuloValor(l, QStringLiteral("Resultado composto:"), "historicoComposto", _conteudo);
    _comprarEManter = linhaRotuloValor(l, QStringLiteral("Comprar e manter:"),
                                       "historicoComprarEManter", _conteudo);
    _queda = linhaRotuloValor(l, QStringLiteral("Queda máxima:"), "historicoQueda", _conteudo);
    _curva = new CurvaHistoricoSinal(_conteudo);
    l->addWidget(_curva);
    auto* ultimas = new QGridLayout();
    ultimas->setHorizontalSpacing(10);
    ultimas->setVerticalSpacing(6);
    const QStringList titulos{QStringLiteral("Sinal"), QStringLiteral("Entrada"),
                              QStringLiteral("Saída"), QStringLiteral("Resultado"),
                              QStringLiteral("Motivo")};
    for (int c = 0; c < titulos.size(); ++c)
        ultimas->addWidget(tema::rotulo(titulos[c], estilos::kDica, _conteudo), 0, c);
    // Grid row 0 holds the titles, so the trades start at 1.
    for (int linha = 1; linha <= kUltimasOperacoes; ++linha) {
        // This reference is good only until the next emplace_back(), which may move the inner
        // vectors, so it must not outlive the pass.
        std::vector<QLabel*>& rotulos = _linhasUltimas.emplace_back();
        for (int c = 0; c < titulos.size(); ++c) {
            auto* rotulo = tema::rotulo(QString(), estilos::kRotuloLinha, _conteudo);
            rotulo->setObjectName(QStringLiteral("ultima%1_%2").arg(linha).arg(c));
            ultimas->addWidget(rotulo, linha, c);
            rotulos.push_back(rotulo);
        }
    }
    l->addLayout(ultimas);
    auto* aviso = tema::rotulo(
        QStringLiteral("Resultados simulados com as regras do sinal; não garantem resultados "
                       "futuros."),
        estilos::kDica, _conteudo);
    aviso->setObjectName("historicoAviso");
    aviso->setWordWrap(true);
    l->addWidget(aviso);
    coluna()->addWidget(_conteudo);
}

void CardHistoricoSinal::mostrar(const std::optional<HistoricoSinal>& historico,
                                 const QString& moeda) {
    setVisible(historico.has_value());
    if (!historico) return;
    const HistoricoSinal& h = *historico;
    const bool vazio = h.lista.empty();
    _vazio->setVisible(vazio);
    _conteudo->setVisible(!vazio);
    // The hidden container keeps its old figures; the next history with trades overwrites them.
    if (vazio) return;

    // The rate can be absent although the list has trades. A rate of 0.6 over 10 operations reads
    // as 60 percent followed by " em 10".
    _acerto->setText(h.acerto
                         ? percentual(*h.acerto, false) + QStringLiteral(" em %1").arg(h.operacoes)
                         : QStringLiteral("sem operações encerradas"));
    // An absent ratio shows a dash. The colour is set in both cases, or the one from the previous
    // history would remain.
    const auto valorColorido = [](QLabel* rotulo, const std::optional<double>& razao) {
        rotulo->setText(razao ? percentual(*razao, true) : QStringLiteral("—"));
        tema::estilizarRotulo(rotulo, estilos::kValorLinha.comCor(razao ? corDoResultado(*razao)
                                                                        : cores::kTextoClaro));
    };
    valorColorido(_medio, h.resultadoMedio);
    valorColorido(_composto, h.resultadoComposto);
    valorColorido(_comprarEManter, h.comprarEManter);
    _queda->setText(percentual(h.quedaMaxima, false));
    _curva->definir(h.curva);
    // Same limit as in paintEvent(), so a curve too short to draw leaves no blank strip.
    _curva->setVisible(h.curva.size() >= 2);

    // Newest first; rows without a trade stay hidden.
    const std::size_t mostradas = std::min<std::size_t>(h.lista.size(), kUltimasOperacoes);
    for (std::size_t linha = 0; linha < _linhasUltimas.size(); ++linha) {
        const std::vector<QLabel*>& rotulos = _linhasUltimas[linha];
        for (QLabel* r : rotulos) r->setVisible(linha < mostradas);
        if (linha >= mostradas) continue;
        // The newest trade is the last in the list, so it is read backwards: of 7 trades, row 0
        // takes index 6 and row 4 index 2. `linha` is below the list's size here, so the unsigned
        // subtraction cannot wrap.
        const OperacaoSimulada& op = h.lista[h.lista.size() - 1 - linha];
        // One text per column, in the order of `titulos` in the constructor. A new column needs
        // its text here too, or the loop below reads past the array.
        const QString textos[] = {dataCurta(op.tempoSinal), formatarMoeda(moeda, op.precoEntrada),
                                  formatarMoeda(moeda, op.precoSaida),
                                  percentual(op.resultado, true), nomeMotivo(op.motivo)};
        for (std::size_t c = 0; c < rotulos.size(); ++c) rotulos[c]->setText(textos[c]);
        // Index 3 is the "Resultado" column and has to follow it if the columns are reordered.
        tema::estilizarRotulo(rotulos[3],
                              estilos::kValorLinha.comCor(corDoResultado(op.resultado)));
    }
}

}  // namespace lumetra
