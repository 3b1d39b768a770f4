/*
 * Derives the screen and sharing texts from a finished analysis, without changing it. The
 * functions read the same two flags of the signal, eligible and watched, and test the eligible one
 * first, so it wins if both are set. Prices are written with the currency prefix of the analysis.
 */
#include "analysis/textos_analise.h"

#include "platform/formatacao.h"
#include "platform/produto.h"

namespace lumetra {

VereditoDia vereditoDoDia(const SinalTecnico& sinal) {
    if (sinal.aptaCompra) {
        return {VereditoDia::Caso::AptaCompra, QStringLiteral("APTA PARA COMPRA HOJE"), {}};
    }
    if (sinal.emObservacao) {
        return {VereditoDia::Caso::EmObservacao, QStringLiteral("NÃO APTA PARA COMPRA HOJE"),
                QStringLiteral("Tendência de alta ativa, mas aguardando um ponto de entrada mais "
                               "favorável para compra.")};
    }
    // A signal still at its start values also ends here, since both flags begin false.
    return {
        VereditoDia::Caso::NaoApta, QStringLiteral("NÃO APTA PARA COMPRA HOJE"),
        QStringLiteral("Sem condição técnica favorável para abertura de compra no dia de hoje.")};
}

std::optional<Destaque> destaqueDaAnalise(const ResultadoAnalise& analise) {
    const SinalTecnico& s = analise.sinal;
    // Both halves must agree: good fundamentals without a rising trend give no banner, nor does a
    // rising trend with poor fundamentals.
    if (!analise.fundamentos.fundamentoFavoravel || !(s.aptaCompra || s.emObservacao)) {
        return std::nullopt;
    }
    if (s.aptaCompra) {
        return Destaque{
            QStringLiteral("EQUIDADE MÁXIMA: COMPRA"),
            QStringLiteral("Fundamento descontado alinhado com sinal de compra hoje em ") +
                formatarMoeda(analise.moeda, s.precoReferencia) + QLatin1Char('.')};
    }
    // Past the two tests above, only the watched case is left.
    return Destaque{QStringLiteral("ATIVO PROMISSOR (EM OBSERVAÇÃO)"),
                    QStringLiteral("Fundamento descontado com tendência de alta. Vale acompanhar "
                                   "o ponto de entrada.")};
}

double precoParaCarteira(const SinalTecnico& sinal) {
    // The reference price is meaningful only for an eligible share. For a signal that was never
    // computed the result is 0, the start value of the last close.
    return sinal.aptaCompra ? sinal.precoReferencia : sinal.precoAtual;
}

QString textoStatusSinal(const ResultadoAnalise& analise) {
    const SinalTecnico& s = analise.sinal;
    if (s.aptaCompra) {
        return QStringLiteral("APTA PARA COMPRA HOJE (Ref: ") +
               formatarMoeda(analise.moeda, s.precoReferencia) + QLatin1Char(')');
    }
    if (s.emObservacao) return QStringLiteral("EM OBSERVAÇÃO (Tendência de Alta)");
    return QStringLiteral("NÃO APTA HOJE");
}

QString mensagemCompartilhamento(const ResultadoAnalise& analise, const QString& paginaProduto) {
    // The asterisks are WhatsApp's bold markers.
    const QString produto = QString::fromUtf8(kNomeProduto);
    // The pieces are joined with + instead of numbered placeholders, so a percent sign inside a
    // company name is copied as it stands.
    return QStringLiteral("💎 *") + produto + QStringLiteral(" — Análise*\n\n📌 Ativo: *") +
           analise.simbolo + QStringLiteral("* (") + analise.fundamentos.nomeEmpresa +
           QStringLiteral(")\n💵 Cotação Atual: ") +
           formatarMoeda(analise.moeda, analise.sinal.precoAtual) +
           QStringLiteral("\n📊 Tendência: *") + analise.sinal.tendencia +
           QStringLiteral("*\n⚡ Status: *") + textoStatusSinal(analise) +
           QStringLiteral("*\n\n🔍 Análise matemática pelo App ") + produto + QStringLiteral(":\n") +
           paginaProduto;
}

}  // namespace lumetra
