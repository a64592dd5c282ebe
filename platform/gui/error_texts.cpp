#include "platform/gui/error_texts.h"

#include "platform/os/failure_reason.h"
#include "platform/os/file_system.h"

std::string ErrorBoxText(const std::string& message, const std::string& file) {
  if (file.empty() || MessageNamesFile(message, file)) return message;
  if (const std::string words = NotBmpFileReason(message, file); !words.empty())
    return message + "\n\"" + file + "\" " + words;
  const std::string reason = FailureReason(message, file);
  return message + "\n\"" + file + "\"" + (reason.empty() ? "" : ": " + reason);
}

std::string ProgramNameOf(const std::string& programFileName) {
  std::string name = programFileName.substr(NameStart(programFileName));
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

std::string ErrorBoxTitle() { return ProgramNameOf(ProgramFileName()); }

std::string MissingFolderText(const std::string& folderArgument, const TFolderArgumentWords& words,
                              TUiLanguage language) {
  if (folderArgument.empty()) return {};
  const std::string folder = AbsolutePath(folderArgument);
  if (DirectoryExists(folder) || FileExists(folder)) return {};
  if (language == TUiLanguage::Japanese)
    return "\"" + folder + "\" というフォルダはありません。" + words.WhenMissingJapanese;
  return "\"" + folder + "\": no such folder, " + words.WhenMissing;
}
