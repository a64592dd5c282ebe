// Safe replacement on POSIX: modes, owners, symbolic links, and copies across file systems.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/streams/atomic_file.h"
#include "platform/streams/replacement_file.h"
#include "platform/streams/stream.h"
#include "platform/test_support/small_file_system.h"
#include "platform/test_support/temp_folder.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

const Bytes kOld = {'o', 'l', 'd'};
const Bytes kNew = {'n', 'e', 'w', '!'};

void WriteNew(TStream& out) { out.WriteBuffer(kNew.data(), static_cast<std::int64_t>(kNew.size())); }

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_mode;
}

}  // namespace

// A replaced file keeps its mode; a link stays a link and the file it points to is replaced in
// its own folder, with nothing else left in either folder.
TEST(SaveFileAtomically, KeepsModesAndLinks) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    std::function<void(const TempFolder& maps, const TempFolder& elsewhere)> arrange;
    const char* replaced;  // the file that must hold the new bytes: "maps/..." or "elsewhere/..."
    mode_t mode;           // its mode afterwards
    Names mapsAfter, elsewhereAfter;
  };
  const mode_t umaskNow = ::umask(022);
  ::umask(umaskNow);
  const auto target = [](const TempFolder& maps) { return maps.File("MAP0-X1.BMP"); };
  const auto withMode = [&](mode_t mode) {
    return [=](const TempFolder& maps, const TempFolder&) {
      WriteBytes(target(maps), kOld);
      ASSERT_EQ(::chmod(target(maps).c_str(), mode), 0);
    };
  };
  const auto real = [](const TempFolder& folder) {
    WriteBytes(folder.File("real.bmp"), kOld);
    ASSERT_EQ(::chmod(folder.File("real.bmp").c_str(), 0640), 0);
  };
  const Names mapOnly{"MAP0-X1.BMP"}, realOnly{"real.bmp"};
  const Case cases[] = {
      {"mode 0640", withMode(0640), "maps/MAP0-X1.BMP", 0640, mapOnly, {}},
      {"mode 0444 (read-only)", withMode(0444), "maps/MAP0-X1.BMP", 0444, mapOnly, {}},
      {"mode 0600", withMode(0600), "maps/MAP0-X1.BMP", 0600, mapOnly, {}},
      {"new file: the process's umask",
       [](const TempFolder&, const TempFolder&) {},
       "maps/MAP0-X1.BMP",
       0666 & ~umaskNow,
       mapOnly,
       {}},
      {"relative link in the same folder",
       [&](const TempFolder& maps, const TempFolder&) {
         real(maps);
         fs::create_symlink("real.bmp", target(maps));
       },
       "maps/real.bmp",
       0640,
       {"MAP0-X1.BMP", "real.bmp"},
       {}},
      {"absolute link into another folder",
       [&](const TempFolder& maps, const TempFolder& elsewhere) {
         real(elsewhere);
         fs::create_symlink(elsewhere.File("real.bmp"), target(maps));
       },
       "elsewhere/real.bmp", 0640, mapOnly, realOnly},
      {"chain of two links",
       [&](const TempFolder& maps, const TempFolder& elsewhere) {
         real(elsewhere);
         fs::create_symlink("real.bmp", elsewhere.File("middle.bmp"));
         fs::create_symlink(elsewhere.File("middle.bmp"), target(maps));
       },
       "elsewhere/real.bmp",
       0640,
       mapOnly,
       {"middle.bmp", "real.bmp"}},
      {"dangling link: the file it names is made",
       [&](const TempFolder& maps, const TempFolder& elsewhere) {
         fs::create_symlink(elsewhere.File("real.bmp"), target(maps));
       },
       "elsewhere/real.bmp", 0666 & ~umaskNow, mapOnly, realOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder maps, elsewhere;
    c.arrange(maps, elsewhere);
    const bool linked = fs::is_symlink(target(maps));
    SaveFileAtomically(target(maps), WriteNew);
    const std::string replaced(c.replaced);
    const std::string file =
        replaced.rfind("maps/", 0) == 0 ? maps.File(replaced.substr(5)) : elsewhere.File(replaced.substr(10));
    EXPECT_EQ(ReadBytes(file), kNew);
    EXPECT_EQ(ModeOf(file) & 07777, c.mode);
    EXPECT_EQ(fs::is_symlink(target(maps)), linked);
    EXPECT_EQ(ListFolder(maps.Path()), c.mapsAfter);
    EXPECT_EQ(ListFolder(elsewhere.Path()), c.elsewhereAfter);
  }
}

