// Compares pictures pixel for pixel: two PNG files, or every PNG of one folder with the file of
// the same name in another (the screens rendered before and after a change that must show
// nothing new). Prints one line per picture that differs and exits with 1 when any does.
//
// Usage: comparar_imagens ANTES DEPOIS   (two files or two folders)
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

namespace {

// Pixels that differ; -1 when a picture is missing or the sizes differ.
qint64 diferencas(const QString& antes, const QString& depois) {
    const QImage a = QImage(antes).convertToFormat(QImage::Format_ARGB32);
    const QImage b = QImage(depois).convertToFormat(QImage::Format_ARGB32);
    if (a.isNull() || b.isNull() || a.size() != b.size()) return -1;
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) n += la[x] != lb[x];
    }
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication aplicacao(argc, argv);
    if (argc != 3) {
        std::fputs("usage: comparar_imagens ANTES DEPOIS\n", stderr);
        return 2;
    }
    const QString antes = QString::fromLocal8Bit(argv[1]);
    const QString depois = QString::fromLocal8Bit(argv[2]);
    QList<std::pair<QString, QString>> pares;
    if (QFileInfo(antes).isDir()) {
        for (const QString& nome : QDir(antes).entryList({QStringLiteral("*.png")}, QDir::Files))
            pares.append({QDir(antes).filePath(nome), QDir(depois).filePath(nome)});
    } else {
        pares.append({antes, depois});
    }
    int diferentes = 0;
    for (const auto& [a, b] : pares) {
        const qint64 n = diferencas(a, b);
        if (n == 0) continue;
        ++diferentes;
        if (n < 0)
            std::printf("%s: missing or of another size\n", qPrintable(QFileInfo(a).fileName()));
        else
            std::printf("%s: %lld pixels differ\n", qPrintable(QFileInfo(a).fileName()),
                        static_cast<long long>(n));
    }
    std::printf("%lld pictures compared, %d differ\n", static_cast<long long>(pares.size()),
                diferentes);
    return diferentes == 0 && !pares.isEmpty() ? 0 : 1;
}
