// The four program files as they are shipped: each carries its version resource, the window
// programs their icon as the file's first icon group (the one Explorer shows), and a Release
// build neither symbols nor debug data.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gridtool/ui/window_texts.h"
#include "platform/os/wide_text.h"
#include "platform/os/windows_api.h"
#include "version.h"

namespace {

struct TProgramFile {
  const char* path;
  const char* name;
  bool window;  // a window program, with an icon
};

const TProgramFile kPrograms[] = {
    {TOLVANE_EXE, "tolvane", true},
    {BREVIK_EXE, "brevik", true},
    {TOLVANE_CLI_EXE, "tolvane-cli", false},
    {BREVIK_CLI_EXE, "brevik-cli", false},
};

// The program file's version resource, or empty when it has none.
std::vector<std::uint8_t> VersionResource(const std::string& path) {
  const std::wstring name = WideText(path);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
  std::vector<std::uint8_t> block(size);
  if (size == 0 || !GetFileVersionInfoW(name.c_str(), 0, size, block.data())) return {};
  return block;
}

std::string VersionText(std::vector<std::uint8_t>& block, const std::string& key) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring query = WideText("\\StringFileInfo\\041104B0\\" + key);
  if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return {};
  return Utf8Text(std::wstring(static_cast<const wchar_t*>(value), length - 1));
}

// The pixel sizes of the images of the file's first icon group, in the group's order; empty
// without one.
std::vector<int> FirstIconGroupSizes(const std::string& path) {
  HMODULE module =
      LoadLibraryExW(WideText(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  struct TFirst {
    HRSRC group = nullptr;
  } first;
  EnumResourceNamesW(
      module, MAKEINTRESOURCEW(14),  // RT_GROUP_ICON
      [](HMODULE from, LPCWSTR, LPWSTR name, LONG_PTR data) -> BOOL {
        reinterpret_cast<TFirst*>(data)->group = FindResourceW(from, name, MAKEINTRESOURCEW(14));
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&first));
  std::vector<int> sizes;
  if (first.group != nullptr) {
    // GRPICONDIR: reserved, type, count, then 14-byte entries whose first byte is the width (0: 256).
    const auto* bytes = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, first.group)));
    std::uint16_t count = 0;
    std::memcpy(&count, bytes + 4, sizeof count);
    for (std::uint16_t i = 0; i < count; ++i) sizes.push_back(bytes[6 + 14 * i] == 0 ? 256 : bytes[6 + 14 * i]);
  }
  FreeLibrary(module);
  return sizes;
}

// The file's PE headers: whether it holds a COFF symbol table, and the names of its sections.
struct TImageLayout {
  bool symbols = false;
  std::vector<std::string> sections;
};

