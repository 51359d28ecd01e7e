// The keyboard on every window of the program, as a user meets it under a window manager with
// real keys: Escape does what the window's cancel or close button does (a question is answered
// "Non"), and every button row shows letters of its own that Alt presses.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/weakref.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "LibelleGtk.h"
#include "ParcoursFenetres.h"
#include "TouchesX11.h"
#include "MainWindowTestSupport.h"
#include "app/Config.h"
#include "contestwindow/IdsFenetreConcours.h"
#include "contestwindow/ModeleQuickform.h"
#include "database/ConcList.h"
#include "mainwindow/FiltresEvoluesDlg.h"
#include "mainwindow/RivaxIds.h"
#include "options/ComptesIds.h"
#include "options/OptArchivDlg.h"
#include "options/OptionsIds.h"
#include "tools/AlarmeDlg.h"
#include "tools/BrowserIconsDlg.h"
#include "tools/ChronoDlg.h"
#include "tools/FenetresStats.h"
#include "tools/GestionLotsDlg.h"
#include "tools/SourceViewerDlg.h"
#include "ui/AboutDlg.h"
#include "ui/DynamicIds.h"
#include "ui/ImportVisuDlg.h"
#include "ui/NoteTLNDlg.h"
#include "ui/WxText.h"

namespace {

using parcours::Ligne;

// The rows of the table, then the questions a user meets in them.
std::vector<Ligne> Lignes() {
  std::vector<Ligne> lignes = parcours::Table();
  lignes.push_back({"prize manager's delete question", [](CRivaxDlg& d) { parcours::Cliquer(d, IDC_LOTS); }, true,
                    {[](wxWindow& w) {
                      parcours::Cliquer(w, IDC_LOTS_NOUVEAU);
                      parcours::Cliquer(w, IDC_LOTS_DETRUIRE);
                    }},
                    {}, {}, true});
  lignes.push_back({"quick form's delete question", [](CRivaxDlg& d) { d.OuvrirQuickform(); }, true,
                    {[](wxWindow& w) { parcours::Menu(w, WxIdDeCommande(quickform::ID_SUPPRIMER)); }}, {}, {}, true});
  return lignes;
}

const std::string kPressePapiers = "avant Echap";

void EcrirePressePapiers(const std::string& texte) {
  if (wxTheClipboard->Open()) {
    wxTheClipboard->UsePrimarySelection(false);
    wxTheClipboard->SetData(new wxTextDataObject(ToWx(texte)));
    wxTheClipboard->Close();
  }
}

std::string LirePressePapiers() {
  std::string texte;
  if (wxTheClipboard->Open()) {
    wxTheClipboard->UsePrimarySelection(false);
    wxTextDataObject donnees;
    if (wxTheClipboard->GetData(donnees)) texte = FromWx(donnees.GetText());
    wxTheClipboard->Close();
  }
  return texte;
}

// The main window under a window manager, which gives each window the keyboard.
struct ClavierFenetres : ::testing::Test {
  guitest::GestionnaireFenetres wm;
  parcours::Session session;
  CRivaxDlg* dlg = nullptr;

  void SetUp() override {
    ASSERT_TRUE(wm.Pret());
    std::string erreur;
    dlg = session.Ouvrir(&erreur);
    ASSERT_NE(dlg, nullptr) << erreur;
  }
};

bool Parti(const wxWeakRef<wxWindow>& w) {
  if (!w || w->IsBeingDeleted() || !w->IsShown()) return true;
  const std::vector<wxWindow*> fenetres = parcours::Fenetres();
  return std::find(fenetres.begin(), fenetres.end(), w.get()) == fenetres.end();
}

}  // namespace

