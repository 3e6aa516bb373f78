#!/bin/sh
# Installs what is missing, builds everything, and runs every test without a
# display.
set -e
cd "$(dirname "$0")"
sh scripts/setup.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
