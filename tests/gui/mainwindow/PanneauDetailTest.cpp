// The detail panel on screen: a selected contest shows, editing and saving rewrites its
// row, a save that takes its row out of the list hands the panel to the next contest,
// deleting removes it, a new contest appears in edit mode.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/odcombo.h>

#include "CadreConcours.h"

using testcadre::Cadre;
using testcadre::Concours;

namespace {

// Each test starts from an open window whose three contests, idents 11 to 13 under source 16, are
// already listed, with the panel's Modifier button found. The tests then act on the panel's
// controls, mostly with simulated clicks and keys, and compare the places a contest lives: the
// base, the list and the panel. One button both starts the edit and saves it, so its label,
// "Modifier" or "Sauver", tells the mode. Effects come through the event loop, so a step waits for
// its result before the next one builds on it.
struct PanneauDetail : testing::Test {
  Cadre cadre;
  wxButton* modifier = nullptr;
  void SetUp() override {
    cadre.base.AddConcours(Concours(11, "Alpha", "une tondeuse"), false);
    cadre.base.AddConcours(Concours(12, "Beta", "un robot"), false);
    // The prize is held with one byte for the accented letter, not as UTF-8. The escape ends at E9
    // because "l" is no hex digit; a letter from a to f there would be taken into it.
    cadre.base.AddConcours(Concours(13, "Gamma", "un v\xE9lo"), false);
    cadre.Ouvrir();
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre.Affiche(); }));
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 3; }));
    modifier = guitest::Find<wxButton>(cadre.detail, IDC_MODIFIER);
    ASSERT_NE(modifier, nullptr);
  }
  // Gives -1 when the contest is not listed. Looked up afresh at each call, since a row number no
  // longer holds once a row leaves or joins the list.
  int32_t Ligne(int32_t ident) const { return cadre.liste->LigneDeCle(CleListe(16, ident)); }
};

}  // namespace

TEST_F(PanneauDetail, EditingAndSavingRewritesTheRow) {
  ASSERT_TRUE(cadre.liste->SelectionnerConcours(CleListe(16, 12)));
  auto* lots = guitest::Find<wxTextCtrl>(cadre.detail, IDC_LOTS_EDIT);
  ASSERT_NE(lots, nullptr);
  EXPECT_TRUE(guitest::WaitFor([&] { return lots->GetValue() == "un robot"; }));
  // The padding is part of the title: the comparison is exact, trailing spaces included.
  EXPECT_EQ(cadre.detail->Titre(), " Tirelune [12]           ");
  EXPECT_FALSE(lots->IsEditable());

  Cadre::Cliquer(modifier);
  EXPECT_TRUE(guitest::WaitFor([&] { return modifier->GetLabelText() == "Sauver"; }));
  EXPECT_TRUE(lots->IsEditable());
  Cadre::Cliquer(lots, wxPoint(40, 12));
  wxUIActionSimulator sim;
  // The click may leave the caret anywhere in the text; Ctrl+End takes it past "un robot", so that
  // the typed words are appended and not inserted in the middle.
  sim.Char(WXK_END, wxMOD_CONTROL);
  sim.Text(" cuiseur");
  ASSERT_TRUE(guitest::WaitFor([&] { return lots->GetValue() == "un robot cuiseur"; }));
  auto* fait = guitest::Find<wxCheckBox>(cadre.detail, IDC_FAIT);
  Cadre::Cliquer(fait, wxPoint(8, 10));
  ASSERT_TRUE(guitest::WaitFor([&] { return fait->GetValue(); }));

  Cadre::Cliquer(modifier);
  // Only the base is waited for. The flag and the row's cells are read straight after, so a save
  // that rewrote the row later would fail here.
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.base.GetConcoursCle({16, 12}).m_lots == "un robot cuiseur"; }));
  EXPECT_EQ(cadre.base.GetConcoursCle({16, 12}).m_flags & CONC_FAIT, CONC_FAIT);
  const int32_t ligne = Ligne(12);
  // Stops the test at -1, which is no row to read cells from.
  ASSERT_GE(ligne, 0);
  EXPECT_EQ(cadre.liste->TexteCellule(ligne, 7), "un robot cuiseur");
  EXPECT_EQ(cadre.liste->TexteCellule(ligne, 16), "fait");
  // The panel stays in edit mode after a save.
  EXPECT_EQ(modifier->GetLabelText(), "Sauver");
}

