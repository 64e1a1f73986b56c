#!/usr/bin/env bash
# A private PostgreSQL cluster for the store's tests and benchmarks, from Debian's server
# binaries:
#
#   tools/pg-cluster.sh start DIR   makes (or brings back) a cluster in DIR and writes its
#                                   connection URI to DIR/url (mode 0600)
#   tools/pg-cluster.sh start DIR --durable
#                                   the same with fsync, synchronous commit and full page
#                                   writes on, as a deployment runs (for the benchmark)
#   tools/pg-cluster.sh halt DIR    stops the server and keeps its data: the next start brings the
#                                   same database back on the same port (an outage, for tests)
#   tools/pg-cluster.sh stop DIR    stops the server and removes the data
#
# The cluster listens only on 127.0.0.1, on a free port picked here, so several (one per build
# folder) run side by side. The superuser `zentarow` gets a random password that is never
# printed: it is in DIR/url alone. Durability is switched off (initdb --no-sync, fsync off, no
# synchronous commit) unless --durable: a test database is thrown away, and speed is what
# matters here. A deployment runs a real cluster of its own, never this one.
#
# PostgreSQL refuses to run as root: run as root, the server runs as the system user
# zentarow-pg (made here when missing; nobody when it cannot be), which owns DIR/cluster alone.
set -euo pipefail

PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}
SUPERUSER=zentarow
DATABASE=zentarow
SERVICE_USER=zentarow-pg

usage() {
    echo "usage: $0 start|halt|stop DIR [--durable]" >&2
    exit 2
}

[ $# -eq 2 ] || [ $# -eq 3 ] || usage
command=$1
durable=0
if [ $# -eq 3 ]; then
    [ "$3" = --durable ] && [ "$command" = start ] || usage
    durable=1
fi
mkdir -p "$2"
dir=$(cd "$2" && pwd)
# The cluster's own files live in DIR/cluster, or, where the server's user cannot reach DIR (a
# build in a private folder, as mktemp -d makes), in a folder of their own under the system's
# temporary folder, named in DIR/cluster-path.
use_cluster() {
    cluster=$1
    data=$cluster/data
    log=$cluster/server.log
}
if [ -f "$dir/cluster-path" ]; then
    use_cluster "$(cat "$dir/cluster-path")"
else
    use_cluster "$dir/cluster"
fi

# The user the server runs as, made when missing; empty when it is the caller.
server_user() {
    if [ "$(id -u)" -ne 0 ]; then
        return
    fi
    if ! getent passwd "$SERVICE_USER" >/dev/null; then
        # Two builds may start their clusters at once: the loser of the race finds the user made.
        useradd --system --no-create-home --shell /usr/sbin/nologin "$SERVICE_USER" \
            2>/dev/null || true
    fi
    if getent passwd "$SERVICE_USER" >/dev/null; then
        echo "$SERVICE_USER"
    else
        echo nobody
    fi
}

user=$(server_user)

as_server() {
    if [ -n "$user" ]; then
        runuser -u "$user" -- "$@"
    else
        "$@"
    fi
}

running() {
    [ -f "$data/PG_VERSION" ] && as_server "$PG_BIN/pg_ctl" status -D "$data" >/dev/null 2>&1
}

free_port() {
    python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])'
}

show_log() {
    echo "pg-cluster: the server's log ($log):" >&2
    tail -n 20 "$log" >&2 2>/dev/null || true
}

