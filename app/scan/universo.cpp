/*
 * Turns the text of a symbol list into symbols fit to request, plus a warning for each line it
 * refuses. lerArquivoUniverso only reads the file and hands its text to lerUniverso, which cuts
 * comments, then checks shape, market suffix and repeats in that order. Refused lines and an
 * unreadable file are both reported through `avisos`, so a result can hold symbols and warnings at
 * once.
 */
#include "scan/universo.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace lumetra {

namespace {

// Letters, digits and the few marks the quote service uses in symbols (BRK-B, ^GSPC, BRL=X).
bool pareceSimbolo(const QString& texto) {
    // One first character plus up to 23 more, so 1 to 24 in all; a leading '.', '-' or '=' fails.
    // Lower case fails too, so the text has to be upper-cased before it gets here.
    static const QRegularExpression padrao(QStringLiteral("^[A-Z0-9^][A-Z0-9.\\-=^]{0,23}$"));
    return padrao.match(texto).hasMatch();
}

}  // namespace

Universo lerUniverso(const QString& texto, Bolsa bolsa) {
    Universo universo;
    QSet<QString> vistos;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString linha = linhas[i];
        const qsizetype comentario = linha.indexOf(QLatin1Char('#'));
        if (comentario >= 0) linha.truncate(comentario);
        const QString simbolo = linha.trimmed().toUpper();
        if (simbolo.isEmpty()) continue;
        // The index starts at zero, so i = 0 is reported as "linha 1". Symbol and reason go into a
        // single arg() call, so that a "%3" typed in the file is not taken for a placeholder.
        const auto aviso = [&](const char* motivo) {
            universo.avisos.append(QStringLiteral("linha %1: \"%2\" %3")
                                       .arg(i + 1)
                                       .arg(simbolo, QString::fromUtf8(motivo)));
        };
        if (!pareceSimbolo(simbolo)) {
            aviso("não é um símbolo");
            continue;
        }
        const bool sufixoB3 = simbolo.endsWith(QLatin1String(".SA"));
        if (bolsa == Bolsa::B3 && !sufixoB3) {
            aviso("não termina em .SA");
            continue;
        }
        if (bolsa == Bolsa::Nasdaq && sufixoB3) {
            aviso("é da B3");
            continue;
        }
        // Checked last: a repeated valid symbol is dropped without a warning, while a refused line
        // warns each time it occurs.
        if (vistos.contains(simbolo)) continue;
        vistos.insert(simbolo);
        universo.simbolos.append(simbolo);
    }
    return universo;
}

Universo lerArquivoUniverso(const QString& caminho, Bolsa bolsa) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Universo vazio;
        vazio.avisos.append(
            QStringLiteral("não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
        return vazio;
    }
    Universo universo = lerUniverso(QString::fromUtf8(arquivo.readAll()), bolsa);
    // Puts the path in front, giving "<path> linha 3: ...". The warning for a failed open returns
    // earlier and already names the path.
    for (QString& aviso : universo.avisos) aviso.prepend(caminho + QLatin1Char(' '));
    return universo;
}

}  // namespace lumetra
