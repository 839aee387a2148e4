#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The scalable icon is the same machine as the painted ones: drawn by an SVG renderer at the
# PNG icons' sizes, its outline (alpha) and its colours stay close to theirs.
# Usage: scalable_icon_test.sh LOOK_FOLDER
set -euo pipefail
look=$(realpath "${1:?usage: scalable_icon_test.sh LOOK_FOLDER}")
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The normalised root-mean-square difference of two pictures, 0 (same) to 1.
difference() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed -n 's/.*(\(.*\))/\1/p'; }
below() { awk -v value="$1" -v limit="$2" 'BEGIN { exit !(value < limit) }'; }

for side in 48 64 256; do
  rsvg-convert -w "$side" -h "$side" "$look/velmora.svg" -o "$work/drawn.png" || fail "velmora.svg does not render"
  painted=$look/velmora$side.png
  convert "$work/drawn.png" -alpha extract "$work/drawn-alpha.png"
  convert "$painted" -alpha extract "$work/painted-alpha.png"
  outline=$(difference "$work/drawn-alpha.png" "$work/painted-alpha.png")
  colours=$(difference "$work/drawn.png" "$painted")
  below "$outline" 0.1 || fail "at $side px the outline differs from velmora$side.png by $outline"
  below "$colours" 0.22 || fail "at $side px the colours differ from velmora$side.png by $colours"
done
echo "scalable icon: all good"
