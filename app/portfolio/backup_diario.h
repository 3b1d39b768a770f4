#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "portfolio/carteira_storage.h"

// The backup file of the whole journal: one JSON object with a format name, a version and the
// time it was made (UTC), then the positions, the closed trades, the favourites and the ledger,
// records in the very form the store keeps them, and the tax settings when any are set. Version 1
// (before the ledger) has no ledger.
namespace lumetra::backup {

inline const QString kFormato = QStringLiteral("lumetra-diario");
inline constexpr int kVersao = 2;

// Refuses to read files larger than this: no journal comes near it.
inline constexpr qint64 kTamanhoMaximo = 256LL * 1024 * 1024;

QByteArray codificar(const Diario& diario, const QDateTime& feitoEm);

// A backup read and checked as a whole: the journal, or why it cannot be restored.
struct Leitura {
    std::optional<Diario> diario;
    QDateTime feitoEm;
    QString erro;  // set when `diario` is not
};

// Checks everything before anything is used: the JSON, the format name, the version (a newer
// one is refused), the date, and every record by the store's own rules. The journal of a
// version 1 file comes made whole (razao::completar), its ledger made from its records.
Leitura ler(const QByteArray& bytes);

struct Resultado {
    bool ok = false;
    QString mensagem;  // one line for the user
};

// Writes the file whole or not at all (an existing file is replaced only once the new one is
// complete).
Resultado gravarArquivo(const QString& caminho, const QByteArray& bytes);
// Reads and checks a file; the error names what is wrong.
Leitura lerArquivo(const QString& caminho);

// The message after a backup or a restore of `diario`.
QString mensagemBackupFeito(const Diario& diario, const QString& caminho);
QString mensagemRestaurado(const Diario& diario);

}  // namespace lumetra::backup
