// The command-line programs on a real Windows console, watched from outside: a console that the
// test makes and shares with the program, as a terminal's shell does, and a console that
// Windows makes for the program alone, as for a double-click in Explorer. The test reads the
// console's screen and types into it. (Under Wine a console needs a display: these tests run on
// a virtual X server, and skip without one.)

#include <gtest/gtest.h>

#include <chrono>
#include <cwctype>
#include <filesystem>
#include <thread>

#include "gridtool/maps/map_catalogue.h"
#include "gridtool/test_support/test_maps.h"
#include "halfmap/half_map_names.h"
#include "halfmap/test_support/test_maps.h"
#include "platform/os/utf8_path.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;

namespace {

using namespace std::chrono_literals;

// The console's screen, line by line, blanks at their ends cut.
std::vector<std::string> ScreenLines(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(output, &info)) return {};
  std::vector<std::string> lines;
  std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &read);
    std::wstring line = row.substr(0, read);
    line.erase(line.find_last_not_of(L' ') + 1);
    lines.push_back(Utf8Text(line));
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

HANDLE OpenConsole(const wchar_t* name, bool inherit) {
  SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, inherit};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &attributes, OPEN_EXISTING,
                     0, nullptr);
}

std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args) {
  std::wstring line = L"\"" + WideText(program) + L"\"";
  for (const std::string& arg : args) line += L" \"" + WideText(arg) + L"\"";
  return line;
}

// Keys typed on the console the test is attached to: each character pressed and released.
void Type(const std::wstring& keys) {
  const HANDLE input = OpenConsole(L"CONIN$", false);
  std::vector<INPUT_RECORD> records;
  for (const wchar_t key : keys) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.wRepeatCount = 1;
    record.Event.KeyEvent.uChar.UnicodeChar = key;
    record.Event.KeyEvent.wVirtualKeyCode = key == L'\r' ? VK_RETURN : static_cast<WORD>(std::towupper(key));
    record.Event.KeyEvent.bKeyDown = TRUE;
    records.push_back(record);
    record.Event.KeyEvent.bKeyDown = FALSE;
    records.push_back(record);
  }
  DWORD written = 0;
  WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written);
  CloseHandle(input);
}

// The test's own standard handles, which joining a console points at it, put back once the
// test has left the console again (before, Wine's FreeConsole would close them).
class TStandardHandlesKept {
 public:
  TStandardHandlesKept() {
    for (const DWORD which : kWhich) saved_.push_back(GetStdHandle(which));
  }
  ~TStandardHandlesKept() {
    FreeConsole();
    for (std::size_t i = 0; i < saved_.size(); ++i) SetStdHandle(kWhich[i], saved_[i]);
  }

 private:
  static constexpr DWORD kWhich[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  std::vector<HANDLE> saved_;
};

// A console made by the test, shared with the programs it starts, as a terminal's shell shares
// its own.
class TSharedConsole {
 public:
  TSharedConsole() {
    FreeConsole();
    made_ = AllocConsole() != 0;
    if (made_) {
      input_ = OpenConsole(L"CONIN$", true);
      output_ = OpenConsole(L"CONOUT$", true);
    }
  }
  ~TSharedConsole() {
    if (input_ != INVALID_HANDLE_VALUE) CloseHandle(input_);
    if (output_ != INVALID_HANDLE_VALUE) CloseHandle(output_);
  }
  bool Made() const { return made_ && output_ != INVALID_HANDLE_VALUE; }
  HANDLE Output() const { return output_; }

  // Runs the program to its end with all three standard streams on the console.
  DWORD Run(const std::string& program, const std::vector<std::string>& args) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input_;
    startup.hStdOutput = output_;
    startup.hStdError = output_;
    PROCESS_INFORMATION process{};
    std::wstring line = CommandLine(program, args);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
      return 1000;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 1001;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
  }

 private:
  TStandardHandlesKept kept_;
  bool made_ = false;
  HANDLE input_ = INVALID_HANDLE_VALUE, output_ = INVALID_HANDLE_VALUE;
};

// The progress line is redrawn in place with the console's own calls: no escape code shows on
// the screen, whatever the console makes of the virtual-terminal flag, and the console's mode is
// as it was when the program has ended.
TEST(WindowsConsole, TheProgressLineIsRedrawnInPlaceAndTheConsoleModeStaysAsItWas) {
  TSharedConsole console;
  if (!console.Made()) GTEST_SKIP() << "no console without a display";
  DWORD before = 0;
  ASSERT_TRUE(GetConsoleMode(console.Output(), &before));
  TempFolder folder;
  WriteBytes(GetBaseMapFileName(folder.Path(), fcTokuno, mtNormal, msQuarter), MakeMapFile(9, 6, RowStyle::Padded));
  EXPECT_EQ(console.Run(TOLVANE_CLI, {"--lang", "en", "grid", "--folder", folder.Path()}), 0u);
  const std::vector<std::string> lines = ScreenLines(console.Output());
  ASSERT_GE(lines.size(), 3u) << Joined(lines);
  // One line for the map, its last stage drawn over the others; then the end of the run.
  EXPECT_EQ(lines[0], " Tokuno 1/4 : saving") << Joined(lines);
  EXPECT_EQ(lines[1], " Done") << Joined(lines);
  EXPECT_EQ(Joined(lines).find("[K"), std::string::npos) << Joined(lines);
  EXPECT_EQ(Joined(lines).find('\x1B'), std::string::npos) << Joined(lines);
  DWORD after = 0;
  ASSERT_TRUE(GetConsoleMode(console.Output(), &after));
  EXPECT_EQ(after, before);
}

