#!/bin/sh
# Installs what is missing, builds, and starts the dialog.
set -e
cd "$(dirname "$0")"
sh scripts/setup.sh
exec build/bin/formwright "$@"
