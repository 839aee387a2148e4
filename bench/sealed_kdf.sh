#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The time and memory a sealed hide and extract take at the default key derivation (Argon2id,
# libsodium's MODERATE limits). Run it on an idle machine; other load lengthens the times.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build >/dev/null || { echo "bench: the build failed; run scripts/build" >&2; exit 1; }
build/bench/sealed_kdf
