#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "portfolio/ativo_carteira.h"
#include "portfolio/diario.h"
#include "portfolio/operacao_historico.h"

namespace lumetra {

// The stored text of the portfolio and the history, and its tolerant reader: an empty text is an
// empty list; nullopt when the text is not a JSON array or one of its records cannot be read.
QString codificarCarteira(const QList<AtivoCarteira>& carteira);
QString codificarHistorico(const QList<OperacaoHistorico>& historico);
std::optional<QList<AtivoCarteira>> decodificarCarteira(const QString& texto);
std::optional<QList<OperacaoHistorico>> decodificarHistorico(const QString& texto);

// How a change by list index ended.
enum class ResultadoAlteracao {
    Feita,
    // The stored list no longer holds the expected record at that index (another running copy
    // changed it): nothing was changed.
    ListaMudou,
    // No store, or the write did not commit: nothing was changed.
    FalhaGravacao,
    // The change was refused (a sale of more than is held, a date in the future...): nothing was
    // changed; the message says why.
    Recusada,
};

// How a change of the journal ended, with the message of a refusal.
struct ResultadoMudanca {
    ResultadoAlteracao resultado = ResultadoAlteracao::FalhaGravacao;
    QString mensagem;
    bool feita() const { return resultado == ResultadoAlteracao::Feita; }
};

// The only code that reads or writes the portfolio, the history and the favourites, through
// plataforma().armazenamento (no store: reads give empty lists, writes are dropped).
//
// Each operation that changes a list reads, changes and writes it inside one store transaction,
// so two running copies of the program do not lose each other's changes. A stored list that
// cannot be read as a whole reads as empty and is kept aside in the store before a write
// replaces it. The store is a local file, so the work is done before the first suspension;
// callers still co_await the tasks. No failure escapes.
class CarteiraStorage {
  public:
    CarteiraStorage() = delete;

    static inline const QString chaveCarteira = QStringLiteral("lumetra_carteira_v1");
    static inline const QString chaveHistorico = QStringLiteral("lumetra_historico_v1");
    static inline const QString chaveFavoritos = QStringLiteral("lumetra_favoritos_v1");
    // The ledger: every fill and corporate event, in the ledger's order (JSON array of records).
    static inline const QString chaveLancamentos = QStringLiteral("lumetra_lancamentos_v1");
    // The tax settings: ticker classes and opening losses (a JSON object, exact decimal texts).
    static inline const QString chaveImposto = QStringLiteral("lumetra_imposto_v1");

    // Newest first.
    static QCoro::Task<QList<AtivoCarteira>> carregarCarteira();
    static QCoro::Task<> salvarCarteira(QList<AtivoCarteira> carteira);
    // Puts the position at index 0.
    static QCoro::Task<> adicionarCarteira(AtivoCarteira ativo);
    // An index outside the list writes nothing.
    static QCoro::Task<> removerCarteira(int indice);

    // Most recently closed first.
    static QCoro::Task<QList<OperacaoHistorico>> carregarHistorico();
    static QCoro::Task<> salvarHistorico(QList<OperacaoHistorico> historico);
    // Removes the position at the index (if it exists) and puts the trade at index 0 of the
    // history, both in one transaction. With `exibida`, the stored position at the index must
    // be that one (every field equal), or nothing changes and the answer is ListaMudou: a list
    // shown before another copy of the program changed the store must not close another trade.
    static QCoro::Task<ResultadoAlteracao> registrarEncerramento(
        int indice, OperacaoHistorico operacao, std::optional<AtivoCarteira> exibida = {});
    // An index outside the list writes nothing. With `exibida`, as registrarEncerramento: an
    // index outside the list or another record there gives ListaMudou.
    static QCoro::Task<ResultadoAlteracao> removerHistorico(
        int indice, std::optional<OperacaoHistorico> exibida = {});

    // The lists at once, as stored, from one read transaction; nullopt when one of them is
    // stored but cannot be read as a whole (a backup must not leave it out unnoticed).
    static QCoro::Task<std::optional<Diario>> carregarDiario();
    // The journal as the screens show it: read in one transaction, made whole and worked out
    // from the ledger (razao::completar). A list that cannot be read is empty here.
    static QCoro::Task<Diario> carregarDiarioCompleto();
    // A change of the journal through its ledger: inside one transaction the journal is read and
    // made whole, `mudanca` works on it (a razao:: operation), then the positions, the history
    // and the ledger are written. A refusal (the message `mudanca` returns) writes nothing.
    static QCoro::Task<ResultadoMudanca> alterarDiario(
        std::function<std::optional<QString>(Diario&)> mudanca);
    // Replaces the lists in one transaction. Whatever is stored under their keys is kept
    // aside first ("<chave>.antes-restauracao.<time stamp>"). False when there is no store or
    // the transaction did not commit: nothing changed then.
    static QCoro::Task<bool> substituirDiario(Diario diario);
    static inline const QString kMotivoRestauracao = QStringLiteral("antes-restauracao");

    // The tax settings; unreadable ones read as none (and are kept aside before a write).
    static QCoro::Task<AjustesImposto> carregarAjustesImposto();
    // Changes them in one transaction: `mudanca` works on what is stored now.
    static QCoro::Task<bool> alterarAjustesImposto(std::function<void(AjustesImposto&)> mudanca);

    // Most recently added first.
    static QCoro::Task<QStringList> carregarFavoritos();
    // Adds the ticker at the front or removes its first occurrence (exact comparison); true when
    // it is a favourite afterwards.
    static QCoro::Task<bool> alternarFavorito(QString ticker);
};

}  // namespace lumetra
