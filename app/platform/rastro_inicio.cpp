/*
 * Records named steps with their time and resident memory, counted from the start of the process
 * rather than from main. ligar() must come first: it starts the timer, measures what went before
 * and raises the flag without which marcar() does nothing. tabela() then prints the steps recorded
 * so far.
 */
#include "platform/rastro_inicio.h"

#include <QElapsedTimer>
#include <QFile>

#ifdef Q_OS_LINUX
#include <time.h>
#include <unistd.h>
#endif

namespace lumetra::rastro {

namespace {

bool g_ligado = false;
QElapsedTimer g_relogio;
qint64 g_antesNs = 0;  // from the process's start to ligar()
std::vector<Passo> g_passos;

#ifdef Q_OS_LINUX
// The process's start in the kernel's ticks since boot (field 22 of /proc/self/stat).
qint64 inicioDoProcessoNs() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray linha = stat.readAll();
    // The command's name may hold blanks: count the fields after its closing parenthesis.
    const QList<QByteArray> campos = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
    // The list begins at field 3 (the state), so field 22 is index 19 and at least 20 entries are
    // needed.
    if (campos.size() < 20) return 0;
    const qint64 tiques = campos[19].toLongLong();
    timespec agora{};
    // The start tick counts from boot with suspended time included, so it is compared with
    // CLOCK_BOOTTIME; CLOCK_MONOTONIC stands still during suspend.
    clock_gettime(CLOCK_BOOTTIME, &agora);
    const qint64 agoraNs = qint64(agora.tv_sec) * 1'000'000'000 + agora.tv_nsec;
    return agoraNs - tiques * (1'000'000'000 / sysconf(_SC_CLK_TCK));
}

qint64 residenteKiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = statm.readAll().split(' ');
    // The second number is the resident pages: 1000 pages of 4096 bytes give 4000 KiB.
    return campos.size() > 1 ? campos[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}
#else
qint64 inicioDoProcessoNs() {
    return 0;
}
qint64 residenteKiB() {
    return 0;
}
#endif

}  // namespace

void ligar() {
    g_relogio.start();
    g_antesNs = inicioDoProcessoNs();
    g_passos.clear();
    // Raised before marcar(), which returns at once while it is off.
    g_ligado = true;
    marcar("process start to main (libraries loaded; 10 ms ticks)");
}

bool ligado() {
    return g_ligado;
}

void marcar(const char* nome) {
    if (!g_ligado) return;
    g_passos.push_back({nome, agoraNs(), residenteKiB()});
}

const std::vector<Passo>& passos() {
    return g_passos;
}

qint64 agoraNs() {
    return g_antesNs + g_relogio.nsecsElapsed();
}

QString tabela() {
    QString texto = QStringLiteral("%1 %2 %3 %4\n")
                        .arg(QStringLiteral("step"), -58)
                        .arg(QStringLiteral("cost ms"), 8)
                        .arg(QStringLiteral("at ms"), 8)
                        .arg(QStringLiteral("RSS MiB"), 8);
    // Zero is the process's start, so steps at 12.0 and 30.5 ms cost 12.0 and 18.5.
    qint64 anteriorNs = 0;
    for (const Passo& p : g_passos) {
        texto += QStringLiteral("%1 %2 %3 %4\n")
                     .arg(QString::fromUtf8(p.nome), -58)
                     .arg(double(p.desdeInicioNs - anteriorNs) / 1e6, 8, 'f', 1)
                     .arg(double(p.desdeInicioNs) / 1e6, 8, 'f', 1)
                     .arg(double(p.residenteKiB) / 1024.0, 8, 'f', 1);
        anteriorNs = p.desdeInicioNs;
    }
    return texto;
}

}  // namespace lumetra::rastro
