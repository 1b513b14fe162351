#!/usr/bin/env bash
# Installs what is missing, builds Zorvatel and runs every test: once in a
# plain build, once with AddressSanitizer and UndefinedBehaviorSanitizer
# (built with clang, which also builds the reader's fuzz target).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug \
  -DZORVATEL_SANITIZE=ON -DZORVATEL_FUZZ=ON
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