# A new cluster: its data, the superuser's password, and the settings that keep it private.
init_cluster() {
    rm -rf "$cluster" "$dir/cluster-path"
    use_cluster "$dir/cluster"
    mkdir -p "$cluster"
    chmod 0700 "$cluster"
    if [ -n "$user" ]; then
        chown "$user:" "$cluster"
        if ! as_server test -x "$cluster"; then
            rm -rf "$cluster"
            use_cluster "$(mktemp -d "${TMPDIR:-/tmp}/zentarow-pg.XXXXXX")"
            chown "$user:" "$cluster"
            echo "$cluster" >"$dir/cluster-path"
            if ! as_server test -x "$cluster"; then
                echo "pg-cluster: $user can reach neither $dir nor $cluster" >&2
                exit 1
            fi
        fi
    fi
    local password
    password=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
    (umask 077 && printf '%s\n' "$password" >"$cluster/password")
    [ -z "$user" ] || chown "$user:" "$cluster/password"
    if ! as_server "$PG_BIN/initdb" -D "$data" -U "$SUPERUSER" --pwfile="$cluster/password" \
        --auth=scram-sha-256 --encoding=UTF8 --locale=C --no-sync \
        >"$cluster/initdb.log" 2>&1; then
        cat "$cluster/initdb.log" >&2
        exit 1
    fi
    mv "$cluster/password" "$dir/password"
    chown "$(id -u):$(id -g)" "$dir/password"
    as_server tee -a "$data/postgresql.conf" >/dev/null <<EOF
# pg-cluster.sh: a private test cluster (see the script)
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
fsync = off
synchronous_commit = off
full_page_writes = off
shared_buffers = 32MB
max_connections = 200
EOF
}

# Starts the server on the port it had, or on a new free one; a port taken in between the pick
# and the start is retried with another.
start_server() {
    local port attempt settings=""
    if [ "$durable" -eq 1 ]; then
        settings=" -c fsync=on -c synchronous_commit=on -c full_page_writes=on"
    fi
    for attempt in 1 2 3 4 5; do
        if [ -f "$dir/port" ] && [ "$attempt" -eq 1 ]; then
            port=$(cat "$dir/port")
        else
            port=$(free_port)
        fi
        if as_server "$PG_BIN/pg_ctl" start -D "$data" -l "$log" -w -t 30 -o "-p $port$settings" \
            >/dev/null 2>&1; then
            echo "$port" >"$dir/port"
            return
        fi
    done
    echo "pg-cluster: the server did not start" >&2
    show_log
    exit 1
}

write_url() {
    local port password
    port=$(cat "$dir/port")
    password=$(cat "$dir/password")
    (umask 077 && printf 'postgresql://%s:%s@127.0.0.1:%s/%s\n' "$SUPERUSER" "$password" \
        "$port" "$DATABASE" >"$dir/url.new")
    mv "$dir/url.new" "$dir/url"
}

create_database() {
    local port
    port=$(cat "$dir/port")
    PGPASSWORD=$(cat "$dir/password") "$PG_BIN/psql" -X -q -h 127.0.0.1 -p "$port" \
        -U "$SUPERUSER" -d postgres -v ON_ERROR_STOP=1 -c "CREATE DATABASE $DATABASE" >/dev/null
}

case $command in
start)
    if running; then
        echo "pg-cluster: already running in $dir on port $(cat "$dir/port")"
        exit 0
    fi
    fresh=0
    if [ ! -f "$data/PG_VERSION" ] || [ ! -f "$dir/password" ]; then
        rm -f "$dir/port" "$dir/url"
        init_cluster
        fresh=1
    fi
    start_server
    [ "$fresh" -eq 0 ] || create_database
    write_url
    echo "pg-cluster: running in $dir on 127.0.0.1:$(cat "$dir/port"); the URI is in $dir/url"
    ;;
halt)
    if running; then
        as_server "$PG_BIN/pg_ctl" stop -D "$data" -m fast -w >/dev/null
        echo "pg-cluster: halted in $dir (the data is kept)"
    else
        echo "pg-cluster: not running in $dir"
    fi
    ;;
stop)
    if running; then
        as_server "$PG_BIN/pg_ctl" stop -D "$data" -m fast -w >/dev/null
    fi
    rm -rf "$cluster" "$dir/cluster-path" "$dir/url" "$dir/port" "$dir/password"
    echo "pg-cluster: stopped in $dir and its data removed"
    ;;
*)
    usage
    ;;
esac
