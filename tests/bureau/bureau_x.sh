#!/usr/bin/env bash
# Runs a test program on a real X desktop of its own, as a user's laptop has
# one: an X server (Xvfb, on a free display number) whose monitors are set
# through RandR, a window manager placing, framing and moving the windows,
# and a panel along an edge of the laptop's screen. The program runs with
# Qt's X platform; everything started here is stopped when it ends. A
# desktop that cannot start, or does not come as described, fails the run.
#
#   bureau_x.sh <écrans>[:<gestionnaire>[:<panneau>]] <program> [arguments...]
#
# Screens:
#   portable            a laptop's screen of 1366 × 768;
#   projecteur          the laptop's screen, and a projector of 1920 × 1080
#                       on its right, tops aligned;
#   projecteur-gauche   the projector on the laptop's left, tops aligned;
#   projecteur-dessus   the projector above the laptop, the laptop's screen
#                       under its middle.
# The laptop's monitor is the primary one.
#
# Window managers: openbox (by default), fluxbox, icewm.
#
# Panels, 30 pixels thick, on the laptop's screen: bas (along its bottom,
# by default on "portable"), haut, gauche (a dock window that reserves its
# strip through _NET_WM_STRUT_PARTIAL, as desktop panels do; haut and
# gauche only where that edge of the laptop's screen is an edge of the X
# screen), barre (the window manager's own bar along the bottom: fluxbox's
# toolbar, icewm's task bar), aucun (by default with a projector).
#
# The program finds the desktop it runs on in its environment:
#   BUREAU_GESTIONNAIRE   the window manager;
#   BUREAU_PORTABLE       the laptop's screen, "x,y,largeur,hauteur";
#   BUREAU_ZONE           the laptop's work area, the same way.
#
# openbox reads a configuration of its own: Super + Shift + Right takes the
# window that has the focus to the next monitor, as desktops do.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage : $0 <écrans>[:<gestionnaire>[:<panneau>]] <programme> [arguments...]" >&2
  exit 2
fi
IFS=: read -r ecrans gestionnaire panneau <<<"$1"
shift
gestionnaire="${gestionnaire:-openbox}"

# The X screen, the laptop's place on it, the projector's (if any).
case "$ecrans" in
  portable)          racine="1366x768";  portable=(0 0);      projecteur=() ;;
  projecteur)        racine="3286x1080"; portable=(0 0);      projecteur=(1366 0) ;;
  projecteur-gauche) racine="3286x1080"; portable=(1920 0);   projecteur=(0 0) ;;
  projecteur-dessus) racine="1920x1848"; portable=(277 1080); projecteur=(0 0) ;;
  *) echo "Écrans inconnus : $ecrans" >&2; exit 2 ;;
esac
if [ -z "${panneau:-}" ]; then
  if [ ${#projecteur[@]} -eq 0 ]; then panneau=bas; else panneau=aucun; fi
fi
px=${portable[0]}
py=${portable[1]}

# The panel's strip and the laptop's work area it leaves.
epaisseur=30
case "$panneau" in
  bas)    bande=($px $((py + 768 - epaisseur)) 1366 $epaisseur); zone=($px $py 1366 $((768 - epaisseur))) ;;
  haut)   bande=($px $py 1366 $epaisseur);                       zone=($px $((py + epaisseur)) 1366 $((768 - epaisseur))) ;;
  gauche) bande=($px $py $epaisseur 768);                        zone=($((px + epaisseur)) $py $((1366 - epaisseur)) 768) ;;
  aucun)  bande=();                                              zone=($px $py 1366 768) ;;
  barre)
    bande=()
    # Each bar as the window manager draws it here: fluxbox's toolbar of
    # 30 pixels and its borders, icewm's task bar.
    case "$gestionnaire" in
      fluxbox) zone=($px $py 1366 736) ;;
      icewm)   zone=($px $py 1366 742) ;;
      *) echo "Pas de barre propre à $gestionnaire" >&2; exit 2 ;;
    esac
    ;;
  *) echo "Panneau inconnu : $panneau" >&2; exit 2 ;;
