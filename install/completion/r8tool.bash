# bash completion for r8tool: subcommands, options, textures and palettes by extension.
_r8tool() {
  local cur prev words cword
  _init_completion || return
  if [[ $cword -eq 1 ]]; then
    COMPREPLY=($(compgen -W "info convert -h --help --version" -- "$cur"))
    return
  fi
  case $prev in
    --basic|--scenery) _filedir pal; return ;;
    -d) _filedir -d; return ;;
    --to) COMPREPLY=($(compgen -W "r8 bmp pcx png" -- "$cur")); return ;;
    --threads) COMPREPLY=($(compgen -W "1 2 4 8" -- "$cur")); return ;;
    --classes)
      # A comma-separated list: complete the class after the last comma.
      local listed=${cur%"${cur##*,}"}
      COMPREPLY=($(compgen -P "$listed" -W "dimmed fixed red scenery" -- "${cur##*,}"))
      compopt -o nospace
      return ;;
  esac
  if [[ $cur == -* ]]; then
    local options="-h --help"
    [[ ${words[1]} == convert ]] && options+=" --basic --scenery -d --to --threads --map --dither --classes --report"
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
    return
  fi
  _filedir '@(r8|bmp|pcx|png)'
}
complete -F _r8tool r8tool
