#!/bin/sh
# Measures the processor time the terminal probe uses while it waits for input: it starts the
# probe in a detached tmux session, leaves it alone for five seconds and reads the user and
# system time of the process from /proc before and after.
#   tests/e2e/probe/idle_cpu.sh BUILD_DIR/tests/e2e/probe/terminal_probe
set -eu
probe=${1:?usage: idle_cpu.sh PATH/TO/terminal_probe}
seconds=${2:-5}
dir=$(mktemp -d)
socket=$dir/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$dir"' EXIT
printf 'set -g status off\nset -g default-terminal tmux-256color\n' >"$dir/tmux.conf"
tmux -u -S "$socket" -f "$dir/tmux.conf" new-session -d -x 80 -y 25 -e LC_ALL=C.UTF-8 "$probe"

pid=
tries=0
while [ -z "$pid" ] && [ $tries -lt 200 ]; do
  pid=$(tmux -S "$socket" capture-pane -p | sed -n 's/^pid \([0-9]*\) .*/\1/p')
  tries=$((tries + 1))
  [ -n "$pid" ] || sleep 0.05
done
[ -n "$pid" ] || { echo "the probe did not start" >&2; exit 1; }

# Fields 14 and 15 of /proc/PID/stat: user and system time in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before=$(ticks "$pid")
sleep "$seconds"
after=$(ticks "$pid")
echo "idle probe, pid $pid: $((after - before)) clock ticks (1/$(getconf CLK_TCK) s) of processor time in $seconds s"
