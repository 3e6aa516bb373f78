#!/bin/sh
# Installs what is missing, builds the two programs and starts the dialog.
# Without a display it runs formwright-cli on the example form instead.
set -e
cd "$(dirname "$0")"
sh scripts/setup.sh formwright formwright-cli
exec sh scripts/start.sh build "$@"