esac
if { [ "$panneau" = haut ] && [ "$py" -ne 0 ]; } || { [ "$panneau" = gauche ] && [ "$px" -ne 0 ]; } \
   || { [ "$panneau" = barre ] && [ ${#projecteur[@]} -ne 0 ]; }; then
  echo "Panneau $panneau impossible sur ces écrans : $ecrans" >&2
  exit 2
fi

outil="${BUREAU_PANNEAU_X:-$(dirname "$1")/panneau_x}"
for commande in Xvfb xrandr "$gestionnaire" "$outil"; do
  command -v "$commande" >/dev/null || { echo "Bureau X impossible : $commande manque (scripts/setup.sh --tests l'installe)." >&2; exit 1; }
done

dossier="$(mktemp -d "${TMPDIR:-/tmp}/bureau_x.XXXXXX")"
xvfb=""
wm=""
barre=""
programme=""
arreter() {
  local pid
  for pid in $programme $barre $wm $xvfb; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in $programme $barre $wm $xvfb; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$dossier"
}
trap arreter EXIT
trap 'exit 143' TERM INT HUP
# (Qt's files of the session; the window managers' settings.)
export XDG_RUNTIME_DIR="$dossier"
export HOME="$dossier"

# The X server writes its display number once it takes connections; when it
# cannot start it closes the pipe without a word. -noreset: the monitors set
# below outlive the client that sets them.
mkfifo "$dossier/affichage"
Xvfb -displayfd 3 -screen 0 "${racine}x24" -dpi 96 -nolisten tcp -noreset \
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
xrandr --setmonitor '*Portable' "1366/361x768/203+$px+$py" screen >/dev/null
if [ ${#projecteur[@]} -ne 0 ]; then
  xrandr --setmonitor Projecteur "1920/508x1080/286+${projecteur[0]}+${projecteur[1]}" none >/dev/null
fi

# The window manager, with settings of its own (no bar but where one is
# asked for, one desktop, new windows on the laptop).
case "$gestionnaire" in
  openbox)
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
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <keyboard>
    <keybind key="W-S-Right">
      <action name="MoveResizeTo"><monitor>next</monitor></action>
    </keybind>
  </keyboard>
  <mouse/>
</openbox_config>
EOF
    lancement=(openbox --sm-disable --config-file "$dossier/rc.xml")
    ;;
  fluxbox)
    mkdir -p "$dossier/.fluxbox"
    visible=false
    [ "$panneau" = barre ] && visible=true
    cat >"$dossier/.fluxbox/init" <<EOF
session.screen0.toolbar.visible: $visible
session.screen0.toolbar.placement: BottomCenter
session.screen0.toolbar.widthPercent: 100
session.screen0.toolbar.height: 30
session.screen0.toolbar.autoHide: false
session.screen0.toolbar.maxOver: false
session.screen0.toolbar.onhead: 1
session.screen0.workspaces: 1
session.screen0.slit.autoHide: true
session.configVersion: 13
EOF
    # The style's wallpaper: fluxbox has it set by fbsetbg, which without a
    # program to set it says so in a window of its own. Not here.
    mkdir -p "$dossier/bin"
    printf '#!/bin/sh\nexit 0\n' >"$dossier/bin/fbsetbg"
    chmod +x "$dossier/bin/fbsetbg"
    lancement=(env PATH="$dossier/bin:$PATH" fluxbox -rc "$dossier/.fluxbox/init")
    ;;
  icewm)
    mkdir -p "$dossier/.icewm"
    barre_icewm=0
    [ "$panneau" = barre ] && barre_icewm=1
    cat >"$dossier/.icewm/preferences" <<EOF
ShowTaskBar=$barre_icewm
TaskBarAtTop=0
TaskBarAutoHide=0
WorkspaceNames=" 1 "
EOF
    lancement=(icewm -c "$dossier/.icewm/preferences")
    ;;
  *) echo "Gestionnaire inconnu : $gestionnaire" >&2; exit 2 ;;
esac

# Ready once it runs (openbox says so by running its start-up command) and
# states the work area it leaves for the bars of its own; the first of the
# two to end, the waiter or the window manager, tells whether it started.
attente=("$outil" attendre)
[ "$panneau" = barre ] && attente+=("${zone[@]}")
if [ "$gestionnaire" = openbox ]; then
  mkfifo "$dossier/openbox"
  lancement+=(--startup "sh -c 'echo pret >\"$dossier/openbox\"'")
fi
"${lancement[@]}" >"$dossier/gestionnaire.log" 2>&1 &
wm=$!
(
  if [ "$gestionnaire" = openbox ]; then
    read -r etat <"$dossier/openbox" && [ "$etat" = pret ] || exit 1
  fi
  exec "${attente[@]}"
) &
attendu=$!
fini=""
wait -n -p fini "$attendu" "$wm" && [ "$fini" = "$attendu" ] || fini=""
if [ -z "$fini" ]; then
  kill "$attendu" 2>/dev/null || true
  echo "Bureau X impossible : $gestionnaire n'a pas démarré." >&2
  cat "$dossier/gestionnaire.log" >&2
  exit 1
fi

# The panel, once the window manager has taken it in.
if [ ${#bande[@]} -ne 0 ]; then
  bord="$panneau"
  mkfifo "$dossier/panneau"
  "$outil" "${bande[@]}" "$bord" >"$dossier/panneau" &
  barre=$!
  etat=""
  read -r etat <"$dossier/panneau" || true
  if [ "$etat" != pret ]; then
    echo "Bureau X impossible : le panneau ne s'est pas montré." >&2
    exit 1
  fi
fi

export BUREAU_GESTIONNAIRE="$gestionnaire"
export BUREAU_PORTABLE="$px,$py,1366,768"
export BUREAU_ZONE="${zone[0]},${zone[1]},${zone[2]},${zone[3]}"
QT_QPA_PLATFORM=xcb "$@" &
programme=$!
code=0
wait "$programme" || code=$?
programme=""
exit "$code"
