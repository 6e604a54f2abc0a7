#!/usr/bin/env bash
# Peak memory of the real program importing hostile and large files: a single line of 200 MB
# and a file of 1,000,000 rows, each through a dry run and a real import into an empty
# catalogue. The files and catalogues are made in a fresh directory under /tmp and removed.
# The peak should not follow the size of a line (rows past 1 MB are skipped unread); it grows
# with the number of movies only by their duplicate keys and SQLite's cache.
#
# Usage: REELBASE_EMPTY_CATALOGUE=FILE bench/import_peak_memory.sh BINARY
#        (BINARY: a Release build's src/reelbase)
set -euo pipefail
binary="$(realpath "${1:?the reelbase binary of a Release build}")"
work="$(mktemp -d /tmp/reelbase-peak-XXXXXX)"
trap 'rm -rf "$work"' EXIT

{ printf 'Title,Year\n'; head -c 200000000 /dev/zero | tr '\0' x; } >"$work/line200.csv"
awk 'BEGIN { print "Title,Type,Year,Length,Starring";
             for (n = 0; n < 1000000; n++)
               printf "Movie %d,Drama,%d,%d,Actor %d\n", n, 1950 + n % 70, 90 + n % 60, n % 5000 }' \
  >"$work/rows1m.csv"

# Each run imports into a copy of an empty catalogue: the command line never creates one, so
# REELBASE_EMPTY_CATALOGUE names one (a REELBASE.DB the screen created in an empty directory).
catalogue() {
  rm -rf "$work/run" && mkdir "$work/run"
  cp "$work/empty.DB" "$work/run/REELBASE.DB"
}

peak() {  # label, arguments...
  local label="$1"
  shift
  catalogue
  /usr/bin/time -v "$binary" --dir "$work/run" "$@" >"$work/out" 2>"$work/err" || true
  local kb seconds
  kb="$(awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/err")"
  seconds="$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$work/err")"
  printf '%-34s peak %8s KB  %s  %s\n' "$label" "$kb" "$seconds" "$(head -n 1 "$work/out")"
}

if [[ -z "${REELBASE_EMPTY_CATALOGUE:-}" ]]; then
  echo "set REELBASE_EMPTY_CATALOGUE to an empty catalogue (a REELBASE.DB the screen created)" >&2
  exit 2
fi
cp "$REELBASE_EMPTY_CATALOGUE" "$work/empty.DB"

peak "200 MB line, dry run" import "$work/line200.csv" --dry-run
peak "200 MB line, import --skip-bad" import "$work/line200.csv" --skip-bad
peak "200 MB line on standard input" import - --dry-run <"$work/line200.csv"
peak "1,000,000 rows, dry run" import "$work/rows1m.csv" --dry-run
peak "1,000,000 rows, import" import "$work/rows1m.csv"