// Escape in each window, once it holds the keyboard: the window goes, as its cancel or close
// button (or its close box) would take it, and nothing else happens: the clipboard keeps its
// text (the statistics' "Copier" is not pressed) and a question is answered "Non".
TEST_F(ClavierFenetres, EscapeDoesWhatTheCancelOrCloseButtonDoesInEveryWindow) {
  // What a question's "Non" keeps, per row; checked once the row's windows have gone.
  int32_t lotsAvant = 0;
  const std::map<std::string, std::function<void()>> gardes = {
      {"prize manager's delete question",
       [&] { EXPECT_EQ(g_pConcList->GetNbLots(), lotsAvant) << "the prize was destroyed"; }},
      {"quick form's delete question",
       [] { EXPECT_FALSE(g_config.m_quickformTemplates[0].m_nom.empty()) << "the shortcut was deleted"; }},
  };
  for (const Ligne& ligne : Lignes()) {
    SCOPED_TRACE(ligne.nom);
    EcrirePressePapiers(kPressePapiers);
    bool parti = false, actif = false;
    const bool vu = parcours::Parcourir(*dlg, ligne, [&](wxWindow& w, wxWindow*) {
      // The smileys' window closes once its page answered or was given up.
      if (auto* smileys = dynamic_cast<CBrowserIconsDlg*>(&w)) guitest::WaitFor([&] { return smileys->Fermable(); }, 30000);
      lotsAvant = g_pConcList->GetNbLots();
      const wxWeakRef<wxWindow> fenetre(&w);
      auto* haut = dynamic_cast<wxTopLevelWindow*>(&w);
      actif = !haut || haut->IsActive() || parcours::DuToolkit(&w);
      ASSERT_TRUE(guitest::AppuyerX11(XK_Escape));
      parti = guitest::WaitFor([&] { return Parti(fenetre); });
    });
    EXPECT_TRUE(vu) << "no window showed";
    EXPECT_TRUE(parti) << "Escape left the window open" << (actif ? "" : " (it did not have the keyboard)");
    EXPECT_EQ(LirePressePapiers(), kPressePapiers) << "Escape wrote to the clipboard";
    if (const auto g = gardes.find(ligne.nom); g != gardes.end()) g->second();
  }
}

namespace {

// The buttons of each window's row, by id, as the user finds them.
const std::map<std::string, std::vector<int>>& Rangees() {
  using namespace idconc;
  const std::vector<int> validerAnnuler = {wxID_OK, wxID_CANCEL};
  const std::vector<int> lots = {IDC_LOTS_FERMER, IDC_LOTS_NOUVEAU, IDC_LOTS_MODIFIER, IDC_LOTS_DETRUIRE};
  const std::vector<int> stats = {IDC_STATS_COPIER, wxID_OK};
  const std::vector<int> filtres = {wxID_OK, wxID_CANCEL, IDC_FE_AJOUTER_AUX_FILTRES};
  const std::vector<int> concours = {kFait, kIgnore, kFermer};
  const std::vector<int> login = {wxID_OK, wxID_CANCEL, IDC_LOGIN_INFOS_SUPPL};
  const std::vector<int> import = {wxID_OK, wxID_CANCEL, IDC_IMPORT_TOUTRIEN};
  static const std::map<std::string, std::vector<int>> rangees = {
      {"options", validerAnnuler},
      {"prize manager", lots},
      {"new prize of the contest", lots},
      {"contest statistics", stats},
      {"site synthesis", stats},
      {"daily bulletin", validerAnnuler},
      {"day reminders", {wxID_OK}},
      {"notepad", validerAnnuler},
      {"smileys", {wxID_OK}},
      {"chronometer", {CChronoDlg::IDC_START, CChronoDlg::IDC_STOP, CChronoDlg::IDC_ZERO, CChronoDlg::IDC_SYNCHRO,
                       wxID_CANCEL}},
      {"alarm", {wxID_OK, wxID_CANCEL, IDC_ALARME_LISTE, IDC_ALARME_SUPPRIMER}},
      {"about box", {wxID_OK, IDC_ABOUT_SUPPORT}},
      {"support", validerAnnuler},
      {"advanced filters", filtres},
      {"site defaults", validerAnnuler},
      {"site defaults' notes", validerAnnuler},
      {"site notes", validerAnnuler},
      {"screenshot", validerAnnuler},
      {"personal filters", filtres},
      {"contest information", {CNoteTLNDlg::IDC_FERMER}},
      {"base export by FTP", validerAnnuler},
      {"base import by FTP", validerAnnuler},
      {"prize summary", stats},
      {"prize summary by site", stats},
      {"periodic contest", validerAnnuler},
      {"address prompt", {wxID_OK, wxID_CANCEL, CSourceViewerDlg::IDC_VALIDER_SANS_FERMER}},
      {"view name", validerAnnuler},
      {"quick form's template", validerAnnuler},
      {"contest window", concours},
      {"contest window's site notes", validerAnnuler},
      {"contest window's maker information", {CNoteTLNDlg::IDC_FERMER}},
      {"options: base password", validerAnnuler},
      {"options: new identity", login},
      {"options: identity", login},
      {"options: identity's extra fields", {wxID_OK}},
      {"options: extra fields", {IDC_INFOS_SUPPL_AJOUTER, IDC_INFOS_SUPPL_SUPPRIMER, wxID_OK}},
      {"options: new extra field", validerAnnuler},
      {"options: new site's name", validerAnnuler},
      {"options: new site", validerAnnuler},
      {"options: site", validerAnnuler},
      {"options: site's notes", validerAnnuler},
      {"options: archives' advanced functions", {IDC_ARCHAV_NETTOYER, wxID_CANCEL}},
      {"options: archived prizes", {IDC_ARCHLOTS_ARCHIVER, wxID_CANCEL}},
      {"television feed preview", import},
      {"web service import preview", import},
      {"cookie manager", validerAnnuler},
  };
  return rangees;
}

}  // namespace

