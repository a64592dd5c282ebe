// Child processes on Windows: this test program started again, with the function (by its place
// in the program's image, which the system may load anywhere) and its argument in the
// environment. Its main calls RunChildIfAsked first, which does the run and nothing else.

#include <cstdint>
#include <stdexcept>

#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/test_support/child_process.h"

namespace testing_support {

namespace {

constexpr const wchar_t* kRunVariable = L"VARKEL_CHILD_RUN";
constexpr const wchar_t* kArgumentVariable = L"VARKEL_CHILD_ARGUMENT";
constexpr DWORD kKilled = 0xDEAD;

std::uintptr_t ImageBase() { return reinterpret_cast<std::uintptr_t>(GetModuleHandleW(nullptr)); }

std::wstring Variable(const wchar_t* name) {
  std::wstring value(32768, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
  value.resize(length < value.size() ? length : 0);
  return value;
}

HANDLE HandleOf(std::intptr_t process) { return reinterpret_cast<HANDLE>(process); }

}  // namespace

TChildProcess::TChildProcess(TChildRun run, const std::string& argument) {
  SetEnvironmentVariableW(kRunVariable, WideText(FunctionToken(reinterpret_cast<void (*)()>(run))).c_str());
  SetEnvironmentVariableW(kArgumentVariable, WideText(argument).c_str());
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring commandLine = L"\"" + std::wstring(program) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION child{};
  const bool started =
      CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child);
  SetEnvironmentVariableW(kRunVariable, nullptr);
  SetEnvironmentVariableW(kArgumentVariable, nullptr);
  if (!started) throw std::runtime_error("cannot start a child process");
  CloseHandle(child.hThread);
  process_ = reinterpret_cast<std::intptr_t>(child.hProcess);
}

TChildProcess::~TChildProcess() {
  if (!waited_) {
    Kill();
    Wait();
  }
  CloseHandle(HandleOf(process_));
}

int TChildProcess::Wait() {
  if (waited_) return status_;
  WaitForSingleObject(HandleOf(process_), INFINITE);
  DWORD status = kKilled;
  GetExitCodeProcess(HandleOf(process_), &status);
  status_ = status == kKilled || status > 255 ? -1 : static_cast<int>(status);
  waited_ = true;
  return status_;
}

void TChildProcess::Kill() {
  if (!waited_) TerminateProcess(HandleOf(process_), kKilled);
}

void ExitAtOnce(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  for (;;) {
  }
}

void RunChildIfAsked() {
  const std::wstring token = Variable(kRunVariable);
  if (token.empty()) return;
  const auto run = reinterpret_cast<TChildRun>(FunctionOfToken(Utf8Text(token)));
  int status = 1;
  try {
    status = run(Utf8Text(Variable(kArgumentVariable)));
  } catch (...) {
  }
  ExitAtOnce(status);
}

std::string FunctionToken(void (*function)()) {
  return std::to_string(reinterpret_cast<std::uintptr_t>(function) - ImageBase());
}

void (*FunctionOfToken(const std::string& token))() {
  return reinterpret_cast<void (*)()>(ImageBase() + static_cast<std::uintptr_t>(std::stoull(token)));
}

}  // namespace testing_support
