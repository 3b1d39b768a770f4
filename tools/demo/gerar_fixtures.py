#!/usr/bin/env python3
"""Writes the demo's quote-service answers, its scan answer and its sample journal.

Every share of the demo gets seeded random walks (daily bars built from hourly ones) that are
redrawn, seed after seed, until the application's own signal rules put the share in the state
the demo wants: eligible for purchase, in a rising trend to watch, falling, or without trend.
The scan answer's prices are taken from the same bars, so a share listed as eligible there comes
out eligible, with the same entry price, when the application analyses it.

    gerar_fixtures.py [--saida DIR] [--semente N] [--ate YYYY-MM-DD]

Writes DIR/fixtures/cotacoes/ (cleared first), DIR/fixtures/varredura/sinais.json and
DIR/carteira_demo.json; DIR is this script's folder by default. The same arguments give the
same bytes. Dividends count only when paid in the last 365 days before the clock, so a demo run
long after --ate shows fewer of them: generate again with a later --ate.
"""

import argparse
import json
import math
import random
import shutil
import sys
import zlib
from dataclasses import dataclass, field
from datetime import date, datetime, timedelta, timezone
from pathlib import Path

PASTA = Path(__file__).resolve().parent
SEMENTE = 2026
ATE = date(2026, 12, 15)
DIAS_HORARIOS = 5  # trading days of hourly bars: more than the 30 candles of the chart
BARRAS_POR_DIA = 7

# ---------------------------------------------------------------------------------------------
# The application's signal rules, step for step, so that a walk can be tested before it is kept.
# The check in teste_servidor_demo.py runs the real engine over the written files.


def ema(x, periodo):
    if not x:
        return []
    k = 2.0 / (float(periodo) + 1.0)
    e = [x[0]]
    for v in x[1:]:
        e.append((v - e[-1]) * k + e[-1])
    return e


def estocastico_lento(maximas, minimas, fechamentos):
    n = len(fechamentos)
    if n < 6:
        return []
    bruto = [50.0] * n
    for i in range(2, n):
        hh = max(maximas[i - 2:i + 1])
        ll = min(minimas[i - 2:i + 1])
        bruto[i] = (fechamentos[i] - ll) / (hh - ll) * 100 if hh - ll > 0 else 50.0
    lento = [50.0] * n
    for i in range(4, n):
        lento[i] = (bruto[i - 2] + bruto[i - 1] + bruto[i]) / 3
    return lento


def fechamentos_semanais(fechamentos, tempos):
    semanais, atual = [], -1
    for c, t in zip(fechamentos, tempos):
        semana = (t + 259200) // 604800  # weeks from Monday 00:00 UTC
        if semana == atual and semanais:
            semanais[-1] = c
        else:
            semanais.append(c)
            atual = semana
    return semanais


def tendencia(semanais):
    macd = [a - b for a, b in zip(ema(semanais, 12), ema(semanais, 26))]
    hist = [m - s for m, s in zip(macd, ema(macd, 7))]
    ema13 = ema(semanais, 13)
    if hist[-1] > hist[-2] and semanais[-1] > ema13[-1]:
        return "alta"
    if hist[-1] < hist[-2] and semanais[-1] < ema13[-1]:
        return "baixa"
    return "sem"


def avaliar(diarias, horarias):
    """State the application gives these bars: (state, last close, entry price or None)."""
    tempos = [b.tempo for b in diarias]
    fechamentos = [b.fechamento for b in diarias]
    semanais = fechamentos_semanais(fechamentos, tempos)
    assert len(diarias) >= 60 and len(semanais) >= 35
    t = tendencia(semanais)
    s = estocastico_lento([b.maxima for b in diarias], [b.minima for b in diarias], fechamentos)[-1]
    if t != "alta":
        return t, fechamentos[-1], None
    if s > 30:
        return "observacao", fechamentos[-1], None
    # The last two hourly highs are equal (see arredondar), so the entry does not depend on
    # whether the last hourly bar is complete when the analysis runs.
    return "apta", fechamentos[-1], horarias[-1].maxima + 0.01


# ---------------------------------------------------------------------------------------------
# Shares of the demo.


