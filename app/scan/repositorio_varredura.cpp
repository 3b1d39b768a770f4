/*
 * Stores each market's scan block and published signals as JSON text in a key-value store, under a
 * separate key for each kind and market. A read passes two gates: the text must parse as JSON, and
 * the JSON must then fit the expected type. A value that fails either gate is set aside and
 * reported as absent, so callers carry on as if nothing had been stored. Both kinds of write share
 * one helper, and a failed write comes back as false.
 */
#include "scan/repositorio_varredura.h"

#include "platform/armazenamento.h"
#include "platform/json_protegido.h"

namespace lumetra {

namespace {

// The key text is part of the stored format: changing the suffix or the text of nomeBolsa leaves
// values already stored unread.
QString chaveDe(Bolsa bolsa) {
    return QStringLiteral("varredura_%1_v1").arg(nomeBolsa(bolsa));
}

QString chavePublicados(Bolsa bolsa) {
    return QStringLiteral("publicados_%1_v1").arg(nomeBolsa(bolsa));
}

}  // namespace

RepositorioVarredura::RepositorioVarredura(const QString& caminho)
    : _armazenamento(std::make_unique<ArmazenamentoChaveValor>(caminho)) {}

RepositorioVarredura::~RepositorioVarredura() = default;

// The stored JSON of a key; nullopt when absent, or when it cannot be read (then kept aside
// under a backup key, so the next write does not destroy it unseen).
std::optional<nlohmann::ordered_json> RepositorioVarredura::lerJson(const QString& chave) {
    const std::optional<QString> texto = _armazenamento->lerTexto(chave);
    if (!texto) {
        // No text under a key that exists means the value could not be read, unlike a key that was
        // never written.
        if (_armazenamento->contem(chave)) _armazenamento->guardarAParte(chave);
        return std::nullopt;
    }
    std::optional<nlohmann::ordered_json> valor = lumetra::lerJsonOrdenado(texto->toStdString());
    if (!valor) _armazenamento->guardarAParte(chave);
    return valor;
}

bool RepositorioVarredura::gravarJson(const QString& chave, const nlohmann::ordered_json& valor) {
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    const std::string texto = valor.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return _armazenamento->gravarTexto(chave, QString::fromStdString(texto));
}

std::optional<BlocoMercado> RepositorioVarredura::ler(Bolsa bolsa) {
    const QString chave = chaveDe(bolsa);
    const std::optional<nlohmann::ordered_json> valor = lerJson(chave);
    if (!valor) return std::nullopt;
    std::optional<BlocoMercado> bloco = BlocoMercado::deArmazenado(*valor);
    // JSON that parses can still have the wrong shape, which lerJson cannot tell, so the set-aside
    // is repeated here.
    if (!bloco) _armazenamento->guardarAParte(chave);
    return bloco;
}

bool RepositorioVarredura::gravar(Bolsa bolsa, const BlocoMercado& bloco) {
    return gravarJson(chaveDe(bolsa), bloco.paraArmazenar());
}

std::vector<SinalPublicado> RepositorioVarredura::lerPublicados(Bolsa bolsa) {
    const QString chave = chavePublicados(bolsa);
    const std::optional<nlohmann::ordered_json> valor = lerJson(chave);
    if (!valor) return {};
    std::optional<std::vector<SinalPublicado>> publicados = lumetra::lerPublicados(*valor);
    if (!publicados) {
        _armazenamento->guardarAParte(chave);
        return {};
    }
    return std::move(*publicados);
}

bool RepositorioVarredura::gravarPublicados(Bolsa bolsa,
                                            const std::vector<SinalPublicado>& publicados) {
    return gravarJson(chavePublicados(bolsa), jsonPublicados(publicados));
}

}  // namespace lumetra
