#!/usr/bin/env bash
# Cuts the icon font down to the icons the program draws: the code points named in
# app/ui/icones.h, taken from Debian's full Material Icons (package
# fonts-material-design-icons-iconfont) with fontTools' subsetter (package python3-fonttools).
# The glyphs kept are the full font's, unchanged. Run it again after adding an icon to
# app/ui/icones.h; the test iconesNaFonteEmbutida fails until then.
#   tools/fontes/cortar_icones.sh [full MaterialIcons-Regular.ttf]
set -euo pipefail
cd "$(dirname "$0")/../.."
completa="${1:-/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf}"
if [ ! -f "$completa" ]; then
  echo "cortar_icones: $completa not found (apt-get install fonts-material-design-icons-iconfont)" >&2
  exit 1
fi
pontos=$(grep -oE '= 0x[0-9a-fA-F]{4}' app/ui/icones.h | sed 's/= 0x/U+/' | sort -u | paste -sd, -)
/usr/bin/python3 -m fontTools.subset "$completa" --unicodes="$pontos" --layout-features='*' \
  --name-IDs='*' --name-languages='*' --notdef-outline \
  --output-file=assets/fonts/MaterialIcons-Regular.ttf
echo "assets/fonts/MaterialIcons-Regular.ttf: $(echo "$pontos" | tr ',' '\n' | wc -l) icons"
