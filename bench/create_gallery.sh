#!/usr/bin/env bash
# How fast Create makes a gallery with the default settings (gallery images resized,
# thumbnails, wrapper pages), side by side on the same cores with
#   the floor: libjpeg-turbo's djpeg -dct int decoding every source once, in parallel;
#   ImageMagick's convert making the same two pictures of every source (the sizes and
#   quality read from what qmtool wrote), in parallel, one thread each;
#   qmtool generate with every core (--jobs N) and with one;
#   Create through the main window and the progress window (bench_createwindow).
# Two corpora, made once and kept in WORK_DIR (make_corpus.py):
#   mixed:   MIXED_COUNT (128) distinct photo-like JPEGs of 1 to 24 megapixels
#   uniform: COUNT (200) JPEGs of WIDTH x HEIGHT (4000 x 3000)
# Prints wall time, CPU time (user + sys) and peak memory (max RSS) of each, and the
# ratios the speed targets name. The floor, qmtool --jobs N and the window run REPEAT (3)
# times in turns, as other work on the machine comes and goes: the table shows the median
# run of each, and a ratio of two is the median of their ratios within one round.
#   bench/create_gallery.sh [BUILD_DIR] [WORK_DIR]    (CORPORA="mixed uniform", JOBS=cores)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${1:-$root/build}
work=${2:-${TMPDIR:-/tmp}/quillomar-bench}
corpora=${CORPORA:-mixed uniform}
jobs=${JOBS:-$(nproc)}
repeat=${REPEAT:-3}
qmtool=$build/tools/qmtool/qmtool
window=$build/bench/bench_createwindow
# ImageMagick's own path: an earlier convert on PATH may be another program of that name.
magick=/usr/bin/convert
for program in "$qmtool" "$window"; do
  [ -x "$program" ] || { echo "build it first: $program" >&2; exit 2; }
done
for program in cjpeg djpeg identify /usr/bin/time python3; do
  command -v "$program" > /dev/null || { echo "needs $program: bash scripts/setup" >&2; exit 2; }
done
"$magick" -version 2> /dev/null | grep -q ImageMagick || { echo "needs ImageMagick: bash scripts/setup" >&2; exit 2; }

export QT_QPA_PLATFORM=offscreen QUILLOMAR_HOME=$work/home
mkdir -p "$work/home" "$work/home-window" "$work/out" "$work/runs"

# measure KEY OUTDIR COMMAND...: runs COMMAND into an emptied OUTDIR and adds
# "wall cpu maxrss-kB window's-create-seconds" ("-" for other programs) to runs/KEY.
measure() {
  local key=$1 outdir=$2 start end
  shift 2
  rm -rf "$outdir"
  start=$(date +%s%N)
  if ! /usr/bin/time -f '%U %S %M' -o "$work/time.txt" "$@" > "$work/stdout.txt" 2> "$work/stderr.txt"; then
    echo "failed: $*" >&2
    tail -n 5 "$work/stdout.txt" "$work/stderr.txt" >&2
    exit 1
  fi
  end=$(date +%s%N)
  local inner
  inner=$(sed -n 's/^create through the window: \([0-9.e+-]*\) s$/\1/p' "$work/stdout.txt")
  inner=${inner:--}
  awk -v ns=$((end - start)) -v inner="$inner" '{ print ns / 1e9, $1 + $2, $3, inner }' "$work/time.txt" \
    >> "$work/runs/$key"
}

# median KEY COLUMN: the run of KEY whose COLUMN (1 wall, 4 window's create) is the median.
median() {
  local lines
  lines=$(wc -l < "$work/runs/$1")
  sort -g -k"$2","$2" "$work/runs/$1" | sed -n "$(((lines + 1) / 2))p"
}

# row LABEL KEY [NOTE]: one line of the table, from KEY's median run.
row() {
  median "$2" 1 | awk -v label="$1" -v note="${3:-}" '{
    if ($4 != "-") note = sprintf(" (the Create command alone: %.2f s)", $4)
    printf "  %-46s %8.2f s %9.2f s %7d MiB%s\n", label, $1, $2, $3 / 1024, note }'
}

