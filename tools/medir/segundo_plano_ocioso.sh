#!/usr/bin/env bash
# tools/medir/segundo_plano_ocioso.sh <lumetra_app>
# Idle cost of the background alerts: the program (offscreen) with the setting on and a
# 10-position journal against the demo server; CPU time (utime+stime from /proc) over a window
# after start-up, and the quote requests the server saw.
set -euo pipefail
bin=$(realpath "${1:?usage: segundo_plano_ocioso.sh <lumetra_app> (JANELA=s AQUECER=s)}")
cd "$(dirname "$0")/../.."
dados=$(mktemp -d); log=$(mktemp)
python3 - "$dados/lumetra.sqlite" <<'PY'
import json, sqlite3, sys
t = ["PETR4.SA","VALE3.SA","ITUB4.SA","WEGE3.SA","PRIO3.SA","AAPL","MSFT","NVDA","AMZN","GOOGL"]
pos = [{"ticker": x, "precoEntrada": 10.0, "quantidade": 1.0, "stopLoss": 1.0, "alvo": 100000.0} for x in t]
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE IF NOT EXISTS valores (chave TEXT PRIMARY KEY NOT NULL, tipo TEXT NOT NULL, valor TEXT NOT NULL)")
db.execute("INSERT INTO valores VALUES ('lumetra_carteira_v1','texto',?)", (json.dumps(pos),))
db.execute("INSERT INTO valores VALUES ('lumetra_alertas_segundo_plano_v1','texto','true')")
db.commit()
PY
saida=$(mktemp)
LUMETRA_DEMO_CHAVE=x python3 tools/demo/servidor_demo.py --porta 0 >"$saida" 2>"$log" &
srv=$!
for _ in $(seq 100); do url=$(head -n1 "$saida"); [ -n "$url" ] && break; sleep 0.1; done
LUMETRA_DADOS_DIR="$dados" LUMETRA_COTACAO_PRIMARIO_URL="$url" LUMETRA_COTACAO_SECUNDARIO_URL="$url" \
LUMETRA_COOKIE_URL="$url" QT_QPA_PLATFORM=offscreen "$bin" >/dev/null 2>&1 &
app=$!
sleep ${AQUECER:-10}
cpu() { awk '{print $14+$15}' /proc/$app/stat; }
x0=$(awk '/voluntary_ctxt_switches/{s+=$2} END{print s}' /proc/$app/status); c0=$(cpu); r0=$(grep -c "/v8/finance/chart" "$log" || true)
sleep ${JANELA:-90}
x1=$(awk '/voluntary_ctxt_switches/{s+=$2} END{print s}' /proc/$app/status); c1=$(cpu); r1=$(grep -c "/v8/finance/chart" "$log" || true)
hz=$(getconf CLK_TCK)
echo "start-up quote requests: $r0; during the ${JANELA:-90} s window: $((r1 - r0))"
echo "CPU in the window: $(( (c1 - c0) * 1000 / hz )) ms (utime+stime, ${hz} ticks/s)"
echo "context switches (wake-ups) in the window: $((x1 - x0))"
kill $app $srv; wait $app $srv 2>/dev/null || true
rm -rf "$dados" "$saida" "$log"
