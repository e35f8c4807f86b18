# bash completion for texfab: one R8 texture.
_texfab() {
  local cur prev words cword
  _init_completion || return
  [[ $cword -eq 1 ]] || return
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "-h --help --version" -- "$cur"))
  else
    _filedir r8
  fi
}
complete -F _texfab texfab
