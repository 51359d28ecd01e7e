// The name and value prompt as a user meets it, and the view rename that asks through it.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "ui/ModalHelper.h"
#include "app/Environnement.h"
#include "mainwindow/OngletsVues.h"
#include "mainwindow/VuesListe.h"
#include "ui/InfoSupp.h"
#include "ui/WxText.h"

namespace {

// Pompe::Aucune leaves the click for the dialog's own loop to handle; a caller that must see the
// result at once pumps afterwards, as the check of the disabled OK button does.
void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// Replaces the field's text with simulated keys, so the field is changed by key presses and not by
// a call. The result is false if the typed text has not shown up when the wait ends.
bool Taper(wxTextCtrl* edit, const char* texte) {
  edit->SetFocus();
  edit->SelectAll();
  // The keys go to whatever has the focus, so the focus and the selection must have taken effect
  // before they are sent.
  guitest::Pump();
  wxUIActionSimulator().Text(texte);
  return guitest::WaitFor([&] { return edit->GetValue() == texte; });
}

}  // namespace

TEST(InfoSupp, NameOnlyCannotBeValidatedWithoutAName) {
  CInfoSupp dlg(true, "", nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(dlg.GetTitle(), ToWx("Info suppl\xE9mentaire"));
    auto* nom = guitest::Find<wxTextCtrl>(&dlg, IDC_INFOSUPP_NOM);
    // In name-only mode the value field and its label exist but are hidden, so they are still
    // found by id.
    EXPECT_FALSE(dlg.FindWindow(IDC_INFOSUPP_VALEUR)->IsShown());
    EXPECT_FALSE(dlg.FindWindow(IDC_INFOSUPP_LIBELLE_VALEUR)->IsShown());
    EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled());
    ASSERT_TRUE(Taper(nom, "taille"));
    EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
    // SetValue raises the same text event as typing, which is why the OK button follows it too.
    nom->SetValue("");
    EXPECT_FALSE(dlg.FindWindow(wxID_OK)->IsEnabled()) << "erasing the name disables it again";
    Click(dlg.FindWindow(wxID_OK));
    guitest::Pump();
    EXPECT_TRUE(dlg.IsModal());
    ASSERT_TRUE(Taper(nom, "pointure"));
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  // "pointure" replaces the erased "taille": the member holds the field's text as it stood when OK
  // was accepted.
  EXPECT_EQ(dlg.m_strNom, "pointure");
}

TEST(InfoSupp, ValueModeShowsTheNameAndTakesAnEmptyValue) {
  CInfoSupp dlg(false, "Nouveau site", nullptr);
  // Members filled in before ShowModal are what the fields show; here the name is only a reminder
  // and stays disabled.
  dlg.m_strNom = "club";
  dlg.m_strValeur = "ASN";
  const int rc = guitest::RunModal(dlg, [&] {
    EXPECT_EQ(dlg.GetTitle(), "Nouveau site");
    auto* nom = guitest::Find<wxTextCtrl>(&dlg, IDC_INFOSUPP_NOM);
    auto* valeur = guitest::Find<wxTextCtrl>(&dlg, IDC_INFOSUPP_VALEUR);
    EXPECT_EQ(nom->GetValue(), "club");
    EXPECT_FALSE(nom->IsEnabled());
    EXPECT_TRUE(valeur->IsShownOnScreen());
    EXPECT_EQ(valeur->GetValue(), "ASN");
    valeur->SetValue("");
    EXPECT_TRUE(dlg.FindWindow(wxID_OK)->IsEnabled());
    Click(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_EQ(dlg.m_strNom, "club");
  EXPECT_EQ(dlg.m_strValeur, "");
}

TEST(InfoSupp, CancelReturnsCancel) {
  CInfoSupp dlg(true, "", nullptr);
  dlg.m_strNom = "garde";
  const int rc = guitest::RunModal(dlg, [&] {
    guitest::Find<wxTextCtrl>(&dlg, IDC_INFOSUPP_NOM)->SetValue("autre");
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  // The typed "autre" stays in the field: a cancelled dialog leaves the member as the caller set
  // it.
  EXPECT_EQ(dlg.m_strNom, "garde");
}

// The tabs' rename command asks through the prompt, in name-only mode with its caption.
TEST(InfoSupp, RenamingAViewAsksThroughThePrompt) {
  std::vector<CEnvironnement> envs(2);
  envs[0].m_nomtab = "vue 1";
  envs[1].m_nomtab = "autre";
  int32_t nbVues = 2;
  CVuesListe vues(envs, nbVues);
  auto* cadre = new wxFrame(nullptr, wxID_ANY, "Rivax");
  auto* onglets = new COngletsVues(cadre, nullptr, &vues);
  cadre->SetClientSize(400, 200);
  cadre->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre->IsShownOnScreen(); }));

  wxString titre;
  bool fait = false;
  int tours = 0;
  wxTimer timer;
  // OnCommandeVue returns only after the prompt has closed, so the answer has to come from a timer
  // started beforehand.
  timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows)
      if (auto* d = dynamic_cast<CInfoSupp*>(w); d && d->IsShownOnScreen() && d->IsModal()) {
        if (fait) {
          // At 50 ms a tick, 200 ticks leave an answered prompt about 10 seconds to close.
          if (++tours > 200) d->EndModal(-1);  // never left hanging
          return;
        }
        // Set before typing, because Taper runs the event loop while it waits and the timer can
        // fire again inside it.
        fait = true;
        titre = d->GetTitle();
        EXPECT_FALSE(d->FindWindow(IDC_INFOSUPP_VALEUR)->IsShown());
        Taper(guitest::Find<wxTextCtrl>(d, IDC_INFOSUPP_NOM), "un nom de vingt-cinq car.");
        Click(d->FindWindow(wxID_OK));
        return;
      }
  });
  timer.Start(50);
  // The offset is the view's index, so + 1 renames "autre".
  onglets->OnCommandeVue(ID_RENOMMER_VUE_PREMIERE + 1);
  timer.Stop();
  EXPECT_TRUE(fait);
  EXPECT_EQ(titre, "Renommer la vue 'autre'");
  // The 25 characters typed are cut to 19, and the tab and the vector, which the list works on
  // directly, agree on the result.
  EXPECT_EQ(onglets->GetPageText(1), "un nom de vingt-cin");
  EXPECT_EQ(envs[1].m_nomtab, "un nom de vingt-cin");
  cadre->Destroy();
  guitest::Pump();
}
