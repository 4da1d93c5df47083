# Run by ctest after the tests (CTestCustom.cmake): names each test that
# skipped in this run and the reason it gave, which ctest itself does not
# show. The tests write them to REASONS (VORNEL_SKIP_REASONS), which ctest
# empties before the run.
#   cmake -DREASONS=FILE -P report_skips.cmake
if(NOT EXISTS "${REASONS}")
  return()
endif()
file(STRINGS "${REASONS}" lines)
list(SORT lines)
set(report "")
foreach(line IN LISTS lines)
  string(APPEND report "  ${line}\n")
endforeach()
if(report)
  message("Why the skipped tests skipped:\n${report}")
endif()
