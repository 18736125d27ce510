#!/bin/bash
# Opens the Ondaro window from an already built host executable.
#
#   scripts/open-window.sh [--screenshot-only] [--screenshot PATH] HOST [HOST ARGS...]
#
# With a display ($DISPLAY set) it simply runs the host. Without one it starts Xvfb and a
# private session bus, runs the host there, waits until the window shows the page, saves a
# screenshot of the real window and keeps the application running until Ctrl-C; with
# --screenshot-only it closes the application once the screenshot is saved.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/main-window.sh"

screenshot_only=""
screenshot="${TMPDIR:-/tmp}/ondaro-window.png"
args=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --screenshot-only) screenshot_only=1 ;;
    --screenshot) screenshot="$2"; shift ;;
    *) args+=("$1") ;;
  esac
  shift
done
if [[ ${#args[@]} -eq 0 ]]; then
  echo "usage: $0 [--screenshot-only] [--screenshot PATH] HOST [HOST ARGS...]" >&2
  exit 2
fi
host="${args[0]}"
if [[ ! -x "$host" ]]; then
  echo "$host is not an executable; build the host first" >&2
  exit 2
fi

if [[ -n "${DISPLAY:-}" && -z "${ONDARO_OPEN_WINDOW_INNER:-}" ]]; then
  exec "${args[@]}"
fi

if [[ -z "${ONDARO_OPEN_WINDOW_INNER:-}" ]]; then
  for tool in Xvfb dbus-run-session import identify xwininfo xprop; do
    command -v "$tool" >/dev/null || { echo "no display, and $tool is missing to make one" >&2; exit 1; }
  done
  options=()
  [[ -n "$screenshot_only" ]] && options+=(--screenshot-only)
  export ONDARO_OPEN_WINDOW_INNER=1
  exec dbus-run-session -- bash "$0" "${options[@]}" --screenshot "$screenshot" "${args[@]}" 2> >(grep -v 'fd limit' >&2)
fi

work=$(mktemp -d /tmp/ondaro-window.XXXXXX)
xvfb_pid=""
host_pid=""
finish() {
  [[ -n "$host_pid" ]] && kill -TERM "$host_pid" 2>/dev/null && wait "$host_pid" 2>/dev/null
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# -noreset: a server that resets when its last client leaves drops the host if it connects
# just as a probe of the window disconnects.
Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")" NO_AT_BRIDGE=1
dbus-update-activation-environment DISPLAY 2>/dev/null

"${args[@]}" &
host_pid=$!

window=""
for _ in $(seq 300); do
  kill -0 "$host_pid" 2>/dev/null || { wait "$host_pid"; echo "the host ended with status $?" >&2; host_pid=""; exit 1; }
  window=$(main_window_id)
  [[ -n "$window" ]] && break
  sleep 0.1
done
[[ -n "$window" ]] || { echo "no Ondaro window appeared within 30 s" >&2; exit 1; }

# The page is drawn once the window holds more than a plain background and has stopped changing.
previous=""
drawn=""
for _ in $(seq 60); do
  sleep 0.5
  import -window "$window" "$work/shot.png" 2>/dev/null || continue
  colours=$(identify -format '%k' "$work/shot.png" 2>/dev/null || echo 0)
  digest=$(md5sum <"$work/shot.png")
  if [[ "$colours" -gt 16 && "$digest" == "$previous" ]]; then
    drawn=1
    break
  fi
  previous=$digest
done
mkdir -p "$(dirname "$screenshot")"
cp "$work/shot.png" "$screenshot"
[[ -n "$drawn" ]] || echo "the window had not settled after 30 s; saving it as it was" >&2
echo "Screenshot saved to $screenshot"

if [[ -n "$screenshot_only" ]]; then
  exit 0
fi
echo "Ondaro is running on the virtual display $DISPLAY; press Ctrl-C to stop it."
wait "$host_pid"
host_pid=""
