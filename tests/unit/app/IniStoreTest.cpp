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
// Looks one key up in a text without touching the disk. The value is made into a std::string while
// the local store is alive, so the result does not depend on it.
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
    // nullopt means the key is not found, while "" means it is found with nothing after its "=".
    // The rows rely on that difference.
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
  // The length is given because a plain literal would stop at the zero byte. Twelve bytes end just
  // after "j=2", so the last line also has no line end.
  ASSERT_TRUE(WriteFile(d.File("bin.ini"), std::string("[A]\nk=\0\x01\nj=2\n", 12)));
  EXPECT_EQ(s.Charger(d.File("bin.ini")), CIniStore::Chargement::Endommage);  // kept, but not whole
  // The line of k holds control bytes and is dropped whole: the key is missing, not empty. The
  // next line is still read.
  EXPECT_EQ(s.Valeur("A", "k"), std::nullopt);
  EXPECT_EQ(s.Valeur("A", "j"), "2");
  EXPECT_EQ(s.Charger(d.Path()), CIniStore::Chargement::Illisible);  // a folder
  // The same store held the text of bin.ini until now; a load that fails must not leave the former
  // text behind.
  EXPECT_TRUE(s.Texte().empty());

  // Far beyond 10,000 characters: the last key is found in the file itself.
  std::string grand = "\r\n[Filtres]\r\n";
  // Each line takes 29 to 32 bytes, which puts the [Rivax] section about 63,000 bytes into the
  // file.
  for (int i = 1; i <= 2000; ++i) grand += "texte" + std::to_string(i) + "=" + std::string(20, 'x') + "\r\n";
  grand += "\r\n[Rivax]\r\nnbsvg=12";
  ASSERT_GT(grand.size(), 40000u);
  ASSERT_TRUE(WriteFile(d.File("grand.ini"), grand));
  EXPECT_EQ(s.Charger(d.File("grand.ini")), CIniStore::Chargement::Ok);
  EXPECT_EQ(s.Valeur("Rivax", "nbsvg"), "12");
}

// Bytes written over part of a file: the damaged lines go, every key still standing on a
// line of its own is found, and the keys that lost their header are not lost with it.
TEST(IniStore, ADamagedFileGivesEveryKeyThatCanStillBeFound) {
  // Six zero bytes stand where the header was and run straight into "nbsvg=20" with no line break,
  // so that key shares the damaged line while timer starts a clean one.
  const std::string zeros = std::string(6, '\0') + "nbsvg=20\ntimer=0\n\n[Sources]\nencrypt=1\n";
  // texte is a std::string here, not a const char*, so that the rows can hold zero bytes.
  struct Cas {
    std::string texte;
    const char* section;
    const char* cle;
    std::optional<std::string> attendu;
    const char* pourquoi;
  } cas[] = {
      {zeros, "Rivax", "timer", "0",
       "header written over with zeros: its keys answer for the section that is gone"},
      {zeros, "Sources", "timer",
       std::nullopt, "but not for a section the file still has"},
      {zeros, "Rivax", "nbsvg",
       std::nullopt, "the key on the damaged line itself is lost"},
      {"xq[z]#=p\\u\x02\x7f\nfin=5\n[B]\nk=1\n", "Rivax", "fin", "5", "garbage holding '[', ']' and '='"},
      {"lorem ipsum [dolor] sit\nxxxxxxxxQS=1\nlockQS=1\n[B]\nk=1\n", "Rivax", "lockQS", "1",
       "printable garbage: a key before any header"},
      {"[A]\nk=1\n\x01\x02\x03\nj=2\n[B]\nm=3\n", "A", "j", "2", "damage inside a section: keys after it stay its own"},
      {"[A]\nk=1\n\x01\x02\x03\nj=2\n[B]\nm=3\n", "C", "j", "2", "...or belong to a section whose header went"},
      {"[A]\nk=1\n\x01\x02\x03\nj=2\n[B]\nm=3\n", "B", "j", std::nullopt, "never to a section further down"},
      {"[A]\nk=1\n\x01\x02\x03\nk=2\n", "A", "k", "1", "a key before the damage wins over one after"},
      {"[A]\nk=1\n[Rivax\x05]\nk=2\n[B]\n", "A", "k", "1", "a damaged header is no header"},
      {"[A]\nk=1\n[A]\n\x01\nk=2\nj=3\n", "A", "j", std::nullopt, "a repeated block stays out after damage"},
  };
  for (const auto& c : cas) {
    CIniStore s;
    s.DefinirTexte(c.texte);
    // Each row must count at least one dropped line; otherwise the lookup below would pass or fail
    // for a reason other than damage.
    EXPECT_GT(s.LignesEcartees(), 0u) << c.pourquoi;
    const auto v = s.Valeur(c.section, c.cle);
    EXPECT_EQ(v ? std::optional<std::string>(std::string(*v)) : std::nullopt, c.attendu) << c.pourquoi;
  }
}

