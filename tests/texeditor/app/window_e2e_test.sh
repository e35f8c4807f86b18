#!/bin/bash
# TEXFAB's SDL window on a real X server (Xvfb, 1920 x 1080) with real X events (XTEST through
# xdotool): the title as the X server holds it, a mouse click through the window's scale, a
# resized window, full screen without a window manager, and under openbox the close question for unsaved work.
# Usage: window_e2e_test.sh TEXFAB_BINARY SAMPLE_R8 SNAP_DIR
set -euo pipefail
texfab=$1 sample=$2 snaps=$3

for tool in Xvfb xdotool xprop xwininfo openbox convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

root=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$root"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [[ -n ${DISPLAY:-} ]] && convert x:root -depth 8 "$snaps/window-test-failure.png" 2>/dev/null && echo "screen: $snaps/window-test-failure.png"
  [[ -f $root/texfab.log ]] && sed 's/^/texfab: /' "$root/texfab.log"
  exit 1
}

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$root/display" 2>"$root/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $root/display ]] && break; sleep 0.1; done
[[ -s $root/display ]] || fail "Xvfb did not start: $(cat "$root/xvfb.log")"
export DISPLAY=:$(cat "$root/display")

mkdir -p "$root/bin" "$root/work" "$root/home" "$snaps"
cp "$texfab" "$root/bin/texfab"
# The window backend is the module beside the program.
cp "$(dirname "$texfab")/texfab-window.so" "$root/bin/"
cp "$sample" "$root/work/RUNWAY.R8"

# Starts texfab on RUNWAY.R8 in the C locale (where a UTF-8 title used to fail); sets $tf. In a
# sanitizer build the X and D-Bus libraries keep allocations until exit (some in modules they
# unload, which no suppression can name), so leak checking is off for these runs.
start_texfab() {
  printf 'R:NO\nZ:NO\nC:YES\nE:.R8\nB:\nS:\nT:.\\\nX:\nP:BMP\n' >"$root/bin/TEXFAB.INI"
  (cd "$root/work" && exec env -u LANG -u LC_ALL -u LC_CTYPE -u TEXFAB_KEYS -u TEXFAB_KEYS_FILE \
      -u TEXFAB_BACKEND -u TEXFAB_SCALE HOME="$root/home" SDL_AUDIODRIVER=dummy \
      ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
      TEXFAB_FREE_MEMORY=412352 "$root/bin/texfab" RUNWAY.R8 >"$root/texfab.log" 2>&1) &
  tf=$!
  pids+=("$tf")
  window=
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --class texfab 2>/dev/null | head -1 || true)
    [[ -n $window ]] && break
    sleep 0.1
  done
  [[ -n $window ]] || fail "no texfab window: $(cat "$root/texfab.log")"
}

title() { xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }

expect_title() {
  for _ in $(seq 100); do [[ $(title) == "$1" ]] && return; sleep 0.1; done
  fail "title \"$(title)\" instead of \"$1\""
}

size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

expect_size() {
  for _ in $(seq 50); do [[ $(size) == "$1" ]] && return; sleep 0.1; done
  fail "window $(size) instead of $1"
}

# Under the window manager: the window is active and has the keyboard before keys are typed.
activate() {
  for _ in $(seq 50); do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    [[ $(xdotool getactivewindow 2>/dev/null) == "$window" && $(xdotool getwindowfocus 2>/dev/null) == "$window" ]] && { sleep 0.3; return; }
    sleep 0.1
  done
  fail "the window never became active"
}

still_running() { sleep 1; kill -0 "$tf" 2>/dev/null || fail "texfab ended: $*"; }

expect_exit() {
  for _ in $(seq 50); do kill -0 "$tf" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$tf" 2>/dev/null && fail "texfab still runs: $*"
  local status=0
  wait "$tf" || status=$?
  [[ $status == 0 ]] || fail "exit status $status: $*"
}

# The brightest channel value of an area of a screenshot (0: all black).
brightest() { convert "$1" -crop "$2" +repage -format '%[fx:int(255*maxima)]' info:; }

# --- Without a window manager --------------------------------------------------------------------
start_texfab
expect_size 1280x800  # scale 4 on 1080 rows
expect_title "RUNWAY.R8 – TEXFAB"
# Keys and clicks go to the window under the pointer. Edit (panel row 86-93), Draw, then a click
# on view pixel (10, 20) paints it: screen pixels times 4.
xdotool mousemove --window "$window" 1050 358 click 1
xdotool mousemove --window "$window" 1050 326 click 1
xdotool mousemove --window "$window" 42 82 click 1
expect_title "RUNWAY.R8 * – TEXFAB"
# A window resized to any size keeps the largest whole factor, centred on black: 3 in 1000 x 700.
xdotool windowsize "$window" 1000 700
expect_size 1000x700
sleep 0.5
convert "x:$window" -depth 8 "$root/resized.png"
for border in 20x700+0+0 20x700+980+0 1000x50+0+0 1000x50+0+650; do
  [[ $(brightest "$root/resized.png" "$border") == 0 ]] || fail "resized: border $border is not black"
done
[[ $(brightest "$root/resized.png" 960x600+20+50) -gt 0 ]] || fail "resized: no picture"
xdotool windowsize "$window" 1280 800
expect_size 1280x800
xdotool key Escape Escape F11
expect_size 1920x1080
sleep 0.5
xdotool mousemove 0 0  # keep the pointer out of the picture
convert x:root -depth 8 "$snaps/full-screen-1920x1080.png"
# Scale 5: the picture is 1600 x 1000 at (160, 40) with black borders around it.
for border in 160x1080+0+0 160x1080+1760+0 1920x40+0+0 1920x40+0+1040; do
  [[ $(brightest "$snaps/full-screen-1920x1080.png" "$border") == 0 ]] || fail "border $border is not black"
done
[[ $(brightest "$snaps/full-screen-1920x1080.png" 1600x1000+160+40) -gt 0 ]] || fail "no picture"
xdotool key F11
expect_size 1280x800
xdotool mousemove --window "$window" 100 100 key alt+x
expect_exit "Alt+X"

# --- Under openbox: full screen, and the close button's request ---------------------------------
openbox >"$root/openbox.log" 2>&1 &
pids+=($!)
sleep 1
start_texfab
activate
expect_title "RUNWAY.R8 – TEXFAB"
# The window manager's full-screen state, and back.
xdotool key F11
expect_size 1920x1080
xdotool key F11
expect_size 1280x800
activate
xdotool key alt+F4
expect_exit "a close request without unsaved work ends at once"

start_texfab
activate
xdotool key e d space Escape Escape
expect_title "RUNWAY.R8 * – TEXFAB"
xdotool key alt+F4
still_running "the close request with unsaved work asks first"
xdotool key n
still_running "N goes back"
xdotool key alt+F4
still_running "asks again"
xdotool key Escape
still_running "Esc goes back"
xdotool key alt+F4
sleep 0.5
xdotool key y
expect_exit "Y quits"
echo "window e2e: all passed"
