#!/usr/bin/env python3
"""Makes an Excel workbook (.xlsx) from a small JSON description, with openpyxl (Debian's
python3-openpyxl) in write-only mode, so that the spreadsheet reader is tested on files it did
not write. openpyxl writes what it writes (inline strings, absolute part names, no cached formula
values); the forms other programs write are then made by rewriting the parts with ElementTree
and zipfile.

    gerar_planilha.py DESCRICAO.json SAIDA.xlsx      (DESCRICAO may be - for standard input)

The description:

    {
      "folhas": [                          the sheets, in the workbook's order
        {"nome": "Negociação",
         "inicio": "B3",                   optional: where the first row's first value goes
         "linhas": [["Data", 36.92, null, "x"], [], ...]}
      ],
      "datas1904": true,                   optional: the workbook's 1904 date system
      "textos": "compartilhados",          "compartilhados" (default, as Excel writes) or
                                           "embutidos" (inline strings, as openpyxl writes)
      "alvos": "relativos",                the sheets' part names in the relationships:
                                           "absolutos" (default, /xl/...) or "relativos"
      "partes_invertidas": true,           the sheets' parts numbered backwards (the workbook's
                                           first sheet lives in the last sheetN.xml, as rIdN)
      "sem_referencias": true,             cells written without their "r" (each follows the
                                           previous one; gaps are then lost)
      "encher": 2000000,                   that many blanks inside the first sheet's sheetData
      "substituir": {"xl/worksheets/sheet1.xml": "<worksheet>…"},   parts replaced by this text
      "mentir_tamanho": {"xl/worksheets/sheet1.xml": 100},   the unpacked size the zip headers
                                           claim for a part (the data is left as it is)
      "enxuta": true,                      without the parts a reader of the cells does not need
                                           (document properties, theme, styles): small seeds
      "armazenada": true,                  parts stored, not deflated
      "senha": "x",                        every part encrypted (needs Info-ZIP's zip)
      "arquivos": {"leia.txt": "…"}        instead of all the above: a plain zip of these texts
    }

A cell is null (no cell), a number, a string, true/false, or one of
    {"numero": "1.5E-3"}                   a number cell whose text is exactly this
    {"formula": "A2*B2", "valor": 73.84}   a formula with its cached value (number or text)
    {"ricos": ["Petro", "bras"], "fonetico": "ペトロ"}   a rich-text shared string of these runs,
                                           with a phonetic run (needs shared strings)
An empty row ([]) leaves a gap in the row numbers.

Writes 20,000 rows of ten columns in a few seconds (the import's benchmark).
"""

import datetime
import io
import json
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

import openpyxl
from openpyxl.utils import column_index_from_string, get_column_letter
from openpyxl.utils.cell import coordinate_from_string
from openpyxl.utils.datetime import CALENDAR_MAC_1904

NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
NS_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
NS_CT = "http://schemas.openxmlformats.org/package/2006/content-types"
NS_R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
TIPO_TEXTOS = NS_R + "/sharedStrings"
CONTEUDO_TEXTOS = "application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"


def q(nome, ns=NS):
    return f"{{{ns}}}{nome}"


def registrar_espacos():
    ET.register_namespace("", NS)
    ET.register_namespace("r", NS_R)


def escrever_com_openpyxl(descricao):
    """The workbook as openpyxl writes it, and per sheet the cells to rewrite afterwards:
    {sheet index: {"B3": cell description}}."""
    livro = openpyxl.Workbook(write_only=True)
    # Fixed dates in the document's properties too: the same description gives the same bytes.
    livro.properties.created = livro.properties.modified = datetime.datetime(2024, 1, 2)
    if descricao.get("datas1904"):
        livro.epoch = CALENDAR_MAC_1904
    especiais = {}
    for indice, folha in enumerate(descricao["folhas"]):
        ws = livro.create_sheet(folha["nome"])
        coluna_inicio, linha_inicio = 1, 1
        if "inicio" in folha:
            letras, linha_inicio = coordinate_from_string(folha["inicio"])
            coluna_inicio = column_index_from_string(letras)
        for _ in range(linha_inicio - 1):
            ws.append([])
        for n, linha in enumerate(folha["linhas"]):
            valores = [None] * (coluna_inicio - 1)
            for k, celula in enumerate(linha):
                if isinstance(celula, dict):
                    ref = f"{get_column_letter(coluna_inicio + k)}{linha_inicio + n}"
                    especiais.setdefault(indice, {})[ref] = celula
                    if "formula" in celula:
                        valores.append("=" + celula["formula"])
                    elif "ricos" in celula:
                        valores.append("".join(celula["ricos"]))
                    else:
                        valores.append(0)
                else:
                    valores.append(celula)
            ws.append(valores)
    saida = io.BytesIO()
    livro.save(saida)
    return saida.getvalue(), especiais


