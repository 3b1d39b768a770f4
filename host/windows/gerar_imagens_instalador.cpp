// Build tool: the pictures of the Windows installer's pages, from the logo, in the program's
// colours, so the installer looks like the program rather than like every other installer.
//   lumetra_gerar_imagens_instalador <logo.png> <pasta>
// Writes <pasta>/boas_vindas.bmp (164 × 314, the side of the welcome and finish pages) and
// <pasta>/cabecalho.bmp (150 × 57, the corner of the other pages' header): 24-bit bitmaps, the
// format the installer takes.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "logo_quadrado.h"
#include "ui/cores.h"

namespace {

QImage lateral(const QImage& logo) {
    QImage imagem(164, 314, QImage::Format_RGB32);
    imagem.fill(QColor::fromRgba(lumetra::cores::kFundoJanela));
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::SmoothPixmapTransform);
    constexpr int kLado = 96;
    pintor.drawImage((imagem.width() - kLado) / 2, 84, lumetra::icone::logoQuadrado(logo, kLado));
    // The gold of the program's buttons, as a rule along the foot.
    pintor.fillRect(QRect(0, imagem.height() - 4, imagem.width(), 4),
                    QColor::fromRgba(lumetra::cores::kOuro));
    return imagem;
}

QImage cabecalho(const QImage& logo) {
    // The header is drawn on the system's window colour, white on Windows.
    QImage imagem(150, 57, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    constexpr int kLado = 45;
    pintor.drawImage(imagem.width() - kLado - 6, (imagem.height() - kLado) / 2,
                     lumetra::icone::logoQuadrado(logo, kLado));
    return imagem;
}

bool gravar(const QImage& imagem, const QString& caminho) {
    return imagem.convertToFormat(QImage::Format_RGB888).save(caminho, "BMP");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("uso: lumetra_gerar_imagens_instalador <logo.png> <pasta>\n", stderr);
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull()) {
        std::fprintf(stderr, "cannot read the logo %s\n", argv[1]);
        return 1;
    }
    const QDir pasta(QString::fromLocal8Bit(argv[2]));
    if (!pasta.mkpath(".") || !gravar(lateral(logo), pasta.filePath("boas_vindas.bmp")) ||
        !gravar(cabecalho(logo), pasta.filePath("cabecalho.bmp"))) {
        std::fprintf(stderr, "cannot write the installer's pictures into %s\n", argv[2]);
        return 1;
    }
    return 0;
}
