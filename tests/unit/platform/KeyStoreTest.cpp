// The settings mirror: names without letter case, one load, one write, and a damaged
// file set aside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/KeyStore.h"
#include "support/TempDir.h"

using rivax::KeyStore;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

TEST(KeyStore, NamesIgnoreLetterCaseAndKeepTheirSpelling) {
  KeyStore s;
  EXPECT_FALSE(s.SetValue("Software\\Rivaxv3.4\\Sources\\", "loginTL", "x"));  // no key yet
  ASSERT_TRUE(s.CreateKey("Software\\Rivaxv3.4\\Sources\\"));
  EXPECT_TRUE(s.KeyExists("SOFTWARE\\rivaxV3.4\\sources"));
  ASSERT_TRUE(s.SetValue("software\\rivaxv3.4\\sources", "LoginTL", "moi"));
  ASSERT_TRUE(s.SetValue("Software\\Rivaxv3.4\\Sources\\", "loginTL", "toi"));
  EXPECT_EQ(s.GetValue("Software\\Rivaxv3.4\\Sources\\", "LOGINTL"), "toi");
  EXPECT_EQ(s.ValueNames("Software\\Rivaxv3.4\\Sources\\"), std::vector<std::string>{"LoginTL"});
  ASSERT_TRUE(s.CreateKey("Software\\Rivaxv3.4\\\xC9t\xE9\\"));
  EXPECT_TRUE(s.KeyExists("software\\rivaxv3.4\\\xE9t\xE9"));  // accented capitals fold too
  EXPECT_TRUE(s.DeleteValue("Software\\Rivaxv3.4\\Sources\\", "logintl"));
  EXPECT_TRUE(s.DeleteValue("Software\\Rivaxv3.4\\Sources\\", "logintl"));  // missing value: no error
  EXPECT_FALSE(s.DeleteValue("Software\\Autre\\", "x"));                     // missing key: error
  EXPECT_FALSE(s.GetValue("Software\\Rivaxv3.4\\Sources\\", "loginTL"));
}