TEST(SaveFileAtomically, KeepsTheOwnerAndGroupWherePermitted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  ASSERT_EQ(::chown(target.c_str(), 1234, 5678), 0);
  ASSERT_EQ(::chmod(target.c_str(), 02640), 0);
  SaveFileAtomically(target, WriteNew);
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 5678u);
  EXPECT_EQ(info.st_mode & 07777, 02640u);
}

TEST(KeepUnderSecondName, LinkedFileIsKeptNotTheLink) {
  TempFolder maps, elsewhere;
  WriteBytes(elsewhere.File("real.bmp"), kOld);
  fs::create_symlink(elsewhere.File("real.bmp"), maps.File("MAP0-X1.BMP"));
  EXPECT_TRUE(KeepUnderSecondName(maps.File("MAP0-X1.BMP"), maps.File("MAP0-X1.OLD"), false));
  EXPECT_FALSE(fs::is_symlink(maps.File("MAP0-X1.OLD")));
  EXPECT_EQ(ReadBytes(maps.File("MAP0-X1.OLD")), kOld);
}

// Across file systems no hard link can be made: a whole copy with the file's mode takes its place.
TEST(KeepUnderSecondName, CopiesAcrossFileSystems) {
  SmallFileSystem other(1 << 20);
  if (!other.Mounted()) GTEST_SKIP() << other.Reason();
  TempFolder maps;
  WriteBytes(other.File("real.bmp"), Bytes(300000, 7));
  ::chmod(other.File("real.bmp").c_str(), 0604);
  fs::create_symlink(other.File("real.bmp"), maps.File("MAP0-X1.BMP"));
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    WriteBytes(maps.File("MAP0-X1.OLD"), kOld);
    EXPECT_EQ(KeepUnderSecondName(maps.File("MAP0-X1.BMP"), maps.File("MAP0-X1.OLD"), replace), replace);
    EXPECT_EQ(ReadBytes(maps.File("MAP0-X1.OLD")), replace ? Bytes(300000, 7) : kOld);
    if (replace) {
      EXPECT_EQ(ModeOf(maps.File("MAP0-X1.OLD")) & 07777, 0604u);
    }
    EXPECT_EQ(ListFolder(maps.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD"}));
  }
}

// Only "the name is taken" keeps or replaces what stands there, and only a missing file stops
// at once; every other refusal of the link is answered by a copy.
TEST(KeepUnderSecondName, LinkRefusalsLeadToACopyUnlessTheNameIsTakenOrTheFileGone) {
  struct Case {
    int error;
    bool replace;
    TLinkRefusalStep step;
  };
  for (const Case& c :
       {Case{EEXIST, false, TLinkRefusalStep::KeepExisting}, Case{EEXIST, true, TLinkRefusalStep::ReplaceExisting},
        Case{EXDEV, false, TLinkRefusalStep::Copy},      // another file system
        Case{EPERM, false, TLinkRefusalStep::Copy},      // protected links, FAT
        Case{EOPNOTSUPP, true, TLinkRefusalStep::Copy},  // no hard links at all
        Case{EMLINK, false, TLinkRefusalStep::Copy},     // too many links
        Case{EACCES, false, TLinkRefusalStep::Copy},     // a server that refuses them
        Case{EIO, false, TLinkRefusalStep::Copy}, Case{ENOENT, false, TLinkRefusalStep::Stop}}) {  // nothing to keep
    EXPECT_EQ(AfterLinkRefusal(static_cast<unsigned long>(c.error), c.replace), c.step) << c.error;
  }
}
