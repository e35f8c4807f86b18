# bash completion for texfab: one R8 texture.
_texfab() {
  local cur prev words cword
  _init_completion || return
  [[ $cword -eq 1 ]] && _filedir r8
}
complete -F _texfab texfab
