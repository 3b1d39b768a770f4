#!/usr/bin/env bash
# Runs the cross-compiled Windows test program under Wine in a fresh prefix.
#   executar_wine.sh <programa.exe> <pasta do prefixo> <wine64> <wineserver>
# A "-" for the program, wine64 or wineserver means it was not found: the test is skipped (77).
set -u
programa=$1 prefixo=$2 wine=$3 wineserver=$4

for ferramenta in "$programa" "$wine" "$wineserver"; do
  if [ "$ferramenta" = "-" ] || [ ! -e "$ferramenta" ]; then
    echo "skipped: the mingw-w64 cross compiler or Wine is not installed (scripts/setup --testes)"
    exit 77
  fi
done

# No display: Wine's null graphics driver still gives real windows, monitors and DPI.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$prefixo WINEDEBUG=-all
rm -rf "$prefixo"
inicio=$SECONDS
# Creating the prefix; no .NET or HTML engine installers.
if ! WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" reg add 'HKCU\Software\Wine\Drivers' \
    /v Graphics /d null /f >"$prefixo.log" 2>&1; then
  cat "$prefixo.log"
  echo "the Wine prefix could not be created"
  exit 1
fi
"$wineserver" -w
echo "Wine prefix created in $((SECONDS - inicio)) s"

"$wine" "$programa"
codigo=$?
"$wineserver" -k 2>/dev/null
echo "test program ran in $((SECONDS - inicio)) s in total, exit code $codigo"
exit $codigo
