// The advanced filters dialog as the user meets it: both modes, real clicks and keys.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "ui/ModalHelper.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/FiltresEvoluesDlg.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace {

// Goes through the simulated pointer rather than a synthetic event, so a hidden or covered control
// fails the test as it would fail the user. The pump lets the dialog handle the click before
// returning; callers still wait for effects that may take longer.
void Clic(wxWindow* w) {
  wxUIActionSimulator sim;
  sim.MouseMove(guitest::Centre(w));
  sim.MouseClick();
  guitest::Pump();
}

// Toggles the box rather than setting it: a call on a ticked box unticks it. The wait compares
// with the value read before the click, so either direction is accepted.
void Cocher(wxDialog& dlg, int id) {
  auto* c = guitest::Find<wxCheckBox>(&dlg, id);
  ASSERT_NE(c, nullptr) << id;
  const bool avant = c->GetValue();
  Clic(c);
  EXPECT_TRUE(guitest::WaitFor([&] { return c->GetValue() != avant; })) << id;
}

// Selecting everything first makes the typed text replace the old value. The pump lets the focus
// change take effect before the keys are sent.
void Taper(wxTextCtrl* edit, const char* texte) {
  edit->SetFocus();
  edit->SelectAll();
  guitest::Pump();
  wxUIActionSimulator sim;
  sim.Text(texte);
  guitest::WaitFor([&] { return edit->GetValue() == texte; });
}

// The ids 2 and 7 are neither consecutive nor equal to the positions of the logins, so a mix-up
// between an id and a row in the login choice shows up: id 7 must come out as "pour bruno".
CConcList BaseDeuxLogins() {
  CConcList base;
  for (int32_t id : {2, 7}) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = id == 2 ? "alice" : "bruno";
    base.AddLogin(l);
  }
  return base;
}

}  // namespace

TEST(FiltresEvoluesDlg, FilterModeShowsEditsAddsAndRefusesATakenName) {
  msgtest::Oublier();
  const CConcList base = BaseDeuxLogins();
  CFiltre jeux = FiltreVide("Jeux");
  jeux.m_typeconc = 2;
  jeux.m_statut = 1;
  jeux.m_login = 7;
  CFiltresEvoluesDlg dlg(&base, {jeux, FiltreVide("Voyages")}, CFiltre(), false, nullptr);
  EXPECT_EQ(dlg.GetTitle(), ToWx("Filtres \xE9volu\xE9s"));
  bool vuListe = false, vuType = false, vuLogin = false, vuTermine = false;
  // Queued before the dialog runs, because the refusal box opens inside the modal loop, where
  // nothing else would answer it.
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const int rc = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListBox>(&dlg, IDC_FE_LISTE);
    vuListe = liste->IsShownOnScreen() && liste->GetCount() == 2 && liste->GetString(0) == "Jeux";
    vuType = guitest::Find<wxCheckBox>(&dlg, 1315)->GetValue() && guitest::Find<wxChoice>(&dlg, 1316)->GetSelection() == 1;
    vuLogin = guitest::Find<wxChoice>(&dlg, IDC_FE_LOGIN)->GetStringSelection() == "pour bruno";
    EXPECT_FALSE(guitest::Find<wxChoice>(&dlg, 1323)->IsEnabled());
    // Ticking "concours terminé" preselects "non".
    Cocher(dlg, 1322);
    auto* termine = guitest::Find<wxChoice>(&dlg, 1323);
    vuTermine = termine->IsEnabled() && termine->GetStringSelection() == "non";
    // "DLP dans maximum" with no days puts 15.
    Cocher(dlg, IDC_FE_COCHE_DATE);
    EXPECT_EQ(guitest::Find<wxTextCtrl>(&dlg, IDC_FE_JOURS)->GetValue(), "15");
    // A new filter, then the name of another one (in other letters case) is refused.
    Clic(dlg.FindWindow(IDC_FE_AJOUTER));
    EXPECT_TRUE(guitest::WaitFor([&] { return liste->GetCount() == 3; }));
    // The number counts the new entry itself: two filters already there give 3.
    EXPECT_EQ(liste->GetString(2), "<nouveau 3>");
    EXPECT_EQ(liste->GetSelection(), 2);
    // The fields now show the new filter, whose criteria are blank; this box was ticked while
    // "Jeux" was selected.
    EXPECT_FALSE(guitest::Find<wxCheckBox>(&dlg, 1315)->GetValue());
    Taper(guitest::Find<wxTextCtrl>(&dlg, IDC_FE_NOM), "VOYAGES");
    Clic(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(vuListe);
  EXPECT_TRUE(vuType);
  EXPECT_TRUE(vuLogin);
  EXPECT_TRUE(vuTermine);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "Ce nom est d\xE9j\xE0 utilis\xE9 par un autre filtre !");
  ASSERT_EQ(dlg.Filtres().size(), 3u);
  // The criteria ticked on "Jeux" were kept when the selection moved to the new entry: "non" is
  // stored as 2, and the proposed 15 days as 15. The login nobody touched is still 7.
  EXPECT_EQ(dlg.Filtres()[0].m_termine, 2);
  EXPECT_EQ(dlg.Filtres()[0].m_date, 15);
  EXPECT_EQ(dlg.Filtres()[0].m_login, 7);
  // The refused name is dropped and the entry keeps its made-up one, while the dialog still ends
  // with OK.
  EXPECT_EQ(dlg.Filtres()[2].m_nom, "<nouveau 3>");
  msgtest::Oublier();
}

