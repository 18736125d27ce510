# Sourced by the scripts that wait for Ondaro's window under X.

# Prints the X id of the main window — the top-level titled Ondaro that carries size
# hints (GDK's leader window shares the title) — or nothing while there is none.
main_window_id() {
  local id found=""
  for id in $(xwininfo -root -tree 2>/dev/null | awk '/"Ondaro"/ {print $1}'); do
    xprop -id "$id" WM_NORMAL_HINTS 2>/dev/null | grep -q 'minimum size' && found=$id
  done
  echo "$found"
}
