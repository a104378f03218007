#!/usr/bin/env bash
# Installs the Debian packages the program needs to build and run, when missing.
set -euo pipefail

paquets=(cmake g++ make qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
         libgtest-dev libbenchmark-dev libxlsxwriter-dev fonts-liberation ccache
         libgl-dev libminizip-dev libfreexl-dev)
if [ "${1:-}" = "--tests" ]; then
  # clang for the fuzz targets; aiosmtpd is the SMTP server the mail tests talk to;
  # poppler-utils reads back the PDF files the printing tests write.
  paquets+=(clang libclang-rt-14-dev python3-aiosmtpd poppler-utils)
fi

manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
