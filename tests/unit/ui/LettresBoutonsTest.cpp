// The letters given to a box's buttons: one each, never another button's, shown where the
// user looks for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/LettresBoutons.h"

namespace {

using rivax::ChoisirLettres;
using rivax::MarquerLettre;

std::string Lettres(const std::vector<wxString>& libelles) {
  std::string vu;
  for (wxChar c : ChoisirLettres(libelles)) vu += c ? static_cast<char>(c) : '-';
  return vu;
}

TEST(LettresBoutons, EachLabelGetsALetterNoLabelBeforeItTook) {
  const struct {
    const char* cas;
    std::vector<wxString> libelles;
    const char* lettres;  // '-' for none
  } cas[] = {
      // The stock marks kept when they differ: the closing question's Oui, Non, Annuler.
      {"marks kept", {"&Oui", "&Non", "&Annuler"}, "ONA"},
      // A button without a mark takes its first initial; the action's, not OK's.
      {"initial", {"OK", "Archiver les anciens concours"}, "OA"},
      // A mark already taken gives way to the label's next free initial, then to any letter.
      {"mark taken", {"&Oui", "&Ouvrir le dossier"}, "OL"},
      {"initials taken", {"OK", "Ouvrir"}, "OU"},
      // "&&" is a plain "&", never a mark; digits and accents are no letters of the keys.
      {"plain ampersand", {"&&Envoyer", wxString::FromUTF8("\xC3\x89" "diter 2")}, "ED"},
      {"no letter left", {"&Oui", "O"}, "O-"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.cas);
    EXPECT_EQ(Lettres(c.libelles), c.lettres);
  }
}

TEST(LettresBoutons, TheLetterIsMarkedAtTheStartOfAWordWhenOneStartsWithIt) {
  EXPECT_EQ(MarquerLettre("&Annuler", 'N'), "A&nnuler");
  EXPECT_EQ(MarquerLettre("Ouvrir le dossier", 'L'), "Ouvrir &le dossier");
  EXPECT_EQ(MarquerLettre("Oui", 'O'), "&Oui");
  EXPECT_EQ(MarquerLettre("Cop&ier && coller", 'C'), "&Copier && coller");
  EXPECT_EQ(MarquerLettre("&Oui", 0), "Oui");
}

}  // namespace
