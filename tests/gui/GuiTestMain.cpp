// Runs the display tests inside a real wx event loop: the tests start from the loop's
// first idle moment, a wx assertion fails the running test, and a failed test leaves a
// screenshot under test-screenshots/failed/ in the build folder. A filter that selects no
// test fails the run: a misspelt suite name would otherwise pass without running anything.
#include <gtest/gtest.h>

#include <cstdio>

#include <wx/app.h>
#include <wx/image.h>

#include "GuiTest.h"

namespace {

class ScreenshotOnFailure : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo& info) override {
    if (info.result()->Failed()) {
      const std::string path =
          guitest::SaveFailureScreenshot(std::string(info.test_suite_name()) + "." + info.name());
      std::fprintf(stderr, "screenshot: %s\n", path.c_str());
    }
  }
};

void AssertToFailure(const wxString& file, int line, const wxString& func, const wxString& cond,
                     const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str(), line) << "wx assertion in " << func.utf8_str() << ": "
                                         << cond.utf8_str() << " " << msg.utf8_str();
}

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    wxSetAssertHandler(AssertToFailure);
    return true;
  }
  bool OnExceptionInMainLoop() override {
    if (guitest::ExceptionBoucle()) return guitest::ExceptionBoucle()();
    return wxApp::OnExceptionInMainLoop();
  }
  int OnRun() override {
    CallAfter([this] {
      result_ = RUN_ALL_TESTS();
      if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter '%s'\n", testing::GTEST_FLAG(filter).c_str());
        result_ = 1;
      }
      ExitMainLoop();
    });
    wxApp::OnRun();
    return result_;
  }

 private:
  int result_ = 1;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  testing::UnitTest::GetInstance()->listeners().Append(new ScreenshotOnFailure);
  wxApp::SetInstance(new GuiTestApp());
  return wxEntry(argc, argv);
}
