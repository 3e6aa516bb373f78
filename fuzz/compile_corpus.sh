#!/bin/sh
# The compile check of a grown corpus: every input whose run formwright-cli
# reports as a success must give a class that moc and the C++ compiler
# accept. Inputs are forms or whole-run cases (fuzz/fuzz_run_case.h: the
# form before the first "--- " line; the options that shape the code are
# applied, the header data text is not, as it is the user's own text).
#
#   fuzz/compile_corpus.sh [--cli PATH] [--keep DIR] [--jobs N] INPUT...
#       INPUT: files or folders of inputs. Prints one line per input that
#       did not compile and a summary; exits 1 when any input failed.
#       --keep DIR copies every failing input there.
#   fuzz/compile_corpus.sh [--cli PATH] --expect FILE
#       FILE lists "name outcome" lines for inputs beside it, outcome
#       "compiles" or "refused"; exits 1 when any outcome differs.
#
# A custom widget's header gets a stub that declares its class on the base
# the form names, so that only the generated code is being judged.
#   FW_COMPILE_STD  the language standard (default gnu++11, as the new
#                   project file's CONFIG += c++11 makes qmake compile)
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
cli="$root/build/bin/formwright-cli"
keep=""
expect=""
jobs=4
one=""
while [ $# -gt 0 ]; do
  case "$1" in
    --cli) cli="$2"; shift 2 ;;
    --keep) keep="$2"; shift 2 ;;
    --expect) expect="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --one) one="$2"; shift 2 ;;
    *) break ;;
  esac
done
std="${FW_COMPILE_STD:-gnu++11}"

# One input: prints "refused", "compiles" or "fails: <first error>".
check_one() {
  input="$1"
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  perl -0777 -pe 's/(?:\A|\n)--- .*\z//s' "$input" > "$work/form.ui"
  options="$(perl -0777 -ne 'print $1 if /(?:\A|\n)--- options\n(.*?)(?:\n--- |\z)/s' "$input")"
  set -- --project "$work/p" --source-path src --update-project --main
  case "$options" in *T*) set -- "$@" --no-translate ;; esac
  case "$options" in *e*) set -- "$@" --object-prefix "" ;; esac
  case "$options" in
    *E*) set -- "$@" --class-prefix "" ;;
    *k*) set -- "$@" --class-prefix " My T " ;;
  esac
  case "$options" in *w*) set -- "$@" --right-column 0 ;; esac
  case "$options" in *t*) set -- "$@" --tab-stop 1 ;; esac
  mkdir -p "$work/p" "$work/stubs"
  if ! "$cli" "$@" "$work/form.ui" > "$work/log" 2>&1; then
    echo "refused"
    return
  fi
  # Stubs for the custom widgets, named as the generated includes name them.
  perl -0777 -ne '
    while (/<customwidget>(.*?)<\/customwidget>/sg) {
      my $w = $1;
      my ($class) = $w =~ /<class>\s*([A-Za-z_][\w:]*)\s*<\/class>/ or next;
      my ($base) = $w =~ /<extends>\s*([A-Za-z_][\w:]*)\s*<\/extends>/;
      my ($header) = $w =~ /<header[^>]*>\s*([^<]*?)\s*<\/header>/;
      $header = lc($class) . ".h" unless defined $header && length $header;
      next if $header =~ /\.\.|^\//;
      $base = "QWidget" unless defined $base && length $base;
      print "$header\t$class\t$base\n";
    }' "$work/form.ui" | while IFS="	" read -r header class base; do
    mkdir -p "$(dirname "$work/stubs/$header")"
    {
      echo "#include <QtWidgets>"
      echo "class $class : public $base { public: explicit $class(QWidget *parent = nullptr) : $base(parent) {} };"
    } >> "$work/stubs/$header"
  done
  qt_flags="$(pkg-config --cflags Qt5Widgets)"
  qt_bin="$(pkg-config --variable=host_bins Qt5Core)"
  src="$work/p/src"
  for header in "$src"/*.h; do
    [ -f "$header" ] || continue
    if ! "$qt_bin/moc" "$header" -o "$src/moc_$(basename "$header" .h).cpp" 2> "$work/errors"; then
      echo "fails: moc: $(head -1 "$work/errors")"
      return
    fi
  done
  for source in "$src"/*.cpp; do
    if ! g++ -std="$std" -fsyntax-only -fPIC $qt_flags -I"$src" -I"$work/stubs" "$source" 2> "$work/errors"; then
      echo "fails: $(basename "$source"): $(grep -m1 'error' "$work/errors")"
      return
    fi
  done
  echo "compiles"
}

if [ -n "$one" ]; then
  check_one "$one"
  exit 0
fi

if [ ! -x "$cli" ]; then
  echo "No formwright-cli at $cli (build first, or give --cli)" >&2
  exit 2
fi

if [ -n "$expect" ]; then
  folder="$(dirname "$expect")"
  status=0
  while read -r name outcome; do
    case "$name" in ''|'#'*) continue ;; esac
    got="$(sh "$0" --cli "$cli" --one "$folder/$name")"
    if [ "${got%%:*}" != "$outcome" ]; then
      echo "$name: expected $outcome, got $got"
      status=1
    fi
  done < "$expect"
  [ $status = 0 ] && echo "Every input as expected"
  exit $status
fi

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
find "$@" -type f | sort | awk -v dir="$results" '{ printf "%s\t%s/%d\n", $0, dir, NR }' |
  xargs -P "$jobs" -d '\n' -I{} sh -c 'input="${1%%	*}"; out="${1#*	}"; printf "%s\t%s\n" "$input" "$(sh "$2" --cli "$3" --one "$input")" > "$out"' _ {} "$0" "$cli"
cat "$results"/* 2>/dev/null | sort > "$results/all" || true
total=$(wc -l < "$results/all")
refused=$(grep -c '	refused$' "$results/all" || true)
compiled=$(grep -c '	compiles$' "$results/all" || true)
failed=$(grep -c '	fails' "$results/all" || true)
grep '	fails' "$results/all" | while IFS="	" read -r input what; do
  echo "$input: $what"
  if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$input" "$keep/"
  fi
done
echo "inputs: $total  refused: $refused  reported success: $((compiled + failed))  compiled: $compiled  failed: $failed"
[ "$failed" = 0 ]
