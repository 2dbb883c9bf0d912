# A throwaway PostgreSQL server for the tests, sourced by scripts/test.
#
#   ris_pg_start DIR   initialises a fresh cluster in DIR/data, starts it on a free port of
#                      127.0.0.1 with trust authentication on loopback only, creates the database
#                      ris_test with the citext extension and exports
#                      RIS_PG_URL=postgresql://postgres@127.0.0.1:PORT/ris_test.
#                      Returns non-zero after printing the reason and the server log's tail.
#   ris_pg_stop        stops the server started by ris_pg_start; the folder stays for inspection
#                      and is replaced by the next start.
#
# Run as root, the server runs as the system user postgres (created when missing), which owns DIR.
# Works under `set -euo pipefail`: every step checks its own result.

RIS_PG_USER_NAME="postgres"

_ris_pg_fail() {
    echo "PostgreSQL test server: $1" >&2
    if [ -n "${_RIS_PG_LOG:-}" ] && [ -f "$_RIS_PG_LOG" ]; then
        echo "---- last lines of $_RIS_PG_LOG ----" >&2
        tail -n 25 "$_RIS_PG_LOG" >&2 || true
        echo "----" >&2
    fi
    return 1
}

# The newest server installed by Debian's postgresql packages.
_ris_pg_bindir() {
    local dir best=""
    for dir in /usr/lib/postgresql/*/bin; do
        [ -x "$dir/initdb" ] && [ -x "$dir/pg_ctl" ] || continue
        if [ -z "$best" ] || [ "$(basename "$(dirname "$dir")")" -gt \
                                "$(basename "$(dirname "$best")")" ]; then
            best="$dir"
        fi
    done
    [ -n "$best" ] || return 1
    echo "$best"
}

# Runs a command as the server's owner: postgres when we are root, ourselves otherwise.
_ris_pg_as_owner() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$RIS_PG_USER_NAME" -- "$@"
    else
        "$@"
    fi
}

# A port on 127.0.0.1 that nothing answers on.
_ris_pg_free_port() {
    local port tries
    for tries in 1 2 3 4 5 6 7 8 9 10; do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
            echo "$port"
            return 0
        fi
    done
    return 1
}

# Stops a server left running in DATA by a run that was killed before it could stop it.
_ris_pg_stop_stale() {
    local data="$1"
    [ -f "$data/postmaster.pid" ] || return 0
    _ris_pg_as_owner "$RIS_PG_BIN/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
    local pid
    pid="$(head -n 1 "$data/postmaster.pid" 2>/dev/null || true)"
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null &&
        grep -q postgres "/proc/$pid/comm" 2>/dev/null; then
        kill -9 "$pid" 2>/dev/null || true
    fi
}

ris_pg_start() {
    local dir="${1:?ris_pg_start needs a folder}"
    _RIS_PG_LOG=""
    RIS_PG_BIN="$(_ris_pg_bindir)" ||
        { _ris_pg_fail "no PostgreSQL server found under /usr/lib/postgresql (package postgresql)"; return 1; }

    if [ "$(id -u)" -eq 0 ] && ! id -u "$RIS_PG_USER_NAME" >/dev/null 2>&1; then
        useradd --system --user-group --home-dir /var/lib/postgresql --shell /bin/bash \
            "$RIS_PG_USER_NAME" ||
            { _ris_pg_fail "cannot create the system user $RIS_PG_USER_NAME"; return 1; }
    fi

    mkdir -p "$dir" || { _ris_pg_fail "cannot create $dir"; return 1; }
    dir="$(cd "$dir" && pwd)"
    local data="$dir/data"
    _ris_pg_stop_stale "$data"
    rm -rf "$data" "$dir/server.log" "$dir/initdb.log" ||
        { _ris_pg_fail "cannot remove the old cluster in $data"; return 1; }
    if [ "$(id -u)" -eq 0 ]; then
        chown "$RIS_PG_USER_NAME:" "$dir" || { _ris_pg_fail "cannot hand $dir to $RIS_PG_USER_NAME"; return 1; }
    fi
    if ! _ris_pg_as_owner test -w "$dir"; then
        _ris_pg_fail "$dir is not writable by $RIS_PG_USER_NAME (a parent folder may be closed to it)"
        return 1
    fi

    _RIS_PG_LOG="$dir/initdb.log"
    _ris_pg_as_owner "$RIS_PG_BIN/initdb" -D "$data" -U "$RIS_PG_USER_NAME" --auth=trust \
        --encoding=UTF8 --no-locale --no-sync >"$_RIS_PG_LOG" 2>&1 ||
        { _ris_pg_fail "initdb failed in $data"; return 1; }

    # Loopback only, no password: the server holds nothing but test data and lives for one run.
    cat >"$data/pg_hba.conf" <<'EOF'
host all all 127.0.0.1/32 trust
EOF
    # The settings README gives a department's server (memory for ten years of requests in the
    # buffer pool, sorts in memory, random reads priced as the cached reads they are), then what
    # a throwaway server may skip.
    cat >>"$data/postgresql.conf" <<'EOF'
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
max_connections = 200
shared_buffers = 2GB
effective_cache_size = 6GB
work_mem = 16MB
maintenance_work_mem = 512MB
random_page_cost = 1.1
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

    _RIS_PG_LOG="$dir/server.log"
    local attempt port="" started=""
    for attempt in 1 2 3; do
        port="$(_ris_pg_free_port)" || { _ris_pg_fail "no free port on 127.0.0.1"; return 1; }
        if _ris_pg_as_owner "$RIS_PG_BIN/pg_ctl" -D "$data" -l "$_RIS_PG_LOG" -o "-p $port" \
            -w -t 60 start >/dev/null 2>&1; then
            started=1
            break
        fi
        # Another program may have taken the port between the probe and the start.
        grep -q "could not bind" "$_RIS_PG_LOG" 2>/dev/null || break
    done
    [ -n "$started" ] || { _ris_pg_fail "the server did not start (data folder $data)"; return 1; }
    RIS_PG_DATA="$data"

    local psql=("$RIS_PG_BIN/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port"
                -U "$RIS_PG_USER_NAME")
    # citext in template1 as well, so databases the tests create for themselves have it too.
    if ! "${psql[@]}" -d template1 -c "CREATE EXTENSION IF NOT EXISTS citext" >>"$_RIS_PG_LOG" 2>&1 ||
        ! "${psql[@]}" -d postgres -c "CREATE DATABASE ris_test" >>"$_RIS_PG_LOG" 2>&1 ||
        ! "${psql[@]}" -d ris_test -c "CREATE EXTENSION IF NOT EXISTS citext" >>"$_RIS_PG_LOG" 2>&1
    then
        _ris_pg_fail "cannot create the database ris_test with the citext extension"
        ris_pg_stop
        return 1
    fi

    export RIS_PG_URL="postgresql://$RIS_PG_USER_NAME@127.0.0.1:$port/ris_test"
    echo "PostgreSQL test server on 127.0.0.1:$port ($data)"
}

ris_pg_stop() {
    [ -n "${RIS_PG_DATA:-}" ] || return 0
    _ris_pg_as_owner "$RIS_PG_BIN/pg_ctl" -D "$RIS_PG_DATA" -m fast -w stop >/dev/null 2>&1 ||
        echo "PostgreSQL test server: could not stop the server in $RIS_PG_DATA" >&2
    RIS_PG_DATA=""
    return 0
}
