#!/usr/bin/env bash
# Installs what is missing, builds Zorvatel and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target zorvatel -j "$(nproc)"
exec ./build/window/zorvatel
