# bash completion for vornel. Only the first argument is ever used: a
# directory to list, or one of the flags.
_vornel() {
  COMPREPLY=()
  ((COMP_CWORD == 1)) || return 0
  local word=${COMP_WORDS[COMP_CWORD]}
  # Names are given as they are; bash quotes them and marks directories.
  compopt -o filenames 2>/dev/null
  if [[ $word == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-version -h -help' -- "$word")
  fi
  local directories
  mapfile -t directories < <(compgen -d -- "$word")
  COMPREPLY+=("${directories[@]}")
}
complete -F _vornel vornel