TImageLayout ImageLayoutOf(const std::string& path) {
  std::ifstream in(std::filesystem::path(WideText(path)), std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  TImageLayout layout;
  IMAGE_DOS_HEADER dos{};
  if (bytes.size() < sizeof dos) return layout;
  std::memcpy(&dos, bytes.data(), sizeof dos);
  IMAGE_NT_HEADERS64 nt{};
  if (bytes.size() < static_cast<std::size_t>(dos.e_lfanew) + sizeof nt) return layout;
  std::memcpy(&nt, bytes.data() + dos.e_lfanew, sizeof nt);
  layout.symbols = nt.FileHeader.PointerToSymbolTable != 0 || nt.FileHeader.NumberOfSymbols != 0;
  const std::size_t first = static_cast<std::size_t>(dos.e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) +
                            nt.FileHeader.SizeOfOptionalHeader;
  for (int i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
    IMAGE_SECTION_HEADER section{};
    if (bytes.size() < first + (i + 1) * sizeof section) break;
    std::memcpy(&section, bytes.data() + first + i * sizeof section, sizeof section);
    // A name longer than 8 characters stands in the symbol table's strings as "/offset".
    layout.sections.emplace_back(reinterpret_cast<const char*>(section.Name),
                                 strnlen(reinterpret_cast<const char*>(section.Name), 8));
  }
  return layout;
}

// The file's application manifest (resource 1 of RT_MANIFEST) as text; empty without one.
std::string ManifestOf(const std::string& path) {
  HMODULE module =
      LoadLibraryExW(WideText(path).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (module == nullptr) return {};
  std::string text;
  if (const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {  // RT_MANIFEST
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (bytes != nullptr) text.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

// What the programs really run on: Windows 10 (the window programs need 1607's DPI calls) and 11,
// whose compatibility id is Windows 10's; paths past 260 characters where the system allows.
TEST(ProgramFiles, ManifestsNameTheWindowsTheyRunOn) {
  const std::string windows10 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}";
  for (const TProgramFile& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const std::string manifest = ManifestOf(program.path);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<supportedOS Id=\"" + windows10 + "\"/>"), std::string::npos);
    std::size_t count = 0;
    for (std::size_t at = manifest.find("<supportedOS"); at != std::string::npos;
         at = manifest.find("<supportedOS", at + 1))
      ++count;
    EXPECT_EQ(count, 1u) << manifest;
    EXPECT_NE(manifest.find("<longPathAware"), std::string::npos);
  }
}

TEST(ProgramFiles, CarryTheirVersionResource) {
  for (const TProgramFile& program : kPrograms) {
    SCOPED_TRACE(program.name);
    std::vector<std::uint8_t> block = VersionResource(program.path);
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const DWORD numbers[] = {VARKEL_VERSION_NUMBERS};
    EXPECT_EQ(fixed->dwFileVersionMS, numbers[0] << 16 | numbers[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, numbers[2] << 16 | numbers[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(VersionText(block, "FileVersion"), VARKEL_VERSION);
    EXPECT_EQ(VersionText(block, "ProductVersion"), VARKEL_VERSION);
    EXPECT_EQ(VersionText(block, "OriginalFilename"), std::string(program.name) + ".exe");
    EXPECT_EQ(VersionText(block, "ProductName"), "Varkel Maker for UO:ML");
    EXPECT_FALSE(VersionText(block, "FileDescription").empty());
  }
}

TEST(ProgramFiles, NameTheirMakerAsCompanyAndTheNoticeAsCopyright) {
  const std::string notice = kMakerNotice;
  for (const TProgramFile& program : kPrograms) {
    SCOPED_TRACE(program.name);
    std::vector<std::uint8_t> block = VersionResource(program.path);
    ASSERT_FALSE(block.empty());
    // Explorer shows the company as a name of its own, and the notice, as the about box has it,
    // as the copyright.
    const std::string company = VersionText(block, "CompanyName");
    EXPECT_FALSE(company.empty());
    EXPECT_EQ(company.find("©"), std::string::npos) << company;
    EXPECT_EQ(company.find_first_of("0123456789"), std::string::npos) << company;
    EXPECT_EQ(VersionText(block, "LegalCopyright"), notice);
    EXPECT_TRUE(notice.ends_with(" " + company)) << notice << " does not name " << company;
  }
}

TEST(ProgramFiles, WindowProgramsShowTheirIconInEverySizeOfTheScreensAndExplorer) {
  for (const TProgramFile& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const std::vector<int> expected =
        program.window ? std::vector<int>{16, 20, 24, 32, 40, 48, 64, 256} : std::vector<int>{};
    EXPECT_EQ(FirstIconGroupSizes(program.path), expected);
  }
}

TEST(ProgramFiles, ShippedBuildHoldsNoSymbolsNorDebugData) {
  if (!VARKEL_RELEASE_BUILD) GTEST_SKIP() << "only a Release build is shipped stripped";
  for (const TProgramFile& program : kPrograms) {
    SCOPED_TRACE(program.name);
    const TImageLayout layout = ImageLayoutOf(program.path);
    ASSERT_FALSE(layout.sections.empty());
    EXPECT_FALSE(layout.symbols);
    for (const std::string& section : layout.sections) {
      EXPECT_NE(section.rfind(".debug", 0), 0u) << section;
      EXPECT_NE(section.rfind("/", 0), 0u) << section << ": a long name, as the debug sections have";
    }
  }
}

}  // namespace
