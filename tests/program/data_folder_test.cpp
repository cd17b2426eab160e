// SPDX-License-Identifier: MIT
#include "program/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/knowledge/temp_dir.h"

namespace pecharin::program {
namespace {

namespace fs = std::filesystem;

// Lays out an installed program under one temporary root, with bin and share/pecharin side by
// side. InstalledDataFolders is given the bin folder alone and has to arrive at the share folder,
// so the two paths belong together.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = root.File("bin");
    bundled = root.File("share/pecharin");
    // SetUp does not create this folder, which lets a test tell whether ChooseDataFolders made it.
    user = root.File("home/.local/share/pecharin");
    fs::create_directories(program);
    fs::create_directories(bundled);
  }

  // The parent folder must exist already: a stream that fails to open writes nothing and reports
  // nothing.
  static void Write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
  }

  // The marker text keeps a missing file apart from an empty one and makes a failed comparison
  // readable.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  test::TempDir root;
  std::string program;
  std::string bundled;
  std::string user;
};

TEST_F(DataFolderTest, RunnableFolderOfABuildIsUsedAsItIs) {
  Write(program + "/namelist.dat", "taro,taro.dat\r\n");
  // The program folder is passed with a final slash here and comes back without it.
  const DataFolders folders = ChooseDataFolders(program + "/", bundled, user);
  EXPECT_EQ(folders.user, program);
  EXPECT_EQ(folders.resources, program);
  EXPECT_FALSE(fs::exists(user));
}