@dataclass
class Acao:
    simbolo: str
    estado: str  # apta, observacao, baixa or sem
    preco: float  # last close, roughly
    nome: str
    curto: str
    setor: str
    industria: str
    setor_varredura: str = ""
    anos: int = 1
    volatilidade: float = 0.018  # daily, of the log price
    fundamentos: dict = field(default_factory=dict)  # quote (B3) or quote summary (US) values
    dividendos: tuple = ()  # (months between payments, amount per share)
    bolsa: str = "NMS"  # for US shares: NMS (Nasdaq) or NYQ (NYSE)
    busca: tuple = ()  # words that find it in the company search

    @property
    def b3(self):
        return self.simbolo.endswith(".SA")


def b3(simbolo, estado, preco, nome, curto, setor, industria, setor_varredura, pvp, pl, dy, cap,
       **extra):
    return Acao(simbolo, estado, preco, nome, curto, setor, industria, setor_varredura,
                fundamentos={"priceToBook": pvp, "trailingPE": pl,
                             "trailingAnnualDividendYield": dy, "marketCap": cap}, **extra)


def eua(simbolo, estado, preco, nome, setor, industria, resumo, **extra):
    return Acao(simbolo, estado, preco, nome, nome, setor, industria, fundamentos=resumo, **extra)


def resumo(peg, roe, fcf):
    """Quote-summary values: PEG, ROE and free cash flows (latest year first, in billions)."""
    return {"peg": peg, "roe": roe, "fcf": fcf}


ACOES = [
    # Eligible, below book value and paying dividends: the whole detail screen at once.
    b3("PETR4.SA", "apta", 36.8, "Petróleo Brasileiro S.A. - Petrobras", "PETROBRAS   PN",
       "Energy", "Oil & Gas Integrated", "Petróleo e Gás", 0.95, 4.87, 0.1268, 478_123_456_789,
       anos=2, dividendos=(3, 0.94), busca=("petro",)),
    b3("WEGE3.SA", "apta", 44.5, "WEG S.A.", "WEG         ON", "Industrials",
       "Specialty Industrial Machinery", "Bens Industriais", 8.62, 29.41, 0.0151, 186_700_000_000,
       busca=("weg",)),
    b3("PRIO3.SA", "apta", 41.1, "PRIO S.A.", "PETRORIO    ON", "Energy", "Oil & Gas E&P",
       "Petróleo e Gás", 1.004, 6.13, None, 36_450_000_000, busca=("prio", "petro")),
    b3("VALE3.SA", "observacao", 58.2, "Vale S.A.", "VALE        ON", "Basic Materials",
       "Other Industrial Metals & Mining", "Mineração", 1.21, 6.02, 0.1054, 248_900_000_000,
       busca=("vale",)),
    b3("ITUB4.SA", "observacao", 35.6, "Itaú Unibanco Holding S.A.", "ITAUUNIBANCOPN",
       "Financial Services", "Banks - Regional", "Financeiro", 1.79, 8.94, 0.0719,
       351_200_000_000, volatilidade=0.013, dividendos=(1, 0.0176),
       busca=("itau", "itaú", "banco")),
    b3("BBAS3.SA", "observacao", 24.2, "Banco do Brasil S.A.", "BRASIL      ON",
       "Financial Services", "Banks - Regional", "Financeiro", 0.72, 4.41, 0.0915, 138_400_000_000,
       busca=("banco", "brasil")),
    b3("SUZB3.SA", "observacao", 55.4, "Suzano S.A.", "SUZANO S.A. ON", "Basic Materials",
       "Paper & Paper Products", "Papel e Celulose", 1.52, 11.7, 0.0301, 70_100_000_000,
       busca=("suzano",)),
    # Off the scan lists: a falling share (quick-access suggestion) and one without trend.
    b3("CMIN3.SA", "baixa", 5.2, "CSN Mineração S.A.", "CSNMINERACAOON", "Basic Materials",
       "Steel", "", 1.93, 7.65, 0.0862, 28_300_000_000, volatilidade=0.022,
       busca=("csn", "mineração", "mineracao")),
    b3("PETR3.SA", "sem", 39.9, "Petróleo Brasileiro S.A. - Petrobras", "PETROBRAS   ON",
       "Energy", "Oil & Gas Integrated", "", 0.985, 5.21, 0.1185, 478_123_456_789,
       busca=("petro",)),
    # US: the four verdicts, a failing quote summary, a NYSE share.
    eua("NVDA", "apta", 138.7, "NVIDIA Corporation", "Technology", "Semiconductors",
        resumo(1.12, 1.1924, [60.85, 26.95, 3.81]), volatilidade=0.028, busca=("nvidia",)),
    eua("COST", "apta", 912.0, "Costco Wholesale Corporation", "Consumer Defensive",
        "Discount Stores", resumo(4.18, 0.3127, [6.63, 6.99, 3.5]), volatilidade=0.013,
        busca=("costco",)),
    eua("AAPL", "observacao", 243.9, "Apple Inc.", "Technology", "Consumer Electronics",
        resumo(1.85, 1.5241, [108.81, 99.58, 111.44]), dividendos=(3, 0.26), busca=("apple",)),
    eua("MSFT", "observacao", 447.3, "Microsoft Corporation", "Technology",
        "Software - Infrastructure", resumo(2.0, 0.3286, [74.07, 65.15, 59.48, 56.12]),
        busca=("microsoft",)),
    eua("AMZN", "observacao", 226.7, "Amazon.com, Inc.", "Consumer Cyclical",
        "Internet Retail", None, busca=("amazon",)),
    eua("GOOGL", "observacao", 189.8, "Alphabet Inc.", "Communication Services",
        "Internet Content & Information", resumo(1.34, 0.3215, [72.76, 69.5, 60.01]),
        busca=("alphabet",)),
    eua("APLE", "baixa", 14.9, "Apple Hospitality REIT, Inc.", "Real Estate",
        "REIT - Hotel & Motel", resumo(1.5, 0.0578, [0.43, 0.47, 0.41]), volatilidade=0.014, bolsa="NYQ",
        busca=("apple",)),
]

