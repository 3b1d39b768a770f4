#!/usr/bin/env python3
"""Turns the screen of Xvfb (its -fbdir file, an X window dump of 24 or 32 bits per pixel, true
colour) into a PNG, with the standard library only.

    xwd_para_png.py Xvfb_screen0 saida.png
"""

import struct
import sys
import zlib


def ler_xwd(dados):
    campos = struct.unpack(">25I", dados[:100])
    (tamanho_cabecalho, versao, _formato, _profundidade, largura, altura, _xoffset, ordem_bytes,
     _unidade, _ordem_bits, _pad, bits_pixel, bytes_linha, _classe, mascara_r, mascara_g,
     mascara_b, _bits_rgb, _entradas, cores, *_resto) = campos
    if versao != 7 or bits_pixel not in (24, 32):
        raise ValueError(f"unsupported dump: version {versao}, {bits_pixel} bits per pixel")
    inicio = tamanho_cabecalho + cores * 12
    passo = bits_pixel // 8
    deslocamentos = [(m & -m).bit_length() - 1 for m in (mascara_r, mascara_g, mascara_b)]
    linhas = []
    for y in range(altura):
        linha = dados[inicio + y * bytes_linha: inicio + y * bytes_linha + largura * passo]
        rgb = bytearray()
        for x in range(0, len(linha), passo):
            valor = int.from_bytes(linha[x:x + passo], "little" if ordem_bytes == 0 else "big")
            rgb += bytes((valor >> d) & 0xFF for d in deslocamentos)
        linhas.append(bytes(rgb))
    return largura, altura, linhas


def escrever_png(caminho, largura, altura, linhas):
    def bloco(tipo, conteudo):
        return (struct.pack(">I", len(conteudo)) + tipo + conteudo +
                struct.pack(">I", zlib.crc32(tipo + conteudo) & 0xFFFFFFFF))

    cru = b"".join(b"\x00" + linha for linha in linhas)
    with open(caminho, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(bloco(b"IHDR", struct.pack(">IIBBBBB", largura, altura, 8, 2, 0, 0, 0)))
        f.write(bloco(b"IDAT", zlib.compress(cru, 6)))
        f.write(bloco(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as f:
        escrever_png(sys.argv[2], *ler_xwd(f.read()))
