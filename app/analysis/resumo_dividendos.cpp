#include "analysis/resumo_dividendos.h"

#include <algorithm>
#include <limits>

#include "analysis/cliente_cotacoes.h"
#include "platform/formatacao.h"
#include "platform/plataforma.h"

namespace lumetra {

using leitura::Json;

namespace {

// Not a calendar year: exactly 365 days of 24 hours.
constexpr qint64 kJanelaMs = 365LL * 24 * 3600 * 1000;

// Dates whose milliseconds would not fit 64 bits are malformed.
constexpr qint64 kMaximoSegundos = std::numeric_limits<qint64>::max() / 1000;

struct Pagamento {
    qint64 momentoMs;
    double valor;
};

QString doisDigitos(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString _formatarDataBr(const QDateTime& data) {
    const QDate local = data.toLocalTime().date();
    return doisDigitos(local.day()) + QLatin1Char('/') + doisDigitos(local.month()) +
           QLatin1Char('/') + QString::number(local.year());
}

QString periodicidadeDe(qsizetype pagamentos) {
    if (pagamentos <= 0) return QStringLiteral("Sem pagamento (12m)");
    if (pagamentos == 1) return QStringLiteral("Anual");
    if (pagamentos == 2) return QStringLiteral("Semestral");
    if (pagamentos <= 5) return QStringLiteral("Trimestral");
    if (pagamentos <= 9) return QStringLiteral("Irregular");
    return QStringLiteral("Mensal");
}

ResumoDividendos resumirDividendos(const RespostaHttp& resposta, const QString& moeda,
                                   qint64 agoraMs) {
    if (!resposta.respondeu() || resposta.status != 200) return kResumoDividendosIndisponivel;
    std::vector<Pagamento> pagamentos;
    try {
        const Json corpo = lerCorpoJson(resposta);
        const Json* resultado = resultadoGrafico(corpo);
        const Json* dividendos = resultado ? dividendosGrafico(*resultado) : nullptr;
        if (!dividendos || !dividendos->is_object() || dividendos->empty())
            return kResumoDividendosIndisponivel;

        for (const auto& [chave, entrada] : dividendos->items()) {
            Q_UNUSED(chave);
            if (!entrada.is_object()) continue;
            const Json* data = leitura::campo(entrada, "date");
            const Json* valor = leitura::campo(entrada, "amount");
            if (!data || !valor) continue;
            const qint64 segundos = leitura::inteiro(*data);
            if (qAbs(segundos) > kMaximoSegundos)
                throw leitura::FalhaLeitura("data fora do limite");
            const double montante = leitura::numero(*valor);
            if (!(montante > 0)) continue;
            pagamentos.push_back({segundos * 1000, montante});
        }
    } catch (const std::exception&) {
        return kResumoDividendosIndisponivel;
    }
    if (pagamentos.empty()) return kResumoDividendosIndisponivel;

    // Newest first; payments of the same moment keep the answer's order.
    std::stable_sort(
        pagamentos.begin(), pagamentos.end(),
        [](const Pagamento& a, const Pagamento& b) { return a.momentoMs > b.momentoMs; });

    const qint64 corteMs = agoraMs - kJanelaMs;
    qsizetype recentes = 0;
    double soma = 0.0;
    for (const Pagamento& p : pagamentos) {
        if (p.momentoMs > corteMs) {
            ++recentes;
            soma += p.valor;
        }
    }

    ResumoDividendos resumo;
    resumo.pagaDividendos = recentes > 0;
    resumo.periodicidade = periodicidadeDe(recentes);
    resumo.ultimoDividendo = moeda + QLatin1Char(' ') + formatarNumero(pagamentos.front().valor, 4);
    resumo.dataUltimoDividendo =
        _formatarDataBr(QDateTime::fromMSecsSinceEpoch(pagamentos.front().momentoMs, Qt::UTC));
    resumo.somaUltimos12m = soma;
    return resumo;
}

QCoro::Task<ResumoDividendos> buscarResumoDividendos(QString ticker, QString moeda) {
    const RespostaHttp resposta = co_await enviarRequisicao(requisicaoGraficoDividendos(ticker));
    co_return resumirDividendos(resposta, moeda,
                                plataforma().relogio->agoraUtc().toMSecsSinceEpoch());
}

}  // namespace lumetra
