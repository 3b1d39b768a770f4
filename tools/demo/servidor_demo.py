#!/usr/bin/env python3
"""Demo server on 127.0.0.1: answers the application's requests from a folder of fixtures.

Routes come from `indice.json` in the fixtures folder and in each of its direct subfolders; a
route's `arquivo` is relative to the folder of its index. See tools/README.md for the format.

    servidor_demo.py --chave KEY [--porta 0] [--fixtures DIR]
    servidor_demo.py --verificar [--fixtures DIR]

The first line on standard output is the base address ("http://127.0.0.1:PORT"), so a script
can start the server on port 0 and read where it listens. Only the standard library is used.
"""

import argparse
import fnmatch
import hmac
import json
import os
import sys
import time
from dataclasses import dataclass, field
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import parse_qsl, urlsplit

PASTA_PADRAO = Path(__file__).resolve().parent / "fixtures"
NOME_INDICE = "indice.json"
TIPOS = {
    ".json": "application/json; charset=utf-8",
    ".html": "text/html; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
}


class ErroIndice(Exception):
    pass


def _eh_padrao(texto):
    return any(c in texto for c in "*?[")


def _valor_atende(valor, esperado):
    # A query value in an index may be a pattern, e.g. "[Pp][Ee][Tt][Rr][Oo]*" for any case.
    return fnmatch.fnmatchcase(valor, esperado) if _eh_padrao(esperado) else valor == esperado


@dataclass
class Rota:
    caminho: str  # exact path, or a pattern with * ? [...]
    query: list  # (name, value) pairs that must be in the request; a value may be a pattern
    status: int
    cabecalhos: list  # (name, value) pairs, written in order (several Set-Cookie allowed)
    corpo: bytes
    exige_chave: bool
    atraso_ms: int
    origem: str = field(default="")

    def atende(self, caminho, parametros):
        if self.caminho != caminho and not (
            self._padrao() and fnmatch.fnmatchcase(caminho, self.caminho)
        ):
            return False
        return all(
            any(n == nome and _valor_atende(v, valor) for n, v in parametros)
            for nome, valor in self.query
        )

    def _padrao(self):
        return _eh_padrao(self.caminho)

    def prioridade(self):
        # An exact path beats a pattern; more required query parameters beat fewer.
        return (0 if self._padrao() else 1, len(self.query))


def _ler_rota(entrada, pasta, origem):
    if not isinstance(entrada, dict) or not isinstance(entrada.get("caminho"), str):
        raise ErroIndice(f"{origem}: each route needs a text 'caminho'")
    if not entrada["caminho"].startswith("/"):
        raise ErroIndice(f"{origem}: 'caminho' must start with '/': {entrada['caminho']}")
    if "arquivo" in entrada and "corpo" in entrada:
        raise ErroIndice(f"{origem}: {entrada['caminho']}: give 'arquivo' or 'corpo', not both")

    cabecalhos = [tuple(map(str, par)) for par in entrada.get("cabecalhos", [])]
    if any(len(par) != 2 for par in cabecalhos):
        raise ErroIndice(f"{origem}: 'cabecalhos' is a list of [name, value] pairs")
    tipo = entrada.get("tipo")
    if "arquivo" in entrada:
        arquivo = (pasta / entrada["arquivo"]).resolve()
        if not arquivo.is_file():
            raise ErroIndice(f"{origem}: missing file {entrada['arquivo']}")
        corpo = arquivo.read_bytes()
        if arquivo.suffix == ".json":
            try:
                json.loads(corpo.decode("utf-8"))
            except ValueError as e:
                raise ErroIndice(f"{origem}: {entrada['arquivo']} is not valid JSON: {e}")
        tipo = tipo or TIPOS.get(arquivo.suffix, "application/octet-stream")
    else:
        corpo = str(entrada.get("corpo", "")).encode("utf-8")
        tipo = tipo or TIPOS[".txt"]
    if not any(n.lower() == "content-type" for n, _ in cabecalhos):
        cabecalhos.insert(0, ("Content-Type", tipo))

    return Rota(
        caminho=entrada["caminho"],
        query=parse_qsl(entrada.get("query", ""), keep_blank_values=True),
        status=int(entrada.get("status", 200)),
        cabecalhos=cabecalhos,
        corpo=corpo,
        exige_chave=bool(entrada.get("exigeChave", False)),
        atraso_ms=int(entrada.get("atrasoMs", 0)),
        origem=origem,
    )


