// Where frostlide-cli reads and writes a pack's progress when the program folder is read only:
// the per-user folder, also for a pack named by its real place behind the data folder's link.
#include "tools/frostlide-cli/cli_paths.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/test_dir.h"

namespace cli {
namespace {

namespace fs = std::filesystem;

class CliPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // The installed layout: the program folder's data is a link to the shared data.
    dir.Put("share/ogpice.cdx", "shipped");
    dir.Mkdir("app");
    dir.Mkdir("user");
    fs::create_directory_symlink(dir / "share", dir / "app/data");
    folders.appPath = dir / "app/";
    folders.writablePath = dir / "user/";
  }
  platform::testing::TestDir dir;
  platform::ProgramFolders folders;
};

TEST_F(CliPaths, ReadingTouchesNothingAndFindsThePerUserCopyWhereThereIsOne) {
  struct Case {
    const char* path;  // below the test folder
    bool userCopy;     // the per-user folder holds the progress already
    const char* expected;
  };
  const Case cases[] = {
      {"share/ogpice.cdx", false, "share/ogpice.cdx"},  // by its real place, nothing per user yet
      {"share/ogpice.cdx", true, "user/data/ogpice.cdx"},
      {"app/data/ogpice.cdx", true, "user/data/ogpice.cdx"},  // through the link
      {"elsewhere/p.cdx", true, "elsewhere/p.cdx"},           // not the program folder's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    fs::remove_all(dir / "user/data");
    if (c.userCopy) dir.Put("user/data/ogpice.cdx", "mine");
    EXPECT_EQ(WritablePathFor(folders, dir / c.path, false), dir / c.expected);
    EXPECT_EQ(fs::exists(dir / "user/data"), c.userCopy);  // no folder made by reading
  }
}

TEST_F(CliPaths, WritingGoesPerUserAsTheGameDoes) {
  const std::string path = WritablePathFor(folders, dir / "share/ogpice.cdx", true);
  EXPECT_EQ(path, dir / "user/data/ogpice.cdx");
  EXPECT_EQ(dir.Get("user/data/ogpice.cdx"), "shipped");  // the shipped progress taken over first
  EXPECT_EQ(dir.Get("share/ogpice.cdx"), "shipped");
}

TEST_F(CliPaths, AWritableProgramFolderKeepsEveryPath) {
  folders.writablePath = folders.appPath;
  for (const bool write : {false, true}) EXPECT_EQ(WritablePathFor(folders, dir / "share/ogpice.cdx", write), dir / "share/ogpice.cdx");
}

}  // namespace
}  // namespace cli
