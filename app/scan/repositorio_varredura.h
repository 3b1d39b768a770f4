#pragma once

// The last complete scan of each market, kept in a SQLite file so a restarted service answers at
// once with it, and the market's published signals with how they went. Built on the project's
// key-value store (one key per market for each).

#include <QString>
#include <memory>
#include <optional>

#include "scan/listas.h"
#include "scan/mercados.h"
#include "scan/sinais_publicados.h"

namespace lumetra {
class ArmazenamentoChaveValor;
}

namespace lumetra {

class RepositorioVarredura {
  public:
    // Opens or creates the file; throws std::runtime_error naming it when it cannot.
    explicit RepositorioVarredura(const QString& caminho);
    ~RepositorioVarredura();

    // nullopt when the market was never scanned, or its stored value cannot be read (that value
    // is then kept aside under a backup key, so the next write does not destroy it unseen).
    std::optional<BlocoMercado> ler(Bolsa bolsa);
    // Replaces the market's stored block in one transaction. False when the write failed.
    bool gravar(Bolsa bolsa, const BlocoMercado& bloco);

    // The market's published signals; empty when none was kept (a stored value that cannot be
    // read is kept aside, as above).
    std::vector<SinalPublicado> lerPublicados(Bolsa bolsa);
    bool gravarPublicados(Bolsa bolsa, const std::vector<SinalPublicado>& publicados);

  private:
    std::optional<nlohmann::ordered_json> lerJson(const QString& chave);
    bool gravarJson(const QString& chave, const nlohmann::ordered_json& valor);

    std::unique_ptr<ArmazenamentoChaveValor> _armazenamento;
};

}  // namespace lumetra
