# fish completion for vornel. Only the first argument is ever used: a
# directory to list, or one of the flags.
complete -c vornel -f
set -l first 'test (count (commandline -opc)) -eq 1'
# vornel takes a word that starts with "-" for a flag: only flags fit, and
# a directory whose name starts with "-" goes in as ./name (which fish, as
# for every name starting with ".", offers once the word starts with ".").
function __vornel_directories
    __fish_complete_directories (commandline -ct) | string replace -r -- '^-' './-'
end
complete -c vornel -n "$first; and not string match -q -- '-*' (commandline -ct)" \
    -a '(__vornel_directories)'
complete -c vornel -n $first -o version -d 'print the app version'
complete -c vornel -n $first -o h -d 'print the usage'
complete -c vornel -n $first -o help -d 'print the usage'
