// Safe replacement: a writer's own temporary file, modes and links kept, second names by hard
// link or copy, the folder lock and the names of leftovers.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/atomic_file.h"
#include "platform/exceptions.h"
#include "platform/file_steps.h"
#include "platform/file_stream.h"
#include "platform/folder_lock.h"
#include "platform/replacement_file.h"
#include "platform/stream.h"
#include "platform/temp_names.h"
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

// Both ways of making the temporary file: without a name, and under a unique ".tmp" name as
// on file systems that cannot make a nameless one.
class BothTempFileKinds : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override { SetUnnamedTempFilesAllowed(GetParam()); }
  void TearDown() override { SetUnnamedTempFilesAllowed(true); }
};

std::string KindName(const testing::TestParamInfo<bool>& info) { return info.param ? "Unnamed" : "UniqueName"; }

}  // namespace

TEST_P(BothTempFileKinds, TheNewFileIsInvisibleOrUniquelyNamedWhileWrittenAndNothingStays) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  std::vector<std::string> whileWriting;
  SaveFileAtomically(target, [&](TStream& out) {
    WriteNew(out);
    whileWriting = ListFolder(folder.Path());
  });
  EXPECT_EQ(ReadBytes(target), kNew);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
  if (GetParam()) {
    EXPECT_EQ(whileWriting, std::vector<std::string>{"MAP0-X1.BMP"});
  } else {
    ASSERT_EQ(whileWriting.size(), 2u);
    EXPECT_TRUE(IsTempNameOf(whileWriting[1], "MAP0-X1.BMP")) << whileWriting[1];
    EXPECT_NE(whileWriting[1], "MAP0-X1.BMP.tmp");
  }
}

// Two writers of one target at once (one inside the other): each has a file of its own, both
// complete, the last to finish wins, and nothing else stays.
TEST_P(BothTempFileKinds, TwoWritersOfOneTargetNeverShareATemporaryFile) {
  TempFolder folder;
  const std::string target = folder.File("MAP0-X1.BMP");
  WriteBytes(target, kOld);
  SaveFileAtomically(target, [&](TStream& out) {
    out.WriteBuffer("outer", 5);
    SaveFileAtomically(target, WriteNew);
    EXPECT_EQ(ReadBytes(target), kNew);
  });
  EXPECT_EQ(ReadBytes(target), (Bytes{'o', 'u', 't', 'e', 'r'}));
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.BMP"});
}

TEST_P(BothTempFileKinds, CommitIfAbsentKeepsAnExistingFile) {
  TempFolder folder;
  const std::string name = folder.File("MAP0-X1.OLD");
  {
    TReplacementFile file(name);
    WriteNew(file.Stream());
    EXPECT_TRUE(file.CommitIfAbsent());
  }
  {
    TReplacementFile file(name);
    file.Stream().WriteBuffer("x", 1);
    EXPECT_FALSE(file.CommitIfAbsent());
  }
  EXPECT_EQ(ReadBytes(name), kNew);
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{"MAP0-X1.OLD"});
}

INSTANTIATE_TEST_SUITE_P(Kinds, BothTempFileKinds, testing::Bool(), KindName);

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
      {"new file: the process's umask", [](const TempFolder&, const TempFolder&) {}, "maps/MAP0-X1.BMP",
       0666 & ~umaskNow, mapOnly, {}},
      {"relative link in the same folder",
       [&](const TempFolder& maps, const TempFolder&) {
         real(maps);
         fs::create_symlink("real.bmp", target(maps));
       },
       "maps/real.bmp", 0640, {"MAP0-X1.BMP", "real.bmp"}, {}},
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
       "elsewhere/real.bmp", 0640, mapOnly, {"middle.bmp", "real.bmp"}},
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
    const std::string file = replaced.rfind("maps/", 0) == 0 ? maps.File(replaced.substr(5))
                                                              : elsewhere.File(replaced.substr(10));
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

// ---------------------------------------------------------------- second names

