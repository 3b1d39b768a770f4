#include "analysis/analise_fundamentalista.h"

#include "platform/formatacao.h"
#include "platform/mercado.h"

namespace lumetra {

using leitura::Json;

namespace {

const QString kFcfCrescente = QStringLiteral("SIM (Crescente)");
const QString kFcfNaoCrescente = QStringLiteral("NÃO");
constexpr double kRoeMinimo = 0.15;
constexpr double kPegMaximo = 2.0;

void concluir(DadosFundamentalistas& dados, const QString& texto, Veredicto veredicto,
              bool favoravel) {
    dados.conclusaoFundamentalista = texto;
    dados.veredicto = veredicto;
    dados.fundamentoFavoravel = favoravel;
}

// A search quote's `symbol` as text, for comparing with the symbol asked for; a missing one
// matches nothing.
std::optional<QString> simboloComoTexto(const Json& cotacao) {
    const Json* simbolo = leitura::campo(cotacao, "symbol");
    if (!simbolo) return std::nullopt;
    if (simbolo->is_string()) return QString::fromStdString(simbolo->get<std::string>());
    return QString::fromStdString(simbolo->dump());
}

bool respostaOk(const RespostaHttp& resposta) {
    return resposta.respondeu() && resposta.status == 200;
}

// A cash-flow amount of a statement: 0 when its object is missing, its `raw` otherwise (an
// object without a numeric `raw` is a malformed statement).
double montanteOuZero(const Json& demonstracao, std::string_view chave) {
    const Json* montante = leitura::campoObjeto(demonstracao, chave);
    if (!montante) return 0.0;
    const Json* bruto = leitura::campo(*montante, "raw");
    if (!bruto) throw leitura::FalhaLeitura("raw ausente");
    return leitura::numero(*bruto);
}

}  // namespace

DadosFundamentalistas DadosFundamentalistas::inicial(const QString& simbolo) {
    DadosFundamentalistas dados;
    dados.nomeEmpresa = simbolo;
    return dados;
}

QString textoValorMercado(double valor) {
    if (valor >= 1e12) return formatarNumero(valor / 1e12, 2) + QStringLiteral(" Tri");
    if (valor >= 1e9) return formatarNumero(valor / 1e9, 2) + QStringLiteral(" Bi");
    if (valor >= 1e6) return formatarNumero(valor / 1e6, 2) + QStringLiteral(" Mi");
    return kNaoDisponivel;
}

void aplicarVeredictoPvp(DadosFundamentalistas& dados) {
    bool ok = false;
    const double v = dados.pvp.toDouble(&ok);
    if (!ok) return;
    if (v <= 0) {
        concluir(dados, QStringLiteral("Atenção: Patrimônio Líquido Negativo (risco elevado)."),
                 Veredicto::Desfavoravel, false);
    } else if (v < 0.99) {
        concluir(dados,
                 QStringLiteral("Oportunidade! Negociada com ") + formatarNumero((1 - v) * 100, 0) +
                     QStringLiteral("% de desconto sobre o valor patrimonial."),
                 Veredicto::Favoravel, true);
    } else if (v <= 1.01) {
        concluir(dados, QStringLiteral("Ação negociada próxima ao seu preço justo patrimonial."),
                 Veredicto::Neutro, false);
    } else {
        concluir(dados,
                 QStringLiteral("Negociada ") + formatarNumero((v - 1) * 100, 0) +
                     QStringLiteral("% acima do Valor Patrimonial (P/VP > 1)."),
                 Veredicto::Desfavoravel, false);
    }
}

void aplicarVeredictoEua(DadosFundamentalistas& dados, double peg, double roe, bool crescente) {
    const bool roeForte = roe > kRoeMinimo;
    if (roeForte && peg > 0 && peg < kPegMaximo && crescente) {
        concluir(dados,
                 QStringLiteral("Oportunidade! ROE forte, PEG atrativo e caixa crescente nos "
                                "últimos 3 anos."),
                 Veredicto::Favoravel, true);
    } else if (peg > kPegMaximo) {
        concluir(dados, QStringLiteral("PEG Ratio acima do limite aceitável de crescimento."),
                 Veredicto::Desfavoravel, false);
    } else if (roeForte && crescente) {
        concluir(dados, QStringLiteral("Ação neutra nos filtros fundamentalistas americanos."),
                 Veredicto::Neutro, false);
    } else if (roeForte) {
        concluir(dados,
                 QStringLiteral("Fluxo de Caixa Livre estagnado ou em queda nos últimos 3 anos."),
                 Veredicto::Cautela, false);
    } else {
        concluir(dados, QStringLiteral("Rentabilidade (ROE) abaixo dos 15% exigidos pelo filtro."),
                 Veredicto::Cautela, false);
    }
}

void lerIdentidade(DadosFundamentalistas& dados, const RespostaHttp& resposta,
                   const QString& simbolo) {
    if (!respostaOk(resposta)) return;
    try {
        const Json corpo = lerCorpoJson(resposta);
        const Json* cotacoes = cotacoesBusca(corpo);
        if (!cotacoes || cotacoes->empty()) return;

        const Json* escolhida = &cotacoes->front();
        for (const Json& cotacao : *cotacoes) {
            const auto texto = simboloComoTexto(cotacao);
            if (texto && texto->toUpper() == simbolo) {
                escolhida = &cotacao;
                break;
            }
        }
        const auto nomeLongo = leitura::textoOpcional(*escolhida, "longname");
        const auto nomeCurto =
            nomeLongo ? nomeLongo : leitura::textoOpcional(*escolhida, "shortname");
        if (nomeCurto) dados.nomeEmpresa = *nomeCurto;

        const auto setor = leitura::textoOpcional(*escolhida, "sector");
        const auto ramo = setor ? setor : leitura::textoOpcional(*escolhida, "industry");
        if (ramo) dados.setor = *ramo;
    } catch (const std::exception&) {
        // Identity is best effort: the symbol and the default sector stand.
    }
}

void avaliarCotacaoB3(DadosFundamentalistas& dados, const RespostaHttp& resposta) {
    if (respostaOk(resposta)) {
        try {
            const Json corpo = lerCorpoJson(resposta);
            if (const Json* cotacao = primeiraCotacao(corpo)) {
                if (const auto pl = leitura::numeroOpcional(*cotacao, "trailingPE"))
                    dados.pl = formatarNumero(*pl, 2);
                if (const auto pvp = leitura::numeroOpcional(*cotacao, "priceToBook"))
                    dados.pvp = formatarNumero(*pvp, 2);
                if (const auto dy =
                        leitura::numeroOpcional(*cotacao, "trailingAnnualDividendYield"))
                    dados.dividendYield = formatarNumero(*dy * 100, 2) + QStringLiteral("%");
                if (const auto valor = leitura::numeroOpcional(*cotacao, "marketCap"))
                    dados.valorMercado = textoValorMercado(*valor);
            }
        } catch (const std::exception&) {
            // Texts read so far stand.
        }
    }
    aplicarVeredictoPvp(dados);
}

void avaliarResumoEua(DadosFundamentalistas& dados, const RespostaHttp& resposta) {
    if (!respostaOk(resposta)) return;
    Json corpo;
    const Json* resumo = nullptr;
    try {
        corpo = lerCorpoJson(resposta);
        resumo = primeiroResumoCotacao(corpo);
    } catch (const std::exception&) {
        return;
    }
    if (!resumo) return;

    // From here a verdict is given, on whatever could be read.
    double peg = 0;
    double roe = 0;
    bool crescente = false;
    try {
        if (const Json* estatisticas = leitura::campoObjeto(*resumo, "defaultKeyStatistics")) {
            if (const auto v = valorBruto(*estatisticas, "pegRatio")) {
                peg = *v;
                dados.peg = formatarNumero(peg, 2);
            }
        }
        if (const Json* financeiro = leitura::campoObjeto(*resumo, "financialData")) {
            if (const auto v = valorBruto(*financeiro, "returnOnEquity")) {
                roe = *v;
                dados.roe = formatarNumero(roe * 100, 2) + QStringLiteral("%");
            }
        }
        std::vector<double> fcf;
        if (const Json* historico = leitura::campoObjeto(*resumo, "cashflowStatementHistory")) {
            if (const Json* demonstracoes = leitura::campoLista(*historico, "cashflowStatements")) {
                for (size_t i = 0; i < demonstracoes->size() && i < 3; ++i) {
                    const Json& d = (*demonstracoes)[i];
                    fcf.push_back(montanteOuZero(d, "totalCashFromOperatingActivities") +
                                  montanteOuZero(d, "capitalExpenditures"));
                }
            }
        }
        crescente = fcf.size() >= 3 && fcf[0] > fcf[1] && fcf[1] > fcf[2];
        dados.fcfCrescente = crescente ? kFcfCrescente : kFcfNaoCrescente;
    } catch (const std::exception&) {
        crescente = false;
    }
    aplicarVeredictoEua(dados, peg, roe, crescente);
}

QCoro::Task<DadosFundamentalistas> analisarFundamentos(QString simbolo, SessaoCotacoes sessao) {
    DadosFundamentalistas dados = DadosFundamentalistas::inicial(simbolo);
    const RespostaHttp identidade = co_await enviarRequisicao(requisicaoBuscaIdentidade(simbolo));
    lerIdentidade(dados, identidade, simbolo);

    if (_isB3(simbolo)) {
        const RespostaHttp cotacao = co_await enviarRequisicao(requisicaoCotacao(simbolo, sessao));
        avaliarCotacaoB3(dados, cotacao);
    } else {
        const RespostaHttp resumo =
            co_await enviarRequisicao(requisicaoResumoCotacao(simbolo, sessao));
        avaliarResumoEua(dados, resumo);
    }
    co_return dados;
}

}  // namespace lumetra
