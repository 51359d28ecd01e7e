// The program's message boxes answer the underlined letters of their buttons, with Alt
// or alone, as a user presses them under a window manager.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <vector>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "TouchesX11.h"
#include "app/AppTexts.h"
#include "ui/MessageBoxes.h"

TEST(LettresBoites, ButtonsAnswerTheirLetterWithAltOrAlone) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  AppTexts().m_titre2 = "Rivax";
  msgtest::Oublier();
  constexpr KeySym kSans = NoSymbol;
  const long ouiNonAnnuler = wxYES_NO | wxCANCEL | wxICON_QUESTION;
  const struct {
    const char* nom;
    long style;
    std::vector<guitest::ToucheX11> touches;
    int attendu;
  } cas[] = {
      {"Alt+N", ouiNonAnnuler, {{XK_n, XK_Alt_L}}, wxNO},
      {"N alone", ouiNonAnnuler, {{XK_n, kSans}}, wxNO},
      {"Alt+O", ouiNonAnnuler, {{XK_o, XK_Alt_L}}, wxYES},
      {"O alone", ouiNonAnnuler, {{XK_o, kSans}}, wxYES},
      {"Shift+A", ouiNonAnnuler, {{XK_a, XK_Shift_L}}, wxCANCEL},
      {"A on Yes/No, a letter of no button", wxYES_NO | wxICON_QUESTION, {{XK_a, kSans}, {XK_n, kSans}}, wxNO},
      {"Ctrl+N is no answer", wxYES_NO | wxICON_QUESTION, {{XK_n, XK_Control_L}, {XK_o, XK_Alt_L}}, wxYES},
      {"Alt+A on OK/Cancel", wxOK | wxCANCEL | wxICON_EXCLAMATION, {{XK_a, XK_Alt_L}}, wxCANCEL},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    guitest::ClavierBoite clavier(c.touches);
    const int reponse = MessageRivax("Voulez-vous sauvegarder les modifications ?", c.style);
    EXPECT_FALSE(clavier.GardeFinie()) << "the box did not answer; keys pressed: " << clavier.Appuyees();
    EXPECT_EQ(clavier.Appuyees(), c.touches.size());
    EXPECT_EQ(reponse, c.attendu);
  }
}
