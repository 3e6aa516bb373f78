#!/bin/sh
# Makes the README's picture of the dialog (docs/dialog.png): the dialog after
# a run on the example form into a fresh CMake project, on a virtual X
# server, its screen cut to the window. Needs xvfb, xdotool and imagemagick.
#   scripts/dialog_picture.sh [OUTPUT]    (default: docs/dialog.png)
set -e
cd "$(dirname "$0")/.."
out=${1:-docs/dialog.png}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home/.Formwright" "$scratch/project"
cp examples/noteeditor.ui "$scratch/project/"
cat > "$scratch/home/.Formwright/Settings.ini" <<INI
[General]
Input_UI_File=$scratch/project/noteeditor.ui
Output_Project_Path=$scratch/project
Option_Update_Project_Check=true
Option_Create_Main_Check=true
Option_Create_Resource_Check=true
Project_Kind=cmake
Complete=true
INI
HOME="$scratch/home" xvfb-run -a -s '-screen 0 1280x900x24' sh -c '
  build/bin/formwright "$1/project/noteeditor.ui" & program=$!
  sleep 3
  # A click on Process, at its place near the lower right corner.
  window=$(xdotool search --sync --pid $program | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --window "$window" $((WIDTH - 140)) $((HEIGHT - 24)) click 1
  sleep 2
  import -window root "$1/screen.png"
  kill $program' _ "$scratch"
# The root window around the dialog is one plain colour.
convert "$scratch/screen.png" -trim +repage "$out"
echo "dialog_picture.sh: $out"
