#!/usr/bin/env bash
# Creates a gallery of COUNT (200) 12-megapixel JPEGs with the default settings
# (gallery images resized, thumbnails, wrapper pages) through qmtool, with one worker
# and with one per core, and measures the floor: libjpeg-turbo's djpeg decoding the
# same sources on the same cores. Prints wall time and peak memory of each.
#   bench/create_gallery.sh [BUILD_DIR] [WORK_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
work=${2:-${TMPDIR:-/tmp}/quillomar-bench}
count=${COUNT:-200}
width=${WIDTH:-4000}
height=${HEIGHT:-3000}
cores=$(nproc)
qmtool=$build/tools/qmtool/qmtool
[ -x "$qmtool" ] || { echo "build qmtool first: $qmtool" >&2; exit 2; }
command -v cjpeg >/dev/null && command -v djpeg >/dev/null || { echo "needs cjpeg/djpeg (libjpeg-turbo-progs)" >&2; exit 2; }

mkdir -p "$work/sources" "$work/home"
export QUILLOMAR_HOME=$work/home QT_QPA_PLATFORM=offscreen

# Eight different pictures (gradients with a fine texture, like a busy photo),
# copied under COUNT names.
if [ ! -e "$work/sources/.made-$count-${width}x$height" ]; then
  rm -f "$work/sources/"*.jpg
  for variant in 0 1 2 3 4 5 6 7; do
    /usr/bin/python3 - "$width" "$height" "$variant" > "$work/base.ppm" <<'PY'
import os, sys
w, h, v = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
out = sys.stdout.buffer
out.write(b"P6\n%d %d\n255\n" % (w, h))
red = bytes(((x * 255) // w + v * 29) & 255 for x in range(w))
texture = bytes(((x * 37) ^ (x >> 2) ^ (v * 11)) & 255 for x in range(w * 2))
noise = os.urandom(w * 2)
row = bytearray(w * 3)
row[0::3] = red
for y in range(h):
    row[1::3] = bytes([((y * 255) // h) & 255]) * w
    s = (y * 13) % w
    row[2::3] = noise[s:s + w] if y % 2 else texture[s:s + w]
    out.write(row)
PY
    cjpeg -quality 90 -outfile "$work/base-$variant.jpg" "$work/base.ppm"
  done
  rm -f "$work/base.ppm"
  for ((i = 0; i < count; i++)); do
    cp "$work/base-$((i % 8)).jpg" "$(printf '%s/sources/img_%04d.jpg' "$work" "$i")"
  done
  touch "$work/sources/.made-$count-${width}x$height"
fi

# The example project with its image rows replaced and its size settings dropped,
# so the gallery is made with the default settings.
/usr/bin/python3 - "$root/examples/example.qmp.in" "$work/sources" > "$work/bench.qmp" <<'PY'
import glob, os, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
rows = "".join('<IMAGE INDEX="%d" NAME="%s" SOURCE="file://%s"/>' % (i + 1, os.path.basename(f)[:-4], f)
               for i, f in enumerate(sorted(glob.glob(os.path.join(sys.argv[2], "img_*.jpg")))))
text = re.sub(r"<IMAGE INDEX=.*?</IMAGE>(?=<DESCRIPTIONHEADER>)", lambda m: rows, text, count=1, flags=re.S)
text = re.sub(r"<MODIFY>.*?</MODIFY>", "", text, flags=re.S)
sys.stdout.write(text)
PY

cat "$work/sources/"*.jpg > /dev/null # warm the page cache for every run alike
source_bytes=$(du -cb "$work/sources/"*.jpg | tail -1 | cut -f1)
echo "sources: $count JPEGs of ${width}x$height, $((source_bytes / 1048576)) MiB; $cores cores"

measure() { # label command...
  local label=$1
  shift
  local report
  report=$({ /usr/bin/time -f '%e %M' "$@" > /dev/null 2> "$work/stderr.txt"; } 2>&1 | tail -1)
  if ! [[ $report =~ ^[0-9.]+\ [0-9]+$ ]]; then
    report=$(tail -1 "$work/stderr.txt")
  fi
  read -r seconds kilobytes <<< "$report"
  printf '%-34s %8.2f s %8d MiB\n' "$label" "$seconds" "$((kilobytes / 1024))"
  echo "$seconds" > "$work/last-seconds"
}

measure "qmtool generate --jobs 1" "$qmtool" generate "$work/bench.qmp" "$work/out1" --overwrite --jobs 1 --quiet
serial=$(cat "$work/last-seconds")
measure "qmtool generate --jobs $cores" "$qmtool" generate "$work/bench.qmp" "$work/outN" --overwrite --jobs "$cores" --quiet
parallel=$(cat "$work/last-seconds")
measure "floor: djpeg on 1 core" sh -c "for f in '$work/sources/'img_*.jpg; do djpeg -outfile /dev/null \"\$f\"; done"
measure "floor: djpeg on $cores cores" sh -c "ls '$work/sources/'img_*.jpg | xargs -P $cores -n 1 djpeg -outfile /dev/null"
floor=$(cat "$work/last-seconds")
echo "speed-up with $cores workers: $(echo "$serial / $parallel" | bc -l | cut -c1-5)x; against the $cores-core decode floor: $(echo "$parallel / $floor" | bc -l | cut -c1-5)x"
if cmp -s <(cd "$work/out1" && find . -type f -name '*.jpg' -exec md5sum {} + | sort -k2) \
          <(cd "$work/outN" && find . -type f -name '*.jpg' -exec md5sum {} + | sort -k2); then
  echo "gallery JPEGs of --jobs 1 and --jobs $cores are byte-identical"
else
  echo "gallery JPEGs of --jobs 1 and --jobs $cores DIFFER" >&2
  exit 1
fi