// What a person may do to the file in a text editor is no damage.
TEST(IniStore, AHandEditedFileIsNotDamaged) {
  const std::string cas[] = {
      "\r\n[Rivax]\r\nnbsvg=20\r\n\r\n[Sources]\r\nencrypt=0\r\n",  // as the program writes it
      "[Rivax]\nnbsvg=20",                                             // LF ends, no final one
      "; mes r\xE9glages\n# autre commentaire\n[Rivax]\n  ; ici aussi\nnbsvg=20\n",
      "  \t \n[Rivax]   \nnbsvg = 20\n\t\nrepSvg=C:\\Rivax\\ \t\n",  // blanks and tabs anywhere
      "[Rivax]\r\nnbsvg=20\nfin=\xE9t\xE9 [[x]] =\r\n\x1A",               // mixed ends, DOS end mark
      "[Rivax]\nnbsvg=\n[Vide]\n[Autre]\nk=v",                          // empty value, empty section
      "\xEF\xBB\xBF[Rivax]\r\nnbsvg=20\r\n",                           // byte-order mark of an editor
  };
  TempDir d;
  for (const std::string& texte : cas) {
    ASSERT_TRUE(WriteFile(d.File("Rivax.ini"), texte));
    CIniStore s;
    EXPECT_EQ(s.Charger(d.File("Rivax.ini")), CIniStore::Chargement::Ok) << texte;
    EXPECT_EQ(s.LignesEcartees(), 0u) << texte;
    // A blank before "=" stays part of the key: "nbsvg = 20" is found as "nbsvg ", so both
    // spellings are tried. Only presence counts, since one row has an empty value.
    EXPECT_TRUE(s.Valeur("Rivax", "nbsvg") || s.Valeur("Rivax", "nbsvg ")) << texte;
  }
}

TEST(IniStore, WritesTheLayoutWithCrLfAndBlanksInPlaceOfLineBreaks) {
  TempDir d;
  CIniStore s;
  // Values go under the section added last, so the order of these calls is the order of the file.
  s.AjouterSection("Rivax");
  s.AjouterValeur("a", "1");
  // Each break character becomes one blank: CR LF gives two, the tab and the lone LF one each.
  s.AjouterValeur("b", "ligne\r\ndeux\tet\ntrois");
  s.AjouterSection("Sources");
  s.AjouterValeur("c", "\xE9t\xE9");
  ASSERT_TRUE(s.Ecrire(d.File("Rivax.ini")));
  // A blank line comes before each header, the first one included, so the file itself begins with
  // CR LF.
  EXPECT_EQ(ReadFile(d.File("Rivax.ini")),
            "\r\n[Rivax]\r\na=1\r\nb=ligne  deux et trois\r\n\r\n[Sources]\r\nc=\xE9t\xE9\r\n");
  struct stat st {};
  ASSERT_EQ(stat(d.File("Rivax.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // No value can make the file read back as damaged.
  CIniStore c;
  c.AjouterSection("Rivax");
  // Again an explicit length, for the zero byte. The zero and the bytes 01, 1A and 1F each become
  // a blank, while 7F and FF are kept, which gives "a b", three blanks and the last two bytes.
  c.AjouterValeur("v", std::string("a\0b\x01\x1A\x1F\x7F\xFF", 8));
  c.AjouterValeur("suivante", "1");
  ASSERT_TRUE(c.Ecrire(d.File("controle.ini")));
  CIniStore relu;
  EXPECT_EQ(relu.Charger(d.File("controle.ini")), CIniStore::Chargement::Ok);
  EXPECT_EQ(relu.Valeur("Rivax", "v"), "a b   \x7F\xFF");
  // The key after the difficult value shows that nothing in that value ended its line early or
  // spoiled the next one.
  EXPECT_EQ(relu.Valeur("Rivax", "suivante"), "1");
}

TEST(IniStore, AFailedWriteLeavesTheOldFileWhole) {
  TempDir d;
  ASSERT_TRUE(WriteFile(d.File("Rivax.ini"), "ancien"));
  CIniStore s;
  s.AjouterSection("Rivax");
  // 5000 characters are far over the 100-byte limit set below, so the write cannot succeed
  // whatever the layout adds.
  s.AjouterValeur("long", std::string(5000, 'x'));
  // The disk "fills up" after 100 bytes of the new file.
  signal(SIGXFSZ, SIG_IGN);
  rlimit ancienne {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ancienne), 0);
  rlimit petite = ancienne;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again without special rights.
  petite.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
  // The result is kept and checked later because the limit holds for the whole process, including
  // a report file the test runner may write.
  const bool ecrit = s.Ecrire(d.File("Rivax.ini"));
  // The limit must be restored before the first check, and also before the last Ecrire, whose
  // failure then comes from the absent folder alone.
  setrlimit(RLIMIT_FSIZE, &ancienne);
  EXPECT_FALSE(ecrit);
  // The old content must survive byte for byte, so the new text may not be written directly over
  // the existing file.
  EXPECT_EQ(ReadFile(d.File("Rivax.ini")), "ancien");
  size_t fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.Path())) ++fichiers;
  EXPECT_EQ(fichiers, 1u);  // no half-written file left beside it
  EXPECT_FALSE(s.Ecrire(d.File("absent/Rivax.ini")));
}
