#pragma once

// lumetra_varredura run as a program by the tests, its settings in the environment.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "apoio_servico.h"

namespace lumetra::teste {

// The program with its settings in the environment: the quote hosts at the local server, the
// small universe, its own SQLite file, a free port.
class Programa {
  public:
    Programa(const QString& urlCotacoes, const QTemporaryDir& pasta) {
        const auto config = lumetra::teste::configuracaoTeste(pasta);
        _ambiente = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"LUMETRA_COTACAO_PRIMARIO_URL", "LUMETRA_COTACAO_SECUNDARIO_URL",
                              "LUMETRA_COOKIE_URL"})
            _ambiente.insert(v, urlCotacoes);
        _ambiente.insert("LUMETRA_VARREDURA_CHAVE", QString::fromLatin1(kChaveTeste));
        _ambiente.insert("LUMETRA_VARREDURA_PORTA", "0");
        _ambiente.insert("LUMETRA_VARREDURA_UNIVERSO_B3", config.universoB3);
        _ambiente.insert("LUMETRA_VARREDURA_UNIVERSO_NASDAQ", config.universoNasdaq);
        _ambiente.insert("LUMETRA_VARREDURA_BANCO", config.banco);
        _ambiente.insert("LUMETRA_VARREDURA_TAXA", "0");
        _ambiente.insert("LUMETRA_VARREDURA_TENTATIVAS", "0");
        _ambiente.insert("LUMETRA_VARREDURA_ESPERA_MS", "10");
    }
    ~Programa() {
        if (_processo.state() != QProcess::NotRunning) {
            _processo.kill();
            _processo.waitForFinished();
        }
    }

    void definir(const QString& variavel, const QString& valor) {
        _ambiente.insert(variavel, valor);
    }

    void iniciar(const QStringList& argumentos = {}) {
        _processo.setProcessEnvironment(_ambiente);
        QObject::connect(&_processo, &QProcess::readyReadStandardOutput, &_processo,
                         [this] { _saida += _processo.readAllStandardOutput(); });
        QObject::connect(&_processo, &QProcess::readyReadStandardError, &_processo,
                         [this] { _erros += _processo.readAllStandardError(); });
        _processo.start(QStringLiteral(LUMETRA_VARREDURA_BIN), argumentos);
    }

    // Waits (serving the event loop, so the local server answers) until the condition holds or
    // the program ends.
    bool aguardar(const std::function<bool()>& condicao, int limiteMs = 60000) {
        QElapsedTimer t;
        t.start();
        while (!condicao() && t.elapsed() < limiteMs) {
            if (_processo.state() == QProcess::NotRunning) return condicao();
            QTest::qWait(20);
        }
        return condicao();
    }
    bool terminar(int limiteMs = 60000) {
        return aguardar([this] { return _processo.state() == QProcess::NotRunning; }, limiteMs);
    }
    // The first line of standard output: the address it listens on.
    QString endereco() const {
        const qsizetype fim = _saida.indexOf('\n');
        return fim < 0 ? QString() : QString::fromUtf8(_saida.left(fim));
    }

    QProcess& processo() { return _processo; }
    // Resident memory of the running program, from /proc (0 when it cannot be read).
    qint64 residenteKiB() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(_processo.processId()));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmRSS:"))
                return linha.mid(6).trimmed().split(' ').value(0).toLongLong();
        return 0;
    }
    // Sockets the program holds open (listening, clients, quote requests).
    int sockets() const {
        const QDir fd(QStringLiteral("/proc/%1/fd").arg(_processo.processId()));
        int n = 0;
        for (const QFileInfo& f : fd.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
            if (f.symLinkTarget().contains(QLatin1String("socket:"))) ++n;
        return n;
    }
    const QByteArray& saida() const { return _saida; }
    const QByteArray& erros() const { return _erros; }

  private:
    QProcessEnvironment _ambiente;
    QProcess _processo;
    QByteArray _saida, _erros;
};

}  // namespace lumetra::teste