def texto_compartilhado(celula_ou_texto):
    si = ET.Element(q("si"))
    if isinstance(celula_ou_texto, dict):
        for run in celula_ou_texto["ricos"]:
            r = ET.SubElement(si, q("r"))
            propriedades = ET.SubElement(r, q("rPr"))
            ET.SubElement(propriedades, q("b"))
            t = ET.SubElement(r, q("t"))
            t.text = run
            t.set("xml:space", "preserve")
        if "fonetico" in celula_ou_texto:
            fonetico = ET.SubElement(si, q("rPh"), {"sb": "0", "eb": "1"})
            ET.SubElement(fonetico, q("t")).text = celula_ou_texto["fonetico"]
    else:
        t = ET.SubElement(si, q("t"))
        t.text = celula_ou_texto
        t.set("xml:space", "preserve")
    return si


def reescrever_folha(xml, especiais, compartilhados, indices_textos, sem_referencias, encher):
    raiz = ET.fromstring(xml)
    for c in raiz.iter(q("c")):
        ref = c.get("r")
        especial = especiais.get(ref)
        v = c.find(q("v"))
        if especial is not None and "numero" in especial:
            v.text = especial["numero"]
        elif especial is not None and "formula" in especial:
            valor = especial["valor"]
            if isinstance(valor, str):
                c.set("t", "str")
                v.text = valor
            else:
                v.text = repr(valor)
        if compartilhados is not None and c.get("t") == "inlineStr":
            embutido = c.find(q("is"))
            chave = (json.dumps(especial, ensure_ascii=False, sort_keys=True)
                     if especial is not None and "ricos" in especial
                     else embutido.find(q("t")).text or "")
            if chave not in indices_textos:
                indices_textos[chave] = len(compartilhados)
                compartilhados.append(texto_compartilhado(
                    especial if especial is not None and "ricos" in especial else chave))
            c.remove(embutido)
            c.set("t", "s")
            ET.SubElement(c, q("v")).text = str(indices_textos[chave])
        if sem_referencias:
            del c.attrib["r"]
    if encher:
        dados = raiz.find(q("sheetData"))
        ultima = dados[-1] if len(dados) else None
        if ultima is not None:
            ultima.tail = (ultima.tail or "") + " " * encher
        else:
            dados.text = " " * encher
    return ET.tostring(raiz, encoding="utf-8", xml_declaration=True)


def reescrever(bruto, descricao, especiais):
    registrar_espacos()
    entrada = zipfile.ZipFile(io.BytesIO(bruto))
    partes = {nome: entrada.read(nome) for nome in entrada.namelist()}
    n_folhas = len(descricao["folhas"])
    nomes_folhas = [f"xl/worksheets/sheet{i + 1}.xml" for i in range(n_folhas)]
    textos = descricao.get("textos", "compartilhados")
    if textos not in ("compartilhados", "embutidos"):
        sys.exit(f"gerar_planilha: \"textos\" é \"compartilhados\" ou \"embutidos\", não {textos!r}")
    compartilhados = [] if textos == "compartilhados" else None
    indices_textos = {}
    for i, nome in enumerate(nomes_folhas):
        partes[nome] = reescrever_folha(partes[nome], especiais.get(i, {}), compartilhados,
                                        indices_textos, descricao.get("sem_referencias"),
                                        descricao.get("encher") if i == 0 else 0)
    relacoes = ET.fromstring(partes["xl/_rels/workbook.xml.rels"])
    if compartilhados is not None:
        sst = ET.Element(q("sst"), {"count": str(len(compartilhados)),
                                    "uniqueCount": str(len(compartilhados))})
        sst.extend(compartilhados)
        partes["xl/sharedStrings.xml"] = ET.tostring(sst, encoding="utf-8",
                                                     xml_declaration=True)
        ET.SubElement(relacoes, q("Relationship", NS_REL),
                      {"Id": "rIdTextos", "Type": TIPO_TEXTOS, "Target": "sharedStrings.xml"})
        tipos = ET.fromstring(partes["[Content_Types].xml"])
        ET.SubElement(tipos, q("Override", NS_CT), {"PartName": "/xl/sharedStrings.xml",
                                                    "ContentType": CONTEUDO_TEXTOS})
        ET.register_namespace("", NS_CT)
        partes["[Content_Types].xml"] = ET.tostring(tipos, encoding="utf-8",
                                                    xml_declaration=True)
    if descricao.get("alvos", "absolutos") == "relativos":
        for r in relacoes:
            if r.get("Target", "").startswith("/xl/"):
                r.set("Target", r.get("Target")[len("/xl/"):])
    ET.register_namespace("", NS_REL)
    partes["xl/_rels/workbook.xml.rels"] = ET.tostring(relacoes, encoding="utf-8",
                                                       xml_declaration=True)
    if descricao.get("partes_invertidas"):
        # The contents swap places and so do the sheets' r:id: the first sheet is then rIdN,
        # whose target is sheetN.xml, which holds its cells.
        conteudos = [partes[nome] for nome in nomes_folhas]
        for nome, conteudo in zip(nomes_folhas, reversed(conteudos)):
            partes[nome] = conteudo
        registrar_espacos()
        livro = ET.fromstring(partes["xl/workbook.xml"])
        folhas = list(livro.find(q("sheets")))
        ids = [f.get(q("id", NS_R)) for f in folhas]
        for f, rid in zip(folhas, reversed(ids)):
            f.set(q("id", NS_R), rid)
        partes["xl/workbook.xml"] = ET.tostring(livro, encoding="utf-8", xml_declaration=True)
    for nome, texto in descricao.get("substituir", {}).items():
        partes[nome] = texto.encode("utf-8")
    return partes


