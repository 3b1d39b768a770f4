/*
 * Keeps keys with a text or a list of texts in one SQLite table, each row holding a type tag
 * beside its value. The constructor opens the file, sets the connection up and creates the table,
 * and throws if a step fails. Typed reads and writes all pass through lerBruto and gravarBruto,
 * and a read that finds the other type gives no value. transacao groups writes and can be nested
 * through a depth counter; guardarAParte uses it to copy a value to a fresh key.
 */
#include "platform/armazenamento.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/json_protegido.h"

namespace lumetra {

namespace {

// These tags are stored in the tipo column, so changing their text would make existing rows
// unreadable to lerTexto and lerLista.
const QString kTipoTexto = QStringLiteral("texto");
const QString kTipoLista = QStringLiteral("lista");

// Qt keeps connections by name for the whole process, and adding a name again replaces the earlier
// connection. The atomic counter gives each store its own name even when two threads open one
// together.
QString nomeConexaoUnico() {
    static std::atomic<quint64> contador{0};
    return QStringLiteral("lumetra_armazenamento_%1").arg(++contador);
}

[[noreturn]] void falhaAbertura(const QString& caminho, const QString& motivo) {
    throw std::runtime_error(QStringLiteral("não foi possível abrir o arquivo de dados %1: %2")
                                 .arg(caminho, motivo)
                                 .toStdString());
}

}  // namespace

// Lists are kept as a JSON array of strings: unambiguous for any text, commas and line breaks
// included.
QString codificarLista(const QStringList& lista) {
    // The items "a,b" and "c" become ["a,b","c"], and an empty list becomes [], which stays
    // distinct from a missing key. The replace handler puts a substitute character where invalid
    // UTF-8 would make dump throw.
    nlohmann::json arr = nlohmann::json::array();
    for (const QString& item : lista) arr.push_back(item.toStdString());
    return QString::fromStdString(
        arr.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::optional<QStringList> decodificarLista(const QString& texto) {
    const std::optional<nlohmann::json> arr = lerJson(texto.toStdString());
    if (!arr || !arr->is_array()) return std::nullopt;
    QStringList lista;
    for (const auto& item : *arr) {
        // One item that is not a string refuses the whole list, so ["a",1] gives no value, not a
        // shortened list.
        if (!item.is_string()) return std::nullopt;
        lista.append(QString::fromStdString(item.get<std::string>()));
    }
    return lista;
}

ArmazenamentoChaveValor::ArmazenamentoChaveValor(const QString& caminhoArquivo)
    : _caminho(QFileInfo(caminhoArquivo).absoluteFilePath()), _conexao(nomeConexaoUnico()) {
    // SQLite creates a missing file but not its folder, so the folder must exist before the
    // connection opens.
    const QString pasta = QFileInfo(_caminho).absolutePath();
    if (!QDir().mkpath(pasta))
        falhaAbertura(_caminho, QStringLiteral("a pasta não pôde ser criada"));

    _db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _conexao);
    _db.setDatabaseName(_caminho);
    // From here on the destructor does not run if we throw, so close the connection ourselves.
    const auto desistir = [this](const QString& motivo) {
        // The connection's last error is read before closing. This lambda always ends in a throw,
        // so the code after a call to it can count on the step having worked.
        const QString erro = motivo.isEmpty() ? _db.lastError().text() : motivo;
        _db.close();
        _db = QSqlDatabase();
        QSqlDatabase::removeDatabase(_conexao);
        falhaAbertura(_caminho, erro);
    };
    if (!_db.isValid()) desistir(QStringLiteral("o driver QSQLITE não está disponível"));
    if (!_db.open()) desistir(QString());

    // The busy time-out first: switching to WAL and creating the table may meet another process.
    if (!executar(QStringLiteral("PRAGMA busy_timeout = %1").arg(tempoEsperaMs))) desistir({});
    // Two copies opening a new file at once: SQLite answers "locked" at once, without waiting,
    // where waiting could deadlock (both holding a read lock and asking to write). Such a
    // statement is tried again until the busy time-out has passed.
    QElapsedTimer espera;
    espera.start();
    const auto executarAteLivre = [&](const QString& sql) {
        for (;;) {
            QSqlQuery q(_db);
            if (q.exec(sql)) return q;
            const QSqlError erro = q.lastError();
            // SQLite's extended codes carry the primary code in their low byte, and 5 is
            // SQLITE_BUSY: 261 % 256 is also 5 and is tried again. Another error, or a wait that
            // has used up tempoEsperaMs, gives up.
            if (erro.nativeErrorCode().toInt() % 256 != 5 || espera.elapsed() >= tempoEsperaMs)
                desistir(erro.text());
            QThread::msleep(20);
        }
    };
    QSqlQuery modo = executarAteLivre(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!modo.next()) desistir(modo.lastError().text());
    // When SQLite cannot switch to WAL it may answer with the mode still in force and no error, so
    // the returned row has to be checked.
    if (modo.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        desistir(QStringLiteral("o modo WAL não é suportado aqui"));
    // In WAL mode FULL syncs the log at each commit, so a committed write survives a power cut.
    // The setting belongs to the connection and must be made at each opening.
    if (!executar(QStringLiteral("PRAGMA synchronous = FULL"))) desistir({});
    executarAteLivre(
        QStringLiteral("CREATE TABLE IF NOT EXISTS valores ("
                       "chave TEXT PRIMARY KEY NOT NULL, "
                       "tipo TEXT NOT NULL, "
                       "valor TEXT NOT NULL)"));
}

ArmazenamentoChaveValor::~ArmazenamentoChaveValor() {
    // Qt expects no QSqlDatabase object to hold the connection when it is removed, so the member
    // is emptied first.
    _db.close();
    _db = QSqlDatabase();
    QSqlDatabase::removeDatabase(_conexao);
}

bool ArmazenamentoChaveValor::executar(const QString& sql) {
    QSqlQuery q(_db);
    return q.exec(sql);
}

std::optional<ArmazenamentoChaveValor::Bruto> ArmazenamentoChaveValor::lerBruto(
    const QString& chave) const {
    QSqlQuery q(_db);
    q.prepare(QStringLiteral("SELECT tipo, valor FROM valores WHERE chave = ?"));
    q.addBindValue(chave);
    // A failed query and a missing key look the same to the callers: no value.
    if (!q.exec() || !q.next()) return std::nullopt;
    return Bruto{q.value(0).toString(), q.value(1).toString()};
}

bool ArmazenamentoChaveValor::gravarBruto(const QString& chave, const QString& tipo,
                                          const QString& valor) {
    QSqlQuery q(_db);
    // As chave is the primary key, an existing row is replaced whole, tag included: writing a list
    // over a text changes the key's type.
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO valores (chave, tipo, valor) VALUES (?, ?, ?)"));
    q.addBindValue(chave);
    q.addBindValue(tipo);
    // A null QString would be bound as SQL NULL, which the table refuses.
    q.addBindValue(valor.isNull() ? QStringLiteral("") : valor);
    return q.exec();
}

std::optional<ArmazenamentoChaveValor::Tipo> ArmazenamentoChaveValor::tipoDe(
    const QString& chave) const {
    const auto bruto = lerBruto(chave);
    if (!bruto) return std::nullopt;
    if (bruto->tipo == kTipoTexto) return Tipo::Texto;
    if (bruto->tipo == kTipoLista) return Tipo::Lista;
    // An unknown tag also gives no value, so an empty answer does not prove that the key is free.
    return std::nullopt;
}

std::optional<QString> ArmazenamentoChaveValor::lerTexto(const QString& chave) const {
    const auto bruto = lerBruto(chave);
    if (!bruto || bruto->tipo != kTipoTexto) return std::nullopt;
    return bruto->valor;
}

std::optional<QStringList> ArmazenamentoChaveValor::lerLista(const QString& chave) const {
    const auto bruto = lerBruto(chave);
    if (!bruto || bruto->tipo != kTipoLista) return std::nullopt;
    return decodificarLista(bruto->valor);
}

bool ArmazenamentoChaveValor::gravarTexto(const QString& chave, const QString& valor) {
    return gravarBruto(chave, kTipoTexto, valor);
}

bool ArmazenamentoChaveValor::gravarLista(const QString& chave, const QStringList& valor) {
    return gravarBruto(chave, kTipoLista, codificarLista(valor));
}

bool ArmazenamentoChaveValor::transacao(const std::function<void()>& corpo) {
    // A nested call joins the outer transaction without a savepoint. Its true means only that
    // corpo finished, since the outer call can still roll everything back. If an exception is
    // caught before it reaches the outer call, the nested writes stay in.
    if (_profundidadeTransacao > 0) {
        ++_profundidadeTransacao;
        try {
            corpo();
        } catch (...) {
            --_profundidadeTransacao;
            throw;
        }
        --_profundidadeTransacao;
        return true;
    }

    // IMMEDIATE takes the write lock before corpo reads anything, so waiting for another process
    // happens here and not halfway through. When it fails, corpo has not run.
    if (!executar(QStringLiteral("BEGIN IMMEDIATE"))) return false;
    _profundidadeTransacao = 1;
    try {
        // Only an exception undoes the work: a write that merely returns false inside corpo does
        // not stop the commit.
        corpo();
    } catch (...) {
        _profundidadeTransacao = 0;
        executar(QStringLiteral("ROLLBACK"));
        throw;
    }
    _profundidadeTransacao = 0;
    if (!executar(QStringLiteral("COMMIT"))) {
        // A refused COMMIT can leave the transaction open, and the next BEGIN would then fail.
        executar(QStringLiteral("ROLLBACK"));
        return false;
    }
    return true;
}

std::optional<QString> ArmazenamentoChaveValor::guardarAParte(const QString& chave,
                                                              const QString& motivo) {
    std::optional<QString> chaveCopia;
    // Reading the value, finding a free key and writing the copy happen under one write lock, so
    // no other process can take the key in between. The original row is left as it was.
    const bool ok = transacao([&] {
        const auto bruto = lerBruto(chave);
        if (!bruto) return;
        const QString base =
            chave + QLatin1Char('.') + motivo + QLatin1Char('.') +
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz"));
        // With chave "a" and motivo "b" the copy is named like "a.b.20240315T143005123"; if that
        // key is taken, ".2" is added, then ".3".
        QString candidata = base;
        for (int n = 2; lerBruto(candidata).has_value(); ++n)
            candidata = base + QLatin1Char('.') + QString::number(n);
        if (gravarBruto(candidata, bruto->tipo, bruto->valor)) chaveCopia = candidata;
    });
    return ok ? chaveCopia : std::nullopt;
}

QStringList ArmazenamentoChaveValor::chavesComPrefixo(const QString& prefixo) const {
    QSqlQuery q(_db);
    // Comparing with substr takes % and _ in the prefix literally and respects case, which LIKE
    // would not do by default.
    q.prepare(QStringLiteral(
        "SELECT chave FROM valores WHERE substr(chave, 1, length(?)) = ? ORDER BY chave"));
    q.addBindValue(prefixo);
    q.addBindValue(prefixo);
    QStringList chaves;
    // A failed query gives an empty list, the same as no match.
    if (!q.exec()) return chaves;
    while (q.next()) chaves.append(q.value(0).toString());
    return chaves;
}

}  // namespace lumetra
