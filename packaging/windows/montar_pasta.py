#!/usr/bin/env python3
"""Lays out the portable folder of the Windows program: the program, the Qt plugins it loads and
every DLL that these need, found by reading their import tables (as windeployqt does), from the
folders given; DLLs found in none of them are Windows' own and stay out. The program and our own
DLLs are stripped of their symbols. Also writes the installer's file lists (instalar.nsh,
remover.nsh), so the uninstaller removes exactly what was installed.

    montar_pasta.py --destino DIR --programa EXE --construcao DIR --procurar DIR... \
                    --plugins QT_PLUGINS REL... --listas-nsis DIR

Files that come from under --construcao (the program and the application DLL) are stripped.
"""

import argparse
import shutil
import subprocess
import sys
from pathlib import Path, PureWindowsPath

OBJDUMP = "x86_64-w64-mingw32-objdump"
STRIP = "x86_64-w64-mingw32-strip"


def importacoes(arquivo):
    saida = subprocess.run([OBJDUMP, "-p", str(arquivo)], check=True, capture_output=True,
                           text=True).stdout
    return [linha.split("DLL Name:", 1)[1].strip() for linha in saida.splitlines()
            if "DLL Name:" in linha]


def achar(nome, pastas):
    for pasta in pastas:
        # Windows' names are case-insensitive; the folders here are not.
        for candidato in Path(pasta).glob("*"):
            if candidato.name.lower() == nome.lower() and candidato.is_file():
                return candidato
    return None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--destino", required=True, type=Path)
    p.add_argument("--programa", required=True, type=Path)
    p.add_argument("--construcao", required=True, type=Path)
    p.add_argument("--procurar", nargs="+", required=True)
    p.add_argument("--plugins", nargs="+", required=True, help="Qt's plugin folder, then REL...")
    p.add_argument("--listas-nsis", required=True, type=Path)
    p.add_argument("--arquivos", nargs="*", default=[],
                   help="data files as REL=SOURCE (the universe files of the program's scan)")
    a = p.parse_args()

    destino = a.destino
    pasta_plugins, plugins = Path(a.plugins[0]), a.plugins[1:]
    copiados = {}  # relative path -> source

    pendentes = [(a.programa, Path(a.programa.name))]
    for rel in plugins:
        origem = pasta_plugins / rel
        if not origem.is_file():
            sys.exit(f"montar_pasta: plugin missing from the SDK: {origem}")
        pendentes.append((origem, Path(rel)))

    vistos = set()
    while pendentes:
        origem, rel = pendentes.pop()
        if rel in copiados:
            continue
        copiados[rel] = origem
        for dll in importacoes(origem):
            if dll.lower() in vistos:
                continue
            vistos.add(dll.lower())
            achada = achar(dll, a.procurar)
            if achada is not None:
                pendentes.append((achada, Path(achada.name)))

    for par in a.arquivos:
        rel, _, origem = par.partition("=")
        if not Path(origem).is_file():
            sys.exit(f"montar_pasta: data file missing: {origem}")
        copiados[Path(rel)] = Path(origem)

    construcao = a.construcao.resolve()
    for rel, origem in sorted(copiados.items()):
        alvo = destino / rel
        alvo.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(origem, alvo)
        binario = alvo.suffix.lower() in (".exe", ".dll")
        if binario and origem.resolve().is_relative_to(construcao):
            subprocess.run([STRIP, "--strip-unneeded", str(alvo)], check=True)

    escrever_listas(sorted(copiados), destino, a.listas_nsis)
    for rel in sorted(copiados):
        print(f"  {rel}")


def escrever_listas(relativos, destino, pasta_listas):
    pasta_listas.mkdir(parents=True, exist_ok=True)
    instalar, remover = [], []
    pastas = sorted({r.parent for r in relativos if r.parent != Path(".")},
                    key=lambda d: len(d.parts), reverse=True)
    atual = None
    for rel in sorted(relativos, key=lambda r: (str(r.parent), r.name)):
        janela = str(PureWindowsPath(rel))
        if rel.parent != atual:
            atual = rel.parent
            sub = str(PureWindowsPath(rel.parent))
            instalar.append(f'SetOutPath "$INSTDIR{"" if sub == "." else chr(92) + sub}"')
        instalar.append(f'File "{(destino / rel).resolve()}"')
        remover.append(f'Delete "$INSTDIR\\{janela}"')
    remover += [f'RMDir "$INSTDIR\\{PureWindowsPath(d)}"' for d in pastas]
    (pasta_listas / "instalar.nsh").write_text("\n".join(instalar) + "\n", encoding="utf-8")
    (pasta_listas / "remover.nsh").write_text("\n".join(remover) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
