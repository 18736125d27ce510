#!/bin/bash
# Runs a command in a scratch home on a private session bus, with what it asks for:
#
#   with-session.sh [--keyring | --silent-service HELPER | --no-bus] [--display] -- COMMAND...
#
#   --keyring         a headless gnome-keyring-daemon with an unlocked default collection
#   --silent-service  HELPER owns the Secret Service's name and never answers
#   --no-bus          no session bus at all
#   --display         an Xvfb display of 1280x900
#
# ONDARO_TEST_SECRET is set to a fresh random secret for the command. Everything the command
# and the services print is collected; if the secret shows up anywhere the run fails, and the
# output is replayed with the secret blotted out.
set -uo pipefail

if [[ -z "${ONDARO_SESSION_INNER:-}" ]]; then
  scratch=$(mktemp -d /tmp/ondaro-session.XXXXXX)
  trap 'rm -rf "$scratch"' EXIT
  export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
    XDG_CACHE_HOME="$scratch/cache" XDG_STATE_HOME="$scratch/state" XDG_RUNTIME_DIR="$scratch/run"
  mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export ONDARO_TEST_SECRET="ondaro-secret-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')"
  export G_MESSAGES_DEBUG=all ONDARO_SESSION_SCRATCH="$scratch"
  log="$scratch/output.log"
  if [[ " $* " == *" --no-bus "* ]]; then
    ONDARO_SESSION_INNER=1 bash "$0" "$@" >"$log" 2>&1
  else
    ONDARO_SESSION_INNER=1 dbus-run-session -- bash "$0" "$@" >"$log" 2>&1
  fi
  status=$?
  if grep -qF "$ONDARO_TEST_SECRET" "$log"; then
    echo "FAILED: the secret appeared in the output:"
    sed "s/$ONDARO_TEST_SECRET/[the secret]/g" "$log"
    exit 1
  fi
  cat "$log"
  exit "$status"
fi

keyring=""
silent_helper=""
display=""
no_bus=""
while [[ $# -gt 0 && "$1" != "--" ]]; do
  case "$1" in
    --keyring) keyring=1 ;;
    --silent-service) silent_helper="$2"; shift ;;
    --no-bus) no_bus=1 ;;
    --display) display=1 ;;
    *) echo "with-session.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
shift

pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT

if [[ -n "$no_bus" ]]; then
  unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
  rm -rf "$XDG_RUNTIME_DIR/bus"
fi

if [[ -n "$keyring" ]]; then
  printf 'ondaro-test-keyring' | gnome-keyring-daemon --foreground --unlock --components=secrets &
  pids+=($!)
  gdbus wait --session --timeout 10 org.freedesktop.secrets || { echo "the keyring did not start"; exit 1; }
fi

if [[ -n "$silent_helper" ]]; then
  "$silent_helper" >/dev/null &
  pids+=($!)
  gdbus wait --session --timeout 10 org.freedesktop.secrets || { echo "the silent service did not start"; exit 1; }
fi

if [[ -n "$display" ]]; then
  display_file="$ONDARO_SESSION_SCRATCH/display"
  # Without -noreset the server resets whenever its last client leaves, dropping a client
  # that connects meanwhile: a probe of the window could race the host's own connection.
  Xvfb -displayfd 3 -screen 0 1280x900x24 -nolisten tcp -noreset 3>"$display_file" &
  pids+=($!)
  for _ in $(seq 100); do [[ -s "$display_file" ]] && break; sleep 0.1; done
  [[ -s "$display_file" ]] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(head -n1 "$display_file")"
fi

"$@"
status=$?
cleanup
trap - EXIT
exit "$status"
