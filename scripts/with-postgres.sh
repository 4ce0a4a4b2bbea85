#!/usr/bin/env bash
# Runs a command against a throwaway PostgreSQL: initdb in a temporary folder, the server on a
# Unix socket in that folder only (no TCP port), the database "meldora", then the command with
# MELDORA_TEST_POSTGRES set to the database's address. Stops the server and removes the folder
# afterwards, also when the command fails or the script is interrupted.
#   scripts/with-postgres.sh COMMAND [ARGS...]
# PostgreSQL refuses to run as root: as root, the server runs as the system user
# "meldora-pg", created on first use. Exits 77 (a skipped test) when PostgreSQL is not installed.
set -euo pipefail

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
if [[ -z "$bindir" || ! -x "$bindir/initdb" ]]; then
  echo "with-postgres: PostgreSQL is not installed (Debian package postgresql): skipped" >&2
  exit 77
fi

as_db=()
if [[ $(id -u) -eq 0 ]]; then
  if ! id meldora-pg >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin \
      meldora-pg
  fi
  as_db=(runuser -u meldora-pg --)
fi

dir=$(mktemp -d "${TMPDIR:-/tmp}/meldora-pg.XXXXXX")
chmod 755 "$dir"
[[ ${#as_db[@]} -gt 0 ]] && chown meldora-pg "$dir"
started=0
cleanup() {
  if [[ $started -eq 1 ]]; then
    "${as_db[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

"${as_db[@]}" "$bindir/initdb" -D "$dir/data" -U meldora --auth=trust --encoding=UTF8 \
  --locale=C.UTF-8 --no-sync >"$dir/initdb.log" 2>&1 || {
  cat "$dir/initdb.log" >&2
  exit 1
}
started=1
"${as_db[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories='$dir' -c fsync=off -c max_connections=200" \
  start >/dev/null || {
  cat "$dir/server.log" >&2
  exit 1
}
"${as_db[@]}" "$bindir/createdb" -h "$dir" -U meldora meldora

export MELDORA_TEST_POSTGRES="postgresql:///meldora?host=$dir&user=meldora"
echo "with-postgres: PostgreSQL $("$bindir/postgres" --version | awk '{print $3}') on $dir" >&2
set +e
"$@"
status=$?
set -e
exit $status
