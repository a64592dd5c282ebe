#include "halfmap/half_map_names.h"

#include <gtest/gtest.h>

#include "mapfiles/default_map_folder.h"
#include "platform/os/file_system.h"

namespace {

TEST(HalfMapNames, BuildsSourceAndTargetNamesInTheFolder) {
  struct Case {
    const char* folder;
    const char* letters;
    const char* source;
    const char* target;
  };
  const Case cases[] = {
      {"/maps", "", "/maps/MAP29361206-1.BMP", "/maps/MAP29361206-2.BMP"},
      {"/maps/", "NS", "/maps/MAP29361206-NS1.BMP", "/maps/MAP29361206-NS2.BMP"},
      {"/", "X", "/MAP29361206-X1.BMP", "/MAP29361206-X2.BMP"},
      {"", "X", "MAP29361206-X1.BMP", "MAP29361206-X2.BMP"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(HalfMapSourceName(c.folder, c.letters), c.source);
    EXPECT_EQ(HalfMapTargetName(c.folder, c.letters), c.target);
  }
}

TEST(HalfMapNames, ProgramFolderIsTheFolderOfTheRunningProgramWithItsSeparator) {
  const std::string folder = FolderWithSeparator(DefaultMapFolder(ProgramFileName()));
  const std::string program = ProgramFileName();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(program.substr(0, folder.size()), folder);
  EXPECT_EQ(program.find('/', folder.size()), std::string::npos);
}

}  // namespace
