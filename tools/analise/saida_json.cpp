#include "saida_json.h"

// The colours the screens give to the results, from the palette (no GUI module needed).
#include "ui/cores_analise.h"

namespace lumetra {

namespace {

using nlohmann::ordered_json;

std::string utf8(const QString& texto) {
    return texto.toStdString();
}

std::string cor(cores::Argb argb) {
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper().toStdString();
}

const char* icone(Tendencia tendencia) {
    switch (tendencia) {
        case Tendencia::Alta:
            return "alta";
        case Tendencia::Baixa:
            return "baixa";
        case Tendencia::Nenhuma:
            break;
    }
    return "plana";
}

}  // namespace

ordered_json analiseComoJson(const ResultadoAnalise& a) {
    const DadosFundamentalistas& f = a.fundamentos;
    const ResumoDividendos& d = a.resumoDividendos;
    const SinalTecnico& s = a.sinal;
    ordered_json j;
    j["simbolo"] = utf8(a.simbolo);
    j["isB3"] = a.isB3;
    j["moeda"] = utf8(a.moeda);
    j["nomeEmpresa"] = utf8(f.nomeEmpresa);
    j["setor"] = utf8(f.setor);
    j["valorMercado"] = utf8(f.valorMercado);
    j["pl"] = utf8(f.pl);
    j["pvp"] = utf8(f.pvp);
    j["dividendYield"] = utf8(f.dividendYield);
    j["peg"] = utf8(f.peg);
    j["roe"] = utf8(f.roe);
    j["fcfCrescente"] = utf8(f.fcfCrescente);
    j["conclusaoFundamentalista"] = utf8(f.conclusaoFundamentalista);
    j["corConclusao"] = cor(corVeredicto(f.veredicto));
    j["fundamentoFavoravel"] = f.fundamentoFavoravel;
    j["resumoDividendos"] = {
        {"pagaDividendos", d.pagaDividendos},
        {"periodicidade", utf8(d.periodicidade)},
        {"ultimoDividendo", utf8(d.ultimoDividendo)},
        {"dataUltimoDividendo", utf8(d.dataUltimoDividendo)},
        {"somaUltimos12m", d.somaUltimos12m},
    };
    j["tendencia"] = utf8(s.tendencia);
    j["corTendencia"] = cor(corTendencia(s.sentidoTendencia));
    j["iconeTendencia"] = icone(s.sentidoTendencia);
    j["sinalCalculado"] = s.sinalCalculado;
    j["precoAtual"] = s.precoAtual;
    j["precoReferencia"] = s.precoReferencia;
    j["aptaCompra"] = s.aptaCompra;
    j["emObservacao"] = s.emObservacao;
    j["estocasticoLento"] = s.estocasticoLento ? ordered_json(*s.estocasticoLento) : ordered_json();
    j["erro"] = s.erro ? ordered_json(utf8(*s.erro)) : ordered_json();
    return j;
}

}  // namespace lumetra
