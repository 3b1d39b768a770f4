/*
 * Loads and changes the journal's lists and tax settings, kept under separate keys of the
 * platform's key-value store. The CarteiraStorage methods are thin coroutines over the helpers
 * below: readers return a Lida, and writers use its flag to know whether the old value must be set
 * aside first. Changes run as a body passed to alterarComResultado, which opens the transaction;
 * inside it failure is signalled by throwing, and the exception type decides the
 * ResultadoAlteracao. The read and the write of a key therefore belong in the same body.
 */
#include "portfolio/carteira_storage.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/armazenamento.h"
#include "platform/json_protegido.h"
#include "platform/plataforma.h"
#include "portfolio/campos_json.h"
#include "portfolio/json_compacto.h"
#include "portfolio/razao.h"

namespace lumetra {

namespace {

using Json = nlohmann::ordered_json;

// A list as read from the store. `ilegivel`: something is stored that cannot be read as a whole;
// it must be kept aside before it is overwritten.
template <typename T>
struct Lida {
    // Empty or default when `ilegivel` is true, so code that ignores the flag sees nothing rather
    // than part of a list.
    T itens;
    bool ilegivel = false;
};

template <typename Registro>
std::optional<QList<Registro>> decodificarRegistros(const QString& texto) {
    // An empty text is not valid JSON, so it is caught before the parser; otherwise it would count
    // as unreadable.
    if (texto.isEmpty()) return QList<Registro>{};
    const std::optional<Json> arr = lerJsonOrdenado(texto.toStdString());
    if (!arr || !arr->is_array()) return std::nullopt;  // also when the text is not JSON at all
    QList<Registro> itens;
    itens.reserve(static_cast<qsizetype>(arr->size()));
    // One bad record gives up the whole list. Skipping it would lose it at the next write, since
    // lists are rewritten in full.
    try {
        for (const Json& elemento : *arr) itens.append(Registro::fromJson(elemento));
    } catch (const campos_json::RegistroIlegivel&) {
        return std::nullopt;
    }
    return itens;
}

template <typename Registro>
QString codificarRegistros(const QList<Registro>& itens) {
    Json arr = Json::array();
    for (const Registro& r : itens) arr.push_back(r.toJson());
    return QString::fromStdString(jsonCompacto(arr));
}

// Three outcomes: a text that decodes gives its records; a text that does not is unreadable; with
// no text, contem tells an absent key, which is a plain empty list, from a value of another kind,
// which counts as unreadable.
template <typename Registro>
Lida<QList<Registro>> lerRegistros(const ArmazenamentoChaveValor& a, const QString& chave) {
    if (const auto texto = a.lerTexto(chave)) {
        if (auto itens = decodificarRegistros<Registro>(*texto)) return {std::move(*itens), false};
        return {{}, true};
    }
    return {{}, a.contem(chave)};  // absent, or a value of another kind
}

// Favourites are kept as a list value of the store, not as JSON text, so there are no records to
// decode here.
Lida<QStringList> lerFavoritos(const ArmazenamentoChaveValor& a) {
    if (auto lista = a.lerLista(CarteiraStorage::chaveFavoritos)) return {std::move(*lista), false};
    return {{}, a.contem(CarteiraStorage::chaveFavoritos)};
}

// The same outcomes as lerRegistros for a single object: an absent key or an empty text means
// default settings, while broken JSON or a refused object is flagged.
Lida<AjustesImposto> lerAjustes(const ArmazenamentoChaveValor& a) {
    const auto texto = a.lerTexto(CarteiraStorage::chaveImposto);
    if (!texto) return {{}, a.contem(CarteiraStorage::chaveImposto)};
    if (texto->isEmpty()) return {{}, false};
    const std::optional<Json> j = lerJsonOrdenado(texto->toStdString());
    if (!j) return {{}, true};
    try {
        return {AjustesImposto::fromJson(*j), false};
    } catch (const campos_json::RegistroIlegivel&) {
        return {{}, true};
    }
}

QString codificarAjustes(const AjustesImposto& ajustes) {
    return QString::fromStdString(jsonCompacto(ajustes.toJson()));
}

// Thrown inside a transaction body so that a failed write undoes the whole operation.
struct FalhaGravacao : std::runtime_error {
    FalhaGravacao() : std::runtime_error("falha ao gravar no armazenamento") {}
};

// Thrown inside a transaction body when a change of the journal is refused.
struct MudancaRecusada : std::runtime_error {
    explicit MudancaRecusada(QString m)
        : std::runtime_error("mudança recusada"), mensagem(std::move(m)) {}
    QString mensagem;
};

// Thrown inside a transaction body when the record at the index is not the one expected.
struct RegistroDiferente : std::runtime_error {
    RegistroDiferente() : std::runtime_error("a lista armazenada mudou") {}
};

// Must run before the key is written, because the write replaces the stored value. If it cannot be
// set aside, the exception abandons the whole operation.
void guardarSeIlegivel(ArmazenamentoChaveValor& a, const QString& chave, bool ilegivel) {
    if (ilegivel && !a.guardarAParte(chave)) throw FalhaGravacao();
}

// `anterior` must come from a read of the same key in the same transaction, as its flag describes
// the value about to be replaced. `itens` is the complete new list, not an addition.
template <typename Registro>
void gravarRegistros(ArmazenamentoChaveValor& a, const QString& chave,
                     const Lida<QList<Registro>>& anterior, const QList<Registro>& itens) {
    guardarSeIlegivel(a, chave, anterior.ilegivel);
    if (!a.gravarTexto(chave, codificarRegistros(itens))) throw FalhaGravacao();
}

// Runs a read-modify-write in one store transaction; nothing changed unless Feita.
ResultadoAlteracao alterarComResultado(const std::function<void(ArmazenamentoChaveValor&)>& corpo) {
    const std::shared_ptr<ArmazenamentoChaveValor> a = plataforma().armazenamento;
    if (!a) return ResultadoAlteracao::FalhaGravacao;
    // RegistroDiferente and MudancaRecusada also derive from std::exception, so their handlers
    // must stay ahead of the general one, or both would be reported as FalhaGravacao.
    // FalhaGravacao itself, and other standard exceptions thrown by the body, end in that last
    // handler.
    try {
        return a->transacao([&] { corpo(*a); }) ? ResultadoAlteracao::Feita
                                                : ResultadoAlteracao::FalhaGravacao;
    } catch (const RegistroDiferente&) {
        return ResultadoAlteracao::ListaMudou;
    } catch (const MudancaRecusada&) {
        throw;  // the caller answers with its message
    } catch (const std::exception&) {
        return ResultadoAlteracao::FalhaGravacao;
    }
}

// The same; false when there is no store or the transaction did not commit.
bool alterar(const std::function<void(ArmazenamentoChaveValor&)>& corpo) {
    return alterarComResultado(corpo) == ResultadoAlteracao::Feita;
}

template <typename Registro>
QList<Registro> carregar(const QString& chave) {
    const std::shared_ptr<ArmazenamentoChaveValor> a = plataforma().armazenamento;
    if (!a) return {};
    return lerRegistros<Registro>(*a, chave).itens;
}

template <typename Registro>
void salvar(const QString& chave, const QList<Registro>& itens) {
    // The old list is read only to learn whether it must be set aside; its records are not merged
    // with `itens`.
    alterar([&](ArmazenamentoChaveValor& a) {
        gravarRegistros(a, chave, lerRegistros<Registro>(a, chave), itens);
    });
}

template <typename Registro>
void removerNoIndice(ArmazenamentoChaveValor& a, const QString& chave, int indice,
                     const std::optional<Registro>& esperado = std::nullopt) {
    auto lida = lerRegistros<Registro>(a, chave);
    const bool existe = indice >= 0 && indice < lida.itens.size();
    // With `esperado`, a bad index and a different record both count as a changed list and abort
    // the transaction. Without it, a bad index ends with no write: in a list of two records, index
    // 2 does nothing.
    if (esperado && (!existe || !(lida.itens.at(indice) == *esperado))) throw RegistroDiferente();
    if (!existe) return;
    QList<Registro> itens = lida.itens;
    itens.removeAt(indice);
    gravarRegistros(a, chave, lida, itens);
}

// When the stored list is unreadable, the new one holds just `novo`, and gravarRegistros sets the
// old value aside.
template <typename Registro>
void inserirNoInicio(ArmazenamentoChaveValor& a, const QString& chave, const Registro& novo) {
    auto lida = lerRegistros<Registro>(a, chave);
    QList<Registro> itens = lida.itens;
    itens.prepend(novo);
    gravarRegistros(a, chave, lida, itens);
}

}  // namespace

QString codificarCarteira(const QList<AtivoCarteira>& carteira) {
    return codificarRegistros(carteira);
}

QString codificarHistorico(const QList<OperacaoHistorico>& historico) {
    return codificarRegistros(historico);
}

std::optional<QList<AtivoCarteira>> decodificarCarteira(const QString& texto) {
    return decodificarRegistros<AtivoCarteira>(texto);
}

std::optional<QList<OperacaoHistorico>> decodificarHistorico(const QString& texto) {
    return decodificarRegistros<OperacaoHistorico>(texto);
}

QCoro::Task<QList<AtivoCarteira>> CarteiraStorage::carregarCarteira() {
    co_return carregar<AtivoCarteira>(chaveCarteira);
}

QCoro::Task<> CarteiraStorage::salvarCarteira(QList<AtivoCarteira> carteira) {
    salvar(chaveCarteira, carteira);
    co_return;
}

QCoro::Task<> CarteiraStorage::adicionarCarteira(AtivoCarteira ativo) {
    alterar([&](ArmazenamentoChaveValor& a) { inserirNoInicio(a, chaveCarteira, ativo); });
    co_return;
}

QCoro::Task<> CarteiraStorage::removerCarteira(int indice) {
    alterar([&](ArmazenamentoChaveValor& a) {
        removerNoIndice<AtivoCarteira>(a, chaveCarteira, indice);
    });
    co_return;
}

QCoro::Task<QList<OperacaoHistorico>> CarteiraStorage::carregarHistorico() {
    co_return carregar<OperacaoHistorico>(chaveHistorico);
}

QCoro::Task<> CarteiraStorage::salvarHistorico(QList<OperacaoHistorico> historico) {
    salvar(chaveHistorico, historico);
    co_return;
}

QCoro::Task<ResultadoAlteracao> CarteiraStorage::registrarEncerramento(
    int indice, OperacaoHistorico operacao, std::optional<AtivoCarteira> exibida) {
    co_return alterarComResultado([&](ArmazenamentoChaveValor& a) {
        // Removal comes first, so a mismatch throws before the history is touched. Without
        // `exibida`, an index outside the list removes nothing and the trade is still added.
        removerNoIndice<AtivoCarteira>(a, chaveCarteira, indice, exibida);
        inserirNoInicio(a, chaveHistorico, operacao);
    });
}

QCoro::Task<ResultadoAlteracao> CarteiraStorage::removerHistorico(
    int indice, std::optional<OperacaoHistorico> exibida) {
    co_return alterarComResultado([&](ArmazenamentoChaveValor& a) {
        removerNoIndice<OperacaoHistorico>(a, chaveHistorico, indice, exibida);
    });
}

// The four lists as stored, each with whether it could be read.
struct DiarioLido {
    Lida<QList<AtivoCarteira>> carteira;
    Lida<QList<OperacaoHistorico>> historico;
    Lida<QStringList> favoritos;
    Lida<QList<Lancamento>> lancamentos;
    Lida<AjustesImposto> imposto;

