#!/bin/sh
# Run inside a private network namespace (unshare -n): pyftpdlib listens on
# 127.0.0.1:21, qmtool publishes the project on the default port, qmtool generate
# makes the Create tree, and the two trees must be equal.
#   publish_port21.sh QMTOOL PROJECT.qmp WORKDIR PASSWORD
set -eu
qmtool=$1
project=$2
work=$3
password=$4
here=$(cd "$(dirname "$0")" && pwd)
ip link set lo up
mkdir -p "$work/root" "$work/home"
/usr/bin/python3 "$here/ftpserver.py" --root "$work/root" --port 21 --password "$password" \
  > "$work/port" 2>/dev/null &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$work/port" ] && break; sleep 0.1; done
printf '%s\n' "$password" | QUILLOMAR_HOME="$work/home" "$qmtool" publish "$project" \
  --server 127.0.0.1 --user tester --folder www/gallery > "$work/publish.out" 2>&1
QUILLOMAR_HOME="$work/home" "$qmtool" generate "$project" "$work/create" > "$work/generate.out" 2>&1
diff -r "$work/create" "$work/root/www/gallery"