def carregar_rotas(pasta):
    """Routes of `pasta/indice.json` and of `pasta/*/indice.json`, in that order."""
    pasta = Path(pasta)
    indices = [pasta / NOME_INDICE] + sorted(pasta.glob(f"*/{NOME_INDICE}"))
    rotas = []
    for indice in indices:
        if not indice.is_file():
            continue
        origem = str(indice.relative_to(pasta))
        try:
            dados = json.loads(indice.read_text(encoding="utf-8"))
        except ValueError as e:
            raise ErroIndice(f"{origem}: not valid JSON: {e}")
        if not isinstance(dados, dict) or not isinstance(dados.get("rotas"), list):
            raise ErroIndice(f"{origem}: expected an object with a list 'rotas'")
        rotas += [_ler_rota(r, indice.parent, origem) for r in dados["rotas"]]
    if not rotas:
        raise ErroIndice(f"no routes under {pasta}")
    return rotas


def escolher_rota(rotas, alvo):
    partes = urlsplit(alvo)
    parametros = parse_qsl(partes.query, keep_blank_values=True)
    candidatas = [r for r in rotas if r.atende(partes.path, parametros)]
    # max() keeps the first of equals: earlier routes win ties.
    return max(candidatas, key=Rota.prioridade) if candidatas else None


def criar_servidor(rotas, chave, porta=0):
    if any(r.exige_chave for r in rotas) and not chave:
        raise ErroIndice("some routes require X-API-KEY: give --chave or LUMETRA_DEMO_CHAVE")
    chave_bytes = chave.encode("utf-8") if chave else b""

    class Atendente(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "LumetraDemo/1.0"
        # Headers and body leave in two writes on a kept-alive connection: under Nagle's rule the
        # body would wait for the client's delayed ACK of the headers, some 40 ms an answer.
        disable_nagle_algorithm = True

        def do_GET(self):
            self._atender(com_corpo=True)

        def do_HEAD(self):
            self._atender(com_corpo=False)

        def _atender(self, com_corpo):
            rota = escolher_rota(rotas, self.path)
            if rota is None:
                self._json(404, {"erro": "rota desconhecida"}, com_corpo)
                return
            if rota.exige_chave:
                enviada = self.headers.get("X-API-KEY", "").encode("utf-8")
                if not hmac.compare_digest(enviada, chave_bytes):
                    self._json(401, {"erro": "chave de acesso ausente ou inválida"}, com_corpo)
                    return
            if rota.atraso_ms:
                time.sleep(rota.atraso_ms / 1000)
            self._escrever(rota.status, rota.cabecalhos, rota.corpo, com_corpo)

        def _json(self, status, objeto, com_corpo):
            corpo = json.dumps(objeto, ensure_ascii=False).encode("utf-8")
            self._escrever(status, [("Content-Type", TIPOS[".json"])], corpo, com_corpo)

        def _escrever(self, status, cabecalhos, corpo, com_corpo):
            self.send_response(status)
            for nome, valor in cabecalhos:
                self.send_header(nome, valor)
            self.send_header("Content-Length", str(len(corpo)))
            self.end_headers()
            if com_corpo:
                self.wfile.write(corpo)

        def log_message(self, formato, *args):
            # Request line and status only; headers (the key among them) are never written.
            sys.stderr.write("demo: " + (formato % args) + "\n")

    servidor = ThreadingHTTPServer(("127.0.0.1", porta), Atendente)
    servidor.daemon_threads = True
    return servidor


def main(argv=None):
    p = argparse.ArgumentParser(description="Lumetra Invest demo server (loopback only).")
    p.add_argument("--porta", type=int, default=0, help="port; 0 picks a free one (default)")
    p.add_argument("--chave", default=os.environ.get("LUMETRA_DEMO_CHAVE", ""),
                   help="value expected in X-API-KEY (default: $LUMETRA_DEMO_CHAVE)")
    p.add_argument("--fixtures", default=str(PASTA_PADRAO), help="fixtures folder")
    p.add_argument("--verificar", action="store_true",
                   help="check the indices and their files, then exit")
    args = p.parse_args(argv)

    try:
        rotas = carregar_rotas(args.fixtures)
        if args.verificar:
            print(f"{len(rotas)} routes OK")
            return 0
        servidor = criar_servidor(rotas, args.chave, args.porta)
    except (ErroIndice, OSError) as e:
        print(f"servidor_demo: {e}", file=sys.stderr)
        return 1

    print(f"http://127.0.0.1:{servidor.server_address[1]}", flush=True)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        servidor.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
