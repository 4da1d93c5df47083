# The end-to-end tests of a second or more, labelled slow; ctest reads this
# file after it has discovered them, into vornel_end_to_end_tests_TESTS.
# (The package tests are labelled where they are added.) A name that is no
# test stops the run, so that the list cannot fall out of step with the
# tests.
set(slow_tests
  RobustnessTest.MillionEntriesAreAllListed
  RepositoryTest.WhatGitLeavesBehindIsReapedByASubreaper
  UntrustedRepositoryTest.AListingWritesNothing
  FailureTest.RunningOutOfMemoryAtAnyPointIsAMessage
  RepositoryTest.WhateverEndsVornelEndsGitAndWhatItStarted
)
foreach(name IN LISTS slow_tests)
  list(FIND vornel_end_to_end_tests_TESTS ${name} found)
  if(found EQUAL -1)
    message(FATAL_ERROR "tests/slow_tests.cmake names ${name}, which is no test")
  endif()
endforeach()
# Their limit holds on a slow machine that is building something else too: a
# million files made, listed and removed on a disk took 80 s there.
set_tests_properties(${slow_tests} PROPERTIES LABELS slow TIMEOUT 900)
