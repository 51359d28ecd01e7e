// Line breaking of tips to their widest line, with a measure of 10 pixels per character.
#include <gtest/gtest.h>

#include "ui/InfoBulles.h"

namespace {

// Stands in for a real font measure, so the expected breaks can be counted by hand: "abcde fghij"
// has 11 characters and measures 110.
int DixParCaractere(const wxString& s) { return static_cast<int>(s.length()) * 10; }

}  // namespace

// In the case of width 50, "aa bb" measures exactly 50 and stays whole; adding " cc" would make
// 80, so the break takes the place of that blank.
TEST(CouperLignesBulle, BreaksAtBlanksWithinTheWidth) {
  const struct {
    const char* texte;
    int largeur;
    const char* attendu;
    const char* pourquoi;
  } cas[] = {
      {"", 200, "", "nothing to show stays nothing"},
      {"options", 200, "options", "a short text is left alone"},
      {"abcde fghij", 110, "abcde fghij", "a line exactly as wide as the limit fits"},
      {"abcde fghij", 100, "abcde\nfghij", "one pixel over breaks at the blank"},
      {"aa bb cc dd ee", 50, "aa bb\ncc dd\nee", "each line filled as far as it goes"},
      {"ab\ncd ef", 30, "ab\ncd\nef", "the text's own break stays, the paragraph after it is broken alone"},
      {"ab cd\nef", 1000, "ab cd\nef", "a wide limit keeps the text's own break only"},
      {"abcdefghijklmnop qr", 50, "abcdefghijklmnop\nqr", "a word wider than the limit keeps a line of its own"},
      {"ab abcdefghijklmnop", 50, "ab\nabcdefghijklmnop", "...also after a short word"},
      {"a\n\nb", 10, "a\n\nb", "an empty line between paragraphs stays"},
      {"ab\n", 100, "ab\n", "a closing break stays"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(CouperLignesBulle(wxString::FromUTF8(c.texte), c.largeur, DixParCaractere), wxString::FromUTF8(c.attendu))
        << c.pourquoi;
}

TEST(CouperLignesBulle, EveryLineOfALongTipFitsAndNoWordIsLost) {
  const wxString texte = "permet de passer de la base principale a la secondaire et vice-versa";
  const wxString coupe = CouperLignesBulle(texte, 200, DixParCaractere);
  wxString rejoint = coupe;
  rejoint.Replace("\n", " ");
  // Equality holds only if each break replaced exactly one blank, with no word lost and no blank
  // left at a line's end.
  EXPECT_EQ(rejoint, texte);
  // The '\0' turns off wxSplit's escape character, a backslash by default. The longest word
  // measures 100, so no line has an excuse to pass 200.
  for (const wxString& ligne : wxSplit(coupe, '\n', '\0')) EXPECT_LE(DixParCaractere(ligne), 200) << ligne;
  // The text has 68 characters, 680 pixels, so it needs at least four lines, that is three breaks.
  EXPECT_GT(coupe.Freq('\n'), 2);
}