DISPENSAVEIS = ("docProps/", "xl/theme/", "xl/styles.xml")


def enxugar(partes):
    """Drops the parts of DISPENSAVEIS and what names them."""
    for nome in [n for n in partes if n.startswith(DISPENSAVEIS)]:
        del partes[nome]
    for nome, ns, elemento, atributo in (
            ("_rels/.rels", NS_REL, "Relationship", "Target"),
            ("xl/_rels/workbook.xml.rels", NS_REL, "Relationship", "Target"),
            ("[Content_Types].xml", NS_CT, "Override", "PartName")):
        raiz = ET.fromstring(partes[nome])
        for e in list(raiz):
            alvo = e.get(atributo, "").lstrip("/")
            if e.tag == q(elemento, ns) and (alvo.startswith(DISPENSAVEIS) or
                                            ("xl/" + alvo).startswith(DISPENSAVEIS)):
                raiz.remove(e)
        ET.register_namespace("", ns)
        partes[nome] = ET.tostring(raiz, encoding="utf-8", xml_declaration=True)


def compactar(partes, metodo=zipfile.ZIP_DEFLATED):
    # A fixed date on every entry: the same description gives the same bytes.
    saida = io.BytesIO()
    with zipfile.ZipFile(saida, "w", metodo) as z:
        for nome, dados in partes.items():
            z.writestr(zipfile.ZipInfo(nome, date_time=(2024, 1, 2, 0, 0, 0)), dados,
                       compress_type=metodo)
    return saida.getvalue()


def mentir_tamanho(bruto, mentiras):
    """The unpacked size in the part's local and central headers set to another number."""
    dados = bytearray(bruto)
    z = zipfile.ZipFile(io.BytesIO(bruto))
    for nome, tamanho in mentiras.items():
        info = z.getinfo(nome)
        local = info.header_offset
        struct.pack_into("<I", dados, local + 22, tamanho)
        # The central directory entry of this part: found by its name after the signature.
        marca = b"PK\x01\x02"
        inicio = 0
        while True:
            central = dados.find(marca, inicio)
            if central < 0:
                sys.exit(f"gerar_planilha: sem entrada central para {nome}")
            comprimento = struct.unpack_from("<H", dados, central + 28)[0]
            if dados[central + 46:central + 46 + comprimento].decode("utf-8") == nome:
                struct.pack_into("<I", dados, central + 24, tamanho)
                break
            inicio = central + 4
    return bytes(dados)


def cifrar(bruto, senha):
    """The same parts in a zip whose every entry is encrypted (Info-ZIP's zip, ZipCrypto)."""
    with tempfile.TemporaryDirectory() as pasta:
        z = zipfile.ZipFile(io.BytesIO(bruto))
        z.extractall(pasta)
        for nome in z.namelist():
            os.utime(os.path.join(pasta, nome), (1704153600, 1704153600))
        destino = os.path.join(pasta, "cifrada.zip")
        # -D: no folder entries; the parts in the order they had.
        subprocess.run(["zip", "-q", "-X", "-D", "-P", senha, destino, *z.namelist()],
                       cwd=pasta, check=True)
        with open(destino, "rb") as f:
            return f.read()


def gerar(descricao):
    if "arquivos" in descricao:
        return compactar({nome: texto.encode("utf-8")
                          for nome, texto in descricao["arquivos"].items()})
    bruto, especiais = escrever_com_openpyxl(descricao)
    partes = reescrever(bruto, descricao, especiais)
    if descricao.get("enxuta"):
        enxugar(partes)
    metodo = zipfile.ZIP_STORED if descricao.get("armazenada") else zipfile.ZIP_DEFLATED
    resultado = compactar(partes, metodo)
    if "mentir_tamanho" in descricao:
        resultado = mentir_tamanho(resultado, descricao["mentir_tamanho"])
    if "senha" in descricao:
        resultado = cifrar(resultado, descricao["senha"])
    return resultado


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("\n\n")[1])
    origem, destino = sys.argv[1:]
    if origem == "-":
        descricao = json.load(sys.stdin)
    else:
        with open(origem, encoding="utf-8") as f:
            descricao = json.load(f)
    dados = gerar(descricao)
    with open(destino, "wb") as f:
        f.write(dados)


if __name__ == "__main__":
    main()
