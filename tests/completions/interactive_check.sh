#!/usr/bin/env bash
# After vornel is installed under PREFIX, a real interactive bash, zsh and
# fish, each driven through tmux, complete "vornel a" to the one directory
# starting with "a", passing over the file that also does. Each shell
# starts as a user's usual setup starts it: bash with bash-completion, zsh
# with compinit, fish as it is, plus for PREFIX other than /usr the line
# the README gives for fish.
#   interactive_check.sh PREFIX
set -euo pipefail
prefix=$1
scratch=$(mktemp -d)
session=vornel-completion-$$
trap 'tmux kill-server -L "$session" 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() { echo "$*" >&2; exit 1; }

mkdir -p "$scratch/work/alpha" "$scratch/home"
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
for shell in bash zsh fish; do
  tmux -L "$session" new-session -d -s "$shell" -x 100 -y 10 -c "$scratch/work" \
    "env HOME=$scratch/home TERM=xterm ${shells[$shell]}"
  # The prompt first, then the words and a Tab.
  for _ in $(seq 50); do
    tmux -L "$session" capture-pane -p -t "$shell" | grep -q '\$' && break
    sleep 0.1
  done
  tmux -L "$session" send-keys -t "$shell" 'vornel a' Tab
  completed=""
  for _ in $(seq 50); do
    screen=$(tmux -L "$session" capture-pane -p -t "$shell")
    if grep -q 'vornel alpha/' <<<"$screen"; then
      completed=yes
      break
    fi
    sleep 0.1
  done
  [ -n "$completed" ] || fail "$shell under $prefix did not complete 'vornel a' to alpha/: $screen"
  tmux -L "$session" kill-session -t "$shell"
  echo "$shell under $prefix: 'vornel a' completes to 'vornel alpha/'"
done
