#!/usr/bin/env bash
# `make run`: start the local game server on a free port, point the client
# at it through a settings file, and play in the terminal.
#
#   tools/run.sh [BUILD_DIR] [client options...]   (e.g. --script FILE)
#
# BRENMAR_RUN_DIR names the folder for the run's files (default: .run in the
# checkout). Each run removes the previous run's port, settings and log first,
# so the client can only ever be pointed at the server this run started. The
# server's players.sqlite stays: a player registered in one run logs in again
# in the next (remove it to start with no accounts).
set -euo pipefail
build="${1:-build}"
shift || true
root="$(cd "$(dirname "$0")/.." && pwd)"
rundir="${BRENMAR_RUN_DIR:-$root/.run}"
server="$build/server/brenmar_server"
client="$build/app/brenmar"

if [[ ! -x "$client" ]]; then
    echo "run.sh: $client is not built (make build)" >&2
    exit 1
fi
mkdir -p "$rundir"
port_file="$rundir/port"
rm -f "$port_file" "$port_file.tmp" "$port_file.token" "$rundir/settings.ini" "$rundir/server.log"

args=(--data-dir "$rundir/data")
if [[ -x "$server" ]]; then
    "$server" --port 0 --fixtures "$root/server/fixtures" --catalogue "$root/assets/catalogue" --port-file "$port_file" \
        --state "$rundir/players.sqlite" >"$rundir/server.log" 2>&1 &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
    # The server writes the port file (by rename, so never half) once it listens.
    for _ in $(seq 1 200); do
        [[ -s "$port_file" ]] && break
        if ! kill -0 "$server_pid" 2>/dev/null; then
            break
        fi
        sleep 0.05
    done
    if [[ ! -s "$port_file" ]]; then
        echo "run.sh: the local server did not come up; its log ($rundir/server.log):" >&2
        cat "$rundir/server.log" >&2 || true
        exit 1
    fi
    port="$(cat "$port_file")"
    # The settings carry the control door's token (for the driver's `server`
    # command), so they are the owner's only, as the token file is.
    (umask 077 && printf 'server_base_url=http://127.0.0.1:%s\nserver_control_token=%s\n' "$port" "$(cat "$port_file.token")" >"$rundir/settings.ini")
    args+=(--settings "$rundir/settings.ini")
else
    echo "run.sh: $server is not built; playing without a server" >&2
fi
"$client" "${args[@]}" "$@"
