// Build tool: makes the program's icons for the freedesktop icon theme from the logo.
//   lumetra_gerar_icones_tema <logo.png> <pasta> <nome> <lado>...
// Writes <pasta>/<lado>x<lado>/apps/<nome>.png for every size, the layout of
// /usr/share/icons/hicolor.

#include <QDir>
#include <QImage>
#include <cstdio>

#include "logo_quadrado.h"

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "uso: %s <logo.png> <pasta> <nome> <lado>...\n", argv[0]);
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull()) {
        std::fprintf(stderr, "logo ilegível: %s\n", argv[1]);
        return 1;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[2]));
    const QString nome = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        const int lado = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || lado <= 0) {
            std::fprintf(stderr, "tamanho inválido: %s\n", argv[i]);
            return 2;
        }
        const QString apps = QStringLiteral("%1x%1/apps").arg(lado);
        const QString caminho = pasta.filePath(apps + QLatin1Char('/') + nome + ".png");
        if (!pasta.mkpath(apps) || !lumetra::icone::logoQuadrado(logo, lado).save(caminho, "PNG")) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(caminho));
            return 1;
        }
    }
    return 0;
}
