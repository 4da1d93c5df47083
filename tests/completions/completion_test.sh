#!/usr/bin/env bash
# What a shell's completion for vornel offers in a directory holding a file
# and three directories, one named like a flag: the directories for the
# operand (that one as ./name, or vornel would take it for a flag), only the
# flags after "-", and nothing for a second argument, which vornel never
# uses.
#   completion_test.sh bash|fish|zsh COMPLETIONS_DIR
set -euo pipefail
shell=$1
test_name=Completion.$shell
source "$(dirname "$0")/../skip.sh"
command -v "$shell" >/dev/null || skip_test "no $shell on this machine"
completions=$(cd "$2" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/alpha" "$scratch/beta dir" "$scratch/-dashdir"
touch "$scratch/file"
cd "$scratch"
fail() { echo "$shell completion: $*" >&2; exit 1; }

# offered WORDS...: what the completion offers for the command line
# "vornel WORDS", one candidate a line, sorted.
case $shell in
  bash)
    offered() {
      bash -c 'source "$1"; shift
        COMP_WORDS=(vornel "$@"); COMP_CWORD=$(($# ))
        _vornel
        if ((${#COMPREPLY[@]})); then printf "%s\n" "${COMPREPLY[@]}"; fi' \
        sh "$completions/vornel.bash" "$@" | LC_ALL=C sort
    }
    ;;
  fish)
    # No configuration of the user's; fish before 3.2 has no --no-config,
    # and is pointed at an empty one instead.
    fish=(fish --no-config)
    if ! fish --no-config -c true 2>/dev/null; then
      config=$(mktemp -d)
      trap 'rm -rf "$scratch" "$config"' EXIT
      fish=(env XDG_CONFIG_HOME="$config" fish)
    fi
    offered() {
      local line="vornel"
      for word in "$@"; do line+=" $word"; done
      # Handed over in the environment: fish before 3.2 sets no $argv for -c.
      # Only what completes the word: fish 3.1 adds what merely holds it.
      VORNEL_COMPLETION="$completions/vornel.fish" VORNEL_LINE="$line" "${fish[@]}" \
        -c 'source $VORNEL_COMPLETION; complete -C $VORNEL_LINE' | cut -f1 | sed 's:/$::' |
        awk -v word="${*: -1}" 'index($0, word) == 1' | LC_ALL=C sort
    }
    ;;
  zsh)
    # Driving zsh's completion system needs a terminal; this checks that the
    # function parses and declares itself for vornel.
    zsh -n "$completions/_vornel" || fail "_vornel does not parse"
    [ "$(head -n 1 "$completions/_vornel")" = "#compdef vornel" ] || fail "no #compdef line"
    exit 0
    ;;
  *) fail "unknown shell" ;;
esac

expect() {
  local want=$1
  shift
  local got
  got=$(offered "$@")
  [ "$got" = "$want" ] || fail "for 'vornel $*' offered [$got], not [$want]"
}
if [ "$shell" = fish ]; then
  # fish 3 passes over what starts with "." until the word does; fish 4
  # offers ./-dashdir too. Neither may offer the file or a bare -dashdir.
  got=$(offered "" | grep -vx -- './-dashdir' || true)
  [ "$got" = $'alpha\nbeta dir' ] || fail "for 'vornel ' offered [$(offered "")]"
else
  expect $'./-dashdir\nalpha\nbeta dir' ""
fi
expect 'alpha' a
expect $'-h\n-help\n-version' -
expect '' -d
expect './-dashdir' ./-
expect '-version' -v
expect '' alpha ""
