# Sourced by the shell tests, after they set test_name to their ctest name.
# skip_test REASON ends the test as skipped (exit status 77) and says why:
# on its output, and in the file ctest prints after the run
# (VORNEL_SKIP_REASONS, see report_skips.cmake).
skip_test() {
  echo "skipped: $1"
  if [ -n "${VORNEL_SKIP_REASONS:-}" ]; then
    echo "$test_name: $1" >>"$VORNEL_SKIP_REASONS"
  fi
  exit 77
}
