// The folder both tools start on when none is named: their program file's.

#include "mapfiles/default_map_folder.h"

#include <gtest/gtest.h>

TEST(DefaultMapFolder, FolderOfTheProgramFile) {
  const struct {
    const char* program;
    const char* folder;
  } cases[] = {
      {"/opt/maps/tolvane", "/opt/maps"},   {"/tolvane", "/"}, {"//tolvane", "//"}, {"tolvane", ""}, {"a/b", "a"},
      {"/opt/maps//tolvane", "/opt/maps//"}};
  for (const auto& c : cases) EXPECT_EQ(DefaultMapFolder(c.program), c.folder) << c.program;
}
