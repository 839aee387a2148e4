#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the seed corpus of sealed_header_fuzz: headers with a cheap cost, a cost past the
# bounds and a ciphertext past the room, and a file and a text content. The output is committed.
set -euo pipefail
out="$(dirname "$0")/corpus/sealed_header_fuzz"
mkdir -p "$out"
python3 - "$out" <<'PY'
import struct, sys
out = sys.argv[1] + "/"
def header(passes, memory_kib, cipher_bytes):
    return b"VS\x01" + struct.pack("<II", passes, memory_kib) + bytes(16) + bytes(range(24)) + struct.pack("<I", cipher_bytes)
open(out + "cheap-cost.bin", "wb").write(header(1, 8, 20) + bytes(20))
open(out + "memory-past-1GiB.bin", "wb").write(header(1, 1024 * 1024 + 1, 20) + bytes(20))
open(out + "cipher-past-room.bin", "wb").write(header(3, 262144, 4000) + bytes(20))
open(out + "file-content.bin", "wb").write(b"\x02\x0b../.secret\x01" + b"body")
open(out + "text-content.bin", "wb").write(b"\x01" + "Привет 🙂".encode())
PY
