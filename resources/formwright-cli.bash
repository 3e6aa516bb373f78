# Bash completion for formwright-cli: its options, the value of an option
# (a folder, a file, or nothing to offer), and Qt Designer forms (*.ui) and
# folders as arguments.

_formwright_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    COMPREPLY=()

    case $prev in
        --project|--source-path|--resource-path)
            COMPREPLY=($(compgen -d -- "$cur"))
            return
            ;;
        --header-data)
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --class-prefix|--object-prefix|--right-column|--tab-stop|--cmake-target)
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "-h --help --help-all -v --version
            --project --source-path --resource-path --header-data
            --class-prefix --object-prefix --right-column --tab-stop
            --update-project --main --resource --no-translate --complete
            --settings --merge --cmake --cmake-target --quiet" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -f -X '!*.ui' -- "$cur") $(compgen -d -- "$cur"))
}

complete -o filenames -F _formwright_cli formwright-cli
