#!/usr/bin/env bash
# The Windows installer under Wine, as a user would meet it, in a fresh prefix on a virtual screen:
# installs silently, starts the installed program against the local demo server (quotes and scan
# lists) on loopback, accepts the disclaimer, analyses PETR4.SA, adds it to the journal; installs
# again over it (an upgrade), starts again and finds the position; uninstalls, and the journal is
# still there. Pictures of the screen go to the work folder.
#   teste_instalador.sh <setup.exe> <work folder> <servidor_demo.py> <wine64> <wineserver>
# A missing installer or Wine skips the test (77).
set -uo pipefail
instalador=$1 trabalho=$2 servidor=$3 wine=$4 wineserver=$5
aqui=$(cd "$(dirname "$0")" && pwd)

for f in "$instalador" "$wine" "$wineserver"; do
  if [ "$f" = "-" ] || [ ! -e "$f" ]; then
    echo "skipped: no Windows installer (scripts/windows makes it when a Qt for Windows SDK is at hand) or no Wine"
    exit 77
  fi
done
command -v Xvfb >/dev/null || { echo "skipped: Xvfb is not installed"; exit 77; }

rm -rf "$trabalho" && mkdir -p "$trabalho/capturas"
export WINEPREFIX=$trabalho/prefixo WINEDEBUG=-all
# No .NET or HTML engine installers; no menu entries written into the real home by Wine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
inicio=$SECONDS
pids=()
encerrar() {
  "$wineserver" -k 2>/dev/null
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap encerrar EXIT
falhar() { echo "FAILED: $*"; exit 1; }
passo() { echo "[$((SECONDS - inicio)) s] $*"; }

# A virtual screen whose pixels can be read (Xvfb keeps them in a file of -fbdir).
exec 5> >(cat >"$trabalho/tela.num")
Xvfb -displayfd 5 -screen 0 1400x860x24 -fbdir "$trabalho" -nolisten tcp >"$trabalho/xvfb.log" 2>&1 &
pids+=($!)
exec 5>&-
for _ in $(seq 100); do [ -s "$trabalho/tela.num" ] && break; sleep 0.1; done
[ -s "$trabalho/tela.num" ] || falhar "Xvfb did not start"
export DISPLAY=":$(cat "$trabalho/tela.num")"
fotografar() {  # the whole screen now, to capturas/$1.png
  cp "$trabalho/Xvfb_screen0" "$trabalho/tela.xwd" &&
    python3 "$aqui/xwd_para_png.py" "$trabalho/tela.xwd" "$trabalho/capturas/$1.png"
}

chave=chave-do-teste-windows
LUMETRA_DEMO_CHAVE=$chave python3 "$servidor" --porta 0 >"$trabalho/servidor.url" 2>"$trabalho/servidor.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$trabalho/servidor.url" ] && break; sleep 0.1; done
url=$(head -n 1 "$trabalho/servidor.url")
[ -n "$url" ] || falhar "the demo server did not start"

"$wine" wineboot --init >"$trabalho/wineboot.log" 2>&1 || { cat "$trabalho/wineboot.log"; falhar "no Wine prefix"; }
"$wineserver" -w
passo "Wine prefix ready"

usuario_wine=$(ls "$WINEPREFIX/drive_c/users" | grep -v -x -e Public -e public | head -n 1)
casa="$WINEPREFIX/drive_c/users/$usuario_wine"
instalado="$casa/AppData/Local/Programs/Lumetra Invest"
atalho="$casa/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Lumetra Invest.lnk"
diario="$casa/AppData/Roaming/lumetra_app/lumetra.sqlite"
chave_reg='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\LumetraInvest'

