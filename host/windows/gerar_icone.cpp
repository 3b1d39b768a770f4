// Build tool: makes the Windows icon file of the program from the logo.
//   lumetra_gerar_icone <logo.png> <saida.ico>
// One image per size the shell asks for. Sizes below 256 are 32-bit bitmaps (read everywhere);
// 256 is PNG, as icon files store it.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cstdio>
#include <vector>

#include "logo_quadrado.h"

namespace {

constexpr int kTamanhos[] = {16, 24, 32, 48, 64, 128, 256};

void anexar16(QByteArray& saida, quint16 valor) {
    const quint16 le = qToLittleEndian(valor);
    saida.append(reinterpret_cast<const char*>(&le), sizeof(le));
}

void anexar32(QByteArray& saida, quint32 valor) {
    const quint32 le = qToLittleEndian(valor);
    saida.append(reinterpret_cast<const char*>(&le), sizeof(le));
}

// Device-independent bitmap as icon files hold it: header with the height doubled (colour plus
// mask), rows bottom-up in BGRA, then the 1-bit mask (all zero: the alpha channel decides).
QByteArray bitmapDoIcone(const QImage& imagem) {
    const int lado = imagem.width();
    const int bytesLinhaMascara = ((lado + 31) / 32) * 4;
    QByteArray dados;
    anexar32(dados, 40);
    anexar32(dados, static_cast<quint32>(lado));
    anexar32(dados, static_cast<quint32>(lado * 2));
    anexar16(dados, 1);
    anexar16(dados, 32);
    anexar32(dados, 0);  // uncompressed
    anexar32(dados, static_cast<quint32>(lado * lado * 4 + bytesLinhaMascara * lado));
    for (int i = 0; i < 4; ++i) anexar32(dados, 0);
    for (int y = lado - 1; y >= 0; --y) {
        const auto* linha = reinterpret_cast<const QRgb*>(imagem.constScanLine(y));
        for (int x = 0; x < lado; ++x) {
            const QRgb p = linha[x];
            const char bgra[] = {static_cast<char>(qBlue(p)), static_cast<char>(qGreen(p)),
                                 static_cast<char>(qRed(p)), static_cast<char>(qAlpha(p))};
            dados.append(bgra, 4);
        }
    }
    dados.append(QByteArray(bytesLinhaMascara * lado, '\0'));
    return dados;
}

QByteArray png(const QImage& imagem) {
    QByteArray dados;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return dados;
}

QByteArray arquivoIco(const QImage& logo) {
    std::vector<QByteArray> imagens;
    for (int lado : kTamanhos) {
        const QImage imagem = lumetra::icone::logoQuadrado(logo, lado);
        imagens.push_back(lado >= 256 ? png(imagem) : bitmapDoIcone(imagem));
    }
    const int quantidade = static_cast<int>(imagens.size());
    QByteArray saida;
    anexar16(saida, 0);
    anexar16(saida, 1);  // icon
    anexar16(saida, static_cast<quint16>(quantidade));
    quint32 posicao = 6 + 16 * static_cast<quint32>(quantidade);
    for (int i = 0; i < quantidade; ++i) {
        const int lado = kTamanhos[i];
        saida.append(static_cast<char>(lado >= 256 ? 0 : lado));  // 0 stands for 256
        saida.append(static_cast<char>(lado >= 256 ? 0 : lado));
        saida.append('\0');  // no palette
        saida.append('\0');
        anexar16(saida, 1);   // planes
        anexar16(saida, 32);  // bits per pixel
        anexar32(saida, static_cast<quint32>(imagens[i].size()));
        anexar32(saida, posicao);
        posicao += static_cast<quint32>(imagens[i].size());
    }
    for (const QByteArray& imagem : imagens) saida.append(imagem);
    return saida;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: %s <logo.png> <saida.ico>\n", argv[0]);
        return 2;
    }
    const QImage logo(QString::fromLocal8Bit(argv[1]));
    if (logo.isNull()) {
        std::fprintf(stderr, "logo ilegível: %s\n", argv[1]);
        return 1;
    }
    QFile saida(QString::fromLocal8Bit(argv[2]));
    if (!saida.open(QIODevice::WriteOnly) ||
        saida.write(arquivoIco(logo.convertToFormat(QImage::Format_ARGB32))) < 0) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[2]);
        return 1;
    }
    return 0;
}