// "ajouter un filtre" gives the keyboard to the new filter's name, its made-up name selected:
// what the user types is the whole name, not typed after "<nouveau 2>". Under a window
// manager, the pointer out of the way.
TEST(FiltresEvoluesDlg, AddingAFilterTakesTheKeyboardToItsNameSelected) {
  // Declared before the dialog, so it is destroyed after it and manages the window for its whole
  // life.
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  const CConcList base = BaseDeuxLogins();
  CFiltresEvoluesDlg dlg(&base, {FiltreVide("Jeux")}, CFiltre(), false, nullptr);
  guitest::RunModal(dlg, [&] {
    // A failed ASSERT here leaves only the lambda; the checks after the dialog still run.
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg.IsActive(); }));
    auto* nom = guitest::Find<wxTextCtrl>(&dlg, IDC_FE_NOM);
    Clic(dlg.FindWindow(IDC_FE_AJOUTER));
    wxUIActionSimulator().MouseMove(1590, 1190);
    ASSERT_TRUE(guitest::WaitFor([&] { return nom->GetValue() == "<nouveau 2>"; }));
    EXPECT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == nom; }));
    // Typed directly, without Taper, which would set the focus and the selection itself. With the
    // focus but no selection the field would read "<nouveau 2>Cuisine".
    wxUIActionSimulator().Text("Cuisine");
    EXPECT_TRUE(guitest::WaitFor([&] { return nom->GetValue() == "Cuisine"; })) << nom->GetValue();
    Clic(dlg.FindWindow(wxID_OK));
  });
  ASSERT_EQ(dlg.Filtres().size(), 2u);
  EXPECT_EQ(dlg.Filtres()[1].m_nom, "Cuisine");
}

TEST(FiltresEvoluesDlg, DeletingTheOnlyFilterLeavesAnEmptyList) {
  const CConcList base;
  CFiltresEvoluesDlg dlg(&base, {}, CFiltre(), false, nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    auto* liste = guitest::Find<wxListBox>(&dlg, IDC_FE_LISTE);
    EXPECT_EQ(liste->GetCount(), 1u);
    // Given no filter, the dialog starts with one blank entry, unnumbered, so there is something
    // to delete.
    EXPECT_EQ(liste->GetString(0), "<nouveau>");
    Clic(dlg.FindWindow(IDC_FE_SUPPRIMER));
    EXPECT_TRUE(guitest::WaitFor([&] { return liste->GetCount() == 0; }));
    EXPECT_FALSE(dlg.FindWindow(IDC_FE_SUPPRIMER)->IsEnabled());
    Clic(dlg.FindWindow(wxID_OK));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(dlg.Filtres().empty());
}

TEST(FiltresEvoluesDlg, SearchModeHasNoListAndAddsToTheFilters) {
  const CConcList base = BaseDeuxLogins();
  CFiltre derniere = FiltreVide("<nouveau>");
  derniere.m_texte = "voyage";
  CFiltresEvoluesDlg dlg(&base, {FiltreVide("a")}, derniere, true, nullptr);
  // The literal is cut in two because a hex escape takes every hex digit that follows: "\xE9e"
  // would be read as one character code.
  EXPECT_EQ(dlg.GetTitle(), ToWx("Recherche avanc\xE9" "e"));
  const int rc = guitest::RunModal(dlg, [&] {
    // In this mode the list does not exist at all, whereas the name and the add button exist but
    // are hidden; code looking up the list must expect null.
    EXPECT_EQ(dlg.FindWindow(IDC_FE_LISTE), nullptr);
    EXPECT_FALSE(dlg.FindWindow(IDC_FE_NOM)->IsShown());
    EXPECT_FALSE(dlg.FindWindow(IDC_FE_AJOUTER)->IsShown());
    EXPECT_TRUE(dlg.FindWindow(IDC_FE_AJOUTER_AUX_FILTRES)->IsShownOnScreen());
    EXPECT_EQ(wxControl::RemoveMnemonics(dlg.FindWindow(wxID_OK)->GetLabel()), "Chercher");
    EXPECT_EQ(dlg.FindWindow(IDC_FE_CRITERES)->GetLabel(), ToWx(" crit\xE8res de recherche : "));
    // The last search's criteria come back.
    EXPECT_TRUE(guitest::Find<wxCheckBox>(&dlg, IDC_FE_COCHE_TEXTE)->GetValue());
    EXPECT_EQ(guitest::Find<wxTextCtrl>(&dlg, IDC_FE_TEXTE)->GetValue(), "voyage");
    Cocher(dlg, 1339);  // avec une QS: "oui"
    // This button closes the dialog with wxID_OK, so the return code alone does not tell that the
    // filter is to be kept: IsAjoutAuxFiltres does.
    Clic(dlg.FindWindow(IDC_FE_AJOUTER_AUX_FILTRES));
  });
  EXPECT_EQ(rc, wxID_OK);
  EXPECT_TRUE(dlg.IsAjoutAuxFiltres());
  EXPECT_EQ(dlg.FiltreRecherche().m_QS, 1);
  // The text brought back from the last search is returned along with the newly ticked criterion.
  EXPECT_EQ(dlg.FiltreRecherche().m_texte, "voyage");
}

TEST(FiltresEvoluesDlg, CancelledSearchChangesNothing) {
  CFiltre derniere = FiltreVide("<nouveau>");
  // Runs with no base and no filters: search mode has to open without any login to offer.
  CFiltresEvoluesDlg dlg(nullptr, {}, derniere, true, nullptr);
  const int rc = guitest::RunModal(dlg, [&] {
    // Leaves a pending change, so that the cancel has something to abandon.
    Cocher(dlg, 1339);
    Clic(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_FALSE(dlg.IsAjoutAuxFiltres());
}
