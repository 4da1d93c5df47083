# Sourced by the package tests once all else about the package has passed:
# skip_without_checker NAME VALUE ends the test as skipped, with the reason,
# when VALUE (what the build passed for the checker NAME) names no program
# to run, so that a missing checker never passes as if it had run.
skip_without_checker() {
  case $2 in
    missing) skip "no $1 on this machine" ;;
    not-a-shipped-build) skip "$1 judges optimised, hardened builds" ;;
  esac
}
skip() {
  skip_test "$1 (all else about the package passed)"
}
