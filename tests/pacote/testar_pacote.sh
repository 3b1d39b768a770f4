#!/usr/bin/env bash
# The Debian package as a user gets it: installed with dpkg, its freedesktop files validated where
# they landed, the installed program started (it stays up and writes its store under the user's
# data folder, its X11 window class is the one the desktop entry names, and it closes cleanly),
# the installed lumetra-analise run against the local demo server, then the package removed.
#   testar_pacote.sh <pacote.deb> <validar.sh> <servidor_demo.py>
# Exit code 77 (skipped) when the package has not been built.
set -euo pipefail
deb=$1
validar=$2
servidor_demo=$3

if [ ! -f "$deb" ]; then
  echo "SKIPPED: no package at $deb (scripts/pacote builds it)"
  exit 77
fi
falhar() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || falhar "installing the package with dpkg needs root (CI runs as root)"

pacote=$(dpkg-deb -f "$deb" Package)
programa=/usr/bin/lumetra-invest
tmp=$(mktemp -d)
pids=()
limpar() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  dpkg -s "$pacote" >/dev/null 2>&1 && dpkg -r "$pacote" >/dev/null
  rm -rf "$tmp"
}
trap limpar EXIT

dpkg -i "$deb" || falhar "dpkg -i $deb"
mapfile -t instalados < <(dpkg -L "$pacote")
"$validar" "${instalados[@]}"
[ -x "$programa" ] || falhar "$programa is not installed"

# A user of their own: a fresh home and data folder, quote hosts on a closed loopback port (the
# program must not reach the internet from a test), no variable of the caller's configuration.
usuario=(PATH=/usr/bin:/bin HOME="$tmp/casa" XDG_DATA_HOME="$tmp/dados"
         XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" LANG=C.UTF-8
         LUMETRA_COTACAO_PRIMARIO_URL=http://127.0.0.1:9
         LUMETRA_COTACAO_SECUNDARIO_URL=http://127.0.0.1:9 LUMETRA_COOKIE_URL=http://127.0.0.1:9)
mkdir -m 700 "$tmp/casa" "$tmp/run"
# The store keeps the program's first name as its folder, whatever the command is called.
loja="$tmp/dados/lumetra_app/lumetra.sqlite"

# Started as from the menu, it stays up; its store is a SQLite file.
env -i "${usuario[@]}" QT_QPA_PLATFORM=offscreen "$programa" >"$tmp/saida.log" 2>&1 &
pid=$!
pids+=("$pid")
for _ in $(seq 100); do
  [ -s "$loja" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$tmp/saida.log"; falhar "$programa ended at start"; }
  sleep 0.1
done
[ -s "$loja" ] || falhar "no store at $loja"
[ "$(head -c 15 "$loja")" = "SQLite format 3" ] || falhar "$loja is not a SQLite file"
sleep 3
kill -0 "$pid" 2>/dev/null || { cat "$tmp/saida.log"; falhar "$programa ended within 3 s"; }
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
echo "ok: stayed up and wrote $loja"

# On X11 the window's class is what docks match against the entry's StartupWMClass.
entrada=$(printf '%s\n' "${instalados[@]}" | grep '/share/applications/.*\.desktop$')
classe=$(sed -n 's/^StartupWMClass=//p' "$entrada")
janela=$(xvfb-run -a "$(dirname "$0")/classe_janela.sh" "Lumetra Invest" "${usuario[@]}" \
         "$programa") ||
  falhar "no window of $programa under Xvfb"
grep -q "^WM_CLASS(STRING) = \"$classe\"," <<<"$janela" ||
  falhar "window class '$janela' is not StartupWMClass=$classe"
echo "ok: $janela"

# Closed as a user closes it, it ends with 0 after showing the product's window.
fechamento=$(env -i "${usuario[@]}" QT_QPA_PLATFORM=offscreen LUMETRA_HOST_TESTE_FECHAR=1 \
             "$programa" 2>"$tmp/fechamento.log") ||
  { cat "$tmp/fechamento.log"; falhar "$programa did not end cleanly when its window was closed"; }
grep -q '^window: Lumetra Invest at ' <<<"$fechamento" || falhar "unexpected window: $fechamento"
echo "ok: $fechamento"

# The analysis tool, installed beside it, analyses a share of the demo server.
python3 "$servidor_demo" --chave teste --porta 0 >"$tmp/demo.url" 2>"$tmp/demo.log" &
pids+=("$!")
url=""
for _ in $(seq 100); do
  url=$(head -n 1 "$tmp/demo.url")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || falhar "the demo server did not start"
analise=$(env -i PATH=/usr/bin:/bin HOME="$tmp/casa" LUMETRA_COTACAO_PRIMARIO_URL="$url" \
          LUMETRA_COTACAO_SECUNDARIO_URL="$url" LUMETRA_COOKIE_URL="$url" \
          /usr/bin/lumetra-analise PETR4.SA) || falhar "lumetra-analise PETR4.SA failed"
grep -q '"nomeEmpresa": "Petróleo Brasileiro S.A. - Petrobras"' <<<"$analise" &&
  grep -q '"sinalCalculado": true' <<<"$analise" || falhar "unexpected analysis: $analise"
echo "ok: lumetra-analise PETR4.SA"

# Installed, the program computes the day's lists itself (no scan service address): with the
# demo's quotes, its installed universe files give a filled list once the disclaimer is accepted.
printf '%s\n' "/usr/share/$pacote/universo/b3.txt" "/usr/share/$pacote/universo/nasdaq100.txt" |
  while read -r u; do [ -s "$u" ] || falhar "no universe file $u"; done
cat >"$tmp/roteiro.txt" <<ROTEIRO
esperar botaoConcordo 60
clicar botaoConcordo
esperar cardAcao 120
fechar
ROTEIRO
lista=$(env -i PATH=/usr/bin:/bin HOME="$tmp/casa" XDG_DATA_HOME="$tmp/dados2" \
        XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" XDG_RUNTIME_DIR="$tmp/run" \
        LANG=C.UTF-8 LUMETRA_COTACAO_PRIMARIO_URL="$url" LUMETRA_COTACAO_SECUNDARIO_URL="$url" \
        LUMETRA_COOKIE_URL="$url" QT_QPA_PLATFORM=offscreen \
        LUMETRA_HOST_TESTE_ROTEIRO="$tmp/roteiro.txt" timeout 200 "$programa" 2>&1) ||
  { echo "$lista"; falhar "the installed program showed no list of its own scan"; }
[ -n "$(find "$tmp/cache" -name varredura.sqlite)" ] || falhar "no scan store in the user's cache folder"
echo "ok: the lists computed by the installed program"

dpkg -r "$pacote" >/dev/null || falhar "dpkg -r $pacote"
# Shared folders such as /usr/bin stay; files and the package's own folders go.
for caminho in "${instalados[@]}"; do
  if [ -e "$caminho" ] && { [ ! -d "$caminho" ] || [[ "$caminho" == *"$pacote"* ]]; }; then
    falhar "$caminho is left after dpkg -r"
  fi
done
echo "ok: removed, nothing of it left"
