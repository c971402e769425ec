#!/usr/bin/env bash
# fuzz/seeds/make_seeds.sh BUILD_DIR: recompiles seeds/<target>/*.txt into corpus/<target>/*.bgl with BUILD_DIR/bin/pelmar-bglc.
set -euo pipefail; cd "$(dirname "$0")"; for f in */*.txt; do "$1/bin/pelmar-bglc" "$f" -o "../corpus/${f%.txt}.bgl"; done
