#!/usr/bin/env bash
# Uploads 1,000 small files (2-20 KB) to a local pyftpdlib server three ways and
# prints files per second: qmtool upload-folder (the program's FTP client), curl -T
# with one process per file, and lftp mirror -R. All three in active mode.
#   bench/ftp_upload.sh BUILD_DIR [COUNT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: ftp_upload.sh BUILD_DIR [COUNT]}
count=${2:-1000}
qmtool="$build/tools/qmtool/qmtool"
work=$(mktemp -d)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/files" "$work/root" "$work/home"
python3 - "$work/files" "$count" <<'PY'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(7)
for i in range(count):
    with open(os.path.join(folder, "file%04d.bin" % i), "wb") as f:
        f.write(rng.randbytes(rng.randint(2048, 20480)))
PY

/usr/bin/python3 "$here/../tests/publish/servers/ftpserver.py" --root "$work/root" --password secret \
  > "$work/port" 2>/dev/null &
server_pid=$!
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
port=$(awk '{print $2}' "$work/port")

rate() { # label seconds
  awk -v label="$1" -v s="$2" -v n="$count" 'BEGIN { printf "%-28s %7.2f s  %8.1f files/s\n", label, s, n / s }'
}
elapsed() { # command...
  local start end
  start=$(date +%s.%N)
  "$@" > /dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
check() { # remote folder
  local n
  n=$(find "$work/root/$1" -type f | wc -l)
  if [ "$n" -ne "$count" ]; then echo "  $1: only $n of $count files arrived" >&2; exit 1; fi
  diff -r "$work/files" "$work/root/$1" > /dev/null || { echo "  $1: files differ" >&2; exit 1; }
}

qm() { printf 'secret\n' | QUILLOMAR_HOME="$work/home" "$qmtool" upload-folder "$work/files" \
  --server 127.0.0.1 --user tester --folder qmtool --port "$port"; }
curl_each() {
  for f in "$work"/files/*; do
    curl -s -S -P 127.0.0.1 --ftp-create-dirs -u tester:secret -T "$f" "ftp://127.0.0.1:$port/curl/" || return 1
  done
}
lftp_mirror() {
  lftp -u tester,secret -p "$port" -e "set ftp:passive-mode off; set cmd:fail-exit yes; \
    mirror -R --no-perms '$work/files' lftp; quit" 127.0.0.1
}

t=$(elapsed qm); check qmtool; rate "qmtool upload-folder" "$t"
t=$(elapsed lftp_mirror); check lftp; rate "lftp mirror -R (active)" "$t"
t=$(elapsed curl_each); check curl; rate "curl -T, one per file" "$t"
