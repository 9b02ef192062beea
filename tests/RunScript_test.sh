#!/usr/bin/env bash
# `make run` twice in a row: each client run is pointed at the server that
# run started (a previous run's port file must never serve), and a server
# that does not come up fails the run with its log.
#   tests/RunScript_test.sh BUILD_DIR
set -euo pipefail
build="$(cd "$1" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export BRENMAR_RUN_DIR="$work/run"
printf 'look\nquit\n' >"$work/session.script"

fail() { echo "FAIL: $*" >&2; exit 1; }

run_once() {
    "$root/tools/run.sh" "$build" --script "$work/session.script" >"$work/client.out" 2>"$work/client.err" \
        || fail "run.sh exited $? ($(cat "$work/client.err"))"
    grep -q '^screen TitleMenu$' "$work/client.out" || fail "the client did not show the title"
    served="$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\).*|\1|p' "$BRENMAR_RUN_DIR/server.log" | head -1)"
    [[ -n "$served" ]] || fail "no server came up: $(cat "$BRENMAR_RUN_DIR/server.log")"
    grep -qx "server_base_url=http://127.0.0.1:$served" "$BRENMAR_RUN_DIR/settings.ini" \
        || fail "the client was pointed at $(cat "$BRENMAR_RUN_DIR/settings.ini"), the server of this run is on $served"
    echo "$served"
}

first="$(run_once)"
# What a killed run leaves behind: a port file naming a port nobody serves.
echo 1 >"$BRENMAR_RUN_DIR/port"
second="$(run_once)"
# The players' state stays from one run to the next.
[[ -s "$BRENMAR_RUN_DIR/players.sqlite" ]] || fail "no players.sqlite kept in the run folder"
grep -q "player state kept in $BRENMAR_RUN_DIR/players.sqlite" "$BRENMAR_RUN_DIR/server.log" \
    || fail "the server was not started on the run's state file: $(cat "$BRENMAR_RUN_DIR/server.log")"

# A server that dies at start: a clear failure, not a client on a stale port.
mkdir -p "$work/broken/server" "$work/broken/app"
printf '#!/bin/sh\necho "cannot bind" >&2\nexit 3\n' >"$work/broken/server/brenmar_server"
chmod +x "$work/broken/server/brenmar_server"
ln -s "$build/app/brenmar" "$work/broken/app/brenmar"
echo 1 >"$BRENMAR_RUN_DIR/port"
if "$root/tools/run.sh" "$work/broken" --script "$work/session.script" >"$work/client.out" 2>"$work/client.err"; then
    fail "run.sh succeeded without a server"
fi
grep -q "the local server did not come up" "$work/client.err" || fail "no clear message: $(cat "$work/client.err")"
grep -q "cannot bind" "$work/client.err" || fail "the server's log was not shown"
[[ ! -s "$work/client.out" ]] || fail "the client was started anyway"
echo "ok: runs on ports $first then $second"