VARREDURA = {
    "b3": {"total": 312, "aptas": ["PETR4.SA", "WEGE3.SA", "PRIO3.SA"],
           "observacao": ["VALE3.SA", "ITUB4.SA", "BBAS3.SA", "SUZB3.SA"]},
    "nasdaq": {"total": 486, "aptas": ["NVDA", "COST"],
               "observacao": ["AAPL", "MSFT", "AMZN", "GOOGL"]},
}

# ---------------------------------------------------------------------------------------------
# Walks.


@dataclass
class Barra:
    tempo: int
    abertura: float
    maxima: float
    minima: float
    fechamento: float
    volume: int


def dias_de_pregao(ate, anos):
    inicio = ate - timedelta(weeks=52 * anos)
    dias, d = [], inicio
    while d <= ate:
        if d.weekday() < 5:
            dias.append(d)
        d += timedelta(days=1)
    return dias


def horario_de_verao_eua(d):
    # From the second Sunday of March to the first Sunday of November.
    marco = date(d.year, 3, 8 + (6 - date(d.year, 3, 8).weekday()) % 7)
    novembro = date(d.year, 11, 1 + (6 - date(d.year, 11, 1).weekday()) % 7)
    return marco <= d < novembro


def abertura_utc(acao, d):
    """Start of the first hourly bar of the day, in seconds since 1970 (B3 10:00, US 09:30)."""
    if acao.b3:
        hora, minuto = 13, 0  # Brasília has no summer time
    else:
        hora, minuto = (13, 30) if horario_de_verao_eua(d) else (14, 30)
    return int(datetime(d.year, d.month, d.day, hora, minuto, tzinfo=timezone.utc).timestamp())


def deriva(estado, falta):
    """Daily drift of the log price, `falta` trading days before the last one, shaped for the
    state wanted, and the factor of the volatility on that day."""
    if estado == "apta" and falta < 3:
        return -0.012, 0.4  # a calm pullback of three days inside the uptrend
    if estado in ("apta", "observacao"):
        return (0.001 + 0.00025 * (45 - falta) if falta < 45 else 0.0004), 1.0  # accelerating
    if estado == "baixa":
        return (-0.0045 if falta < 45 else 0.0006), 1.0
    return 0.0, 1.0