TEST(KeyStore, PersistsAnyTextAndWritesOnlyOnSave) {
  TempDir d;
  const std::string fichier = d.File("sous/mirror.keys");
  std::string bizarre = "a\tb\nc\rd\\e=f";
  bizarre += '\0';
  bizarre += "\xE9\xFF";
  {
    KeyStore s(fichier);
    s.CreateKey("K\\A");
    s.SetValue("K\\A", "v=1", bizarre);
    s.SetValue("K\\A", "long", std::string(100000, 'x'));
    EXPECT_FALSE(testsupport::FileExists(fichier));  // nothing written per value
    ASSERT_TRUE(s.Save());
  }
  struct stat st {};
  ASSERT_EQ(stat(fichier.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  KeyStore relu(fichier);
  EXPECT_EQ(relu.GetValue("k\\a", "V=1"), bizarre);
  EXPECT_EQ(relu.GetValue("k\\a", "long")->size(), 100000u);
  // Loaded once: a change made to the file behind its back is not seen.
  ASSERT_TRUE(WriteFile(fichier, "RIVAX-KEYSTORE 1\n"));
  EXPECT_TRUE(relu.KeyExists("K\\A"));
}

TEST(KeyStore, ADamagedFileIsSetAsideAndRebuilt) {
  for (const std::string& contenu : {std::string("pas un miroir\n"), std::string("RIVAX-KEYSTORE 1\nK\tx\\q\n"),
                                     std::string("RIVAX-KEYSTORE 1\nK\tx\nV\tsans-tab\n"),
                                     std::string("RIVAX-KEYSTORE 1\nK\tx"), std::string("\0\0\0", 3)}) {
    TempDir d;
    const std::string fichier = d.File("mirror.keys");
    ASSERT_TRUE(WriteFile(fichier, contenu));
    KeyStore s(fichier);
    EXPECT_FALSE(s.KeyExists("x"));
    EXPECT_TRUE(s.WasSetAside());
    s.CreateKey("y");
    s.SetValue("y", "a", "1");
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(KeyStore(fichier).GetValue("y", "a"), "1");
    int misDeCote = 0;
    for (const auto& e : std::filesystem::directory_iterator(d.Path())) {
      misDeCote += e.path().filename().string().starts_with("mirror.keys.illisible-");
    }
    EXPECT_EQ(misDeCote, 1);
  }
}

TEST(KeyStore, RootFromTheEnvironment) {
  struct Garde {
    const char* nom;
    std::optional<std::string> valeur;
  } gardes[] = {{"RIVAX_CONFIG_HOME", {}}, {"XDG_CONFIG_HOME", {}}, {"HOME", {}}};
  for (auto& g : gardes) {
    if (const char* v = std::getenv(g.nom)) g.valeur = v;
  }
  setenv("RIVAX_CONFIG_HOME", "/tmp/racine", 1);
  EXPECT_EQ(KeyStore::DefaultRoot(), "/tmp/racine");
  unsetenv("RIVAX_CONFIG_HOME");
  setenv("XDG_CONFIG_HOME", "/xdg/conf", 1);
  EXPECT_EQ(KeyStore::DefaultRoot(), "/xdg/conf/Rivax");
  setenv("XDG_CONFIG_HOME", "relatif", 1);  // a relative XDG folder is to be ignored
  setenv("HOME", "/home/u", 1);
  EXPECT_EQ(KeyStore::DefaultRoot(), "/home/u/.config/Rivax");
  for (const auto& g : gardes) {
    if (g.valeur) setenv(g.nom, g.valeur->c_str(), 1);
    else unsetenv(g.nom);
  }
}

// One mirror per data folder: however the folder is spelled, the same file; another
// folder, another file.
TEST(KeyStore, EachDataFolderHasAMirrorFileOfItsOwn) {
  TempDir d;
  std::filesystem::create_directories(d.File("A"));
  std::filesystem::create_directories(d.File("B"));
  std::filesystem::create_symlink(d.File("A"), d.File("lienA"));
  const std::string a = KeyStore::FileForFolder(d.File("A"));
  const std::string racine = KeyStore::DefaultRoot() + "/mirrors/";
  EXPECT_EQ(a.rfind(racine, 0), 0u) << a;
  EXPECT_EQ(a.substr(racine.size(), 2), "A-");
  for (const std::string& memeDossier :
       {d.File("A/"), d.File("A//"), d.File("./A"), d.File("B/../A"), d.File("lienA"), d.File("lienA/")}) {
    EXPECT_EQ(KeyStore::FileForFolder(memeDossier), a) << memeDossier;
  }
  // From the current folder, a relative spelling names the same folder.
  char ancien[4096];
  ASSERT_TRUE(getcwd(ancien, sizeof ancien));
  ASSERT_EQ(chdir(d.Path().c_str()), 0);
  EXPECT_EQ(KeyStore::FileForFolder("A"), a);
  ASSERT_EQ(chdir(ancien), 0);

  EXPECT_NE(KeyStore::FileForFolder(d.File("B")), a);
  EXPECT_NE(KeyStore::FileForFolder(d.File("a")), a);  // folder names keep their letter case
  EXPECT_NE(KeyStore::FileForFolder(d.File("A/sous")), a);
  // A folder that does not exist yet, and one whose name would not fit in a file name.
  const std::string absent = KeyStore::FileForFolder(d.File("pas encore/cr\xC3\xA9\xC3\xA9"));
  EXPECT_NE(absent, a);
  EXPECT_EQ(absent.substr(racine.size(), 6), "cr____");
  const std::string longue = KeyStore::FileForFolder(d.File(std::string(300, 'x')));
  EXPECT_LT(longue.size() - racine.size(), 64u);
}
