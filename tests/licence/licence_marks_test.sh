#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/licence-marks on a small checkout of its own: check names exactly the tracked files
# that have neither a mark nor a REUSE.toml annotation and fails; add marks each in its format's
# comment syntax (after a #! line, an XML declaration and a mode line, keeping CR LF line ends),
# leaves alone what it cannot mark, and a second add changes nothing.
# Usage: licence_marks_test.sh LICENCE_MARKS_SCRIPT
set -euo pipefail
script=$(realpath "${1:?usage: licence_marks_test.sh LICENCE_MARKS_SCRIPT}")
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
git init -q .
mkdir -p src pics
printf '// SPDX-License-Identifier: GPL-3.0-or-later\nint a;\n' >src/marked.cpp
printf '#pragma once\nint b;\n' >src/bare.h
printf '#!/bin/sh\necho run\n' >run
chmod +x run
printf '<?xml version="1.0"?>\n<svg/>\n' >pics/icon.svg
printf '; a pack\r\n[Velmora]\r\nItemA1=Go!\r\n' >English.lng
printf '# completion  -*- shell-script -*-\ncomplete -F f g\n' >tool.bash-completion
printf '\x89PNG\r\n' >pics/covered.png
printf '\x89PNG\r\n' >loose.png
printf 'version = 1\n[[annotations]]\npath = ["pics/**.png"]\nSPDX-License-Identifier = "GPL-3.0-or-later"\n' >REUSE.toml
printf 'int untracked;\n' >src/untracked.cpp
git add src/marked.cpp src/bare.h run pics English.lng tool.bash-completion loose.png REUSE.toml

expected_check="no licence mark: English.lng
no licence mark: loose.png
no licence mark: pics/icon.svg
no licence mark: run
no licence mark: src/bare.h
no licence mark: tool.bash-completion
6 file(s) lack a licence mark: add an SPDX-License-Identifier line, or cover them in REUSE.toml"
if report=$(bash "$script" check "$work"); then fail "check passed a checkout with unmarked files"; fi
[[ $report == "$expected_check" ]] || fail "check reported: $report"

if report=$(bash "$script" add "$work"); then fail "add passed although loose.png cannot be marked"; fi
expected_add="marked: English.lng
no licence mark: loose.png
marked: pics/icon.svg
marked: run
marked: src/bare.h
marked: tool.bash-completion
1 file(s) lack a licence mark: add an SPDX-License-Identifier line, or cover them in REUSE.toml"
[[ $report == "$expected_add" ]] || fail "add reported: $report"
tag='SPDX-License-Identifier: GPL-3.0-or-later'
[[ $(cat src/bare.h) == "// $tag"$'\n#pragma once\nint b;' ]] || fail "bare.h: $(cat src/bare.h)"
[[ $(cat run) == $'#!/bin/sh\n'"# $tag"$'\necho run' ]] || fail "run: $(cat run)"
[[ -x run ]] || fail "run lost its execute bit"
[[ $(cat pics/icon.svg) == $'<?xml version="1.0"?>\n'"<!-- $tag -->"$'\n<svg/>' ]] || fail "icon.svg: $(cat pics/icon.svg)"
[[ $(cat English.lng) == "; $tag"$'\r\n; a pack\r\n[Velmora]\r\nItemA1=Go!\r' ]] || fail "English.lng: $(cat -A English.lng)"
[[ $(sed -n 2p tool.bash-completion) == "# $tag" ]] || fail "tool.bash-completion: $(cat tool.bash-completion)"
[[ $(cat src/untracked.cpp) == 'int untracked;' ]] || fail "an untracked file was marked"

git rm -q --cached loose.png
bash "$script" check "$work" >/dev/null || fail "check fails after every tracked file has its mark"
before=$(git diff | sha256sum)
bash "$script" add "$work" >/dev/null || fail "a second add failed"
[[ $(git diff | sha256sum) == "$before" ]] || fail "a second add changed files"
echo "licence marks: all good"