def gerar_barras(acao, dias, rng):
    """Hourly bars of every day, one list per day, prices relative to the first open."""
    preco, horarias = 1.0, []
    for i, d in enumerate(dias):
        inicio = abertura_utc(acao, d)
        mu, fator = deriva(acao.estado, len(dias) - 1 - i)
        mu /= BARRAS_POR_DIA
        vol = acao.volatilidade * fator
        vol_hora = vol / math.sqrt(BARRAS_POR_DIA)
        preco *= math.exp(rng.gauss(0, vol * 0.25))  # overnight gap
        dia = []
        for h in range(BARRAS_POR_DIA):
            abertura = preco
            preco = abertura * math.exp(mu + rng.gauss(0, vol_hora))
            maxima = max(abertura, preco) * math.exp(abs(rng.gauss(0, vol_hora * 0.6)))
            minima = min(abertura, preco) * math.exp(-abs(rng.gauss(0, vol_hora * 0.6)))
            volume = int(rng.lognormvariate(13, 0.5))
            dia.append(Barra(inicio + 3600 * h, abertura, maxima, minima, preco, volume))
        horarias.append(dia)
    return horarias


def arredondar(horarias, escala):
    for dia in horarias:
        for b in dia:
            b.abertura, b.maxima, b.minima, b.fechamento = (
                round(v * escala, 2) for v in (b.abertura, b.maxima, b.minima, b.fechamento))
    # Equal highs in the last two hourly bars: see avaliar().
    ultima, penultima = horarias[-1][-1], horarias[-1][-2]
    ultima.maxima = penultima.maxima = max(ultima.maxima, penultima.maxima)


def diaria(dia):
    return Barra(dia[0].tempo, dia[0].abertura, max(b.maxima for b in dia),
                 min(b.minima for b in dia), dia[-1].fechamento, sum(b.volume for b in dia))


@dataclass
class Serie:
    acao: Acao
    diarias: list
    horarias: list  # the last DIAS_HORARIOS days, flat
    estado: str
    atual: float
    referencia: float
    semente: int


def serie_da_acao(acao, ate, semente):
    dias = dias_de_pregao(ate, acao.anos)
    base = zlib.crc32(f"{semente}:{acao.simbolo}".encode())
    for tentativa in range(2000):
        rng = random.Random(base + tentativa)
        horarias = gerar_barras(acao, dias, rng)
        preco = acao.preco * (1 + rng.uniform(-0.02, 0.02))
        arredondar(horarias, preco / horarias[-1][-1].fechamento)
        diarias = [diaria(dia) for dia in horarias]
        recentes = [b for dia in horarias[-DIAS_HORARIOS:] for b in dia]
        estado, atual, referencia = avaliar(diarias, recentes)
        if estado == acao.estado:
            return Serie(acao, diarias, recentes, estado, atual, referencia, base + tentativa)
    raise SystemExit(f"gerar_fixtures: no walk of {acao.simbolo} reached '{acao.estado}'")


# ---------------------------------------------------------------------------------------------
# Answers, in the quote service's shapes.


def meta(acao, barras, granularidade, intervalo):
    if acao.b3:
        bolsa = {"currency": "BRL", "exchangeName": "SAO", "fullExchangeName": "São Paulo",
                 "timezone": "BRT", "exchangeTimezoneName": "America/Sao_Paulo",
                 "gmtoffset": -10800}
    else:
        verao = horario_de_verao_eua(datetime.fromtimestamp(barras[-1].tempo, timezone.utc).date())
        bolsa = {"currency": "USD", "exchangeName": acao.bolsa,
                 "fullExchangeName": "NasdaqGS" if acao.bolsa == "NMS" else "NYSE",
                 "timezone": "EDT" if verao else "EST",
                 "exchangeTimezoneName": "America/New_York",
                 "gmtoffset": -14400 if verao else -18000}
    return {"currency": bolsa["currency"], "symbol": acao.simbolo,
            "exchangeName": bolsa["exchangeName"], "fullExchangeName": bolsa["fullExchangeName"],
            "instrumentType": "EQUITY",
            "gmtoffset": bolsa["gmtoffset"], "timezone": bolsa["timezone"],
            "exchangeTimezoneName": bolsa["exchangeTimezoneName"],
            "regularMarketPrice": barras[-1].fechamento, "longName": acao.nome,
            "shortName": acao.curto, "priceHint": 2, "dataGranularity": granularidade,
            "range": intervalo}


def grafico(acao, barras, granularidade, intervalo, eventos=None):
    resultado = {"meta": meta(acao, barras, granularidade, intervalo),
                 "timestamp": [b.tempo for b in barras]}
    if eventos:
        resultado["events"] = eventos
    resultado["indicators"] = {"quote": [{
        "open": [b.abertura for b in barras], "high": [b.maxima for b in barras],
        "low": [b.minima for b in barras], "close": [b.fechamento for b in barras],
        "volume": [b.volume for b in barras]}]}
    return {"chart": {"result": [resultado], "error": None}}