TEST_F(PanneauDetail, ASaveThatTakesItsRowOutOfTheListLeavesTheNextContestAlone) {
  // The other contests have their answers on the maker's forum (the panel shows a
  // placeholder for them) and dates that are not at 00:00:01: what a save of a contest the
  // panel does not really hold would overwrite.
  for (int32_t ident : {12, 13}) {
    CConcours c = cadre.base.GetConcoursCle({16, ident});
    c.m_reponses = "sur tirelune.fr/forum :\r\nhttps://www.tirelune.fr/forum/sujet-" + std::to_string(ident);
    // Contest 12 moves by 12 * 86400 = 1036800 and contest 13 by 1123200, so an end date carried
    // from one contest to another would show.
    c.m_fin += ident * 86400;
    cadre.base.UpdateConcours(c);
  }
  // Taken after the changes above and before any click. Both are kept because either contest may
  // be the one selected later.
  const CConcours avant12 = cadre.base.GetConcoursCle({16, 12}), avant13 = cadre.base.GetConcoursCle({16, 13});

  // Filter "to do", through the combo's own event.
  cadre.filtre->SetSelection(FILTRE_A_FAIRE);
  // SetSelection changes the combo without sending an event, so the choice event is built and
  // processed by hand.
  wxCommandEvent choix(wxEVT_CHOICE, cadre.filtre->GetId());
  choix.SetEventObject(cadre.filtre);
  choix.SetInt(FILTRE_A_FAIRE);
  cadre.filtre->ProcessWindowEvent(choix);
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.controleur->Filtre().m_nFiltre == FILTRE_A_FAIRE; }));
  // Still three rows: no contest is done yet, so the filter hides none.
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 3; }));

  // A click on the row of 11, Modifier, "Fait", Sauver.
  wxRect r;
  ASSERT_TRUE(cadre.liste->GetItemRect(Ligne(11), r));
  wxUIActionSimulator sim;
  // The row's rectangle is in the list's own coordinates, while the simulator moves the pointer in
  // screen coordinates.
  sim.MouseMove(cadre.liste->ClientToScreen(wxPoint(r.x + 30, r.y + r.height / 2)));
  sim.MouseClick();
  auto* lots = guitest::Find<wxTextCtrl>(cadre.detail, IDC_LOTS_EDIT);
  ASSERT_TRUE(guitest::WaitFor([&] { return lots->GetValue() == "une tondeuse"; }));
  ASSERT_TRUE(guitest::WaitFor([&] { return modifier->IsEnabled(); }));
  Cadre::Cliquer(modifier);
  ASSERT_TRUE(guitest::WaitFor([&] { return modifier->GetLabelText() == "Sauver"; }));
  auto* fait = guitest::Find<wxCheckBox>(cadre.detail, IDC_FAIT);
  Cadre::Cliquer(fait, wxPoint(8, 10));
  ASSERT_TRUE(guitest::WaitFor([&] { return fait->GetValue(); }));
  Cadre::Cliquer(modifier);
  // Once saved as done, 11 no longer passes the "to do" filter: its row goes, though the contest
  // stays in the base.
  ASSERT_TRUE(guitest::WaitFor([&] { return Ligne(11) == -1; }));
  EXPECT_EQ(cadre.base.GetConcoursCle({16, 11}).m_flags & CONC_FAIT, CONC_FAIT);

  // The row that took its place is selected, and the panel shows it in view mode.
  ASSERT_EQ(cadre.liste->ClesSelectionnees().size(), 1u);
  const CCleConcours suivant = CleDeListe(cadre.liste->ClesSelectionnees().front());
  const CConcours avant = suivant.m_ident == 12 ? avant12 : avant13;
  EXPECT_TRUE(guitest::WaitFor([&] { return FromWx(lots->GetValue()) == avant.m_lots; }));
  EXPECT_EQ(modifier->GetLabelText(), "Modifier");
  EXPECT_FALSE(fait->GetValue());
  // The field holds the placeholder and not the stored answers, so a save that copied the field
  // back would lose the address; the comparison of m_reponses below would catch it.
  EXPECT_EQ(FromWx(guitest::Find<wxTextCtrl>(cadre.detail, IDC_REPONSES)->GetValue()), kTexteReponsesForum);

  // Modifier then Sauver on it without a change leaves it as it was.
  ASSERT_TRUE(modifier->IsEnabled());
  Cadre::Cliquer(modifier);
  ASSERT_TRUE(guitest::WaitFor([&] { return modifier->GetLabelText() == "Sauver"; }));
  Cadre::Cliquer(modifier);
  // Nothing visible changes with this save, the label included, so there is no condition to wait
  // for; pumping the events lets the click take effect before the base is read.
  guitest::Pump();
  const CConcours apres = cadre.base.GetConcoursCle(suivant);
  EXPECT_EQ(apres.m_reponses, avant.m_reponses);
  EXPECT_EQ(apres.m_debut, avant.m_debut);
  EXPECT_EQ(apres.m_fin, avant.m_fin);
  EXPECT_EQ(apres.m_lots, avant.m_lots);
  EXPECT_EQ(apres.m_site, avant.m_site);
  EXPECT_EQ(apres.m_flags, avant.m_flags);
  // The row stayed, so the panel still shows it, still editable.
  EXPECT_GE(cadre.liste->LigneDeCle(CleListe(suivant)), 0);
  EXPECT_EQ(modifier->GetLabelText(), "Sauver");
}

