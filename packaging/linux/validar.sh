#!/usr/bin/env bash
# Runs the validators of the freedesktop files among the given ones (desktop entry, AppStream
# metadata); other files are passed over. Used on the package's tree and on an installed package.
set -euo pipefail
entradas=0
metadados=0
for arquivo in "$@"; do
  case "$arquivo" in
    */share/applications/*.desktop)
      desktop-file-validate "$arquivo"
      entradas=$((entradas + 1)) ;;
    */share/metainfo/*.metainfo.xml)
      # Its report is printed only when it fails: on success it is one line of praise.
      relatorio=$(appstreamcli validate --no-net "$arquivo") || { echo "$relatorio" >&2; exit 1; }
      metadados=$((metadados + 1)) ;;
    *) continue ;;
  esac
  echo "valid: $arquivo"
done
# A package that lost one of them would otherwise pass.
if [ "$entradas" -ne 1 ] || [ "$metadados" -ne 1 ]; then
  echo "expected one desktop entry and one AppStream file, found $entradas and $metadados" >&2
  exit 1
fi