def dividendos(acao, diarias):
    """Payments every few months back from two weeks before the last bar, on trading days."""
    if not acao.dividendos:
        return None
    meses, valor = acao.dividendos
    ultimo = datetime.fromtimestamp(diarias[-1].tempo, timezone.utc).date() - timedelta(days=14)
    eventos = {}
    for k in range(0, 12 * acao.anos, meses):
        alvo = ultimo - timedelta(days=round(k * 30.44))
        barra = next((b for b in reversed(diarias)
                      if datetime.fromtimestamp(b.tempo, timezone.utc).date() <= alvo), None)
        if barra is not None:
            eventos[str(barra.tempo)] = {"amount": valor, "date": barra.tempo}
    return {"dividends": dict(sorted(eventos.items()))}


def item_busca(acao, pontos):
    return {"exchange": "SAO" if acao.b3 else acao.bolsa, "shortname": acao.curto,
            "quoteType": "EQUITY", "symbol": acao.simbolo, "index": "quotes", "score": pontos,
            "typeDisp": "Equity", "longname": acao.nome,
            "exchDisp": "São Paulo" if acao.b3 else ("NASDAQ" if acao.bolsa == "NMS" else "NYSE"),
            "sector": acao.setor, "industry": acao.industria, "isYahooFinance": True}


def busca(acoes):
    quotes = [item_busca(a, 20000.0 - 100 * i) for i, a in enumerate(acoes)]
    return {"explains": [], "count": len(quotes), "quotes": quotes, "news": [], "nav": [],
            "lists": [], "researchReports": [], "totalTime": 21, "timeTakenForQuotes": 412}


def cotacao(serie):
    a = serie.acao
    item = {"language": "en-US", "region": "US", "quoteType": "EQUITY", "currency": "BRL",
            "exchange": "SAO", "shortName": a.curto, "longName": a.nome,
            "regularMarketPrice": serie.atual, "symbol": a.simbolo}
    for chave, valor in a.fundamentos.items():
        if valor is not None:
            item[chave] = valor
    return {"quoteResponse": {"result": [item], "error": None}}


def bruto(valor, fmt=None):
    return {"raw": valor, "fmt": fmt if fmt is not None else f"{valor:.2f}"}


def resumo_cotacao(acao, ate):
    r = acao.fundamentos
    bilhao = 1_000_000_000
    demonstrativos = []
    for i, fcf in enumerate(r["fcf"]):
        capex = round(-fcf * 0.35 * bilhao)
        operacional = round(fcf * bilhao) - capex
        fim = datetime(ate.year - 1 - i, 12, 31, tzinfo=timezone.utc)
        demonstrativos.append({
            "maxAge": 1, "endDate": bruto(int(fim.timestamp()), fim.strftime("%Y-%m-%d")),
            "totalCashFromOperatingActivities": bruto(operacional, f"{operacional / bilhao:.2f}B"),
            "capitalExpenditures": bruto(capex, f"{capex / bilhao:.2f}B")})
    return {"quoteSummary": {"result": [{
        "defaultKeyStatistics": {"maxAge": 1, "pegRatio": bruto(r["peg"])},
        "financialData": {"maxAge": 86400, "currentPrice": bruto(acao.preco),
                          "returnOnEquity": bruto(r["roe"], f"{r['roe'] * 100:.2f}%")},
        "cashflowStatementHistory": {"maxAge": 86400, "cashflowStatements": demonstrativos},
    }], "error": None}}


RESUMO_FALHO = {"quoteSummary": {"result": None, "error": {
    "code": "Not Found", "description": "No fundamentals data found for symbol"}}}
GRAFICO_DESCONHECIDO = {"chart": {"result": None, "error": {
    "code": "Not Found", "description": "No data found, symbol may be delisted"}}}
MODULOS = "defaultKeyStatistics,financialData,cashflowStatementHistory"


def padrao_sem_caixa(palavra):
    """Query-value pattern for the word typed in any case, possibly followed by more text."""
    return "".join(f"[{c.lower()}{c.upper()}]" if c.isalpha() else c for c in palavra) + "*"


# ---------------------------------------------------------------------------------------------
# Writing.


def texto_json(objeto):
    return json.dumps(objeto, ensure_ascii=False, separators=(",", ":")) + "\n"


