#!/usr/bin/env bash
# Installs the Debian packages the program needs to build and run, when missing.
set -euo pipefail

paquets=(cmake g++ make ninja-build qt6-base-dev qt6-multimedia-dev qt6-translations-l10n
         libgtest-dev libbenchmark-dev libxlsxwriter-dev fonts-liberation ccache
         libgl-dev libminizip-dev libfreexl-dev libxcb1-dev)
if [ "${1:-}" = "--tests" ]; then
  # clang for the fuzz targets; aiosmtpd is the SMTP server the mail tests talk to;
  # poppler-utils reads back the PDF files the printing tests write. The tests
  # on a real X desktop: its server (xvfb), its monitors (xrandr), its window
  # manager (openbox), the user's keys and clicks (xdotool), the requests a
  # pager sends (wmctrl), what the X server shows (xprop, xwininfo), and
  # what Qt's X platform loads (libxcb-cursor0). The windows open there
  # on two more window managers, each placing and framing them its own
  # way: fluxbox (with its toolbar) and icewm (with its task bar).
  paquets+=(clang libclang-rt-14-dev python3-aiosmtpd poppler-utils
            xvfb x11-xserver-utils openbox xdotool wmctrl x11-utils libxcb-cursor0
            fluxbox icewm)
fi

# One query for every package: those it does not list as installed are missing.
installes="$(dpkg-query -W -f='${Package} ${Status}\n' "${paquets[@]}" 2>/dev/null \
             | awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }')" || true
manquants=()
for p in "${paquets[@]}"; do
  [[ $'\n'"$installes"$'\n' == *$'\n'"$p"$'\n'* ]] || manquants+=("$p")
done

# The package manager's locks: dpkg's, and those apt-get takes for its lists
# and its downloaded archives. Another program may hold them for a while (the
# system updating itself after its first start): the install waits for them.
verrous=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)
attente=300   # seconds
annonce=""

# The process number of a program that holds one of those locks, read from
# the kernel's table of locks, where a locked file is "major:minor:inode"
# of its device (major and minor in hex) and the holder's number comes just
# before (a program waiting for the lock is marked "->"); nothing when none
# is held.
detenteur_verrou() {
  local f d i
  for f in "${verrous[@]}"; do
    read -r d i < <(stat -L -c '%d %i' "$f" 2>/dev/null) || continue
    awk -v id="$(printf '%02x:%02x:%d' $(( (d >> 8) & 0xfff )) $(( (d & 0xff) | ((d >> 12) & 0xfff00) )) "$i")" \
        '$2 != "->" { for (k = 2; k <= NF; ++k) if ($k == id) { print $(k - 1); found = 1; exit } }
         END { exit !found }' /proc/locks 2>/dev/null && return
  done
  return 0
}

# Stops the script when a program still holds one of the locks, naming it.
arret_si_occupe() {
  local pid
  pid="$(detenteur_verrou)"
  [ -n "$pid" ] || return 0
  echo "Le gestionnaire de paquets est toujours occupé après $((attente / 60)) minutes" \
       "(programme $(cat "/proc/$pid/comm" 2>/dev/null || echo inconnu), processus $pid)." \
       "Relancez quand il aura fini." >&2
  exit 1
}

# Waits until no program holds the package manager's locks, saying so once;
# after `attente` seconds, stops the script.
attendre_gestionnaire() {
  local fin=$((SECONDS + attente))
  while [ -n "$(detenteur_verrou)" ]; do
    if [ -z "$annonce" ]; then
      echo "Le gestionnaire de paquets est occupé par un autre programme : attente de sa fin…"
      annonce=1
    fi
    [ "$SECONDS" -lt "$fin" ] || arret_si_occupe
    sleep 2
  done
}

if [ ${#manquants[@]} -gt 0 ]; then
  echo "Installation de : ${manquants[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  attendre_gestionnaire
  $sudo apt-get update -qq
  attendre_gestionnaire
  # A program that takes the lock again meanwhile is waited for by apt-get.
  if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
         -o DPkg::Lock::Timeout="$attente" "${manquants[@]}"; then
    arret_si_occupe
    exit 1
  fi
fi
