#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/DataFolder.h"
#include "support/TempDir.h"

using namespace rivax;

TEST(ProgramNames, TitleAndNameFromTheExecutable) {
  struct Case {
    const char* path;
    const char* nomAppli;
    const char* titre;
  } cases[] = {
      {"/usr/bin/rivax", "rivax", "Rivax v3.4"},      // no extension: nothing is cut
      {"./RIVAX", "RIVAX", "Rivax v3.4"},             // case ignored for the title
      {"Rivax.exe", "Rivax", "Rivax v3.4"},
      {"rivax.EXE", "rivax", "Rivax v3.4"},
      {"/opt/Jeux.exe", "Jeux", "Jeux v3.4"},         // renamed program keeps its own name
      {"jeux", "jeux", "jeux v3.4"},
      {"/home/a.b/rivax", "rivax", "Rivax v3.4"},     // a dot in a folder is no extension
      {"/x/.rivax", ".rivax", ".rivax v3.4"},         // a leading dot is no extension
      {"/x/rivax.bin.gz", "rivax.bin", "rivax.bin v3.4"},
  };
  for (const auto& c : cases) {
    const ProgramNames n = ComputeProgramNames(c.path, "v3.4");
    EXPECT_EQ(n.nomAppli, c.nomAppli) << c.path;
    EXPECT_EQ(n.titre, c.titre) << c.path;
  }
}

TEST(DataFolderRules, FromTheCommandLine) {
  const FolderEnvironment env{"/xdg/data", "/home/u", "/work/here"};
  struct Case {
    std::vector<std::string> args;
    const char* folder;
  } cases[] = {
      {{}, "/xdg/data/Rivax/"},                              // no argument: the user's data folder
      {{"  \t/srv/concours/ \t"}, "/srv/concours/"},         // blanks and tabs trimmed, slash kept
      {{"base"}, "/work/here/base"},                         // relative becomes absolute
      {{"   "}, "/work/here/"},                              // only blanks: the current folder
      {{"/a", "/b"}, "/xdg/data/Rivax/"},                    // two arguments are ignored
      {{" \"/q\" "}, "/work/here/\"/q\""},                   // quotes are the shell's business
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveDataFolder(c.args, env), c.folder) << (c.args.empty() ? "" : c.args[0]);
  }
}

TEST(DataFolderRules, WithoutXdgDataHomeUsesLocalShare) {
  EXPECT_EQ(ResolveDataFolder({}, {"", "/home/u", "/"}), "/home/u/.local/share/Rivax/");
  EXPECT_EQ(ResolveDataFolder({}, {"relative/ignored", "/home/u", "/"}), "/home/u/.local/share/Rivax/");
}

TEST(DataFolderRules, EnsureFolderCreatesParents) {
  testsupport::TempDir dir;
  const std::string deep = dir.Path() + "/a/b/c/";
  EXPECT_TRUE(EnsureFolder(deep));
  struct stat st {};
  ASSERT_EQ(stat(deep.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(EnsureFolder(deep));  // already there
  testsupport::WriteFile(dir.File("plain"), "x");
  EXPECT_FALSE(EnsureFolder(dir.File("plain")));  // a file is not a folder
  EXPECT_FALSE(EnsureFolder(""));
}

TEST(DataFolderRules, JoinPath) {
  EXPECT_EQ(JoinPath("/a/", "b"), "/a/b");
  EXPECT_EQ(JoinPath("/a", "/b"), "/a/b");
  EXPECT_EQ(JoinPath("/", "b"), "/b");
  EXPECT_EQ(JoinPath("", "b"), "b");
}