instalar() {
  "$wine" "$instalador" /S || falhar "the installer ended with code $?"
  "$wineserver" -w
  [ -f "$instalado/lumetra_app.exe" ] || falhar "lumetra_app.exe is not in $instalado"
  [ -f "$instalado/uninstall.exe" ] || falhar "no uninstaller in $instalado"
  [ -f "$atalho" ] || falhar "no Start-menu shortcut"
  "$wine" reg query "$chave_reg" >"$trabalho/registro.txt" 2>&1 || falhar "no Uninstall key"
  for valor in "DisplayName.*Lumetra Invest" "DisplayVersion.*1\.0\.7" "Publisher.*Lumetra Invest" \
               "DisplayIcon.*lumetra_app.exe,0" "UninstallString.*uninstall.exe" "EstimatedSize.*0x"; do
    grep -q -E "$valor" "$trabalho/registro.txt" || { cat "$trabalho/registro.txt"; falhar "Uninstall key lacks $valor"; }
  done
}

# Runs the installed program with the steps of a script; its output goes to $1.log. While it runs,
# the screen is photographed when the script's step "capturar ...<name>.png" is done.
executar_roteiro() {
  local nome=$1 roteiro=$2
  local log="$trabalho/$nome.log"
  ( cd "$instalado" &&
    LUMETRA_VARREDURA_URL=${varredura_url-$url} LUMETRA_VARREDURA_CHAVE=$chave \
    LUMETRA_COTACAO_PRIMARIO_URL=$url \
    LUMETRA_COTACAO_SECUNDARIO_URL=$url LUMETRA_COOKIE_URL=$url \
    LUMETRA_HOST_TESTE_ROTEIRO="$(winepath_w "$roteiro")" \
    timeout 300 "$wine" lumetra_app.exe >"$log" 2>&1 ) &
  local pid=$!
  local fotografadas="" titulo=""
  while kill -0 "$pid" 2>/dev/null; do
    # The window as the desktop sees it: a top-level X window with the product's title.
    if [ "${titulo:-0}" -lt 1 ] && grep -q "roteiro: esperar" "$log" 2>/dev/null; then
      titulo=$(xwininfo -root -tree 2>/dev/null | grep -c '"Lumetra Invest"')
    fi
    for foto in $(sed -n 's/.*roteiro: capturar .*\\\(.*\)\.png.*/\1/p' "$log" 2>/dev/null | tr -d '\r'); do
      case " $fotografadas " in *" $foto "*) ;; *) fotografar "tela_$foto"; fotografadas+=" $foto" ;; esac
    done
    sleep 0.2
  done
  wait "$pid"
  local codigo=$?
  cat "$log"
  [ "$codigo" -eq 0 ] || falhar "the program ($nome) ended with code $codigo"
  [ "${titulo:-0}" -ge 1 ] || falhar "no window titled \"Lumetra Invest\" on the screen"
}
winepath_w() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
capturas_w=$(winepath_w "$trabalho/capturas")

passo "installing"
instalar
passo "installed in $instalado"

# The installed program: a GUI program (no console window when double-clicked), the version of
# its resources, the manifest's per-monitor DPI awareness.
programa="$instalado/lumetra_app.exe"
cabecalho=$(x86_64-w64-mingw32-objdump -p "$programa")
grep -q 'Subsystem.*Windows GUI' <<<"$cabecalho" || falhar "not a GUI program"
grep -q -x '1\.0\.7+8' <<<"$(strings -el "$programa")" || falhar "no version 1.0.7+8 in its resources"
grep -q 'PerMonitorV2' <<<"$(strings "$programa")" || falhar "no per-monitor DPI awareness in its manifest"

cat >"$trabalho/roteiro1.txt" <<ROTEIRO
esperar botaoConcordo 120
capturar $capturas_w\\aviso.png
clicar botaoConcordo
esperar cardAcao
escrever buscaController PETR4
clicar botaoAnalisar
esperar_texto tituloDetalhe PETR4.SA
esperar botaoAdicionarCarteira
capturar $capturas_w\\detalhe.png
clicar botaoAdicionarCarteira
esperar botaoSalvar
clicar botaoSalvar
esperar_texto barraMensagemTexto PETR4.SA adicionado à sua carteira!
fechar
ROTEIRO
# The first run as installed: no scan service address, so the program computes the lists itself
# from its installed universe files against the demo's quotes.
varredura_url="" executar_roteiro primeira "$trabalho/roteiro1.txt"
passo "first run done"

