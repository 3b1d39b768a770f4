#pragma once

// The program's icon at one size: the logo fitted into a transparent square, centred, its
// proportions kept. Shared by the build tools that make the Windows icon and the Linux icon theme
// files, so both systems show the same picture.

#include <QImage>
#include <QPainter>

namespace lumetra::icone {

inline QImage logoQuadrado(const QImage& logo, int lado) {
    QImage imagem(lado, lado, QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    const QImage reduzido = logo.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter pintor(&imagem);
    pintor.drawImage((lado - reduzido.width()) / 2, (lado - reduzido.height()) / 2, reduzido);
    return imagem;
}

}  // namespace lumetra::icone
