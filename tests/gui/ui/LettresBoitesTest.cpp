// The program's message boxes answer the underlined letters of their buttons, with Alt
// or alone, as a user presses them under a window manager, and each button shows a letter
// of its own.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/timer.h>

#include "GestionnaireFenetres.h"
#include "LibelleGtk.h"
#include "GuiTest.h"
#include "TouchesX11.h"
#include "app/AppTexts.h"
#include "ui/FonctionToolkit.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/MessageBoxes.h"
#include "ui/MessageDlg.h"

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

namespace {

using guitest::LibelleAffiche;
using guitest::LibelleGtk;

// The dialog of the program on screen, or null.
wxDialog* DialogueAffiche() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<wxDialog*>(w); d && d->IsShownOnScreen() && d->IsModal()) return d;
  return nullptr;
}

// Once a box shows and has the keyboard, reads what its buttons show, then presses Alt and
// the letter that the `rang`-th button shows; a guard ends a box still open after a bound.
class LettreAppuyee {
 public:
  explicit LettreAppuyee(size_t rang) : m_rang(rang) {
    m_minuterie.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
    m_minuterie.Start(40);
    m_garde.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (wxDialog* d = DialogueAffiche()) {
        m_gardeFinie = true;
        d->EndModal(wxID_ABORT);
      }
    });
    m_garde.StartOnce(15000);
  }
  // The buttons shown, in the order the box made them: id and what GTK draws.
  const std::vector<std::pair<int, LibelleAffiche>>& Boutons() const { return m_boutons; }
  bool GardeFinie() const { return m_gardeFinie; }

 private:
  void Regarder() {
    wxDialog* d = DialogueAffiche();
    if (!d || !d->IsActive() || m_appuye) return;
    std::function<void(wxWindow*)> lire = [&](wxWindow* w) {
      for (wxWindow* enfant : w->GetChildren()) {
        if (auto* b = dynamic_cast<wxButton*>(enfant); b && b->IsShown()) m_boutons.emplace_back(b->GetId(), LibelleGtk(b));
        lire(enfant);
      }
    };
    lire(d);
    m_appuye = true;
    if (m_rang < m_boutons.size() && m_boutons[m_rang].second.lettre != 0)
      guitest::AppuyerX11(XK_a + (m_boutons[m_rang].second.lettre - 'A'), XK_Alt_L);
  }

  size_t m_rang;
  wxTimer m_minuterie, m_garde;
  std::vector<std::pair<int, LibelleAffiche>> m_boutons;
  bool m_appuye = false, m_gardeFinie = false;
};

}  // namespace

// Under the French interface the program sets, every button of a box shows a letter that no
// other button of the box shows (the toolkit's own "Annuler" underlines the "n" of "Non"),
// the text the program gives it, and Alt with that letter answers that button.
TEST(LettresBoites, EachButtonShowsALetterOfItsOwnThatAnswersIt) {
  rivax::InstallerInterfaceFrancaise();
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  AppTexts().m_titre2 = "Rivax";
  msgtest::Oublier();
  constexpr int kAction = 1;  // the action button of the longer box
  const auto message = [](long style) {
    return [style] { return MessageRivax("Voulez-vous sauvegarder les modifications ?", style); };
  };
  const struct {
    const char* nom;
    std::function<int()> ouvrir;  // runs the box; its answer
    std::map<int, std::pair<std::string, int>> boutons;  // id -> text shown, answer
  } cas[] = {
      {"closing question",
       message(wxYES_NO | wxCANCEL | wxICON_QUESTION),
       {{wxID_YES, {"Oui", wxYES}}, {wxID_NO, {"Non", wxNO}}, {wxID_CANCEL, {"Annuler", wxCANCEL}}}},
      {"Yes/No", message(wxYES_NO | wxICON_QUESTION), {{wxID_YES, {"Oui", wxYES}}, {wxID_NO, {"Non", wxNO}}}},
      {"OK/Cancel",
       message(wxOK | wxCANCEL | wxICON_EXCLAMATION),
       {{wxID_OK, {"OK", wxOK}}, {wxID_CANCEL, {"Annuler", wxCANCEL}}}},
      {"OK", message(wxOK | wxICON_INFORMATION), {{wxID_OK, {"OK", wxOK}}}},
      {"large base",
       [] {
         CMessageDlg dlg("La base est grande.", "", "", "Archiver les anciens concours", MSGDLG_ATTENTION);
         const int rc = dlg.ShowModal();
         return rc != wxID_OK ? wxCANCEL : dlg.GetAction() ? kAction : wxOK;
       },
       {{wxID_OK, {"OK", wxOK}}, {IDC_MSG_ACTION, {"Archiver les anciens concours", kAction}}}},
  };
  for (const auto& c : cas) {
    for (size_t rang = 0; rang < c.boutons.size(); ++rang) {
      SCOPED_TRACE(std::string(c.nom) + ", button " + std::to_string(rang));
      LettreAppuyee clavier(rang);
      const int reponse = c.ouvrir();
      EXPECT_FALSE(clavier.GardeFinie()) << "the box did not answer its letter";
      const auto& boutons = clavier.Boutons();
      ASSERT_EQ(boutons.size(), c.boutons.size());
      std::set<char> lettres;
      for (const auto& [id, vu] : boutons) {
        ASSERT_EQ(c.boutons.count(id), 1u) << id;
        EXPECT_EQ(vu.texte, c.boutons.at(id).first);
        EXPECT_NE(vu.lettre, 0) << vu.texte << " shows no letter";
        EXPECT_TRUE(lettres.insert(vu.lettre).second) << vu.texte << " shows the letter of another button: "
                                                      << vu.lettre;
      }
      EXPECT_EQ(reponse, c.boutons.at(boutons[rang].first).second) << "Alt+" << boutons[rang].second.lettre;
    }
  }
}
