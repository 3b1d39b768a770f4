/*
 * Builds the message texts for sharing a portfolio or a trade history, and the link that carries
 * such a text. Both builders follow the same path: a summary over the full list gives the header,
 * one marked line per item follows, and the footer closes the text. The figures come from the
 * position and history helpers, so this code only picks marks and joins strings. It keeps no state
 * between calls.
 */
#include "portfolio/textos_compartilhamento.h"

#include <algorithm>

#include "platform/formatacao.h"
#include "platform/produto.h"
#include "portfolio/desempenho_historico.h"
#include "portfolio/valores_posicao.h"

namespace lumetra {

namespace {

constexpr int kOperacoesNoResumo = 5;

QString nomeProduto() {
    return QString::fromUtf8(kNomeProduto);
}

QString rodape(const QString& paginaProduto) {
    // The leading line break leaves a blank line after the last item. Only the literal goes
    // through arg(), so a percent sequence in the page address is not taken for a placeholder.
    return QStringLiteral("\n🔍 Acompanhe suas operações no App %1:\n").arg(nomeProduto()) +
           paginaProduto + QLatin1Char('\n');
}

// Later rules win: a position at both target and stop is marked as at stop.
QString marcaPosicao(const ValoresPosicao& v) {
    // Reads the two flags and not v.status, which settles the same tie in favour of the target.
    if (v.noStop) return QStringLiteral("🛑");
    if (v.noAlvo) return QStringLiteral("🎯");
    return v.resultadoPct >= 0 ? QStringLiteral("🟢") : QStringLiteral("🔴");
}

}  // namespace

QString textoCompartilharCarteira(const QList<AtivoCarteira>& carteira,
                                  const QHash<QString, double>& cotacoes,
                                  const QString& paginaProduto) {
    const ResumoCarteira resumo = resumirCarteira(carteira, cotacoes);
    QString t = QStringLiteral("💼 *Minha Carteira — %1*\n").arg(nomeProduto());
    t += QStringLiteral("📊 Resultado Aberto: *") + comSinal(resumo.resultadoPct, 2) +
         QStringLiteral("%*\n\n");
    for (const AtivoCarteira& ativo : carteira) {
        // A ticker without a quote is valued at its entry price, so its line shows the same price
        // twice and a zero result.
        const ValoresPosicao v = calcularPosicao(ativo, cotacoes);
        t += marcaPosicao(v) + QStringLiteral(" *") + ativo.ticker() + QStringLiteral("*: ") +
             comSinal(v.resultadoPct, 2) + QStringLiteral("% (Ent: ") +
             formatarMoeda(v.moeda, ativo.precoEntrada()) + QStringLiteral(" | Atual: ") +
             formatarMoeda(v.moeda, v.atual) + QStringLiteral(")\n");
    }
    return t + rodape(paginaProduto);
}

QString textoCompartilharHistorico(const QList<OperacaoHistorico>& historico,
                                   const QString& paginaProduto) {
    const ResumoHistorico resumo = resumirHistorico(historico);
    QString t = QStringLiteral("📈 *Meu Histórico — %1*\n").arg(nomeProduto());
    t += QStringLiteral("🎯 Taxa de Acerto: *%1%* (%2/%3 operações)\n\n")
             .arg(formatarNumero(resumo.taxaAcerto, 0))
             .arg(resumo.acertos)
             .arg(resumo.total);
    // The summary above counts the whole history, while the lines take only the head of the list,
    // so the caller must pass the newest trades first. first(n) requires n within the size, hence
    // the minimum: 3 trades give 3 lines, 12 give 5.
    for (const OperacaoHistorico& o :
         historico.first(std::min<qsizetype>(historico.size(), kOperacoesNoResumo))) {
        const double pct = realizadoPct(o);
        t += (pct >= 0 ? QStringLiteral("🟢") : QStringLiteral("🔴")) + QStringLiteral(" *") +
             o.ticker() + QStringLiteral("* (") + o.motivo() + QStringLiteral("): ") +
             comSinal(pct, 2) + QStringLiteral("% — ") + o.disciplina() + QLatin1Char('\n');
    }
    return t + rodape(paginaProduto);
}

QString linkCompartilhamento(const QString& enderecoWhatsapp, const QString& texto) {
    // The slash is added here, so the address must come without one at its end. Encoding keeps an
    // ampersand or a line break in the text from ending or damaging the parameter.
    return enderecoWhatsapp + QStringLiteral("/?text=") + codificarComponenteUri(texto);
}

}  // namespace lumetra
