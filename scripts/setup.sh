#!/usr/bin/env bash
# Installs the Debian packages the program needs to build and run, when missing.
set -euo pipefail

paquets=(cmake g++ make ninja-build qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
         libgtest-dev libbenchmark-dev libxlsxwriter-dev fonts-liberation ccache
         libgl-dev libminizip-dev libfreexl-dev)
if [ "${1:-}" = "--tests" ]; then
  # clang for the fuzz targets; aiosmtpd is the SMTP server the mail tests talk to;
  # poppler-utils reads back the PDF files the printing tests write.
  paquets+=(clang libclang-rt-14-dev python3-aiosmtpd poppler-utils)
fi

# One query for every package: those it does not list as installed are missing.
installes="$(dpkg-query -W -f='${Package} ${Status}\n' "${paquets[@]}" 2>/dev/null \
             | awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }')" || true
manquants=()
for p in "${paquets[@]}"; do
  [[ $'\n'"$installes"$'\n' == *$'\n'"$p"$'\n'* ]] || manquants+=("$p")
done

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${manquants[@]}"
fi
