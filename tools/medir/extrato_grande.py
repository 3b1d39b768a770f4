#!/usr/bin/env python3
"""Prints the description (for tools/planilhas/gerar_planilha.py) of a B3 Negociação extract of N
trades: 50 shares, two buys for every sale (so no sale passes the holding), over two years, at
two brokers, the prices in cents and the Valor column their exact product.

    extrato_grande.py [N] | gerar_planilha.py - negociacao.xlsx
"""
import datetime
import json
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 20000
cabecalho = ["Data do Negócio", "Tipo de Movimentação", "Mercado", "Prazo/Vencimento",
             "Instituição", "Código de Negociação", "Quantidade", "Preço", "Valor"]
codigos = [f"{chr(65 + t % 26)}{chr(65 + t // 26)}XX{3 + t % 2}" for t in range(50)]
corretoras = ["XP INVESTIMENTOS CCTVM S/A", "NU INVEST CORRETORA DE VALORES S.A."]
inicio = datetime.date(2024, 1, 2)
linhas = [cabecalho]
for i in range(n):
    t = i % len(codigos)
    k = i // len(codigos)
    venda = k % 3 == 2
    quantidade = 150 if venda else 100
    centavos = 1000 + (k * 7919 + t * 104729) % 9000
    data = inicio + datetime.timedelta(days=(k * 730) // (n // len(codigos) + 1))
    linhas.append([data.strftime("%d/%m/%Y"), "Venda" if venda else "Compra", "Mercado à Vista",
                   "-", corretoras[k % 2], codigos[t], quantidade, centavos / 100,
                   centavos * quantidade / 100])
json.dump({"folhas": [{"nome": "Negociação", "linhas": linhas}]}, sys.stdout, ensure_ascii=False)
