// The settings text: line-based lookup, whole-file loading and the written layout.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>

#include "app/IniStore.h"
#include "support/TempDir.h"

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace {
std::optional<std::string> Lire(const std::string& texte, const char* section, const char* cle) {
  CIniStore s;
  s.DefinirTexte(texte);
  const auto v = s.Valeur(section, cle);
  return v ? std::optional<std::string>(std::string(*v)) : std::nullopt;
}
}  // namespace

// Each row guards a way a value could capture or hide another key.
TEST(IniStore, KeysAndSectionsMatchAtLineStartsOnly) {
  struct Cas {
    const char* texte;
    const char* section;
    const char* cle;
    std::optional<std::string> attendu;
    const char* pourquoi;
  } cas[] = {
      {"[DynUrl]\nnom1=x url2=faux\nurl2=vrai\n", "DynUrl", "url2", "vrai", "key text inside a value"},
      {"[Rivax]\ntexte=a [ b\napres=1\n", "Rivax", "apres", "1", "a '[' in a value ends no section"},
      {"[Rivax]\nx=[Sources]\n[Sources]\nloginTL=moi\n", "Sources", "loginTL", "moi", "header text in a value"},
      {"[Rivax]\nx=[Sources]\ny=1\n", "Sources", "y", std::nullopt, "no section from a value"},
      {"[Rivax]\nalertIP=1\nIP=2\n", "Rivax", "IP", "2", "a key ending a longer one"},
      {"[Rivax]\nalertIP=1\n", "Rivax", "IP", std::nullopt, "suffix of a longer key is not the key"},
      {"[Rivax]\nk=1\nk=2\n", "Rivax", "k", "1", "first line of a key wins"},
      {"[Rivax]\nk=1\n[Rivax]\nk=2\nj=3\n", "Rivax", "j", std::nullopt, "first block of a section only"},
      {"[A]\nk=a\n[B]\nk=b\n", "B", "k", "b", "same key in two sections"},
      {"[A]\r\nk=a b \r\n", "A", "k", "a b ", "CR LF line ends"},
      {"[A]  \nk=v", "A", "k", "v", "last line without a line end; blanks after a header"},
      {"[A]\nk=\n12\n", "A", "k", "", "an empty value does not take the next line"},
      {"[A]\nk=x=y\n", "A", "k", "x=y", "'=' inside a value"},
      {"k=hors\n[A]\n", "A", "k", std::nullopt, "keys before any section belong to none"},
      {"[a]\nk=1\n", "A", "k", std::nullopt, "section names keep their letter case"},
      {"[A]\nK=1\n", "A", "k", std::nullopt, "keys keep their letter case"},
      {"[A]\nnom1=<|x|>\ntempl1=[[login.nom]]\n", "A", "templ1", "[[login.nom]]", "double brackets unchanged"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Lire(c.texte, c.section, c.cle), c.attendu) << c.pourquoi;
  }
}

TEST(IniStore, LoadsTheWholeFileAndTellsWhyNot) {
  TempDir d;
  CIniStore s;
  EXPECT_EQ(s.Charger(d.File("absent.ini")), CIniStore::Chargement::Absent);
  ASSERT_TRUE(WriteFile(d.File("vide.ini"), ""));
  EXPECT_EQ(s.Charger(d.File("vide.ini")), CIniStore::Chargement::Vide);
  ASSERT_TRUE(WriteFile(d.File("bin.ini"), std::string("[A]\nk=\0\x01", 7)));
  EXPECT_EQ(s.Charger(d.File("bin.ini")), CIniStore::Chargement::Illisible);
  EXPECT_TRUE(s.Texte().empty());
  EXPECT_EQ(s.Charger(d.Path()), CIniStore::Chargement::Illisible);  // a folder

  // Far beyond 10,000 characters: the last key is found in the file itself.
  std::string grand = "\r\n[Filtres]\r\n";
  for (int i = 1; i <= 2000; ++i) grand += "texte" + std::to_string(i) + "=" + std::string(20, 'x') + "\r\n";
  grand += "\r\n[Rivax]\r\nnbsvg=12";
  ASSERT_GT(grand.size(), 40000u);
  ASSERT_TRUE(WriteFile(d.File("grand.ini"), grand));
  EXPECT_EQ(s.Charger(d.File("grand.ini")), CIniStore::Chargement::Ok);
  EXPECT_EQ(s.Valeur("Rivax", "nbsvg"), "12");
}

TEST(IniStore, WritesTheLayoutWithCrLfAndBlanksInPlaceOfLineBreaks) {
  TempDir d;
  CIniStore s;
  s.AjouterSection("Rivax");
  s.AjouterValeur("a", "1");
  s.AjouterValeur("b", "ligne\r\ndeux\tet\ntrois");
  s.AjouterSection("Sources");
  s.AjouterValeur("c", "\xE9t\xE9");
  ASSERT_TRUE(s.Ecrire(d.File("Rivax.ini")));
  EXPECT_EQ(ReadFile(d.File("Rivax.ini")),
            "\r\n[Rivax]\r\na=1\r\nb=ligne  deux et trois\r\n\r\n[Sources]\r\nc=\xE9t\xE9\r\n");
  struct stat st {};
  ASSERT_EQ(stat(d.File("Rivax.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniStore, AFailedWriteLeavesTheOldFileWhole) {
  TempDir d;
  ASSERT_TRUE(WriteFile(d.File("Rivax.ini"), "ancien"));
  CIniStore s;
  s.AjouterSection("Rivax");
  s.AjouterValeur("long", std::string(5000, 'x'));
  // The disk "fills up" after 100 bytes of the new file.
  signal(SIGXFSZ, SIG_IGN);
  rlimit ancienne {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  rlimit petite = ancienne;
  petite.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
  const bool ecrit = s.Ecrire(d.File("Rivax.ini"));
  setrlimit(RLIMIT_FSIZE, &ancienne);
  EXPECT_FALSE(ecrit);
  EXPECT_EQ(ReadFile(d.File("Rivax.ini")), "ancien");
  size_t fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.Path())) ++fichiers;
  EXPECT_EQ(fichiers, 1u);  // no half-written file left beside it
  EXPECT_FALSE(s.Ecrire(d.File("absent/Rivax.ini")));
}
