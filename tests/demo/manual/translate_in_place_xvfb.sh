#!/bin/bash
# Translating in place with real pointer and key events: runs the second demo under Xvfb (start it
# through xvfb-run; needs xdotool, xwd and netpbm) on a copy of the program and its translation
# file, and checks what a translator would see:
#   1. German, Ctrl+Shift+T: translation mode on; the pointer on the customer window's Save button
#      names its entry and German text; a click opens the editor; "Sichern" typed, OK: the button
#      shows it and Project2.lng holds it (and nothing else changed);
#   2. a restart shows "Sichern";
#   3. started with --no-translate-in-place, Ctrl+Shift+T does nothing and a click is a click.
# Screenshots go to the folder given first (default /tmp/inplace); the exit status counts failures.
#   xvfb-run -a -s "-screen 0 1280x1024x24" tests/demo/manual/translate_in_place_xvfb.sh /tmp/inplace
set -u
D=${1:-/tmp/inplace}; BUILD=${2:-build/default}
mkdir -p "$D"; rm -rf "$D"/work "$D"/*.png "$D"/*.log
mkdir -p "$D/work"
cp "$BUILD/demo/Project2" "$BUILD/demo/Project2.lng" "$D/work/"
cp "$D/work/Project2.lng" "$D/original.lng"
export XDG_CONFIG_HOME=$D/config
FAILURES=0
check() { if eval "$2"; then echo "ok: $1"; else echo "FAILED: $1"; FAILURES=$((FAILURES + 1)); fi; }
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$D/$1.png"; echo "screenshot $1.png"; }
window() { timeout 5 xdotool search --sync --onlyvisible --name "$1" | head -1; }
# Waits up to 5 s for a line of the program's output.
await() { for _ in $(seq 50); do grep -qF -- "$1" "$LOG" && return 0; sleep 0.1; done; return 1; }
start() {
  LOG=$D/$1.log
  "$D/work/Project2" "${@:2}" > "$LOG" 2>&1 & PID=$!
  MAIN=$(window "Dispatcher demo"); CUSTOMER=$(window "Customer"); sleep 0.5
  echo "started $1: pid $PID, main window $MAIN, customer window $CUSTOMER"
}
# The language combo box (client 120,12, 160x22): open it, the next item, Return.
german() {
  xdotool mousemove --window "$MAIN" 200 23 click 1; sleep 0.5
  xdotool key Down Return; sleep 0.5
  CUSTOMER=$(window "Kunde")
}
chord() { xdotool mousemove --window "$MAIN" 400 200; sleep 0.2; xdotool key ctrl+shift+t; sleep 0.5; }
# The customer window's Save button: client 16,140, 75x25.
on_save_button() { xdotool mousemove --window "$CUSTOMER" 20 150; sleep 0.2; xdotool mousemove --window "$CUSTOMER" 53 152; sleep 0.5; }
stop() {
  xdotool mousemove --window "$MAIN" 400 200; sleep 0.2
  xdotool key Escape; sleep 0.3; xdotool key Escape
  for _ in $(seq 50); do kill -0 "$PID" 2>/dev/null || break; sleep 0.1; done
  kill "$PID" 2>/dev/null; wait "$PID" 2>/dev/null
}

start run1
german
check "German is picked" '[ -n "$CUSTOMER" ]'
chord
check "Ctrl+Shift+T switches translation mode on" 'await "translate in place: on"'
on_save_button
check "the pointer on Save names its entry and German text" \
  'await "pointer on TForm3.Button1 (Caption): \"Speichern\""'
shot 1_outlined_german
xdotool click 1
EDITOR=$(window "Direkt")
check "a click opens the editor, in German" '[ -n "$EDITOR" ]'
sleep 0.5; shot 2_editor_german
# The editor's value memo of the first entry: client 366,56, 220x26; OK: client 484,142, 90x25.
xdotool mousemove --window "$EDITOR" 420 69 click 1; sleep 0.2
xdotool key ctrl+a; xdotool type --delay 40 "Sichern"; sleep 0.5
shot 3_editor_typed
xdotool mousemove --window "$EDITOR" 529 154 click 1; sleep 0.5
check "OK applies and saves" 'await "edited; saved to Project2.lng"'
check "the file holds the new German text" \
  'grep -qaF "TForm3.Button1=Save~!@#Sichern~!@#" "$D/work/Project2.lng"'
check "the file differs from the old one by that value only" \
  '[ "$(diff <(tr -d "\r" < "$D/original.lng") <(tr -d "\r" < "$D/work/Project2.lng") | grep -c "^[<>]")" = 2 ]'
on_save_button
check "the window shows the new text" 'await "pointer on TForm3.Button1 (Caption): \"Sichern\""'
shot 4_after_ok
stop

start run2
german
chord
on_save_button
check "a restart shows the new text" 'await "pointer on TForm3.Button1 (Caption): \"Sichern\""'
shot 5_restarted
stop

start run3 --no-translate-in-place
german
chord
on_save_button
xdotool click 1; sleep 0.5
check "with translation mode not allowed the chord does nothing" '! grep -q "translate in place" "$LOG"'
check "and a click opens no editor" '[ -z "$(xdotool search --onlyvisible --name "Direkt" 2>/dev/null)" ]'
shot 6_not_allowed
stop

echo "$FAILURES failed"
exit "$FAILURES"
