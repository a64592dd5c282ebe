#include "cli/test_support/program_run.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "platform/test_support/temp_folder.h"

namespace cli_testing {

namespace {

// One argument as the C run-time's command-line parser reads it back: quoted, with the
// backslashes before a quote (and before the closing quote) doubled.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

HANDLE InheritableFile(const std::string& name, DWORD access, DWORD creation) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(WideText(name).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

TProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  testing_support::TempFolder outputs;
  std::wstring commandLine = Quoted(WideText(program));
  for (const std::string& argument : arguments) commandLine += L" " + Quoted(WideText(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = InheritableFile(outputs.File("out"), GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = InheritableFile(outputs.File("err"), GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(WideText(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
  for (const HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  TProgramRun run;
  if (!started) return run;
  DWORD code = 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  if (GetExitCodeProcess(process.hProcess, &code)) run.exitCode = static_cast<int>(code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Text written in the C run-time's text mode ends its lines with "\r\n"; they come back as "\n".
  const auto text = [&](const char* name) {
    const testing_support::Bytes bytes = testing_support::ReadBytes(outputs.File(name));
    std::string lines;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) lines += static_cast<char>(bytes[i]);
    return lines;
  };
  run.out = text("out");
  run.err = text("err");
  return run;
}

}  // namespace cli_testing
