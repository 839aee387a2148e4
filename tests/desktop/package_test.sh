#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that scripts/package made (only what ships, built with Debian's hardening
# flags): its name, control fields and contents as dpkg-deb shows them, lintian -I without
# errors, warnings or hardening notes, the hardening of its programs as hardening-check reads
# their ELF files, the AppStream entry and menu entry as their validators see them, one release
# date in the AppStream entry and both manual pages, dependencies that apt can satisfy here
# (simulated), and the package unpacked into a scratch root, whose programs print the build's
# version without a display and whose desktop program starts on this X server. The machine
# itself is left as it was.
# Usage: xvfb-run -s -ac package_test.sh PACKAGE_BUILD_FOLDER VERSION DESKTOP_ID
set -euo pipefail
source "$(dirname "$0")/x11_windows.sh"
source "$(dirname "$0")/validators.sh"
usage="usage: package_test.sh PACKAGE_BUILD_FOLDER VERSION DESKTOP_ID"
build=$(realpath "${1:?$usage}")
version=${2:?$usage}
id=${3:?$usage}

work=$(mktemp -d)
chmod 755 "$work"
use_leak_rules "$work"
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT

deb=$build/velmora_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "scripts/package made no $(basename "$deb"): $(ls "$build")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == velmora && $(field Version) == "$version" && $(field Section) == graphics ]] ||
  fail "control fields: $(dpkg-deb -f "$deb")"
[[ $(field Maintainer) == "Velmora developers <"*@*">" ]] || fail "maintainer: $(field Maintainer)"
[[ -z $(field Homepage) ]] || fail "a homepage the project does not have: $(field Homepage)"
[[ $(field Recommends) == "qt6-wayland, qt6-translations-l10n" ]] || fail "Recommends: $(field Recommends)"
# dpkg-shlibdeps found what the programs link: Qt, giflib, libjpeg, libsodium.
for library in libqt6widgets6 libgif7 libjpeg62-turbo libsodium23; do
  [[ $(field Depends) == *"$library "* ]] || fail "Depends lacks $library: $(field Depends)"
done
# The description tells what the password does not do.
grep -q 'stored readable' <<<"$(field Description)" || fail "the description hides that nothing is encrypted"

contents=$(dpkg-deb -c "$deb")
[[ -z $(grep '^d' <<<"$contents" | grep -v '^drwxr-xr-x ') ]] ||
  fail "folders that are not 0755: $(grep '^d' <<<"$contents" | grep -v '^drwxr-xr-x ')"
[[ -z $(grep -v ' root/root ' <<<"$contents") ]] || fail "files not owned by root"
paths=$(awk '{print $6}' <<<"$contents")
[[ -z $(grep -v '^\./usr/' <<<"$paths") ]] || fail "files outside /usr: $(grep -v '^\./usr/' <<<"$paths")"
icons=share/icons/hicolor
for file in bin/velmora bin/velmora-cli lib/velmora/velmora lib/velmora/1.gif lib/velmora/help_eng.hlp \
  lib/velmora/Language/English.lng "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  share/man/man1/velmora.1.gz share/man/man1/velmora-cli.1.gz share/doc/velmora/copyright \
  share/doc/velmora/changelog.gz share/bash-completion/completions/velmora-cli "$icons/scalable/apps/$id.svg"; do
  grep -qx "\./usr/$file" <<<"$paths" || fail "not in the package: /usr/$file"
done
for side in 16 24 32 48 64 128 256; do
  grep -qx "\./usr/$icons/${side}x$side/apps/$id.png" <<<"$paths" || fail "no ${side}x$side icon"
done
# A record of a cmake --install would name the staging folder's files; the package has none.
! grep -q install_manifest <<<"$paths" || fail "the package holds an install record"
# Only what ships: nothing of the tests, the fuzzers, the benchmarks or the asset generator.
[[ ! -e $build/tests && ! -e $build/fuzz && ! -e $build/bench && ! -e $build/tools ]] ||
  fail "scripts/package built more than ships: $(ls "$build")"

report=$(lintian -I --fail-on error,warning "$deb" 2>&1) || fail "lintian: $report"
report=$(grep -v 'running with root privileges' <<<"$report" || true)
! grep -q '^[EW]: \|hardening' <<<"$report" || fail "lintian: $report"
apt-get -s install "$deb" >"$work/apt.log" 2>&1 || fail "apt cannot install it here: $(cat "$work/apt.log")"

root=$work/root
dpkg-deb -x "$deb" "$root"
# Both programs as Debian's hardening asks (the control-flow protection of newer compilers aside,
# which dpkg-buildflags does not ask for here).
for program in usr/lib/velmora/velmora usr/bin/velmora-cli; do
  report=$(hardening-check --nocfprotection "$root/$program" 2>&1) || fail "hardening-check: $report"
done
copyright=$root/usr/share/doc/velmora/copyright
head -1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not machine-readable"
grep -qx 'License: GPL-3+' "$copyright" || fail "the copyright file does not name the GPL"

metainfo=$root/usr/share/metainfo/$id.metainfo.xml
report=$(validate_metainfo "$metainfo") || fail "appstreamcli validate --pedantic: $report"
grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream entry's id is not $id"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "the AppStream entry lacks the licence"
release_date=$(sed -n "s/.*<release version=\"$version\" date=\"\([0-9-]*\)\".*/\1/p" "$metainfo")
[[ -n $release_date ]] || fail "the AppStream entry lacks release $version"
entry=$root/usr/share/applications/$id.desktop
report=$(validate_desktop_entry "$entry") || fail "desktop-file-validate: $report"
grep -qx 'Exec=/usr/bin/velmora %f' "$entry" || fail "the menu entry does not start /usr/bin/velmora"
grep -qx "Icon=$id" "$entry" || fail "the menu entry does not show the installed icon"
for page in velmora velmora-cli; do
  title=$(zcat "$root/usr/share/man/man1/$page.1.gz" | grep -m1 '^\.TH ')
  [[ $title == *"\"$release_date\" \"Velmora $version\""* ]] ||
    fail "$page(1) does not show release $version of $release_date: $title"
done

# Started from the scratch root: the version without any display, velmora-cli from the path.
shown=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/velmora" --version) ||
  fail "velmora --version failed without a display"
[[ $shown == "velmora $version" ]] || fail "velmora --version says '$shown'"
shown=$("$root/usr/bin/velmora-cli" --version) || fail "velmora-cli --version failed"
[[ $shown == "velmora-cli $version" ]] || fail "velmora-cli --version says '$shown'"

# The desktop program from the package shows its first-run tips, then its window, run by a user
# who may not write the program folder, as after a real install: as root it runs as nobody, as
# anyone else the folder is made read-only.
chmod -R a-w "$root/usr/lib/velmora"
home=$work/home
start_as_user "$home" "$root/usr/bin/velmora"
pid=$!
wait_until 30 tips_on_screen $pid || fail "the packaged program did not show its first-run tips"
xdotool key Escape
wait_until 30 main_on_screen $pid || fail "the packaged program did not show its window"
menu_choose $pid "$(main_window $pid)" Up Return
wait_exit $pid 20
grep -qx '\[Main\]' "$home/.config/velmora/velmora.ini" || fail "no settings in ~/.config/velmora"
echo "package: all good"
