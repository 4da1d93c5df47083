// The main of every GoogleTest program here: GoogleTest's own, and, when
// VORNEL_SKIP_REASONS names a file (ctest sets it), a line there for every
// test that skipped, with its reason, which ctest prints after the run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

namespace {

class SkipRecorder : public ::testing::EmptyTestEventListener {
 public:
  explicit SkipRecorder(std::string path) : path_(std::move(path)) {}

  void OnTestEnd(const ::testing::TestInfo& info) override {
    const ::testing::TestResult& result = *info.result();
    if (!result.Skipped()) return;
    std::string reason;
    for (int i = 0; i < result.total_part_count(); ++i) {
      if (result.GetTestPartResult(i).skipped()) {
        reason = result.GetTestPartResult(i).message();
        break;
      }
    }
    for (char& c : reason) c = c == '\n' ? ' ' : c;
    std::ofstream(path_, std::ios::app)
        << info.test_suite_name() << '.' << info.name() << ": " << reason << '\n';
  }

 private:
  std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const char* path = std::getenv("VORNEL_SKIP_REASONS");
  if (path != nullptr && *path != '\0') {
    // GoogleTest owns and deletes the listeners it is given.
    ::testing::UnitTest::GetInstance()->listeners().Append(new SkipRecorder(path));
  }
  return RUN_ALL_TESTS();
}
