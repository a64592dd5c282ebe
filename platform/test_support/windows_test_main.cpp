// The test programs' main on Windows: GoogleTest's own, after two things of this platform.
// A child started by a test (child_process.h) does only its run. And the test cases
// that need Linux (cmake/windows-skipped-tests.txt: mount namespaces, files without a name,
// POSIX modes and links, ...) are left out, each named with its reason.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/test_support/child_process.h"

namespace {

struct TSkippedTest {
  const char* pattern;  // a GoogleTest filter pattern: '*' any text, '?' one character
  const char* reason;
};

constexpr TSkippedTest kSkippedTests[] = {
#include "windows_skipped_tests.inc"
};

bool Matches(const char* pattern, const char* name) {
  if (*pattern == '\0') return *name == '\0';
  if (*pattern == '*') return Matches(pattern + 1, name) || (*name != '\0' && Matches(pattern, name + 1));
  if (*name == '\0') return false;
  return (*pattern == '?' || *pattern == *name) && Matches(pattern + 1, name + 1);
}

// Adds the skipped patterns to the negative part of the filter, and names each case they leave out.
void LeaveOutSkippedTests() {
  std::string filter = GTEST_FLAG_GET(filter);
  std::string negative;
  for (const TSkippedTest& skipped : kSkippedTests)
    negative += std::string(negative.empty() ? "" : ":") + skipped.pattern;
  if (negative.empty()) return;
  filter += filter.find('-') == std::string::npos ? "-" + negative : ":" + negative;
  GTEST_FLAG_SET(filter, filter);

  const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
  for (int i = 0; i < tests.total_test_suite_count(); ++i) {
    const testing::TestSuite& suite = *tests.GetTestSuite(i);
    for (int j = 0; j < suite.total_test_count(); ++j) {
      const std::string name = std::string(suite.name()) + "." + suite.GetTestInfo(j)->name();
      for (const TSkippedTest& skipped : kSkippedTests) {
        if (!Matches(skipped.pattern, name.c_str())) continue;
        std::printf("[ SKIPPED  ] %s on Windows: %s\n", name.c_str(), skipped.reason);
        break;
      }
    }
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  testing_support::RunChildIfAsked();
  testing::InitGoogleTest(&argc, argv);
  LeaveOutSkippedTests();
  return RUN_ALL_TESTS();
}
