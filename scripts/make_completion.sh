#!/bin/sh
# Writes the bash completion of formwright-cli from the program's own --help,
# so that every option the program has is offered and none it lacks: a
# folder after an option whose value is a folder (DIR, REL), a file after
# one whose value is a file (FILE), nothing to offer after any other value,
# and Qt Designer forms (*.ui) and folders as arguments.
#   make_completion.sh CLI OUTPUT
set -e
cli=$1
out=$2
help=$("$cli" --help)
# "  -h, --help   ..." and "  --project <DIR>   ..." lines: the options, and
# each value name.
options=$(printf '%s\n' "$help" | sed -n 's/^  \(-[^ ,]*\)\(, \(--[^ ]*\)\)\{0,1\}.*/\1 \3/p' | tr -s ' \n' ' ')
with_value() {
  printf '%s\n' "$help" | sed -n "s/^  \(--[a-z-]*\) <\($1\)>.*/\1/p" | paste -sd '|' -
}
folders=$(with_value 'DIR\|REL')
files=$(with_value 'FILE')
others=$(printf '%s\n' "$help" | sed -n 's/^  \(--[a-z-]*\) <[A-Z]*>.*/\1/p' |
  grep -v -x -e "$(echo "$folders|$files" | tr '|' '\n' | grep . | paste -sd '\n' -)" | paste -sd '|' -)
{
  echo "# Bash completion for formwright-cli, written from its --help at build time."
  echo
  echo "_formwright_cli()"
  echo "{"
  echo "    local cur=\${COMP_WORDS[COMP_CWORD]}"
  echo "    local prev=\${COMP_WORDS[COMP_CWORD-1]}"
  echo "    COMPREPLY=()"
  echo "    case \$prev in"
  [ -n "$folders" ] && printf '        %s)\n            COMPREPLY=($(compgen -d -- "$cur"))\n            return\n            ;;\n' "$folders"
  [ -n "$files" ] && printf '        %s)\n            COMPREPLY=($(compgen -f -- "$cur"))\n            return\n            ;;\n' "$files"
  [ -n "$others" ] && printf '        %s)\n            return\n            ;;\n' "$others"
  echo "    esac"
  echo "    if [[ \$cur == -* ]]; then"
  echo "        COMPREPLY=(\$(compgen -W \"$options\" -- \"\$cur\"))"
  echo "        return"
  echo "    fi"
  echo "    COMPREPLY=(\$(compgen -f -X '!*.ui' -- \"\$cur\") \$(compgen -d -- \"\$cur\"))"
  echo "}"
  echo
  echo "complete -o filenames -F _formwright_cli formwright-cli"
} > "$out"
