#!/usr/bin/env python3
"""Tests of the demo server (route choice, the key check) and of the fixtures shipped with it:
they are what the generator writes, and the application's analysis gives each demo share the
state the demo promises. That last check runs lumetra_analise, named by LUMETRA_ANALISE_BIN
(ctest sets it)."""

import http.client
import json
import os
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path
from urllib.parse import quote

sys.dont_write_bytecode = True  # keep the source tree clean when ctest runs this
sys.path.insert(0, str(Path(__file__).resolve().parent))
import gerar_fixtures  # noqa: E402
import servidor_demo  # noqa: E402

ANALISE = os.environ.get("LUMETRA_ANALISE_BIN", "")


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
            {"caminho": "/v1/cotacao", "query": "symbols=[Pp][Ee]*", "corpo": "pe"},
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
            "/v1/cotacao?symbols=Petro": "pe",  # a pattern as the value
            "/v1/cotacao?symbols=pEtro": "pe",
            "/v1/cotacao?symbols=xpe": "qualquer",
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


def arquivos(pasta):
    return {p.relative_to(pasta): p.read_bytes() for p in sorted(Path(pasta).rglob("*"))
            if p.is_file()}


class TesteGerador(unittest.TestCase):
    def test_arquivos_sao_os_do_gerador(self):
        # Same seed, same bytes: a fresh run reproduces every file checked in, so the fixtures
        # are neither hand-edited nor stale.
        with tempfile.TemporaryDirectory() as p:
            gerar_fixtures.gerar(p)
            gerados = arquivos(p)
        self.assertIn(Path("carteira_demo.json"), gerados)
        no_repositorio = {nome: conteudo for nome, conteudo in arquivos(gerar_fixtures.PASTA).items()
                          if nome.parts[:2] == ("fixtures", "cotacoes") or nome in gerados}
        self.assertEqual(sorted(no_repositorio), sorted(gerados))
        for nome, conteudo in gerados.items():
            with self.subTest(arquivo=str(nome)):
                self.assertEqual(no_repositorio[nome], conteudo)

    def test_outra_semente_outras_series(self):
        acao = gerar_fixtures.ACOES[0]
        a = gerar_fixtures.serie_da_acao(acao, gerar_fixtures.ATE, 1)
        b = gerar_fixtures.serie_da_acao(acao, gerar_fixtures.ATE, 2)
        self.assertEqual((a.estado, b.estado), (acao.estado, acao.estado))
        self.assertNotEqual([x.fechamento for x in a.diarias], [x.fechamento for x in b.diarias])


# What the demo promises for each share: trend, state, favourable fundamentals, the start of the
# verdict, and the last dividend (None: the card says "Não").
ALTA, BAIXA, SEM = "Tendência de Alta", "Tendência de Baixa", "Sem Tendência"
ESPERADO = {
    "PETR4.SA": (ALTA, "apta", True, "Oportunidade! Negociada com 5% de desconto", "R$ 0.9400"),
    "WEGE3.SA": (ALTA, "apta", False, "Negociada 762% acima", None),
    "PRIO3.SA": (ALTA, "apta", False, "Ação negociada próxima ao seu preço justo", None),
    "VALE3.SA": (ALTA, "observacao", False, "Negociada 21% acima", None),
    "ITUB4.SA": (ALTA, "observacao", False, "Negociada 79% acima", "R$ 0.0176"),
    "BBAS3.SA": (ALTA, "observacao", True, "Oportunidade! Negociada com 28% de desconto", None),
    "SUZB3.SA": (ALTA, "observacao", False, "Negociada 52% acima", None),
    "CMIN3.SA": (BAIXA, None, False, "Negociada 93% acima", None),
    "PETR3.SA": (SEM, None, True, "Oportunidade! Negociada com 2% de desconto", None),
    "NVDA": (ALTA, "apta", True, "Oportunidade! ROE forte", None),
    "COST": (ALTA, "apta", False, "PEG Ratio acima do limite", None),
    "AAPL": (ALTA, "observacao", False, "Fluxo de Caixa Livre estagnado", "U$ 0.2600"),
    "MSFT": (ALTA, "observacao", False, "Ação neutra nos filtros", None),
    "AMZN": (ALTA, "observacao", False, "Inconclusivo (Dados Indisponíveis)", None),
    "GOOGL": (ALTA, "observacao", True, "Oportunidade! ROE forte", None),
    "APLE": (BAIXA, None, False, "Rentabilidade (ROE) abaixo dos 15%", None),
}
SUGESTOES = ["CMIN3.SA", "PETR4.SA", "AAPL", "NVDA"]