def escrever(caminho, objeto):
    caminho.parent.mkdir(parents=True, exist_ok=True)
    caminho.write_text(texto_json(objeto) if not isinstance(objeto, str) else objeto, "utf-8")


def rotas_da_acao(serie):
    a, s = serie.acao, serie.acao.simbolo
    grafico_de = f"/v8/finance/chart/{s}"
    rotas = [
        {"caminho": grafico_de, "query": "range=2y&interval=1d", "arquivo": f"{s}/diario.json"},
        {"caminho": grafico_de, "query": "range=2y&interval=1d&events=div",
         "arquivo": f"{s}/diario.json"},
        {"caminho": grafico_de, "query": "range=15d&interval=60m", "arquivo": f"{s}/horario.json"},
        {"caminho": grafico_de, "query": "range=10d&interval=60m", "arquivo": f"{s}/horario.json"},
        {"caminho": grafico_de, "query": "range=5d&interval=1d", "arquivo": f"{s}/recente.json"},
        {"caminho": "/v1/finance/search", "query": f"q={s}", "arquivo": f"{s}/busca.json"},
    ]
    if a.b3:
        rotas.append({"caminho": "/v7/finance/quote", "query": f"symbols={s}",
                      "arquivo": f"{s}/cotacao.json"})
    elif a.fundamentos is None:
        rotas.append({"caminho": f"/v10/finance/quoteSummary/{s}", "query": f"modules={MODULOS}",
                      "status": 404, "arquivo": f"{s}/resumo.json"})
    else:
        rotas.append({"caminho": f"/v10/finance/quoteSummary/{s}", "query": f"modules={MODULOS}",
                      "arquivo": f"{s}/resumo.json"})
    return rotas


def escrever_acao(pasta, serie, ate):
    a = serie.acao
    p = pasta / a.simbolo
    escrever(p / "diario.json", grafico(a, serie.diarias, "1d", "2y",
                                        dividendos(a, serie.diarias)))
    escrever(p / "horario.json", grafico(a, serie.horarias, "60m", "15d"))
    escrever(p / "recente.json", grafico(a, serie.diarias[-5:], "1d", "5d"))
    escrever(p / "busca.json", busca([a]))
    if a.b3:
        escrever(p / "cotacao.json", cotacao(serie))
    else:
        escrever(p / "resumo.json", resumo_cotacao(a, ate) if a.fundamentos else RESUMO_FALHO)


def rotas_da_busca(pasta, acoes):
    """Company search by name (several matches for some words) and, for US shares, by code.
    A word that finds one share is answered with that share's identity-search file."""
    palavras = {}
    for a in acoes:
        for termo in list(a.busca) + ([] if a.b3 else [a.simbolo]):
            palavras.setdefault(termo.lower(), []).append(a)
    rotas = []
    for termo, encontradas in palavras.items():
        if len(encontradas) == 1:
            arquivo = f"{encontradas[0].simbolo}/busca.json"
        else:
            arquivo = f"empresas/{termo}.json"
            escrever(pasta / arquivo, busca(encontradas))
        rotas.append({"caminho": "/v1/finance/search",
                      "query": f"q={padrao_sem_caixa(termo)}&quotesCount=10&newsCount=0",
                      "arquivo": arquivo})
    escrever(pasta / "empresas" / "nenhuma.json", busca([]))
    rotas.append({"caminho": "/v1/finance/search", "query": "q=*&quotesCount=10&newsCount=0",
                  "arquivo": "empresas/nenhuma.json"})
    return rotas


def varredura(series, ate):
    por_simbolo = {s.acao.simbolo: s for s in series}

    def item(simbolo, apta):
        s = por_simbolo[simbolo]
        if s.estado != ("apta" if apta else "observacao"):
            raise SystemExit(f"gerar_fixtures: {simbolo} is '{s.estado}' but listed otherwise")
        r = {"ticker": simbolo, "atual": s.atual}
        if apta:
            r["comprar_em"] = s.referencia
        if s.acao.setor_varredura:
            r["setor"] = s.acao.setor_varredura
        return r

    resposta = {"status": "ok", "atualizado_em": f"{ate:%d/%m/%Y} 18:05"}
    for mercado, listas in VARREDURA.items():
        resposta[mercado] = {
            "total_analisado": listas["total"],
            "aptas_compra": [item(t, True) for t in listas["aptas"]],
            "observacao": [item(t, False) for t in listas["observacao"]],
        }
    return resposta


