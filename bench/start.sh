#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The start to the first window: Velmora against the least Qt Widgets program that looks like
# it (a frameless window with one text label, bench/start_label.cpp), on a virtual X server of
# their own without a window manager. Prints the median time from exec to the first mapped
# window over interleaved runs and the processor time it took to get there (user and system; on a
# busy machine it depends less on what else runs than the wall time), each with its ratio to the
# label window, and callgrind's instructions to the first map.
# Velmora starts from a copy of its program folder with settings that skip the first-run tips
# (as every start after the first); "first run" starts it without settings, so that the tips
# and their effect come first. A second argument names the program folder of another build
# (such as build/bin of a clone of main), measured in the same interleaved runs.
# Needs xvfb-run and valgrind. Usage: bench/start.sh [RUNS [OTHER_PROGRAM_FOLDER]] (RUNS: 21)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-21}
other=${2:+$(realpath "$2")}
if [[ -z "${VELMORA_BENCH_ON_XVFB:-}" ]]; then
    scripts/build >/dev/null || { echo "bench: the build failed; run scripts/build" >&2; exit 1; }
    exec xvfb-run -a -s "-ac -noreset -screen 0 1024x768x24" env VELMORA_BENCH_ON_XVFB=1 bash "$0" "$runs" ${other:+"$other"}
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
first_map=build/bench/first_map

# Each start, by name: the command, and the settings its program folder holds before each run.
names=(label velmora "velmora, first run")
declare -A program=([label]=build/bench/start_label)
declare -A settings=()
used_settings=$'[Main]\r\nFirstOpen=0\r\nLang=&English\r\n'
add_velmora() {  # name, program folder, settings ("" for none)
    local folder=$work/folder${#program[@]}
    cp -r "$2" "$folder"
    program[$1]=$folder/velmora
    settings[$1]=$3
}
add_velmora velmora build/bin "$used_settings"
add_velmora "velmora, first run" build/bin ""
if [[ -n "$other" ]]; then
    names+=("other build")
    add_velmora "other build" "$other" "$used_settings"
fi
# Settings as the name wants them: none left by a run before it, or the same each time.
prepare() {
    local name=$1 ini
    [[ -v "settings[$name]" ]] || return 0
    ini=$(dirname "${program[$name]}")/velmora.ini
    rm -f "$ini"
    [[ -z "${settings[$name]}" ]] || printf '%s' "${settings[$name]}" >"$ini"
}
# The median of one column of a start's figures: 1 the wall time, 2 the processor time.
median() { cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One start of each beforehand fills the system's caches (fonts, the program's pages).
for name in "${names[@]}"; do
    prepare "$name"
    "$first_map" "${program[$name]}" >/dev/null
done
for ((i = 0; i < runs; i++)); do
    for name in "${names[@]}"; do
        prepare "$name"
        "$first_map" "${program[$name]}" >>"$work/$name.ms"
    done
done
echo "to the first mapped window, medians of $runs interleaved runs (ratio to the label window):"
echo "                          wall time         processor time"
label_wall=$(median 1 "$work/label.ms")
label_cpu=$(median 2 "$work/label.ms")
for name in "${names[@]}"; do
    awk -v n="$name" -v w="$(median 1 "$work/$name.ms")" -v c="$(median 2 "$work/$name.ms")" \
        -v lw="$label_wall" -v lc="$label_cpu" \
        'BEGIN { printf "  %-20s %7.1f ms  %.2f   %7.1f ms  %.2f\n", n, w, w / lw, c, c / lc }'
done
echo "  (aim: velmora at most 1.3)"

# Instructions to the first map: the program is ended (SIGTERM, which callgrind survives to
# write its counts) as soon as the server maps its window.
echo "callgrind, instructions to the first map:"
for name in "${names[@]}"; do
    prepare "$name"
    out=$work/callgrind.out
    "$first_map" valgrind --tool=callgrind --callgrind-out-file="$out" "${program[$name]}" >/dev/null 2>&1
    awk -v n="$name" '/^summary:/ { printf "  %-20s %7.1f M\n", n, $2 / 1e6 }' "$out"
done