TEST_F(PanneauDetail, TickingDoneClearsIgnored) {
  ASSERT_TRUE(cadre.liste->SelectionnerConcours(CleListe(16, 11)));
  Cadre::Cliquer(modifier);
  ASSERT_TRUE(guitest::WaitFor([&] { return modifier->GetLabelText() == "Sauver"; }));
  auto* fait = guitest::Find<wxCheckBox>(cadre.detail, IDC_FAIT);
  auto* ignore = guitest::Find<wxCheckBox>(cadre.detail, IDC_IGNORE);
  // Ticked first, and waited for, so that the box is known to be set before "Fait" has to clear
  // it.
  Cadre::Cliquer(ignore, wxPoint(8, 10));
  ASSERT_TRUE(guitest::WaitFor([&] { return ignore->GetValue(); }));
  Cadre::Cliquer(fait, wxPoint(8, 10));
  EXPECT_TRUE(guitest::WaitFor([&] { return fait->GetValue() && !ignore->GetValue(); }));
}

TEST_F(PanneauDetail, DeletingRemovesTheRowAfterTheQuestion) {
  ASSERT_TRUE(cadre.liste->SelectionnerConcours(CleListe(16, 13)));
  auto* detruire = guitest::Find<wxButton>(cadre.detail, IDC_DETRUIRE);
  ASSERT_TRUE(guitest::WaitFor([&] { return detruire->IsEnabled(); }));

  // The answer is set before the click that raises the question.
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  Cadre::Cliquer(detruire);
  // The row count is 3 before and after a "Non", so the message count is what proves the question
  // was asked.
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
  EXPECT_EQ(cadre.liste->Modele().NbLignes(), 3);

  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  Cadre::Cliquer(detruire);
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 2; }));
  EXPECT_EQ(Ligne(13), -1);
  EXPECT_FALSE(cadre.base.ExistsConcours({16, 13}));
  EXPECT_EQ(cadre.Sites(), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(PanneauDetail, NewContestShowsInEditMode) {
  Cadre::Cliquer(guitest::Find<wxButton>(cadre.detail, IDC_NOUVEAU));
  EXPECT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 4; }));
  EXPECT_GE(cadre.liste->LigneDeCle(CleListe(3, 1)), 0);  // the user's own source, first ident
  EXPECT_TRUE(cadre.base.ExistsConcours({3, 1}));
  EXPECT_EQ(modifier->GetLabelText(), "Sauver");
  EXPECT_EQ(FromWx(guitest::Find<wxOwnerDrawnComboBox>(cadre.detail, IDC_SITE)->GetValue()), "?");
  guitest::Pump();
  EXPECT_TRUE(guitest::Find<wxOwnerDrawnComboBox>(cadre.detail, IDC_SITE)->IsEnabled());
  EXPECT_TRUE(guitest::Find<wxTextCtrl>(cadre.detail, IDC_LOTS_EDIT)->IsEditable());
}

TEST_F(PanneauDetail, MarkingDoneUnderToDoMarksEverySelectedRowAndTellsOnlyChanges) {
  CConcours ignore = Concours(14, "Delta", "un livre");
  ignore.m_flags = CONC_IGNORE;
  cadre.base.AddConcours(ignore, false);
  // With no filter the ignored contest is listed too, which makes the fourth row and lets it be
  // selected.
  cadre.controleur->ChoisirFiltre(FILTRE_AUCUN);
  ASSERT_TRUE(guitest::WaitFor([&] { return cadre.liste->Modele().NbLignes() == 4; }));
  std::vector<int32_t> retours;
  // Records the ident of each contest reported, in place of the panel's own callback.
  cadre.detail->m_envoyerFeedback = [&](int32_t, int32_t ident) { retours.push_back(ident); };
  for (int32_t ident : {11, 12, 14}) cadre.liste->SetItemState(Ligne(ident), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_EQ(cadre.liste->ClesSelectionnees().size(), 3u);
  // Set directly in the filter, not through ChoisirFiltre, so the list keeps its rows and
  // selection until the marking starts. As a marked row leaves, those below it move up, and the
  // remaining selected contests must still be reached.
  cadre.controleur->Filtre().m_nFiltre = FILTRE_A_FAIRE;  // rows leave the list as they are marked
  cadre.detail->OnMarquerFait();
  EXPECT_EQ(cadre.base.GetConcoursCle({16, 11}).m_flags, CONC_FAIT);
  EXPECT_EQ(cadre.base.GetConcoursCle({16, 12}).m_flags, CONC_FAIT);
  // An ignored contest keeps its flag exactly, without CONC_FAIT added, and is missing from the
  // reports below.
  EXPECT_EQ(cadre.base.GetConcoursCle({16, 14}).m_flags, CONC_IGNORE);
  EXPECT_EQ(Ligne(11), -1);
  EXPECT_EQ(Ligne(12), -1);
  // The order of the reports does not matter, only which contests were told.
  std::sort(retours.begin(), retours.end());
  EXPECT_EQ(retours, (std::vector<int32_t>{11, 12}));
}
