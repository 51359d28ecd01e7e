#include <gtest/gtest.h>

#include <wx/font.h>
#include <wx/settings.h>

#include <string>

#include "GuiTest.h"
#include "ui/PolicePixels.h"

namespace {

struct Cas {
  const char* nom;
  wxFont police;
};

// The program's pixel-height fonts take the size the toolkit's own pixel-size font takes,
// for every height the program or the user's settings can ask, in each face and weight it uses.
TEST(PolicePixels, TakesTheToolkitsOwnSizeForEveryHeight) {
  const Cas cas[] = {
      {"Arial", wxFont(wxFontInfo().FaceName("Arial"))},
      {"Arial 600", wxFont(wxFontInfo().FaceName("Arial").Weight(600))},
      {"default", *wxNORMAL_FONT},
      {"default bold", wxFont(wxFontInfo().Bold())},
      {"swiss bold", wxFont(wxFontInfo().Bold().Family(wxFONTFAMILY_SWISS))},
  };
  for (const Cas& c : cas) {
    for (int hauteur = 6; hauteur <= 40; ++hauteur) {
      for (int largeur : {0, hauteur / 2}) {
        wxFont attendue(c.police);
        attendue.SetPixelSize(wxSize(largeur, hauteur));
        const wxFont vue = rivax::PolicePixels(c.police, hauteur, largeur);
        EXPECT_EQ(vue.GetPointSize(), attendue.GetPointSize())
            << c.nom << ", " << hauteur << " px high, " << largeur << " px wide";
        EXPECT_EQ(vue.GetFaceName(), c.police.GetFaceName()) << c.nom;
        EXPECT_EQ(vue.GetNumericWeight(), c.police.GetNumericWeight()) << c.nom;
      }
    }
  }
}

// A size found once is given again, whatever size the font asked for had.
TEST(PolicePixels, AFontAskedAgainGetsTheSameSize) {
  const wxFont arial(wxFontInfo(30).FaceName("Arial"));
  const int premiere = rivax::PolicePixels(arial, 14).GetPointSize();
  EXPECT_EQ(rivax::PolicePixels(wxFont(wxFontInfo(6).FaceName("Arial")), 14).GetPointSize(), premiere);
  EXPECT_EQ(rivax::PolicePixels(arial, 14).GetPointSize(), premiere);
}

}  // namespace