class TesteDemoNoServidor(unittest.TestCase):
    """The shipped fixtures served as the demo serves them."""

    @classmethod
    def setUpClass(cls):
        cls.servidor = servidor_demo.criar_servidor(
            servidor_demo.carregar_rotas(servidor_demo.PASTA_PADRAO), "k")
        threading.Thread(target=cls.servidor.serve_forever, daemon=True).start()
        cls.url = f"http://127.0.0.1:{cls.servidor.server_address[1]}"
        pasta = servidor_demo.PASTA_PADRAO
        cls.varredura = json.loads((pasta / "varredura" / "sinais.json").read_text("utf-8"))
        cls.carteira = json.loads(
            (gerar_fixtures.PASTA / "carteira_demo.json").read_text("utf-8"))

    @classmethod
    def tearDownClass(cls):
        cls.servidor.shutdown()
        cls.servidor.server_close()

    def get_json(self, alvo):
        conexao = http.client.HTTPConnection("127.0.0.1", self.servidor.server_address[1],
                                             timeout=5)
        conexao.request("GET", alvo)
        r = conexao.getresponse()
        corpo = r.read().decode("utf-8")
        conexao.close()
        return r.status, json.loads(corpo)

    def busca(self, texto):
        status, corpo = self.get_json(
            f"/v1/finance/search?q={quote(texto, safe='')}&quotesCount=10&newsCount=0")
        self.assertEqual(status, 200)
        return [q["symbol"] for q in corpo["quotes"]]

    def ultimo_fechamento(self, simbolo):
        status, corpo = self.get_json(f"/v8/finance/chart/{simbolo}?range=5d&interval=1d")
        self.assertEqual(status, 200, simbolo)
        fechamentos = corpo["chart"]["result"][0]["indicators"]["quote"][0]["close"]
        return [c for c in fechamentos if c is not None][-1]

    def test_busca_por_nome_e_codigo(self):
        casos = {
            "petro": ["PETR4.SA", "PRIO3.SA", "PETR3.SA"],
            "Petrobras": ["PETR4.SA", "PRIO3.SA", "PETR3.SA"],
            "apple": ["AAPL", "APLE"],
            "BANCO DO BRASIL": ["ITUB4.SA", "BBAS3.SA"],
            "itaú": ["ITUB4.SA"],
            "AAPL": ["AAPL"],  # the quick-access chips of US shares go through the search
            "nvda": ["NVDA"],
            "xpto": [],
        }
        for texto, simbolos in casos.items():
            with self.subTest(texto=texto):
                self.assertEqual(self.busca(texto), simbolos)

    def test_todo_resultado_de_busca_abre_uma_analise(self):
        rotas = servidor_demo.carregar_rotas(servidor_demo.PASTA_PADRAO)
        encontrados = set()
        for rota in rotas:
            if rota.caminho == "/v1/finance/search":
                encontrados |= {q["symbol"] for q in json.loads(rota.corpo)["quotes"]}
        self.assertEqual(encontrados, set(ESPERADO))
        for simbolo in sorted(encontrados | set(SUGESTOES)):
            for query in ("range=2y&interval=1d", "range=2y&interval=1d&events=div",
                          "range=15d&interval=60m", "range=10d&interval=60m",
                          "range=5d&interval=1d"):
                with self.subTest(simbolo=simbolo, query=query):
                    self.assertEqual(self.get_json(f"/v8/finance/chart/{simbolo}?{query}")[0], 200)

    def test_carteira_no_alvo_no_stop_e_em_curso(self):
        situacoes = []
        for p in self.carteira[servidor_demo_chave("carteira")]:
            preco = self.ultimo_fechamento(p["ticker"])
            situacoes.append("alvo" if preco >= p["alvo"] else
                             "stop" if preco <= p["stopLoss"] else "em curso")
        self.assertEqual(sorted(situacoes), ["alvo", "em curso", "stop"])
        historico = self.carteira[servidor_demo_chave("historico")]
        self.assertEqual(len(historico), 2)
        for operacao in historico:  # closed trades are priced too
            self.ultimo_fechamento(operacao["ticker"])

    @unittest.skipUnless(ANALISE, "LUMETRA_ANALISE_BIN is not set")
    def test_estados_pela_analise_do_aplicativo(self):
        analises = {s: self.analisar(s) for s in ESPERADO}

        for simbolo, (tendencia, estado, favoravel, conclusao, dividendo) in ESPERADO.items():
            a = analises[simbolo]
            with self.subTest(simbolo=simbolo):
                self.assertIsNone(a["erro"])
                self.assertTrue(a["sinalCalculado"])
                self.assertEqual(a["tendencia"], tendencia)
                self.assertEqual(a["aptaCompra"], estado == "apta")
                self.assertEqual(a["emObservacao"], estado == "observacao")
                self.assertEqual(a["fundamentoFavoravel"], favoravel)
                self.assertTrue(a["conclusaoFundamentalista"].startswith(conclusao),
                                a["conclusaoFundamentalista"])
                # The last payment does not depend on the clock; the 12-month count does.
                self.assertEqual(a["resumoDividendos"]["ultimoDividendo"], dividendo or "N/D")

        # The scan lists agree with the analysis, to the entry price's last bit.
        for mercado in ("b3", "nasdaq"):
            for item in self.varredura[mercado]["aptas_compra"]:
                a = analises[item["ticker"]]
                with self.subTest(apta=item["ticker"]):
                    self.assertTrue(a["aptaCompra"])
                    self.assertEqual(a["precoReferencia"], item["comprar_em"])
                    self.assertEqual(a["precoAtual"], item["atual"])
            for item in self.varredura[mercado]["observacao"]:
                a = analises[item["ticker"]]
                with self.subTest(observacao=item["ticker"]):
                    self.assertTrue(a["emObservacao"])
                    self.assertEqual(a["precoAtual"], item["atual"])

        # A code the demo does not know gets the quote service's 404.
        self.assertEqual(self.analisar("XPTO3.SA")["erro"],
                         "Não foi possível consultar as cotações (Erro 404).")

    def analisar(self, simbolo):
        with tempfile.TemporaryDirectory() as configuracao:  # no lumetra.ini of the user's
            ambiente = dict(os.environ, XDG_CONFIG_HOME=configuracao, TZ="America/Sao_Paulo",
                            LUMETRA_COTACAO_PRIMARIO_URL=self.url,
                            LUMETRA_COTACAO_SECUNDARIO_URL=self.url,
                            LUMETRA_COOKIE_URL=self.url)
            r = subprocess.run([ANALISE, simbolo], env=ambiente, capture_output=True,
                               timeout=60, check=True)
        return json.loads(r.stdout)


def servidor_demo_chave(lista):
    return {"carteira": "lumetra_carteira_v1", "historico": "lumetra_historico_v1"}[lista]


if __name__ == "__main__":
    unittest.main()
