#!/usr/bin/env bash
# The set-up script waits while another program holds the package manager's
# lock, says so once, and installs what is missing once the lock is free.
#
# In a mount namespace of its own (the machine's package manager never
# runs): `dpkg-query` and `apt-get` are stand-ins that note their calls,
# the folders of the package manager's locks are empty folders, and a
# program of the test holds dpkg's front-end lock until it is told to let
# it go.
#
# Usage: EssaiAttenteGestionnaire.sh <scripts/setup.sh> <scratch folder>
set -euo pipefail
script="$1"
travail="$2"

echec() {
  echo "ÉCHEC : $*" >&2
  [ -f "$travail/sortie" ] && { echo "--- sortie du script :" >&2; cat "$travail/sortie" >&2; }
  [ -f "$travail/journal" ] && { echo "--- journal :" >&2; cat "$travail/journal" >&2; }
  exit 1
}

if [ "${ESSAI_ESPACE_PROPRE:-}" != 1 ]; then
  rm -rf "$travail"
  mkdir -p "$travail"
  # As root a mount namespace; otherwise a user namespace that maps the
  # user to root inside it. One that cannot be made fails the test.
  if [ "$(id -u)" -eq 0 ]; then
    ESSAI_ESPACE_PROPRE=1 exec unshare --mount --propagation private bash "$0" "$@"
  else
    ESSAI_ESPACE_PROPRE=1 exec unshare --user --map-root-user --mount --propagation private bash "$0" "$@"
  fi
fi

journal="$travail/journal"
: >"$journal"
outils="$travail/outils"
mkdir -p "$outils"

# Every package is installed but ninja-build.
cat >"$outils/dpkg-query" <<'FIN'
#!/bin/sh
for p in "$@"; do
  case "$p" in
    -*) ;;
    ninja-build) echo "dpkg-query: aucun paquet ne correspond à $p" >&2 ;;
    *) echo "$p install ok installed" ;;
  esac
done
FIN
cat >"$outils/apt-get" <<FIN
#!/bin/sh
echo "apt-get \$*" >>"$journal"
FIN
chmod +x "$outils/dpkg-query" "$outils/apt-get"
for outil in dpkg-query apt-get; do
  chemin="$(command -v "$outil")" || echec "$outil est introuvable sur cette machine"
  mount --bind "$outils/$outil" "$chemin" || echec "$outil ne peut pas être remplacé"
done
for dossier in /var/lib/dpkg /var/lib/apt/lists /var/cache/apt/archives; do
  mkdir -p "$dossier"
  mount -t tmpfs essai "$dossier" || echec "$dossier ne peut pas être remplacé"
done
touch /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock

# Another program holds dpkg's front-end lock until the test lets it go.
flock -x /var/lib/dpkg/lock-frontend sh -c "
  echo 'verrou pris' >>'$journal'
  while [ ! -e '$travail/liberer' ]; do sleep 0.2; done
  echo 'verrou rendu' >>'$journal'" &
detenteur=$!
setup=""
trap 'touch "$travail/liberer"; kill $detenteur $setup 2>/dev/null || true' EXIT

attendre() {   # attendre <condition> <what is waited for>: up to 60 s
  local k
  for k in $(seq 1 300); do
    eval "$1" && return 0
    sleep 0.2
  done
  echec "$2"
}
attendre "grep -q 'verrou pris' '$journal'" "le verrou n'a pas été pris"

timeout 200 bash "$script" >"$travail/sortie" 2>&1 &
setup=$!
attendre "grep -qs 'Le gestionnaire de paquets est occupé par un autre programme : attente de sa fin…' '$travail/sortie'" \
  "le script n'a pas dit qu'il attendait le gestionnaire de paquets"
# Still waiting past a few of its looks at the locks.
sleep 5
kill -0 "$setup" 2>/dev/null || echec "le script s'est arrêté pendant que le verrou était tenu"
if grep -q '^apt-get' "$journal"; then
  echec "apt-get a été lancé pendant que le verrou était tenu"
fi

touch "$travail/liberer"
wait "$setup" || echec "le script a échoué une fois le verrou rendu (code $?)"
setup=""
[ "$(grep -c 'attente de sa fin' "$travail/sortie")" -eq 1 ] || echec "l'attente n'a pas été annoncée une seule fois"
grep -q '^Installation de : ninja-build$' "$travail/sortie" || echec "le paquet manquant n'est pas annoncé"
attendu="verrou pris
verrou rendu
apt-get update -qq"
[ "$(head -n 3 "$journal")" = "$attendu" ] || echec "apt-get n'a pas attendu que le verrou soit rendu"
sed -n 4p "$journal" | grep -q '^apt-get install .* ninja-build$' || echec "ninja-build n'a pas été installé"
[ "$(wc -l <"$journal")" -eq 4 ] || echec "le journal tient d'autres appels"
echo "Le script a attendu le gestionnaire de paquets, puis installé ninja-build."