    bool ilegivel() const {
        return carteira.ilegivel || historico.ilegivel || favoritos.ilegivel ||
               lancamentos.ilegivel || imposto.ilegivel;
    }
    // The braces fill Diario by position, so this order has to follow its members. Unreadable
    // parts go in empty; a caller that must not miss that checks ilegivel first.
    Diario diario() const {
        return Diario{carteira.itens, historico.itens, favoritos.itens, lancamentos.itens,
                      imposto.itens};
    }
};

// Call it inside a transaction, as its callers do, so that the five reads see one state of the
// store.
DiarioLido lerDiario(const ArmazenamentoChaveValor& a) {
    return {lerRegistros<AtivoCarteira>(a, CarteiraStorage::chaveCarteira),
            lerRegistros<OperacaoHistorico>(a, CarteiraStorage::chaveHistorico), lerFavoritos(a),
            lerRegistros<Lancamento>(a, CarteiraStorage::chaveLancamentos), lerAjustes(a)};
}

QCoro::Task<std::optional<Diario>> CarteiraStorage::carregarDiario() {
    const std::shared_ptr<ArmazenamentoChaveValor> a = plataforma().armazenamento;
    // No store gives an empty journal rather than nullopt, so the caller does not take it for
    // unreadable data.
    if (!a) co_return Diario{};
    std::optional<Diario> diario;
    // One transaction: another running copy cannot change one list between the reads.
    a->transacao([&] {
        const DiarioLido lido = lerDiario(*a);
        if (!lido.ilegivel()) diario = lido.diario();
    });
    co_return diario;
}

QCoro::Task<Diario> CarteiraStorage::carregarDiarioCompleto() {
    const std::shared_ptr<ArmazenamentoChaveValor> a = plataforma().armazenamento;
    Diario diario;
    if (a) a->transacao([&] { diario = lerDiario(*a).diario(); });
    // Works on the copy in memory after the transaction has ended, so what it fills in is not
    // written back.
    razao::completar(diario);
    co_return diario;
}

QCoro::Task<ResultadoMudanca> CarteiraStorage::alterarDiario(
    std::function<std::optional<QString>(Diario&)> mudanca) {
    QString recusa;
    ResultadoAlteracao r = ResultadoAlteracao::FalhaGravacao;
    try {
        r = alterarComResultado([&](ArmazenamentoChaveValor& a) {
            const DiarioLido lido = lerDiario(a);
            Diario diario = lido.diario();
            razao::completar(diario);
            // Runs before the first write. The refusal leaves the transaction as an exception,
            // which keeps the writes below from running, and the catch further down turns it back
            // into a result with its message.
            if (std::optional<QString> motivo = mudanca(diario)) throw MudancaRecusada(*motivo);
            // Passing each list as it was read lets an unreadable one be set aside. Favourites and
            // tax settings are not written here, so a `mudanca` that edits them has no effect on
            // the store.
            gravarRegistros(a, chaveCarteira, lido.carteira, diario.carteira);
            gravarRegistros(a, chaveHistorico, lido.historico, diario.historico);
            gravarRegistros(a, chaveLancamentos, lido.lancamentos, diario.lancamentos);
        });
    } catch (const MudancaRecusada& e) {
        recusa = e.mensagem;
        r = ResultadoAlteracao::Recusada;
    }
    co_return ResultadoMudanca{r, recusa};
}

QCoro::Task<bool> CarteiraStorage::substituirDiario(Diario diario) {
    co_return alterar([&](ArmazenamentoChaveValor& a) {
        // Each key present is set aside, readable or not, before the first write, so the previous
        // journal is kept complete. An absent key is skipped, as there is nothing to keep.
        for (const QString& chave :
             {chaveCarteira, chaveHistorico, chaveFavoritos, chaveLancamentos, chaveImposto}) {
            if (a.contem(chave) && !a.guardarAParte(chave, kMotivoRestauracao))
                throw FalhaGravacao();
        }
        // The writes stop at the first failure, and the exception undoes those already made. Empty
        // lists and default tax settings are written too, so old values do not stay mixed with the
        // restored ones.
        if (!a.gravarTexto(chaveCarteira, codificarRegistros(diario.carteira)) ||
            !a.gravarTexto(chaveHistorico, codificarRegistros(diario.historico)) ||
            !a.gravarLista(chaveFavoritos, diario.favoritos) ||
            !a.gravarTexto(chaveLancamentos, codificarRegistros(diario.lancamentos)) ||
            !a.gravarTexto(chaveImposto, codificarAjustes(diario.imposto)))
            throw FalhaGravacao();
    });
}

QCoro::Task<AjustesImposto> CarteiraStorage::carregarAjustesImposto() {
    const std::shared_ptr<ArmazenamentoChaveValor> a = plataforma().armazenamento;
    co_return a ? lerAjustes(*a).itens : AjustesImposto{};
}

QCoro::Task<bool> CarteiraStorage::alterarAjustesImposto(
    std::function<void(AjustesImposto&)> mudanca) {
    co_return alterar([&](ArmazenamentoChaveValor& a) {
        const Lida<AjustesImposto> lida = lerAjustes(a);
        AjustesImposto ajustes = lida.itens;
        // When the stored settings are unreadable, `mudanca` starts from the defaults, and the old
        // value is set aside before the write.
        mudanca(ajustes);
        guardarSeIlegivel(a, chaveImposto, lida.ilegivel);
        if (!a.gravarTexto(chaveImposto, codificarAjustes(ajustes))) throw FalhaGravacao();
    });
}

QCoro::Task<QStringList> CarteiraStorage::carregarFavoritos() {
    const std::shared_ptr<ArmazenamentoChaveValor> a = plataforma().armazenamento;
    co_return a ? lerFavoritos(*a).itens : QStringList{};
}

QCoro::Task<bool> CarteiraStorage::alternarFavorito(QString ticker) {
    bool favorito = false;
    const bool gravado = alterar([&](ArmazenamentoChaveValor& a) {
        const Lida<QStringList> lida = lerFavoritos(a);
        QStringList favoritos = lida.itens;
        const qsizetype i = favoritos.indexOf(ticker);
        // Set before the write is known to have committed, hence the second look at the store
        // after a failure. Toggling C in the list A, B gives C, A, B and true; toggling it again
        // removes it and gives false.
        favorito = i < 0;
        if (favorito)
            favoritos.prepend(ticker);
        else
            favoritos.removeAt(i);
        guardarSeIlegivel(a, chaveFavoritos, lida.ilegivel);
        if (!a.gravarLista(chaveFavoritos, favoritos)) throw FalhaGravacao();
    });
    // When nothing could be written, answer with what the store holds.
    if (!gravado) favorito = (co_await carregarFavoritos()).contains(ticker);
    co_return favorito;
}

}  // namespace lumetra
