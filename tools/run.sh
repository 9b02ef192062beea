#!/usr/bin/env bash
# `make run`: start the local game server (when it is built) on a free port,
# point the client at it through a settings file, and play in the terminal.
set -euo pipefail
build="${1:-build}"
root="$(cd "$(dirname "$0")/.." && pwd)"
rundir="$root/.run"
mkdir -p "$rundir"
server="$build/server/brenmar_server"
args=(--data-dir "$rundir/data")
if [[ -x "$server" ]]; then
    "$server" --port 0 --fixtures "$root/server/fixtures" --catalogue "$root/assets/catalogue" --port-file "$rundir/port" >"$rundir/server.log" 2>&1 &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
    for _ in $(seq 1 100); do [[ -s "$rundir/port" ]] && break; sleep 0.05; done
    port="$(cat "$rundir/port")"
    printf 'server_base_url=http://127.0.0.1:%s\n' "$port" >"$rundir/settings.ini"
    args+=(--settings "$rundir/settings.ini")
fi
"$build/app/brenmar" "${args[@]}"