// Each window's button row: every button shows the text it is given with a letter no other
// button of the row shows, and Alt with that letter presses it (caught before its action
// runs) wherever the keyboard is in the window. The windows without a row of buttons (the
// toolkit's choosers, the charts, the quickbar and the quick form's bar) are left aside.
TEST_F(ClavierFenetres, EveryButtonRowShowsLettersOfItsOwnThatAltPresses) {
  std::set<std::string> vues;
  for (const Ligne& ligne : parcours::Table()) {
    const auto rangee = Rangees().find(ligne.nom);
    if (rangee == Rangees().end()) continue;
    SCOPED_TRACE(ligne.nom);
    vues.insert(ligne.nom);
    const bool vu = parcours::Parcourir(*dlg, ligne, [&](wxWindow& w, wxWindow*) {
      std::set<char> lettres;
      for (int id : rangee->second) {
        auto* bouton = dynamic_cast<wxButton*>(w.FindWindow(id));
        ASSERT_NE(bouton, nullptr) << id;
        if (!bouton->IsShown()) continue;
        const guitest::LibelleAffiche vu = guitest::LibelleGtk(bouton);
        const std::string attendu = bouton->GetLabelText().utf8_string();
        EXPECT_EQ(vu.texte, attendu) << id;
        EXPECT_NE(vu.lettre, 0) << attendu << " shows no letter";
        EXPECT_TRUE(lettres.insert(vu.lettre).second) << attendu << " shows the letter of another button: " << vu.lettre;
        if (!bouton->IsEnabled() || vu.lettre < 'A' || vu.lettre > 'Z') continue;
        // The press is caught on the button itself, before the window acts on it.
        auto presse = std::make_shared<bool>(false);
        bouton->Bind(wxEVT_BUTTON, [presse](wxCommandEvent&) { *presse = true; });
        ASSERT_TRUE(guitest::AppuyerX11(XK_a + (vu.lettre - 'A'), XK_Alt_L));
        EXPECT_TRUE(guitest::WaitFor([&] { return *presse; })) << "Alt+" << vu.lettre << " did not press " << attendu;
      }
    });
    EXPECT_TRUE(vu) << "no window showed";
  }
  EXPECT_EQ(vues.size(), Rangees().size()) << "a row of the list is not in the table";
}
