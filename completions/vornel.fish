# fish completion for vornel. Only the first argument is ever used: a
# directory to list, or one of the flags.
complete -c vornel -f
set -l first 'test (count (commandline -opc)) -eq 1'
complete -c vornel -n $first -a '(__fish_complete_directories (commandline -ct))'
complete -c vornel -n $first -o version -d 'print the app version'
complete -c vornel -n $first -o h -d 'print the usage'
complete -c vornel -n $first -o help -d 'print the usage'
