#!/usr/bin/env bash
# After vornel is installed under PREFIX, a real interactive bash, zsh and
# fish, each driven through tmux, complete "vornel a" to the one directory
# starting with "a", passing over the file that also does; "vornel ./-" to
# the directory named like a flag, and "vornel -d" to nothing, since vornel
# would take that name for a flag. Each shell
# starts as a user's usual setup starts it: bash with bash-completion, zsh
# with compinit, fish as it is, plus for PREFIX other than /usr the line
# the README gives for fish. PREFIX's bin is put first on PATH, as for a
# user who installs there: fish 4.0 loads no completion for a command it
# cannot find.
#   interactive_check.sh PREFIX
set -euo pipefail
prefix=$1
scratch=$(mktemp -d)
session=vornel-completion-$$
# -L is the server's option, before the command. A server still there
# afterwards, with the clients it holds, fails the check.
stop_server() {
  tmux -L "$session" kill-server 2>/dev/null || true
  for _ in $(seq 50); do
    tmux -L "$session" list-sessions >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
trap 'status=$?; stop_server || { echo "tmux server $session still runs" >&2; status=1; }
rm -rf "$scratch"; exit $status' EXIT
fail() { echo "$*" >&2; exit 1; }

mkdir -p "$scratch/work/alpha" "$scratch/work/-dashdir" "$scratch/home"
touch "$scratch/work/afile"
printf 'source /usr/share/bash-completion/bash_completion\nPS1="$ "\n' >"$scratch/bashrc"
printf 'autoload -Uz compinit && compinit -u\nPS1="$ "\n' >"$scratch/home/.zshrc"
mkdir -p "$scratch/home/.config/fish"
{
  echo 'function fish_prompt; echo -n "\$ "; end'
  if [ "$prefix" != /usr ]; then
    echo "set -p fish_complete_path $prefix/share/fish/vendor_completions.d"
  fi
} >"$scratch/home/.config/fish/config.fish"

declare -A shells=(
  [bash]="bash --rcfile $scratch/bashrc -i"
  [zsh]="env ZDOTDIR=$scratch/home zsh -i"
  [fish]="env XDG_CONFIG_HOME=$scratch/home/.config fish -i"
)
# One server for every shell, held by a session of its own: a server left
# with no session exits, and a client that reaches it meanwhile fails with
# "server exited unexpectedly".
tmux -L "$session" new-session -d -s keep cat
# completes SHELL TYPED WANT: typed and a Tab in a fresh SHELL make the line
# "$ WANT", and nothing more.
completes() {
  local shell=$1 typed=$2 want=$3 screen="" line=""
  tmux -L "$session" new-session -d -s "$shell" -x 100 -y 10 -c "$scratch/work" \
    "env HOME=$scratch/home TERM=xterm PATH=$prefix/bin:$PATH ${shells[$shell]}"
  # The prompt first, then the words and a Tab.
  for _ in $(seq 50); do
    tmux -L "$session" capture-pane -p -t "$shell" | grep -q '\$' && break
    sleep 0.1
  done
  tmux -L "$session" send-keys -t "$shell" "$typed" Tab
  for _ in $(seq 20); do
    sleep 0.1
    screen=$(tmux -L "$session" capture-pane -p -t "$shell")
    line=$(grep -m 1 '^\$ ' <<<"$screen" | sed 's/ *$//')
    [ "$line" != "\$ $want" ] || break
  done
  # What a shell shows a moment after the Tab is what it completed to.
  sleep 0.3
  screen=$(tmux -L "$session" capture-pane -p -t "$shell")
  line=$(grep -m 1 '^\$ ' <<<"$screen" | sed 's/ *$//')
  tmux -L "$session" kill-session -t "$shell"
  [ "$line" = "\$ $want" ] ||
    fail "$shell under $prefix completed '$typed' to '$line', not '\$ $want': $screen"
  echo "$shell under $prefix: '$typed' completes to '$want'"
}
for shell in bash zsh fish; do
  completes "$shell" 'vornel a' 'vornel alpha/'
  completes "$shell" 'vornel ./-' 'vornel ./-dashdir/'
  completes "$shell" 'vornel -d' 'vornel -d'
done
