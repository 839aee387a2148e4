#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times velmora-cli hide and extract on a 4096 x 4096 24-bit BMP (48 MiB) against cp and cat
# of the same file, and their peak memory against the file's size. A hide flushes its output
# to the disk before it reports success, so it is also set against cp followed by sync of the
# copy, which does the same work.
# Usage: bench/hide_extract.sh [pairs] [build folder]   (builds velmora-cli first)
# Each comparison runs its two commands in turns, one pair after another, so that a load that
# comes and goes weighs on both alike; the medians of the times and of the pairs' ratios count.
set -euo pipefail
cd "$(dirname "$0")/.."
pairs=${1:-11}
build=${2:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target velmora-cli >/dev/null || { echo "bench: the build failed" >&2; exit 1; }
cli=$(cd "$build" && pwd)/src/cli/velmora-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

width=4096 height=4096
row=$((width * 3))
pixels=$((row * height))
le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
{
  printf 'BM'; le32 $((54 + pixels)); le32 0; le32 54
  le32 40; le32 $width; le32 $height; printf '\x01\x00\x18\x00'; le32 0; le32 $pixels; le32 2835; le32 2835; le32 0; le32 0
  head -c $pixels /dev/urandom
} >"$work/big.bmp"
size=$(stat -c %s "$work/big.bmp")
printf 'benchmark\n' >"$work/pw"
head -c 3000 /dev/urandom | base64 >"$work/text.txt"

# Wall time of one run in microseconds; the output file is removed before it.
time_us() {
  rm -f "$work/out.bmp"
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Runs the command before "--" and the one after it in $pairs interleaved pairs, the first of
# each pair alternating; prints the median time of each (microseconds) and the median ratio.
paired() {
  local -a first=() second=()
  while [ "$1" != -- ]; do first+=("$1"); shift; done
  shift
  second=("$@")
  local a b i ta=() tb=() ratios=()
  for i in $(seq "$pairs"); do
    if [ $((i % 2)) -eq 1 ]; then a=$(time_us "${first[@]}"); b=$(time_us "${second[@]}")
    else b=$(time_us "${second[@]}"); a=$(time_us "${first[@]}"); fi
    ta+=("$a") tb+=("$b")
    ratios+=("$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f", a / b }')")
  done
  echo "$(printf '%s\n' "${ta[@]}" | median) $(printf '%s\n' "${tb[@]}" | median) $(printf '%s\n' "${ratios[@]}" | median)"
}
peak_kib() { rm -f "$work/out.bmp"; /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }

hide=("$cli" hide "$work/big.bmp" -o "$work/out.bmp" --step 7 --base-color 0 --password-file "$work/pw" --text-file "$work/text.txt")
"${hide[@]}" >/dev/null                                   # warm the page cache
cp "$work/out.bmp" "$work/carrier.bmp"
extract=("$cli" extract "$work/carrier.bmp" --password-file "$work/pw")
"${extract[@]}" | cmp -s - "$work/text.txt" || { echo "extract did not return the hidden text" >&2; exit 1; }

cp_sync() { cp "$1" "$2" && sync "$2"; }
read -r hide_us cp_us cp_ratio < <(paired "${hide[@]}" -- cp "$work/big.bmp" "$work/out.bmp")
read -r hide_sync_us cp_sync_us cp_sync_ratio < <(paired "${hide[@]}" -- cp_sync "$work/big.bmp" "$work/out.bmp")
read -r extract_us cat_us cat_ratio < <(paired "${extract[@]}" -- cat "$work/carrier.bmp")
hide_kib=$(peak_kib "${hide[@]}")
extract_kib=$(peak_kib "${extract[@]}")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "file: ${width} x ${height} x 24 bits, $((size / 1024)) KiB; medians of $pairs interleaved pairs"
printf '%-8s %8.0f us   %-7s %8.0f us   ratio %.2f\n' hide "$hide_us" cp "$cp_us" "$cp_ratio"
printf '%-8s %8.0f us   %-7s %8.0f us   ratio %.2f (aim <= 1.1)\n' hide "$hide_sync_us" cp+sync "$cp_sync_us" "$cp_sync_ratio"
printf '%-8s %8.0f us   %-7s %8.0f us   ratio %.2f (aim <= 1.2)\n' extract "$extract_us" cat "$cat_us" "$cat_ratio"
printf 'peak memory: hide %d KiB (%s x file), extract %d KiB (%s x file) (aim <= 1.3)\n' \
  "$hide_kib" "$(ratio "$hide_kib" $((size / 1024)))" "$extract_kib" "$(ratio "$extract_kib" $((size / 1024)))"