# ratio LABEL VALUE TARGET: one ratio, checked against its target when there is one.
ratio() {
  awk -v label="$1" -v value="$2" -v target="${3:-}" 'BEGIN {
    verdict = target == "" ? "" : value <= target + 0 ? sprintf("  (target <= %s: met)", target) \
                                                      : sprintf("  (target <= %s: MISSED)", target)
    printf "  %-58s %6.3f%s\n", label, value, verdict }'
}

value() { median "$1" "$2" | cut -d' ' -f"$3"; }
largest() { sort -g -k"$2","$2" "$work/runs/$1" | tail -1 | cut -d' ' -f"$2"; }
# divide A B [C]: A / B, or A kB / (B x C bytes)
divide() { awk -v a="$1" -v b="$2" -v c="${3:-}" 'BEGIN { print c == "" ? a / b : a * 1024 / (b * c) }'; }

# paired KEY_A COLUMN_A KEY_B COLUMN_B: the median, over the rounds, of A's value over B's
# in the same round; load that changes between rounds touches both alike.
paired() {
  paste -d' ' "$work/runs/$1" "$work/runs/$3" |
    awk -v a="$2" -v b="$4" '{ print $a / $(b + 4) }' | sort -g |
    awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

bench_corpus() { # NAME
  local name=$1 sources=$work/$1 out=$work/out/$1
  case $name in
  mixed) python3 "$here/make_corpus.py" mixed "$sources" --count "${MIXED_COUNT:-128}" ;;
  uniform) python3 "$here/make_corpus.py" uniform "$sources" --count "${COUNT:-200}" \
    --size "${WIDTH:-4000}x${HEIGHT:-3000}" ;;
  *) echo "no corpus $name" >&2; exit 2 ;;
  esac
  python3 "$here/make_project.py" "$root/examples/example.qmp.in" "$sources" > "$work/$name.qmp"
  ls "$sources"/img_*.jpg > "$work/$name-sources.txt"
  rm -f "$work/runs/$name"-*
  local load
  load=$(cut -d' ' -f1 /proc/loadavg) # other work on the machine shows here
  cat "$sources"/img_*.jpg > /dev/null # warm the page cache for every run alike

  # One gallery image and one thumbnail per source, at what qmtool writes.
  measure "$name-1" "$out-1" "$qmtool" generate "$work/$name.qmp" "$out-1" --overwrite --jobs 1 --quiet
  identify -ping -format '%t %w %h %Q\n' "$out-1"/Images/img_*.jpg > "$work/$name-gallery.txt"
  identify -ping -format '%w %h %Q\n' "$out-1"/Thumbs/thumb_img_*.jpg |
    paste -d' ' "$work/$name-gallery.txt" - |
    awk -v sources="$sources" -v out="$out-convert" '{
      print sources "/" $1 ".jpg"; print "("; print "+clone"; print "-resize"; print $5 "x" $6 "!"
      print "-quality"; print $7; print "-write"; print out "/thumb_" $1 ".jpg"; print "+delete"; print ")"
      print "-resize"; print $2 "x" $3 "!"; print "-quality"; print $4; print out "/" $1 ".jpg" }' \
      > "$work/$name-convert.txt"

  local order program
  for ((round = 1; round <= repeat; round++)); do
    measure "$name-floor" "$work/out/none" xargs -a "$work/$name-sources.txt" -d '\n' -P "$jobs" -n 1 \
      djpeg -dct int -outfile /dev/null
    # qmtool and the window change places every round, so that what the run before leaves
    # behind (files being written out, a warmer processor) falls on both alike.
    order="tool window"
    ((round % 2)) || order="window tool"
    for program in $order; do
      case $program in
      tool) measure "$name-N" "$out-N" "$qmtool" generate "$work/$name.qmp" "$out-N" --overwrite --jobs "$jobs" --quiet ;;
      window) QUILLOMAR_HOME=$work/home-window measure "$name-window" "$out-window" "$window" "$work/$name.qmp" \
        "$out-window" ;;
      esac
    done
  done
  mkdir -p "$out-convert"
  measure "$name-convert" "$work/out/none" env MAGICK_THREAD_LIMIT=1 \
    xargs -a "$work/$name-convert.txt" -d '\n' -P "$jobs" -n 16 "$magick"
  rm -rf "$out-convert"

  local largest buffer
  largest=$(awk 'NR > 1 && $2 * $3 > w * h { w = $2; h = $3 } END { print w "x" h }' "$sources/manifest.txt")
  # The full-size buffer of the largest source: three bytes a pixel, rows padded to 4.
  buffer=$(awk 'NR > 1 { b = int(($2 * 3 + 3) / 4) * 4 * $3; if (b > max) max = b } END { print max }' \
    "$sources/manifest.txt")
  echo
  awk -v name="$name" -v bytes="$(du -cb "$sources"/img_*.jpg | tail -1 | cut -f1)" -v largest="$largest" \
    -v jobs="$jobs" -v repeat="$repeat" -v load="$load" 'NR > 1 {
      mp = $2 * $3 / 1e6; if (min == "" || mp < min) min = mp; if (mp > max) max = mp
      gray += $4 == 1; portrait += $3 > $2; n++ }
    END { printf "%s corpus: %d JPEGs of %.1f to %.1f megapixels (%d portrait, %d grayscale), %d MiB; largest %s\n",
                 name, n, min, max, portrait, gray, bytes / 1048576, largest
          printf "%d cores, load %s before; floor, qmtool --jobs %d and the window: median of %d runs\n",
                 jobs, load, jobs, repeat }' "$sources/manifest.txt"
  printf '  %-46s %10s %11s %11s\n' "" "wall" "CPU" "peak memory"
  row "floor: djpeg -dct int, $jobs in parallel" "$name-floor" " (largest process)"
  row "qmtool generate --jobs $jobs" "$name-N"
  row "qmtool generate --jobs 1" "$name-1"
  row "Create in the main window ($jobs workers)" "$name-window"
  row "convert, the same 2 resizes, $jobs in parallel" "$name-convert" " (largest process)"

  local floor_cpu mib
  floor_cpu=$(value "$name-floor" 1 2)
  mib=$(divide "$buffer" 1048576)
  echo "  ratios (runs of one round side by side, median over the rounds)"
  ratio "wall, qmtool --jobs $jobs / floor" "$(paired "$name-N" 1 "$name-floor" 1)" 1.2
  ratio "CPU, qmtool --jobs $jobs / floor" "$(paired "$name-N" 2 "$name-floor" 2)" 1.15
  ratio "CPU, qmtool --jobs 1 / floor (median)" "$(divide "$(value "$name-1" 1 2)" "$floor_cpu")"
  # Memory against its budget in the run that took most.
  ratio "$(printf 'peak memory, --jobs %d / (%d + 2) x %.1f MiB' "$jobs" "$jobs" "$mib")" \
    "$(divide "$(largest "$name-N" 3)" "$((jobs + 2))" "$buffer")" 1
  ratio "$(printf 'peak memory, --jobs 1 / (1 + 2) x %.1f MiB' "$mib")" \
    "$(divide "$(largest "$name-1" 3)" 3 "$buffer")" 1
  ratio "Create in the window (the command) / qmtool generate" "$(paired "$name-window" 4 "$name-N" 1)" 1.05
  ratio "the window's whole process / qmtool generate" "$(paired "$name-window" 1 "$name-N" 1)"
  # CPU time hardly moves with other work on the machine: what the window adds shows here.
  ratio "CPU, the window's whole process / qmtool generate" "$(paired "$name-window" 2 "$name-N" 2)"
  ratio "wall, convert / floor (median)" "$(divide "$(value "$name-convert" 1 1)" "$(value "$name-floor" 1 1)")"
  ratio "CPU, convert / floor (median)" "$(divide "$(value "$name-convert" 1 2)" "$floor_cpu")"

  local files
  files=$(find "$out-1" -type f | wc -l)
  if diff -r -q "$out-1" "$out-N" > /dev/null; then
    echo "  output of --jobs 1 and --jobs $jobs: identical ($files files)"
  else
    echo "  output of --jobs 1 and --jobs $jobs: DIFFERENT" >&2
    failed=1
  fi
  if diff -r -q "$out-1" "$out-window" > /dev/null; then
    echo "  output of the window and of qmtool: identical"
  else
    echo "  output of the window and of qmtool: DIFFERENT" >&2
    failed=1
  fi
}

failed=0
for corpus in $corpora; do
  bench_corpus "$corpus"
done
exit $failed