TEST_F(DataFolderTest, InstalledProgramFillsTheUsersFolderOnlyWithWhatIsMissing) {
  Write(bundled + "/namelist.dat", "taro,taro.dat\r\n");
  Write(bundled + "/taro.dat", "bundled\r\n");
  Write(bundled + "/hanako.dat", "bundled\r\n");
  // A copy that took over these permissions would be read-only in the user's folder too, and what
  // the partner learns could not be saved there.
  fs::permissions(bundled + "/taro.dat",
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::create_directories(user);
  Write(user + "/hanako.dat", "learnt\r\n");

  // namelist.dat and taro.dat are missing from the user's folder and get copied; hanako.dat is
  // there already, so its learnt content has to survive.
  const DataFolders folders = ChooseDataFolders(program, bundled, user);
  EXPECT_EQ(folders.user, user);
  EXPECT_EQ(folders.resources, bundled);
  EXPECT_EQ(Read(user + "/namelist.dat"), "taro,taro.dat\r\n");
  EXPECT_EQ(Read(user + "/taro.dat"), "bundled\r\n");
  EXPECT_EQ(Read(user + "/hanako.dat"), "learnt\r\n");
  // A read-only bundled file becomes the user's own, which saving replaces.
  EXPECT_TRUE((fs::status(user + "/taro.dat").permissions() & fs::perms::owner_write) != fs::perms::none);

  // The second start keeps what a partner learnt.
  Write(user + "/taro.dat", "learnt\r\n");
  EXPECT_EQ(ChooseDataFolders(program, bundled, user).user, user);
  EXPECT_EQ(Read(user + "/taro.dat"), "learnt\r\n");
}

// A user folder made by an older version holds copies of the pictures, sounds and
// help as well: they stay there unread, and the new version's are read where it
// was installed, while the partners and what they learnt stay the user's.
TEST_F(DataFolderTest, AfterAnUpgradeTheUsersFolderKeepsItsPartnersAndTheNewHelpIsRead) {
  // Both folders get the same six names, with "new" or "old" in the content, so each Read below
  // shows which folder a file came from.
  for (const char* name :
       {"namelist.dat", "taro.dat", "pecha01.hlp", "opening.bmp", "click1.wav", "icon.png"}) {
    Write(bundled + "/" + name, std::string("new ") + name);
  }
  fs::create_directories(user);
  for (const char* name :
       {"namelist.dat", "taro.dat", "pecha01.hlp", "opening.bmp", "click1.wav", "icon.png"}) {
    Write(user + "/" + name, std::string("old ") + name);
  }

  const DataFolders folders = ChooseDataFolders(program, bundled, user);
  EXPECT_EQ(folders.user, user);
  EXPECT_EQ(folders.resources, bundled);
  // The user's folder has an old file of this name too. It is read from the right place because
  // resources points at the bundled folder, not because the old copy is gone.
  EXPECT_EQ(Read(folders.resources + "/pecha01.hlp"), "new pecha01.hlp");
  EXPECT_EQ(Read(folders.resources + "/opening.bmp"), "new opening.bmp");
  EXPECT_EQ(Read(folders.user + "/namelist.dat"), "old namelist.dat");
  EXPECT_EQ(Read(folders.user + "/taro.dat"), "old taro.dat");
  // Nothing of the user's is removed or rewritten.
  EXPECT_EQ(Read(user + "/pecha01.hlp"), "old pecha01.hlp");
}

TEST_F(DataFolderTest, ProgramFolderThatCannotBeWrittenIsCopiedToTheUsersFolder) {
  Write(program + "/namelist.dat", "taro,taro.dat\r\n");
  Write(program + "/pecha01.hlp", "help");
  // Without the write bit no file can be created in the folder, while its files can still be
  // listed and read for copying.
  fs::permissions(program, fs::perms::owner_read | fs::perms::owner_exec);
  // Permission bits do not hold back root, so the case cannot be set up for such a user and the
  // test is skipped.
  if (::access(program.c_str(), W_OK) == 0) {
    // GTEST_SKIP returns from the test at once, so the permissions have to be put back before it.
    fs::permissions(program, fs::perms::owner_all);
    GTEST_SKIP() << "running as a user who may write anywhere";
  }
  const DataFolders folders = ChooseDataFolders(program, bundled, user);
  EXPECT_EQ(folders.user, user);
  EXPECT_EQ(folders.resources, program);
  EXPECT_EQ(Read(user + "/namelist.dat"), "taro,taro.dat\r\n");
  // Help is a resource: it is read from the program folder, which stays folders.resources, and is
  // not copied.
  EXPECT_FALSE(fs::exists(user + "/pecha01.hlp"));
  // The temporary folder is deleted at the end, and entries cannot be removed from a directory
  // without write permission.
  fs::permissions(program, fs::perms::owner_all);
}

TEST_F(DataFolderTest, OnlyThePartnerListAndTheKnowledgeFilesAreCopied) {
  for (const char* name : {"namelist.dat", "peko.dat", "MIKE.DAT", "opening.bmp", "click1.wav", "pecha01.hlp",
                           "icon.png", "ENDING.BMP", "pecharin", "pecharin-term", "core", "notes.txt"}) {
    Write(bundled + "/" + name, name);
  }
  ASSERT_EQ(ChooseDataFolders(program, bundled, user).user, user);
  std::set<std::string> copied;
  for (const fs::directory_entry& entry : fs::directory_iterator(user))
    copied.insert(entry.path().filename());
  // MIKE.DAT shows that the extension counts in either case, while ENDING.BMP and notes.txt stay
  // behind. A set is compared because a directory is listed in no particular order.
  EXPECT_EQ(copied, (std::set<std::string>{"namelist.dat", "peko.dat", "MIKE.DAT"}));
}

TEST_F(DataFolderTest, ProgramFolderWithoutPartnerListCopiesNothing) {
  // A runnable folder whose namelist.dat was removed: its programs and knowledge
  // files stay where they are, and the missing partner list is reported there.
  for (const char* name : {"pecharin", "pecharin-term", "peko.dat", "opening.bmp"}) {
    Write(program + "/" + name, name);
  }
  // No folder has a namelist.dat at this point, the bundled one being empty, so the choice falls
  // back to the program folder and the user's is not created.
  DataFolders folders = ChooseDataFolders(program, bundled, user);
  EXPECT_EQ(folders.user, program);
  EXPECT_EQ(folders.resources, program);
  EXPECT_FALSE(fs::exists(user));

  // What an earlier start put in the user's folder is still found; the pictures and
  // the help are still the installed ones.
  fs::create_directories(user);
  Write(user + "/namelist.dat", "taro,taro.dat\r\n");
  // The same call now gives another answer because the user's folder has a partner list. The
  // program folder still lacks one, so none of its files may be copied across.
  folders = ChooseDataFolders(program, bundled, user);
  EXPECT_EQ(folders.user, user);
  EXPECT_EQ(folders.resources, bundled);
  EXPECT_FALSE(fs::exists(user + "/pecharin"));
  EXPECT_FALSE(fs::exists(user + "/peko.dat"));
}

// Saving there would rewrite the installed files (as root, even the bundled
// partners): without a folder of their own the user's files are nowhere.
TEST_F(DataFolderTest, WithoutAFolderOfTheirOwnTheInstalledFilesAreNotTheUsers) {
  Write(bundled + "/namelist.dat", "taro,taro.dat\r\n");
  Write(root.File("home"), "a file where the folder should be");
  for (const std::string& userFolder : {user, std::string()}) {
    SCOPED_TRACE(userFolder);
    const DataFolders folders = ChooseDataFolders(program, bundled, userFolder);
    EXPECT_EQ(folders.user, "");
    EXPECT_EQ(folders.resources, bundled);
    EXPECT_EQ(folders.missingUserFolder, userFolder);
  }
  // Neither variable names one.
  ::unsetenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  ::unsetenv("HOME");
  const DataFolders folders = InstalledDataFolders(program);
  if (home != nullptr) ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_EQ(folders.missingUserFolder, "");
  EXPECT_EQ(folders.user, "");

  EXPECT_FALSE(ChooseDataFolders(program, bundled, root.File("xdg/pecharin")).missingUserFolder);
}

TEST_F(DataFolderTest, InstalledProgramUsesTheXdgDataHome) {
  Write(bundled + "/namelist.dat", "taro,taro.dat\r\n");
  const std::string dataHome = root.File("xdg");
  ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
  const DataFolders folders = InstalledDataFolders(program);
  // XDG_DATA_HOME names the parent of the data folders of all programs, so the program's own name
  // is added to it.
  EXPECT_EQ(folders.user, dataHome + "/pecharin");
  EXPECT_EQ(folders.resources, bundled);
  EXPECT_EQ(Read(dataHome + "/pecharin/namelist.dat"), "taro,taro.dat\r\n");
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace pecharin::program
