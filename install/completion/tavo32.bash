# bash completion for tavo32: subcommands, their options, and files by extension.
_tavo32() {
  local cur prev words cword
  _init_completion || return
  if [[ $cword -eq 1 ]]; then
    if [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "-h --help --version" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "check resave dump load report script diff set tables screenshot" -- "$cur"))
      _filedir air
    fi
    return
  fi
  case $prev in
    --locale) COMPREPLY=($(compgen -W "en de system" -- "$cur")); return ;;
    -d|--png|--csv) _filedir -d; return ;;
    -o) _filedir air; return ;;
  esac
  local options="-h --help"
  case ${words[1]} in
    check) options+=" --json" ;;
    resave) options+=" -d" ;;
    script) options+=" --locale" ;;
    diff) options+=" --json --locale" ;;
    set) options+=" --locale -o" ;;
    tables) options+=" --png --csv" ;;
  esac
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  case ${words[1]} in
    report) _filedir '@(air|txt)' ;;
    load) if [[ $cword -eq 2 ]]; then _filedir json; else _filedir air; fi ;;
    script) _filedir ;;
    screenshot) if [[ $cword -eq 2 ]]; then _filedir -d; else _filedir air; fi ;;
    *) _filedir air ;;
  esac
}
complete -F _tavo32 tavo32
