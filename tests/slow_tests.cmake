# The discovered tests of a second or more, labelled slow; ctest reads this
# file after it has discovered them. (The package tests are labelled where
# they are added.) A name that no longer matches a test is passed over
# silently: keep these in step with the tests.
set_tests_properties(
  RobustnessTest.MillionEntriesAreAllListed
  RepositoryTest.WhatGitLeavesBehindIsReapedByASubreaper
  PROPERTIES LABELS slow)
