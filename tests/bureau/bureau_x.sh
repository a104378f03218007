#!/usr/bin/env bash
# Runs a test program on a real X desktop of its own, as a user's laptop has
# one: an X server (Xvfb, on a free display number) whose monitors are set
# through RandR, and the openbox window manager placing, framing and moving
# the windows. The program runs with Qt's xcb platform; everything started
# here is stopped when it ends. A desktop that cannot start fails the run.
#
#   bureau_x.sh <desktop> <program> [arguments...]
#
# Desktops:
#   portable     a laptop's screen of 1366 × 768 with a panel of 30 pixels
#                along its bottom edge (openbox's margin stands in for it);
#   projecteur   the laptop's screen, and a projector of 1920 × 1080 on its
#                right, tops aligned.
#
# openbox reads a configuration of its own: Super + Shift + Right takes the
# window that has the focus to the next monitor, as desktops do.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage : $0 <portable|projecteur> <programme> [arguments...]" >&2
  exit 2
fi
bureau="$1"
shift

case "$bureau" in
  portable)   ecran="1366x768x24";  marge_bas=30 ;;
  projecteur) ecran="3286x1080x24"; marge_bas=0 ;;
  *) echo "Bureau inconnu : $bureau" >&2; exit 2 ;;
esac

for outil in Xvfb xrandr openbox; do
  command -v "$outil" >/dev/null || { echo "Bureau X impossible : $outil manque (scripts/setup.sh --tests l'installe)." >&2; exit 1; }
done

dossier="$(mktemp -d "${TMPDIR:-/tmp}/bureau_x.XXXXXX")"
xvfb=""
openbox=""
programme=""
arreter() {
  local pid
  for pid in $programme $openbox $xvfb; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $programme $openbox $xvfb; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$dossier"
}
trap arreter EXIT
trap 'exit 143' TERM INT HUP
# (Qt's files of the session.)
export XDG_RUNTIME_DIR="$dossier"

# The X server writes its display number once it takes connections; when it
# cannot start it closes the pipe without a word. -noreset: the monitors set
# below outlive the client that sets them.
mkfifo "$dossier/affichage"
Xvfb -displayfd 3 -screen 0 "$ecran" -dpi 96 -nolisten tcp -noreset \
  3>"$dossier/affichage" >"$dossier/xvfb.log" 2>&1 &
xvfb=$!
numero=""
read -r numero <"$dossier/affichage" || true
if [ -z "$numero" ]; then
  echo "Bureau X impossible : Xvfb n'a pas démarré." >&2
  cat "$dossier/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$numero"

# The monitors. The X server's own output joins the laptop's monitor, so
# that it is not a third monitor covering the whole screen.
xrandr --setmonitor '*Portable' 1366/361x768/203+0+0 screen >/dev/null
if [ "$bureau" = projecteur ]; then
  xrandr --setmonitor Projecteur 1920/508x1080/286+1366+0 none >/dev/null
fi

cat >"$dossier/rc.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center><monitor>Primary</monitor><primaryMonitor>1</primaryMonitor></placement>
  <theme>
    <name>Clearlooks</name><titleLayout>NLIMC</titleLayout><keepBorder>yes</keepBorder>
    <font place="ActiveWindow"><name>sans</name><size>8</size><weight>bold</weight></font>
    <font place="InactiveWindow"><name>sans</name><size>8</size><weight>bold</weight></font>
  </theme>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>$marge_bas</bottom><left>0</left><right>0</right></margins>
  <keyboard>
    <keybind key="W-S-Right">
      <action name="MoveResizeTo"><monitor>next</monitor></action>
    </keybind>
  </keyboard>
  <mouse/>
</openbox_config>
EOF

# openbox says it is ready by running its start-up command; the first of
# the two to end, the reader of that word or openbox, tells whether it started.
mkfifo "$dossier/openbox"
( read -r etat <"$dossier/openbox" && [ "$etat" = pret ] ) &
lecteur=$!
openbox --sm-disable --config-file "$dossier/rc.xml" --startup "sh -c 'echo pret >\"$dossier/openbox\"'" \
  >"$dossier/openbox.log" 2>&1 &
openbox=$!
fini=""
wait -n -p fini "$lecteur" "$openbox" && [ "$fini" = "$lecteur" ] || fini=""
if [ -z "$fini" ]; then
  kill "$lecteur" 2>/dev/null || true
  echo "Bureau X impossible : openbox n'a pas démarré." >&2
  cat "$dossier/openbox.log" >&2
  exit 1
fi

QT_QPA_PLATFORM=xcb "$@" &
programme=$!
code=0
wait "$programme" || code=$?
programme=""
exit "$code"
