#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lumetra {

// The stored form of a list of texts (a JSON array of strings) and its reader: nullopt when the
// text is not such an array.
QString codificarLista(const QStringList& lista);
std::optional<QStringList> decodificarLista(const QString& texto);

// Local key-value store: one SQLite file, one table of key -> (kind, value). Values are texts or
// lists of texts. Every read goes to the file, so a read sees every earlier write at once, also a
// write made by another running copy of the program. Use from one thread only.
//
// A value of another kind than the one asked for reads as absent (lerTexto on a list gives
// nullopt, and the other way round); tipoDe tells an absent value from one of the other kind.
class ArmazenamentoChaveValor {
  public:
    enum class Tipo { Texto, Lista };

    // Opens (or creates, with its folders) the file. Throws std::runtime_error naming the file and
    // the cause when it cannot be opened and prepared.
    explicit ArmazenamentoChaveValor(const QString& caminhoArquivo);
    ~ArmazenamentoChaveValor();
    ArmazenamentoChaveValor(const ArmazenamentoChaveValor&) = delete;
    ArmazenamentoChaveValor& operator=(const ArmazenamentoChaveValor&) = delete;

    QString caminho() const { return _caminho; }

    // Whether anything is stored under the key, of whatever kind.
    bool contem(const QString& chave) const { return lerBruto(chave).has_value(); }
    // Kind of the stored value; nullopt when nothing is stored, or the stored kind is unknown.
    std::optional<Tipo> tipoDe(const QString& chave) const;
    // nullopt when the key is absent, holds another kind, or the stored list cannot be decoded.
    std::optional<QString> lerTexto(const QString& chave) const;
    std::optional<QStringList> lerLista(const QString& chave) const;

    // Replace the value of the key (any kind before). False when the write failed.
    bool gravarTexto(const QString& chave, const QString& valor);
    bool gravarLista(const QString& chave, const QStringList& valor);

    // Runs the body inside one write transaction (BEGIN IMMEDIATE ... COMMIT): the file is locked
    // against other writers from the start, so a read-modify-write in the body is atomic across
    // processes. Waits up to the busy time-out for another process to finish. A body that throws
    // rolls the transaction back and the exception goes on to the caller. A call inside a body
    // joins the running transaction. False when the transaction could not begin or commit (the
    // body's changes are then undone).
    bool transacao(const std::function<void()>& corpo);

    // Copies the stored value of the key, whatever its kind, to "<chave>.<motivo>.<time stamp>"
    // (UTC, yyyyMMddTHHmmsszzz; a counter is appended if that key is taken). Used before a value
    // that cannot be read is overwritten ("ilegivel"), or before a whole journal is replaced.
    // Gives the backup key; nullopt when nothing is stored under the key or the copy failed.
    static inline const QString kMotivoIlegivel = QStringLiteral("ilegivel");
    std::optional<QString> guardarAParte(const QString& chave,
                                         const QString& motivo = kMotivoIlegivel);

    // Keys that start with the prefix, sorted.
    QStringList chavesComPrefixo(const QString& prefixo) const;

    static constexpr int tempoEsperaMs = 5000;

  private:
    struct Bruto {
        QString tipo;
        QString valor;
    };
    std::optional<Bruto> lerBruto(const QString& chave) const;
    bool gravarBruto(const QString& chave, const QString& tipo, const QString& valor);
    bool executar(const QString& sql);

    QString _caminho;
    QString _conexao;
    QSqlDatabase _db;
    int _profundidadeTransacao = 0;
};

}  // namespace lumetra
