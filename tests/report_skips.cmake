# Run by ctest after the tests (CTestCustom.cmake): names each test that
# skipped and the reason it gave, which ctest itself does not show. A shell
# test gives it as a line "skipped: REASON"; GoogleTest prints the message
# of GTEST_SKIP on the line after "FILE:LINE: Skipped".
#   cmake -DLOG=Testing/Temporary/LastTest.log -P report_skips.cmake
if(NOT EXISTS "${LOG}")
  return()
endif()
file(STRINGS "${LOG}" lines)
set(test "")
set(after_skip FALSE)
set(report "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9]+/[0-9]+ Test: (.+)$")
    set(test "${CMAKE_MATCH_1}")
    set(after_skip FALSE)
  elseif(after_skip)
    string(APPEND report "  ${test}: ${line}\n")
    set(after_skip FALSE)
  elseif(line MATCHES "^skipped: (.+)$")
    string(APPEND report "  ${test}: ${CMAKE_MATCH_1}\n")
  elseif(line MATCHES ": Skipped$")
    set(after_skip TRUE)
  endif()
endforeach()
if(report)
  message("Why the skipped tests skipped:\n${report}")
endif()