[ -f "$diario" ] || falhar "no journal at $diario"
ler_carteira() {
  python3 - "$diario" <<'PY'
import json, sqlite3, sys
c = sqlite3.connect(sys.argv[1])
for (valor,) in c.execute("select valor from valores where chave = 'lumetra_carteira_v1'"):
    print(" ".join(p["ticker"] for p in json.loads(valor)))
PY
}
carteira=$(ler_carteira) || falhar "the journal cannot be read"
echo "positions in the journal: $carteira"
grep -q -w 'PETR4\.SA' <<<"$carteira" || falhar "PETR4.SA is not in the stored journal"
antes=$(sha256sum "$diario" | cut -d' ' -f1)

passo "installing again over it"
instalar
[ "$(sha256sum "$diario" | cut -d' ' -f1)" = "$antes" ] || falhar "the upgrade changed the journal"

cat >"$trabalho/roteiro2.txt" <<ROTEIRO
esperar botaoConcordo 120
clicar botaoConcordo
clicar aba2
esperar_texto ticker PETR4.SA
esperar cardPosicao
capturar $capturas_w\\carteira.png
fechar
ROTEIRO
executar_roteiro segunda "$trabalho/roteiro2.txt"
passo "second run done"

# The background alerts on: the program puts its icon in the tray when it starts, and closing the
# window by its close button leaves it there with a notice, a Windows notification with the
# program's texts. Wine's tray (a fresh one, in this run's process) traces the icon it adds and
# the balloon's title and text it is given.
passo "background alerts in the tray"
python3 - "$diario" <<'PY' || falhar "the setting could not be stored"
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("insert or replace into valores (chave, tipo, valor) "
          "values ('lumetra_alertas_segundo_plano_v1', 'texto', 'true')")
c.commit()
PY
cat >"$trabalho/roteiro3.txt" <<ROTEIRO
esperar botaoConcordo 120
clicar botaoConcordo
esperar cardAcao
fechar_pelo_sistema
pausar 4
capturar $capturas_w\\bandeja.png
sair
ROTEIRO
"$wineserver" -w
WINEDEBUG=-all,+systray,+tooltips executar_roteiro terceira "$trabalho/roteiro3.txt"
bandeja_log="$trabalho/terceira.log"
grep -q 'systray:add_icon' "$bandeja_log" || falhar "no icon was added to the tray (see $bandeja_log)"
grep -q -F 'title = L"Lumetra Invest"' "$bandeja_log" ||
  falhar "no notification titled \"Lumetra Invest\" (see $bandeja_log)"
# The balloon shown, with its text (Wine writes the letters beyond ASCII as \XXXX).
grep 'Show tooltip' "$bandeja_log" |
  grep -q -F 'L"O Lumetra Invest continua em execu\00e7\00e3o na bandeja e avisa quando uma posi\00e7\00e3o atingir o alvo ou o stop."' ||
  falhar "no notification shown with the notice's text (see $bandeja_log)"
passo "the tray icon and its notification are there"

passo "uninstalling"
# As if the user had asked the program to start with the system: the entry goes with it.
chave_run='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
"$wine" reg add "$chave_run" /v "Lumetra Invest" /d "\"$(winepath_w "$programa")\" --minimizado" /f >/dev/null 2>&1 ||
  falhar "could not write the Run value"
"$wine" "$instalado/uninstall.exe" /S || falhar "the uninstaller ended with code $?"
"$wineserver" -w
"$wine" reg query "$chave_run" /v "Lumetra Invest" >/dev/null 2>&1 && falhar "the start-at-log-in entry is still there"
[ ! -e "$instalado" ] || { find "$instalado"; falhar "the install folder is still there"; }
[ ! -e "$atalho" ] || falhar "the Start-menu shortcut is still there"
"$wine" reg query "$chave_reg" >/dev/null 2>&1 && falhar "the Uninstall key is still there"
[ -f "$diario" ] || falhar "uninstalling removed the journal"
grep -q -w 'PETR4\.SA' <<<"$(ler_carteira)" || falhar "the journal lost the position"
passo "uninstalled; the journal stays at $diario"
echo "pictures: $trabalho/capturas"