def carteira(series, ate):
    """Sample journal: positions at target, at stop and in progress by the demo's live prices,
    and two closed trades. Store keys with their record objects."""
    preco = {s.acao.simbolo: s.atual for s in series}
    p = preco["PETR4.SA"]
    no_alvo = {"ticker": "PETR4.SA", "precoEntrada": round(p * 0.9, 2), "quantidade": 100.0,
               "stopLoss": round(p * 0.855, 2), "alvo": round(p * 0.985, 2)}
    p = preco["CMIN3.SA"]
    no_stop = {"ticker": "CMIN3.SA", "precoEntrada": round(p * 1.12, 2), "quantidade": 500.0,
               "stopLoss": round(p * 1.02, 2), "alvo": round(p * 1.3, 2)}
    p = preco["AAPL"]
    em_curso = {"ticker": "AAPL", "precoEntrada": round(p * 0.96, 2), "quantidade": 10.0,
                "stopLoss": round(p * 0.91, 2), "alvo": round(p * 1.08, 2)}
    assert no_alvo["alvo"] <= preco["PETR4.SA"] and no_stop["stopLoss"] >= preco["CMIN3.SA"]
    assert em_curso["stopLoss"] < preco["AAPL"] < em_curso["alvo"]
    return {
        "lumetra_carteira_v1": [em_curso, no_alvo, no_stop],
        "lumetra_historico_v1": [
            {"ticker": "WEGE3.SA", "precoEntrada": 39.8, "precoSaida": 44.1, "quantidade": 200.0,
             "motivo": "ALVO", "disciplina": "Segui o plano",
             "dataEncerramento": f"{ate - timedelta(days=17):%d/%m/%Y}"},
            {"ticker": "MSFT", "precoEntrada": 455.0, "precoSaida": 431.5, "quantidade": 5.0,
             "motivo": "STOP", "disciplina": "Alterei o stop",
             "dataEncerramento": f"{ate - timedelta(days=33):%d/%m/%Y}"},
        ],
    }


def gerar(saida, semente=SEMENTE, ate=ATE):
    """Writes every file; gives the series by symbol."""
    saida = Path(saida)
    cotacoes = saida / "fixtures" / "cotacoes"
    series = [serie_da_acao(a, ate, semente) for a in ACOES]
    if cotacoes.exists():
        shutil.rmtree(cotacoes)
    rotas = [
        {"caminho": "/", "status": 404, "corpo": "", "cabecalhos": [
            ["Set-Cookie", "A3=d=demo-sessao; Expires=Wed, 15 Dec 2027 10:00:00 GMT; Path=/"]]},
        {"caminho": "/v1/test/getcrumb", "corpo": "demoCrumb123"},
    ]
    for s in series:
        escrever_acao(cotacoes, s, ate)
        rotas += rotas_da_acao(s)
    rotas += rotas_da_busca(cotacoes, ACOES)
    escrever(cotacoes / "desconhecido.json", GRAFICO_DESCONHECIDO)
    rotas.append({"caminho": "/v8/finance/chart/*", "status": 404,
                  "arquivo": "desconhecido.json"})
    indice = "{\n  \"rotas\": [\n" + ",\n".join(
        "    " + json.dumps(r, ensure_ascii=False) for r in rotas) + "\n  ]\n}\n"
    escrever(cotacoes / "indice.json", indice)
    escrever(saida / "fixtures" / "varredura" / "sinais.json", varredura(series, ate))
    escrever(saida / "carteira_demo.json", carteira(series, ate))
    return {s.acao.simbolo: s for s in series}


def main(argv=None):
    p = argparse.ArgumentParser(description="Writes the demo's fixtures from seeded walks.")
    p.add_argument("--saida", default=str(PASTA), help="folder to write into (default: tools/demo)")
    p.add_argument("--semente", type=int, default=SEMENTE)
    p.add_argument("--ate", type=date.fromisoformat, default=ATE, help="date of the last bar")
    args = p.parse_args(argv)
    series = gerar(args.saida, args.semente, args.ate)
    for simbolo, s in series.items():
        ref = "" if s.referencia is None else f"  entrada {s.referencia:.2f}"
        print(f"{simbolo:9} {s.estado:10} atual {s.atual:.2f}{ref}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
