#!/bin/sh
# Writes the bash or zsh completion of formwright-cli from the program's own
# --help, so that every option the program has is offered and none it lacks:
# a folder after an option whose value is a folder (DIR, REL), a file after
# one whose value is a file (FILE), the project's CMake targets after
# --cmake-target (from --list-targets, where the program has it), nothing
# to offer after any other value, and Qt Designer forms (*.ui) and folders
# as arguments.
#   make_completion.sh CLI OUTPUT [bash|zsh]
set -e
cli=$1
out=$2
shell=${3:-bash}
help=$("$cli" --help)
# "  -h, --help   ..." and "  --project <DIR>   ..." lines: the options, and
# each value name.
options=$(printf '%s\n' "$help" | sed -n 's/^  \(-[^ ,]*\)\(, \(--[^ ]*\)\)\{0,1\}.*/\1 \3/p' | tr -s ' \n' ' ')
with_value() {
  printf '%s\n' "$help" | sed -n "s/^  \(--[a-z-]*\) <\($1\)>.*/\1/p" | paste -sd '|' -
}
folders=$(with_value 'DIR\|REL')
files=$(with_value 'FILE')
targets=
if printf '%s\n' "$help" | grep -q '^  --list-targets '; then
  targets=--cmake-target
fi
others=$(printf '%s\n' "$help" | sed -n 's/^  \(--[a-z-]*\) <[A-Z]*>.*/\1/p' |
  grep -v -x -e "$(echo "$folders|$files|$targets" | tr '|' '\n' | grep . | paste -sd '\n' -)" | paste -sd '|' -)

write_bash() {
  echo "# Bash completion for formwright-cli, written from its --help at build time."
  echo
  if [ -n "$targets" ]; then
    echo "# The targets of the project folder given so far (or the working folder)."
    echo "_formwright_cli_targets()"
    echo "{"
    echo "    local project=. i"
    echo "    for ((i = 1; i < COMP_CWORD; i++)); do"
    echo "        [[ \${COMP_WORDS[i]} == --project ]] && project=\${COMP_WORDS[i+1]}"
    echo "    done"
    echo "    project=\${project/#\\~/\$HOME}"
    echo "    \"\${COMP_WORDS[0]}\" --list-targets --cmake --project \"\$project\" 2>/dev/null | cut -f1"
    echo "}"
    echo
  fi
  echo "_formwright_cli()"
  echo "{"
  echo "    local cur=\${COMP_WORDS[COMP_CWORD]}"
  echo "    local prev=\${COMP_WORDS[COMP_CWORD-1]}"
  echo "    COMPREPLY=()"
  echo "    case \$prev in"
  [ -n "$folders" ] && printf '        %s)\n            COMPREPLY=($(compgen -d -- "$cur"))\n            return\n            ;;\n' "$folders"
  [ -n "$files" ] && printf '        %s)\n            COMPREPLY=($(compgen -f -- "$cur"))\n            return\n            ;;\n' "$files"
  [ -n "$targets" ] && printf '        %s)\n            COMPREPLY=($(compgen -W "$(_formwright_cli_targets)" -- "$cur"))\n            return\n            ;;\n' "$targets"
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
}

# One _arguments spec per option: its first line of help as the
# description (quoted for zsh), the action its value name asks for.
zsh_specs() {
  # Continuation lines of a help text joined to their option's line.
  printf '%s\n' "$help" | awk '/^  -/ { if (line != "") print line; line = $0; next }
      /^   +[^ ]/ && line != "" { sub(/^ +/, ""); line = line " " $0; next }
      { if (line != "") print line; line = "" }
      END { if (line != "") print line }' | sed -n 's/^  \(-[^ ,]*\)\(, \(--[^ ]*\)\)\{0,1\}\( <\([A-Z]*\)>\)\{0,1\}  *\(.*\)$/\1|\3|\5|\6/p' |
  while IFS='|' read -r first second value text; do
    text=$(printf '%s' "$text" | sed "s/'/'\\\\''/g; s/\\[/\\\\[/g; s/\\]/\\\\]/g; s/:/\\\\:/g")
    case $value in
      DIR|REL) action=':folder:_files -/' ;;
      FILE) action=':file:_files' ;;
      '') action='' ;;
      *) action=":$value: " ;;
    esac
    if [ "$first" = --cmake-target ] && [ -n "$targets" ]; then
      action=':target:_formwright_cli_targets'
    fi
    if [ -n "$second" ]; then
      printf "    '(%s %s)'{%s,%s}'[%s]%s' \\\\\n" "$first" "$second" "$first" "$second" "$text" "$action"
    else
      printf "    '%s[%s]%s' \\\\\n" "$first" "$text" "$action"
    fi
  done
}

write_zsh() {
  echo "#compdef formwright-cli"
  echo "# Zsh completion for formwright-cli, written from its --help at build time."
  echo
  if [ -n "$targets" ]; then
    echo "# The targets of the project folder given so far (or the working folder)."
    echo "_formwright_cli_targets() {"
    echo "  local project=\${opt_args[--project]:-.}"
    echo "  local -a targets"
    echo "  targets=(\${(f)\"\$(\${words[1]} --list-targets --cmake --project \${~project} 2>/dev/null | cut -f1)\"})"
    echo "  _describe -t targets 'CMake target' targets"
    echo "}"
    echo
  fi
  echo "_formwright_cli() {"
  echo "  _arguments -s \\"
  zsh_specs
  echo "    '*:form:_files -g \"*.ui(-.)\"'"
  echo "}"
  echo
  echo "_formwright_cli \"\$@\""
}

case $shell in
  bash) write_bash > "$out" ;;
  zsh) write_zsh > "$out" ;;
  *) echo "make_completion.sh: no completion for '$shell' (bash or zsh)" >&2; exit 2 ;;
esac