TEST(KeepUnderSecondName, HardLinkWithoutReplacingUnlessAsked) {
  TempFolder folder;
  const std::string map = folder.File("MAP0-X1.BMP"), second = folder.File("MAP0-X1.OLD");
  WriteBytes(map, kOld);
  EXPECT_TRUE(KeepUnderSecondName(map, second, false));
  EXPECT_EQ(fs::hard_link_count(map), 2u);
  EXPECT_EQ(ReadBytes(second), kOld);

  WriteBytes(folder.File("other"), kNew);
  EXPECT_FALSE(KeepUnderSecondName(folder.File("other"), second, false));
  EXPECT_EQ(ReadBytes(second), kOld);
  EXPECT_TRUE(KeepUnderSecondName(folder.File("other"), second, true));
  EXPECT_EQ(ReadBytes(second), kNew);
  EXPECT_EQ(ReadBytes(map), kOld);
  EXPECT_EQ(ListFolder(folder.Path()), (std::vector<std::string>{"MAP0-X1.BMP", "MAP0-X1.OLD", "other"}));

  EXPECT_THROW(KeepUnderSecondName(folder.File("missing"), folder.File("x"), false), EInOutError);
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

// ---------------------------------------------------------------- folder lock

TEST(FolderLock, ASecondRunIsRefusedUntilTheFirstEnds) {
  TempFolder folder;
  {
    const TFolderLock first(folder.Path());
    EXPECT_TRUE(first.Held());
    try {
      TFolderLock second(folder.Path() + "/");
      ADD_FAILURE() << "a second lock was granted";
    } catch (const EFolderInUse& e) {
      EXPECT_EQ(std::string(e.what()),
                "Another run is working in the folder \"" + folder.Path() + "\"; try again when it has finished.");
    }
    // Another process is refused as well.
    const pid_t child = ::fork();
    if (child == 0) {
      try {
        TFolderLock other(folder.Path());
      } catch (const EFolderInUse&) {
        ::_exit(3);
      }
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  }
  EXPECT_TRUE(TFolderLock(folder.Path()).Held());
  EXPECT_EQ(ListFolder(folder.Path()), std::vector<std::string>{});  // nothing written into the folder
}

TEST(FolderLock, TheSystemReleasesTheLockOfAProcessThatDies) {
  TempFolder folder;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const TFolderLock lock(folder.Path());
    (void)!::write(ready[1], "x", 1);
    ::pause();  // killed while holding the folder
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_THROW(TFolderLock{folder.Path()}, EFolderInUse);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(TFolderLock(folder.Path()).Held());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, MissingFolderIsAnOpenError) {
  TempFolder folder;
  EXPECT_THROW(TFolderLock(folder.File("none")), EFOpenError);
}

// ---------------------------------------------------------------- temporary names

TEST(TempNames, UniqueAndFixedNamesOfAFileAndNothingElse) {
  const std::string unique = UniqueTempName("/maps/MAP0-X1.BMP");
  EXPECT_EQ(unique.size(), std::string("/maps/MAP0-X1.BMP.abcdef.tmp").size());
  EXPECT_NE(unique, UniqueTempName("/maps/MAP0-X1.BMP"));
  EXPECT_TRUE(IsTempNameOf(unique.substr(6), "MAP0-X1.BMP"));
  struct Case {
    const char* entry;
    bool isTemp;
  };
  for (const Case& c : {Case{"MAP0-X1.BMP.tmp", true}, Case{"MAP0-X1.BMP.A1b2C3.tmp", true},
                        Case{"MAP0-X1.BMP", false}, Case{"MAP0-X1.BMP.A1b2C.tmp", false},
                        Case{"MAP0-X1.BMP.A1b2C3D.tmp", false}, Case{"MAP0-X1.BMP.A1-2C3.tmp", false},
                        Case{"MAP0-X1.BMPA1b2C3.tmp", false}, Case{"MAP0-X1.BMP.A1b2C3.tmpx", false},
                        Case{"XMAP0-X1.BMP.tmp", false}, Case{"MAP0-X1.OLD.tmp", false}}) {
    EXPECT_EQ(IsTempNameOf(c.entry, "MAP0-X1.BMP"), c.isTemp) << c.entry;
  }
}
