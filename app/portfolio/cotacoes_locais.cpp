/*
 * Collects tickers from positions and trades, requests a recent chart for each in turn, and hands
 * the resulting prices to the state object. ultimoFechamento turns an unusable answer into an
 * empty optional, so both fetch loops simply skip the insertion and the price already in the table
 * stands. The work runs in coroutines, so the state object can disappear between a request and its
 * answer.
 */
#include "portfolio/cotacoes_locais.h"

#include <QPointer>
#include <QSet>

#include "sources/cliente_cotacoes.h"
#include "sources/respostas_cotacoes.h"
#include "portfolio/estado_carteira.h"

namespace lumetra {

QStringList tickersParaCotar(const QList<AtivoCarteira>& carteira,
                             const QList<OperacaoHistorico>& historico) {
    QStringList tickers;
    QSet<QString> vistos;
    // The set answers the membership test while the list keeps the order: positions A, B and
    // trades B, C give A, B, C.
    auto incluir = [&](const QString& t) {
        if (!vistos.contains(t)) {
            vistos.insert(t);
            tickers.append(t);
        }
    };
    for (const auto& a : carteira) incluir(a.ticker());
    for (const auto& o : historico) incluir(o.ticker());
    return tickers;
}

std::optional<double> ultimoFechamento(const RespostaHttp& resposta) {
    if (resposta.status != 200) return std::nullopt;
    // An exception from reading the JSON ends here; otherwise one malformed answer would abort the
    // caller's loop and lose the prices already gathered.
    try {
        const leitura::Json corpo = lerCorpoJson(resposta);
        const leitura::Json* resultado = resultadoGrafico(corpo);
        if (!resultado) return std::nullopt;
        // The series keeps only the indices whose close is not null: its last value is the
        // last non-null close.
        const SeriePrecos serie = lerSeriePrecos(*resultado, kFechamento);
        if (serie.fechamento.empty()) return std::nullopt;
        return serie.fechamento.back();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Both parameters are taken by value because the coroutine suspends at each request, and
// references to a caller's temporaries could dangle by then.
QCoro::Task<QHash<QString, double>> buscarCotacoes(QStringList tickers,
                                                   QHash<QString, double> base) {
    for (const QString& ticker : tickers) {
        const RespostaHttp resposta = co_await enviarRequisicao(requisicaoGraficoRecente(ticker));
        if (const auto preco = ultimoFechamento(resposta)) base.insert(ticker, *preco);
    }
    co_return base;
}

QCoro::Task<CotacoesObtidas> buscarCotacoesAteRecusa(QStringList tickers,
                                                     QHash<QString, double> base) {
    CotacoesObtidas obtidas{std::move(base)};
    for (const QString& ticker : tickers) {
        const RespostaHttp resposta = co_await enviarRequisicao(requisicaoGraficoRecente(ticker));
        // Tested before the body is read, since ultimoFechamento gives the same empty result for
        // every failure. A 404 passes this test, yields no price and lets the loop go on to the
        // next ticker.
        if (resposta.status == 429 || resposta.status >= 500) {
            obtidas.servicoRecusou = true;
            break;
        }
        if (const auto preco = ultimoFechamento(resposta)) obtidas.cotacoes.insert(ticker, *preco);
    }
    co_return obtidas;
}

QCoro::Task<bool> atualizarCotacoesLocais(EstadoCarteira* estado) {
    QPointer<EstadoCarteira> guarda(estado);
    const QStringList tickers = tickersParaCotar(estado->carteira(), estado->historico());
    // Leaves before the flag is raised, so there is nothing to lower on this path.
    if (tickers.isEmpty()) co_return false;
    estado->definirCarregandoCotacoes(true);
    QHash<QString, double> cotacoes = co_await buscarCotacoes(tickers, estado->cotacoes());
    // `estado` may have been destroyed during the wait; the QPointer is then null and the raw
    // pointer must not be touched.
    if (!guarda) co_return false;
    estado->definirCotacoes(std::move(cotacoes));
    estado->definirCarregandoCotacoes(false);
    co_return true;
}

}  // namespace lumetra
