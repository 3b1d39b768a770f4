#!/usr/bin/env python3
"""Tests of the demo server: route choice, the key check, and the fixtures shipped with it."""

import http.client
import json
import sys
import tempfile
import threading
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree clean when ctest runs this
sys.path.insert(0, str(Path(__file__).resolve().parent))
import servidor_demo  # noqa: E402


def escrever(pasta, nome, conteudo):
    caminho = Path(pasta) / nome
    caminho.parent.mkdir(parents=True, exist_ok=True)
    caminho.write_text(conteudo if isinstance(conteudo, str) else json.dumps(conteudo), "utf-8")


class TesteServidorDemo(unittest.TestCase):
    def setUp(self):
        self.pasta = tempfile.TemporaryDirectory()
        p = self.pasta.name
        escrever(p, "indice.json", {"rotas": [
            {"caminho": "/segredo", "exigeChave": True, "corpo": "ok"},
            {"caminho": "/v1/cotacao", "query": "symbols=A", "corpo": "A"},
            {"caminho": "/v1/cotacao", "query": "symbols=A&modules=x", "corpo": "A+x"},
            {"caminho": "/v1/cotacao", "corpo": "qualquer"},
            {"caminho": "/v8/chart/*", "corpo": "padrao"},
            {"caminho": "/v8/chart/AAPL", "corpo": "exato"},
            {"caminho": "/cookie", "status": 404, "cabecalhos": [
                ["Set-Cookie", "A=1; Path=/"], ["Set-Cookie", "B=2; Path=/"]]},
        ]})
        # A subfolder brings its own index; its files are relative to it.
        escrever(p, "extra/indice.json", {"rotas": [{"caminho": "/extra", "arquivo": "r.json"}]})
        escrever(p, "extra/r.json", {"ok": True})

        self.servidor = servidor_demo.criar_servidor(
            servidor_demo.carregar_rotas(p), "k3y-certa")
        threading.Thread(target=self.servidor.serve_forever, daemon=True).start()

    def tearDown(self):
        self.servidor.shutdown()
        self.servidor.server_close()
        self.pasta.cleanup()

    def get(self, alvo, cabecalhos=None):
        conexao = http.client.HTTPConnection("127.0.0.1", self.servidor.server_address[1], timeout=5)
        conexao.request("GET", alvo, headers=cabecalhos or {})
        r = conexao.getresponse()
        resultado = (r.status, r.getheaders(), r.read().decode("utf-8"))
        conexao.close()
        return resultado

    def test_chave(self):
        self.assertEqual(self.get("/segredo")[0], 401)
        self.assertEqual(self.get("/segredo", {"X-API-KEY": "errada"})[0], 401)
        self.assertEqual(self.get("/segredo", {"X-API-KEY": "k3y-certa"})[::2], (200, "ok"))

    def test_escolha_da_rota(self):
        casos = {
            "/v1/cotacao?symbols=A&crumb=zz": "A",  # extra parameters ignored
            "/v1/cotacao?crumb=zz&modules=x&symbols=A": "A+x",  # most parameters wins
            "/v1/cotacao?symbols=B": "qualquer",
            "/v1/cotacao": "qualquer",
            "/v8/chart/AAPL?range=1d": "exato",  # exact path beats a pattern
            "/v8/chart/PETR4.SA": "padrao",
            "/extra": '{"ok": true}',
        }
        for alvo, corpo in casos.items():
            with self.subTest(alvo=alvo):
                self.assertEqual(self.get(alvo)[::2], (200, corpo))
        self.assertEqual(self.get("/nada")[0], 404)

    def test_status_e_cabecalhos(self):
        status, cabecalhos, _ = self.get("/cookie")
        self.assertEqual(status, 404)
        self.assertEqual([v for n, v in cabecalhos if n == "Set-Cookie"],
                         ["A=1; Path=/", "B=2; Path=/"])

    def test_indice_invalido(self):
        with tempfile.TemporaryDirectory() as p:
            escrever(p, "indice.json", {"rotas": [{"caminho": "/x", "arquivo": "falta.json"}]})
            with self.assertRaises(servidor_demo.ErroIndice):
                servidor_demo.carregar_rotas(p)
            escrever(p, "falta.json", "{quebrado")
            with self.assertRaises(servidor_demo.ErroIndice):
                servidor_demo.carregar_rotas(p)

    def test_chave_obrigatoria_para_iniciar(self):
        with self.assertRaises(servidor_demo.ErroIndice):
            servidor_demo.criar_servidor(servidor_demo.carregar_rotas(self.pasta.name), "")

    def test_fixtures_do_demo(self):
        rotas = servidor_demo.carregar_rotas(servidor_demo.PASTA_PADRAO)
        rota = servidor_demo.escolher_rota(rotas, "/api_app/api_sinais.php")
        self.assertIsNotNone(rota)
        self.assertTrue(rota.exige_chave)


if __name__ == "__main__":
    unittest.main()
