#!/bin/bash
# Runs inside xvfb-run (needs xdotool, xwd and netpbm): starts placement_demo, moves and resizes its
# window, closes it, starts it again; then maximizes it, closes it and starts it again. Screenshots
# and the store file go to the folder given first (default /tmp/pdemo):
#   xvfb-run -a -s "-screen 0 1024x768x24" tests/engine/manual/placement_demo_xvfb.sh /tmp/pdemo
set -u
D=${1:-/tmp/pdemo}; BIN=${2:-build/default/tests/placement_demo}; mkdir -p $D
export XDG_CONFIG_HOME=$D/config
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > $D/$1.png; echo "screenshot $1.png"; }
geom() { xdotool getwindowgeometry $1 | tr '\n' ' '; echo; }
start() { $BIN & PID=$!; sleep 1.5; WID=$(xdotool search --name "Placement demo" | head -1); echo "started pid $PID window $WID"; geom $WID; }
close() { xdotool mousemove --window $WID 50 50; xdotool windowfocus --sync $WID 2>/dev/null; xdotool key Escape; wait $PID; echo "exited $?"; }
rm -rf $D/config $D/*.png
start; shot 1_first_start
xdotool windowmove --sync $WID 420 300; xdotool windowsize --sync $WID 520 340; sleep 0.5
geom $WID; shot 2_moved_resized
close; echo "--- store:"; cat $XDG_CONFIG_HOME/placement_demo/HKEY_CURRENT_USER.reg; echo
start; shot 3_restarted
xdotool mousemove --window $WID 50 50; xdotool windowfocus --sync $WID 2>/dev/null; xdotool key Return; sleep 0.8
geom $WID; shot 4_maximized
close; echo "--- store:"; cat $XDG_CONFIG_HOME/placement_demo/HKEY_CURRENT_USER.reg; echo
start; shot 5_restarted_maximized
close; echo "--- store:"; cat $XDG_CONFIG_HOME/placement_demo/HKEY_CURRENT_USER.reg
