#include "scan/repositorio_varredura.h"

#include "platform/armazenamento.h"
#include "platform/json_protegido.h"

namespace lumetra {

namespace {

QString chaveDe(Bolsa bolsa) {
    return QStringLiteral("varredura_%1_v1").arg(nomeBolsa(bolsa));
}

}  // namespace

RepositorioVarredura::RepositorioVarredura(const QString& caminho)
    : _armazenamento(std::make_unique<ArmazenamentoChaveValor>(caminho)) {}

RepositorioVarredura::~RepositorioVarredura() = default;

std::optional<BlocoMercado> RepositorioVarredura::ler(Bolsa bolsa) {
    const QString chave = chaveDe(bolsa);
    const std::optional<QString> texto = _armazenamento->lerTexto(chave);
    if (!texto) {
        if (_armazenamento->contem(chave)) _armazenamento->guardarAParte(chave);
        return std::nullopt;
    }
    const std::string bruto = texto->toStdString();
    const std::optional<nlohmann::ordered_json> valor = lumetra::lerJsonOrdenado(bruto);
    std::optional<BlocoMercado> bloco =
        valor ? BlocoMercado::deArmazenado(*valor) : std::optional<BlocoMercado>();
    if (!bloco) _armazenamento->guardarAParte(chave);
    return bloco;
}

bool RepositorioVarredura::gravar(Bolsa bolsa, const BlocoMercado& bloco) {
    const std::string texto =
        bloco.paraArmazenar().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return _armazenamento->gravarTexto(chaveDe(bolsa), QString::fromStdString(texto));
}

}  // namespace lumetra