// A program started in a console of its own, the one thing in it, as Explorer starts it.
class TOwnConsoleRun {
 public:
  TOwnConsoleRun(const std::string& program, const std::vector<std::string>& args) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring line = CommandLine(program, args);
    started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE, nullptr, nullptr,
                              &startup, &process_) != 0;
    // The program counts the processes on its console as it starts: the test joins it only
    // once that is done.
    if (started_) std::this_thread::sleep_for(2s);
  }
  ~TOwnConsoleRun() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }

  // Waits until the console's screen shows text (at most 30 s); the screen as it then is.
  std::string WaitFor(const std::string& text) {
    std::string screen;
    for (auto until = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < until;) {
      if (Attach()) {
        const HANDLE output = OpenConsole(L"CONOUT$", false);
        screen = Joined(ScreenLines(output));
        CloseHandle(output);
        if (screen.find(text) != std::string::npos) return screen;
      }
      if (WaitForSingleObject(process_.hProcess, 100) == WAIT_OBJECT_0) break;
    }
    ADD_FAILURE() << "never shown: " << text << "\n" << screen;
    return screen;
  }
  void Type(const std::wstring& keys) {
    if (Attach()) ::Type(keys);
  }
  // Whether the test can join the program's console: under Wine there is none without a display.
  bool HasConsole() { return Attach(); }
  // The exit code once the program has ended (at most 30 s).
  DWORD ExitCode() {
    FreeConsole();
    attached_ = false;
    WaitForSingleObject(process_.hProcess, 30000);
    DWORD code = 1001;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  bool Attach() {
    if (!attached_) {
      FreeConsole();
      attached_ = AttachConsole(process_.dwProcessId) != 0;
    }
    return attached_;
  }

  TStandardHandlesKept kept_;
  bool started_ = false, attached_ = false;
  PROCESS_INFORMATION process_{};
};

// A program copied into a folder, as the READ-ME has it: beside the maps.
std::string CopyProgramInto(const TempFolder& folder, const std::string& program) {
  const std::string copy = folder.File(Utf8Name(Utf8Path(program).filename()));
  std::filesystem::copy_file(Utf8Path(program), Utf8Path(copy));
  return copy;
}

// brevik-cli.exe double-clicked in the map folder: it says what it is about to make and asks.
// Any answer but Enter or y changes nothing; either way the window waits for a key.
TEST(WindowsConsole, DoubleClickedBrevikCliAsksBeforeItMakesTheMaps) {
  for (const auto& [answer, made] : {std::pair{L"n\r", false}, {L"\r", true}}) {
    SCOPED_TRACE(made ? "Enter" : "n");
    TempFolder folder;
    const std::string program = CopyProgramInto(folder, BREVIK_CLI);
    halfmap_testing::WriteMap(HalfMapSourceName(folder.Path(), ""), 12, 6);
    const std::string target = HalfMapTargetName(folder.Path(), "");
    WriteBytes(target, {1, 2, 3});
    TOwnConsoleRun run(program, {"--lang", "en"});
    if (!run.Started() || !run.HasConsole()) GTEST_SKIP() << "no console of its own without a display";
    const std::string question = run.WaitFor("Go on? Enter or y goes on; anything else changes nothing:");
    EXPECT_NE(question.find("make MAP29361206-2.BMP from MAP29361206-1.BMP, replacing the one there"),
              std::string::npos)
        << question;
    EXPECT_EQ(ReadBytes(target), (Bytes{1, 2, 3}));
    run.Type(answer);
    const std::string end = run.WaitFor("Press a key to close this window.");
    EXPECT_EQ(end.find("Nothing was changed.") == std::string::npos, made) << end;
    EXPECT_EQ(ReadBytes(target) != (Bytes{1, 2, 3}), made);
    run.Type(L"x");
    EXPECT_EQ(run.ExitCode(), 0u);
  }
}

// tolvane-cli.exe double-clicked: nothing to do, so it shows its usage and waits for a key.
TEST(WindowsConsole, DoubleClickedTolvaneCliShowsItsUsageAndWaitsForAKey) {
  TOwnConsoleRun run(TOLVANE_CLI, {});
  if (!run.Started() || !run.HasConsole()) GTEST_SKIP() << "no console of its own without a display";
  const std::string screen = run.WaitFor("Press a key to close this window.");
  EXPECT_NE(screen.find("Usage: tolvane-cli [--lang LANG] COMMAND"), std::string::npos) << screen;
  run.Type(L" ");
  EXPECT_EQ(run.ExitCode(), 2u);
}

}  // namespace
