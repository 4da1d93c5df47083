# bash completion for vornel. Only the first argument is ever used: a
# directory to list, or one of the flags.
_vornel() {
  COMPREPLY=()
  ((COMP_CWORD == 1)) || return 0
  local word=${COMP_WORDS[COMP_CWORD]}
  # vornel takes a word that starts with "-" for a flag: only flags fit.
  if [[ $word == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '-version -h -help' -- "$word")
    return 0
  fi
  # Names are given as they are; bash quotes them and marks directories.
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -d -- "$word")
  # A directory whose name starts with "-" goes in as ./name, or it would
  # be taken for a flag.
  local i
  for i in "${!COMPREPLY[@]}"; do
    [[ ${COMPREPLY[i]} != -* ]] || COMPREPLY[i]=./${COMPREPLY[i]}
  done
}
complete -F _vornel vornel
