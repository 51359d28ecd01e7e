// The prize manager as a user meets it: clicks on rows, buttons and headers, the numeric
// pad's keys, the filter drop-down, the search in base and archive, placement and widths
// kept, the CSV export, and Escape and the focus under a window manager.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <functional>
#include <map>
#include <vector>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "EchapPopups.h"
#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MenusAuClavier.h"
#include "TouchesX11.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/ExportsFenetre.h"
#include "platform/Jours.h"
#include "support/Dates.h"
#include "support/TempDir.h"
#include "tools/GestionLotsDlg.h"
#include "tools/ListeLots.h"
#include "ui/CheckComboBox.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/DynamicIds.h"
#include "ui/MessageBoxes.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace {

void CliquerEn(const wxPoint& p, bool double_ = false) { guitest::CliquerEn(p, {.double_ = double_}); }

using guitest::Cliquer;

// A point inside a row, on its date.
wxPoint PointLigne(wxListCtrl* liste, long ligne) {
  wxRect r;
  EXPECT_TRUE(liste->GetSubItemRect(ligne, 1, r));
  return liste->ClientToScreen(wxPoint(r.x + 10, r.y + r.height / 2));
}

CLot Lot(int32_t id, int etat, const std::string& description, const std::string& valeur = "",
         const std::string& categorie = "JOU", int32_t login = -1) {
  CLot l;
  l.m_id = id;
  // 2024-03-0id at 21:30 UTC, the evening of that day in Paris.
  l.m_date = rivax::DebutJourUTC(2024, 3, id % 28 + 1) + 21 * 3600 + 30 * 60;
  l.m_typeConc = LOT_INTERNET;
  l.m_categorie = categorie;
  l.m_site = "site" + std::to_string(id);
  l.m_description = description;
  l.m_idLogin = login;
  l.m_etat = etat;
  l.m_valeur = valeur;
  return l;
}

struct GestionLots : ::testing::Test {
  testsupport::TempDir dossier;
  wxFrame* cadre = nullptr;
  CConcList base;
  CConfig config;
  // Noon of the user's 15 June 2024, in the zone the test runs in.
  int64_t maintenant = rivax::HeureLocale(2024, 6, 15, 12);

  void SetUp() override {
    cadre = new wxFrame(nullptr, wxID_ANY, "cadre", wxPoint(700, 500), wxSize(200, 100));
    cadre->Show();
    config.m_configLots = "-1;-1;-1;-1";
    config.m_colLots.fill(-1);
    config.m_colLotsTri = 0;
    config.m_repSvg = dossier.Programme() + "/";
    CDonneesLogin l;
    l.m_id = 1;
    l.m_login = "alice";
    base.AddLogin(l);
    msgtest::Oublier();
  }
  void TearDown() override {
    cadre->Destroy();
    guitest::Pump();
    msgtest::Oublier();
  }

  // Runs the window; `act` drives it once it shows, then it is closed by "Fermer".
  int Ouvrir(const std::function<void(CGestionLotsDlg&)>& act, const std::function<void(CGestionLotsDlg&)>& avant = {}) {
    CGestionLotsDlg dlg(&base, &config, cadre);
    dlg.m_maintenant = [this] { return maintenant; };
    if (avant) avant(dlg);
    return guitest::RunModal(dlg, [&] {
      act(dlg);
      if (dlg.IsModal()) Cliquer(dlg.FindWindow(IDC_LOTS_FERMER));
    });
  }

  static wxListCtrl* Liste(wxDialog& d) { return guitest::Find<wxListCtrl>(&d, IDC_LOTS_LISTE); }
  static wxString Texte(wxDialog& d, int id) { return wxControl::RemoveMnemonics(d.FindWindow(id)->GetLabel()); }
  static std::vector<int32_t> IdsListes(CGestionLotsDlg& d) {
    std::vector<int32_t> ids;
    for (const auto& l : d.Modele().Lignes()) ids.push_back(l.idLot);
    return ids;
  }
  // The filter's drop-down, opened; null when it does not show.
  static CCheckTreeCtrl* OuvrirFiltre(CCheckComboBox* combo) {
    combo->ShowPopup();
    if (!guitest::WaitFor([&] { return combo->GetTree() && combo->GetTree()->IsShownOnScreen(); })) return nullptr;
    return combo->GetTree();
  }
  static long Selection(wxDialog& d) {
    return Liste(d)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  }
};

TEST_F(GestionLots, BaseSansLotEtPlacementHorsEcran) {
  ASSERT_EQ(Ouvrir([&](CGestionLotsDlg& d) {
    EXPECT_EQ(Liste(d)->GetItemCount(), 0);
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  0 lots affich\xE9s sur 0");
    for (int id : {IDC_LOTS_GRAPHES, IDC_LOTS_RESUME, IDC_LOTS_RESUME_SITES, IDC_LOTS_EXPORT})
      EXPECT_FALSE(d.FindWindow(id)->IsEnabled()) << id;
    EXPECT_FALSE(d.FindWindow(IDC_LOTS_MODIFIER)->IsEnabled());
    EXPECT_FALSE(d.FindWindow(IDC_LOTS_DETRUIRE)->IsEnabled());
    // "-1;-1;-1;-1" is no placement: the size the controls ask for, never below the smallest.
    const wxRect r = d.GetRect();
    EXPECT_GE(r.width, d.GetMinSize().x);
    EXPECT_GE(r.height, d.GetMinSize().y);
    EXPECT_GE(r.width, LOTS_LARGEUR_MIN);
    EXPECT_GE(r.height, LOTS_HAUTEUR_MIN);
    guitest::SaveScreenshot("gestion_lots_vide");
  }), wxID_OK);
}

TEST_F(GestionLots, PlacementEtLargeursGardesALaFermeture) {
  config.m_configLots = "40;30;800;500";
  config.m_colLots = {-1, 90, -1, -1, -1, -1, 200, -1, -1};
  base.AddLot(Lot(1, 0, "un"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    EXPECT_TRUE(guitest::WaitFor([&] { return d.GetScreenPosition() == wxPoint(40, 30); }));
    EXPECT_EQ(d.GetSize(), wxSize(800, 500));
    EXPECT_EQ(Liste(d)->GetColumnWidth(0), 0);  // hidden id column
    EXPECT_EQ(Liste(d)->GetColumnWidth(1), 90);
    EXPECT_GE(Liste(d)->GetColumnWidth(3), 68);  // default, widened for a wider font
    Liste(d)->SetColumnWidth(4, 123);
    d.SetSize(60, 50, 900, 520);
    guitest::Pump();
  });
  EXPECT_EQ(config.m_configLots, "60;50;900;520");
  EXPECT_EQ(config.m_colLots[1], 90);
  EXPECT_EQ(config.m_colLots[4], 123);
  EXPECT_EQ(config.m_colLots[6], 200);
}

// The list shows each prize's columns and the state image; a header click sorts and is kept.
TEST_F(GestionLots, LignesEtTriParClicSurEntete) {
  base.AddLot(Lot(1, 0, "un", "12,5"), false);
  base.AddLot(Lot(2, 3, "deux", "40", "JOU", 1), false);
  base.AddLot(Lot(3, 1, "trois", "12"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    wxListCtrl* liste = Liste(d);
    ASSERT_EQ(liste->GetItemCount(), 3);
    EXPECT_EQ(IdsListes(d), (std::vector<int32_t>{3, 2, 1}));  // column 0: highest id first
    EXPECT_EQ(liste->GetItemText(1, 1), "2024.03.03");
    EXPECT_EQ(liste->GetItemText(1, 3), "site2");
    EXPECT_EQ(liste->GetItemText(1, 4), "Jouets");
    EXPECT_EQ(liste->GetItemText(1, 5), "alice");
    EXPECT_EQ(liste->GetItemText(1, 7), "40");
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  3 lots affich\xE9s sur 3");
    // "Site": ascending, ignoring case.
    wxRect entete;
    ASSERT_TRUE(liste->GetSubItemRect(0, 3, entete));
    // The header is the list's shorter child, above the rows.
    wxWindow* fenetreEntete = nullptr;
    for (wxWindow* w : liste->GetChildren())
      if (!fenetreEntete || w->GetSize().y < fenetreEntete->GetSize().y) fenetreEntete = w;
    ASSERT_TRUE(fenetreEntete);
    CliquerEn(fenetreEntete->ClientToScreen(wxPoint(entete.x + entete.width / 2, fenetreEntete->GetSize().y / 2)));
    ASSERT_TRUE(guitest::WaitFor([&] { return config.m_colLotsTri == 3; }));
    EXPECT_EQ(IdsListes(d), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Selection(d), 0);
  });
  EXPECT_EQ(config.m_colLotsTri, 3);
}

// A click shows the prize read-only, a double click for editing; "Sauver" stores the fields
// and keeps the prize's time of day when the date is left alone or another day is picked.
TEST_F(GestionLots, DoubleClicPuisSauverGardeLHeure) {
  base.AddLot(Lot(1, 0, "un"), false);
  base.AddLot(Lot(2, 0, "deux"), false);
  const int64_t dateDeux = base.GetLotParId(2).m_date;
  Ouvrir([&](CGestionLotsDlg& d) {
    wxListCtrl* liste = Liste(d);
    CliquerEn(PointLigne(liste, 1));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 1; }));
    EXPECT_TRUE(d.LectureSeule());
    EXPECT_EQ(Texte(d, IDC_LOTS_MODIFIER), "Modifier");
    EXPECT_FALSE(d.FindWindow(IDC_LOTS_ETAT)->IsEnabled());
    CliquerEn(PointLigne(liste, 0), true);
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 2 && !d.LectureSeule(); }));
    EXPECT_EQ(Texte(d, IDC_LOTS_MODIFIER), "Sauver");
    auto* date = guitest::Find<wxDatePickerCtrl>(&d, IDC_LOTS_DATE);
    EXPECT_EQ(date->GetValue().FormatISODate(), "2024-03-03");
    guitest::Find<wxTextCtrl>(&d, IDC_LOTS_DESCRIPTION)->SetValue(wxString::FromUTF8("deux modifi\xC3\xA9"));
    guitest::Find<wxChoice>(&d, IDC_LOTS_LOGIN)->SetSelection(0);
    Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetLotParId(2).m_description == "deux modifi\xE9"; }));
    EXPECT_EQ(base.GetLotParId(2).m_date, dateDeux);  // the picker's midnight did not replace the time
    EXPECT_EQ(base.GetLotParId(2).m_idLogin, 1);
    EXPECT_EQ(liste->GetItemText(0, 6), wxString::FromUTF8("deux modifi\xC3\xA9"));
    EXPECT_EQ(liste->GetItemText(0, 5), "alice");
    // Another day: that day in the list, the same time of day.
    date->SetValue(wxDateTime(20, wxDateTime::Apr, 2024));
    Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));
    ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemText(0, 1) == "2024.04.20"; }));
    EXPECT_EQ(base.GetLotParId(2).m_date, rivax::DebutJourUTC(2024, 4, 20) + 21 * 3600 + 30 * 60);
    EXPECT_EQ(base.GetLotParId(1).m_description, "un");
  });
}

// "Sauver" refuses an estimate or a resale price that is no amount: the message names the
// field, which keeps the focus, and the prize keeps its stored value; an amount goes in.
TEST_F(GestionLots, SauverRefuseUnMontantIlisible) {
  base.AddLot(Lot(1, 0, "un"), false);
  const struct {
    int champ;
    const char* saisi;
    const char* message;
    const char* bon;
  } cas[] = {
      {IDC_LOTS_VALEUR, "abc", "L'estimation doit \xEAtre un nombre d'euros", "15,50"},
      {IDC_LOTS_VALEUR, "12abc", "L'estimation doit \xEAtre un nombre d'euros", "12 euros"},
      {IDC_LOTS_REVENTE, "beaucoup", "Le prix de vente doit \xEAtre un nombre d'euros", "-8"},
  };
  for (const auto& k : cas) {
    msgtest::Oublier();
    bool focus = false;
    std::string pendant;
    Ouvrir([&](CGestionLotsDlg& d) {
      CliquerEn(PointLigne(Liste(d), 0), true);
      ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 1 && !d.LectureSeule(); }));
      guitest::Find<wxTextCtrl>(&d, k.champ)->SetValue(k.saisi);
      msgtest::ProchaineReponse(msgtest::Reponse::Ok);
      Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));
      ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; }));
      focus = guitest::WaitFor([&] { return wxWindow::FindFocus() == d.FindWindow(k.champ); });
      const CLot lot = base.GetLotParId(1);
      pendant = k.champ == IDC_LOTS_VALEUR ? lot.m_valeur : lot.m_revente;
      guitest::Find<wxTextCtrl>(&d, k.champ)->SetValue(k.bon);
      Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));
      ASSERT_TRUE(guitest::WaitFor([&] {
        const CLot l = base.GetLotParId(1);
        return (k.champ == IDC_LOTS_VALEUR ? l.m_valeur : l.m_revente) == k.bon;
      }));
    });
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u) << k.saisi;
    EXPECT_EQ(msgtest::MessagesVus()[0].rfind(k.message, 0), 0u) << msgtest::MessagesVus()[0];
    EXPECT_TRUE(focus) << k.saisi;
    EXPECT_NE(pendant, k.saisi) << "an unreadable amount was stored";
  }
}

// The numeric pad's plus and minus step the selected prize's state within 0..5.
TEST_F(GestionLots, PlusEtMoinsDuPaveNumerique) {
  base.AddLot(Lot(1, 4, "un"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    wxListCtrl* liste = Liste(d);
    CliquerEn(PointLigne(liste, 0));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 1; }));
    liste->SetFocus();
    wxUIActionSimulator sim;
    sim.Char(WXK_NUMPAD_ADD);
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetLotParId(1).m_etat == 5; }));
    EXPECT_EQ(guitest::Find<wxChoice>(&d, IDC_LOTS_ETAT)->GetSelection(), 5);
    EXPECT_EQ(d.Modele().Lignes()[0].etat, 5);
    EXPECT_FALSE(d.LectureSeule());
    sim.Char(WXK_NUMPAD_ADD);  // already the last state
    guitest::Pump();
    EXPECT_EQ(base.GetLotParId(1).m_etat, 5);
    sim.Char(WXK_NUMPAD_SUBTRACT);
    sim.Char(WXK_NUMPAD_SUBTRACT);
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetLotParId(1).m_etat == 3; }));
  });
}

// "Détruire" asks first; No keeps the prize, Yes removes it and selects the row now there.
TEST_F(GestionLots, DetruireConfirme) {
  for (int32_t id : {1, 2, 3}) base.AddLot(Lot(id, 0, "lot" + std::to_string(id)), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    CliquerEn(PointLigne(Liste(d), 1));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 2; }));
    msgtest::ProchaineReponse(msgtest::Reponse::Non);
    Cliquer(d.FindWindow(IDC_LOTS_DETRUIRE));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_EQ(msgtest::MessagesVus()[0], "Attention, cette action ne peut pas \xEAtre annul\xE9" "e ... confirmez-vous ?");
    EXPECT_TRUE(base.ExistsLot(2));
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    Cliquer(d.FindWindow(IDC_LOTS_DETRUIRE));
    ASSERT_TRUE(guitest::WaitFor([&] { return !base.ExistsLot(2); }));
    EXPECT_EQ(IdsListes(d), (std::vector<int32_t>{3, 1}));
    EXPECT_EQ(Selection(d), 1);
    EXPECT_EQ(d.IdLotCourant(), 1);
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  2 lots affich\xE9s sur 2");
  });
}

// The charts, summaries and export follow the prizes as they come and go: the first one
// made in an empty base (by "Nouveau" or as a copy) lights them at once, destroying the last
// greys them again.
TEST_F(GestionLots, BoutonsDeStatistiquesSuiventLesLots) {
  Ouvrir([&](CGestionLotsDlg& d) {
    auto allumes = [&] {
      std::vector<bool> v;
      for (int id : {IDC_LOTS_GRAPHES, IDC_LOTS_RESUME, IDC_LOTS_RESUME_SITES, IDC_LOTS_EXPORT})
        v.push_back(d.FindWindow(id)->IsEnabled());
      return v;
    };
    const std::vector<bool> tous(4, true), aucun(4, false);
    EXPECT_EQ(allumes(), aucun);
    Cliquer(d.FindWindow(IDC_LOTS_NOUVEAU));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 1; }));
    EXPECT_EQ(allumes(), tous);
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    Cliquer(d.FindWindow(IDC_LOTS_DETRUIRE));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 0; }));
    EXPECT_EQ(allumes(), aucun);
    // Made again, copied, and both destroyed: grey only once the last has gone.
    Cliquer(d.FindWindow(IDC_LOTS_NOUVEAU));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 1; }));
    wxCommandEvent copie(wxEVT_MENU, WxIdDeCommande(IDM_LOTS_COPIER));
    d.ProcessWindowEvent(copie);
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 2; }));
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    Cliquer(d.FindWindow(IDC_LOTS_DETRUIRE));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 1; }));
    EXPECT_EQ(allumes(), tous);
    msgtest::ProchaineReponse(msgtest::Reponse::Oui);
    Cliquer(d.FindWindow(IDC_LOTS_DETRUIRE));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 0; }));
    EXPECT_EQ(allumes(), aucun);
  });
}

// Unticking "(lots divers)" in the drop-down then "Nouveau": the prize is in the base, the
// list gains no row and keeps its selection; the fields show the new prize, and "Sauver"
// stores into it, not into the selected row's prize.
TEST_F(GestionLots, NouveauHorsFiltre) {
  base.AddLot(Lot(1, 0, "un"), false);
  base.AddLot(Lot(2, 0, "deux"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    auto* combo = guitest::Find<CCheckComboBox>(&d, IDC_LOTS_FILTRE);
    CCheckTreeCtrl* tree = OuvrirFiltre(combo);
    ASSERT_TRUE(tree);
    // Nodes: root, "Lot" and 6 states, "Type de concours" and 3 types, "Type de lot", then the categories.
    const int divers = 1 + 7 + 4 + 1 + 13;
    ASSERT_EQ(combo->GetData()[divers].m_strText, "(lots divers)");
    tree->EnsureVisible(tree->GetItem(divers));
    guitest::Pump();
    wxRect texte;
    ASSERT_TRUE(tree->GetBoundingRect(tree->GetItem(divers), texte, true));
    const int y = texte.y + texte.height / 2;
    for (int x = texte.x; x >= 0; --x) {
      int flags = 0;
      if (tree->HitTest(wxPoint(x, y), flags) == tree->GetItem(divers) && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
        CliquerEn(tree->ClientToScreen(wxPoint(x, y)));
        break;
      }
    }
    ASSERT_TRUE(guitest::WaitFor([&] { return combo->GetCheck(rivax::lots::IdFiltreCategorie(13)) == 0; }));
    combo->HidePopup();
    ASSERT_TRUE(guitest::WaitFor([&] { return !combo->IsPopupShown(); }));
    CliquerEn(PointLigne(Liste(d), 1));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 1; }));
    Cliquer(d.FindWindow(IDC_LOTS_NOUVEAU));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 3; }));
    const CLot nouveau = base.GetLotParId(3);
    EXPECT_EQ(nouveau.m_categorie, "DIV");
    EXPECT_EQ(nouveau.m_description, "");  // "(description)" is the field's hint, not its text
    EXPECT_EQ(rivax::JourAffiche(nouveau.m_date), rivax::Jour::Date(2024, 6, 15));
    EXPECT_EQ(nouveau.m_typeConc, LOT_INTERNET);
    EXPECT_EQ(IdsListes(d), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(Selection(d), 1);
    EXPECT_EQ(d.IdLotCourant(), 3);
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  2 lots affich\xE9s sur 3");
    guitest::Find<wxTextCtrl>(&d, IDC_LOTS_DESCRIPTION)->SetValue("neuf");
    Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetLotParId(3).m_description == "neuf"; }));
    EXPECT_EQ(base.GetLotParId(1).m_description, "un");
  });
}

// A base whose numbers reached the limit: "Nouveau" adds nothing and says so.
TEST_F(GestionLots, NouveauRefuseParLaBase) {
  base.AddLot(Lot(999999, 0, "dernier"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Cliquer(d.FindWindow(IDC_LOTS_NOUVEAU));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_NE(msgtest::MessagesVus()[0].find("n'a pas pu \xEAtre ajout\xE9"), std::string::npos);
    EXPECT_EQ(base.GetNbLots(), 1);
    EXPECT_EQ(Liste(d)->GetItemCount(), 1);
  });
}

// The new prize of a contest is made on opening, with its site and text.
TEST_F(GestionLots, NouveauLotPrepare) {
  Ouvrir(
      [&](CGestionLotsDlg& d) {
        ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 1; }));
        const CLot lot = base.GetLot(0);
        EXPECT_EQ(lot.m_site, "monsite");
        EXPECT_EQ(lot.m_description, "un voyage");
        EXPECT_EQ(lot.m_typeConc, LOT_INTERNET);  // a kind position past the three types
        ASSERT_EQ(Liste(d)->GetItemCount(), 1);
        EXPECT_EQ(Selection(d), 0);
        EXPECT_EQ(Texte(d, IDC_LOTS_MODIFIER), "Sauver");
        EXPECT_EQ(guitest::Find<wxOwnerDrawnComboBox>(&d, IDC_LOTS_SITE)->GetValue(), "monsite");
      },
      [](CGestionLotsDlg& d) { d.PreparerNouveauLot("monsite", 5, "un voyage"); });
}

// An expense shows an amount and its hint instead of the site, state and resale fields.
TEST_F(GestionLots, CategorieDeDepense) {
  base.AddLot(Lot(1, 0, "timbres", "-3", "FCO"), false);
  base.AddLot(Lot(2, 0, "jouet", "10", "JOU"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    CliquerEn(PointLigne(Liste(d), 1));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 1; }));
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_LIBELLE_VALEUR)), "Montant :");
    EXPECT_TRUE(d.FindWindow(IDC_LOTS_AIDE_MONTANT)->IsShown());
    for (int id : {IDC_LOTS_SITE, IDC_LOTS_ETAT, IDC_LOTS_REVENTE, IDC_LOTS_LIBELLE_SITE})
      EXPECT_FALSE(d.FindWindow(id)->IsShown()) << id;
    d.Refresh();
    d.Update();
    guitest::Pump();
    guitest::SaveScreenshot("gestion_lots_depense");
    CliquerEn(PointLigne(Liste(d), 0));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 2; }));
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_LIBELLE_VALEUR)), "Estimation :");
    EXPECT_FALSE(d.FindWindow(IDC_LOTS_AIDE_MONTANT)->IsShown());
    EXPECT_TRUE(d.FindWindow(IDC_LOTS_ETAT)->IsShown());
  });
}

// The count line counts the expenses with the prizes and says how many of its rows are
// expenses: a prize turned into postage costs at the smallest size shows that count whole.
TEST_F(GestionLots, LeCompteurDitSesDepenses) {
  config.m_configLots = "10;10;1;1";
  base.AddLot(Lot(1, 0, "timbres"), false);
  base.AddLot(Lot(2, 0, "jouet", "10"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  2 lots affich\xE9s sur 2");
    CliquerEn(PointLigne(Liste(d), 1), true);
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 1 && !d.LectureSeule(); }));
    auto* categorie = guitest::Find<wxChoice>(&d, IDC_LOTS_CATEGORIE);
    categorie->SetSelection(15);  // "Frais courrier"
    wxCommandEvent choix(wxEVT_CHOICE, IDC_LOTS_CATEGORIE);
    choix.SetEventObject(categorie);
    choix.SetInt(15);
    categorie->ProcessWindowEvent(choix);
    guitest::Find<wxTextCtrl>(&d, IDC_LOTS_VALEUR)->SetValue("-3");
    Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetLotParId(1).m_categorie == "FCO"; }));
    wxWindow* compteur = d.FindWindow(IDC_LOTS_COMPTEUR);
    EXPECT_EQ(FromWx(compteur->GetLabel()), "  2 lots affich\xE9s sur 2 (dont 1 d\xE9pense)");
    guitest::Pump();
    EXPECT_GE(compteur->GetSize().x, compteur->GetTextExtent(compteur->GetLabel()).x);
    EXPECT_LE(compteur->GetRect().GetRight(), d.GetClientSize().x);
  });
}

// Search in base and archive: both bases' prizes listed, the archive's rows only shown,
// even when a current prize has the same number; the scope stays for the drop-down's fills.
TEST_F(GestionLots, RechercheBaseEtArchiveLignesEnLectureSeule) {
  {
    CConcList archive;
    CLot ancien = Lot(1, 0, "ancien velo");
    ancien.m_site = "vieux";
    archive.AddLot(ancien, false);
    ASSERT_TRUE(archive.Write(config.m_repSvg, "ArcRivax.DB", SVG_TOUT));
  }
  base.AddLot(Lot(1, 0, "velo neuf"), false);
  base.AddLot(Lot(2, 0, "livre"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    Cliquer(d.FindWindow(IDC_LOTS_RECHERCHE));
    auto* edit = guitest::Find<wxTextCtrl>(&d, IDC_LOTS_TEXTE_RECHERCHE);
    ASSERT_TRUE(guitest::WaitFor([&] { return edit->IsShownOnScreen(); }));
    EXPECT_FALSE(d.FindWindow(IDC_LOTS_FILTRE)->IsShown());
    edit->SetValue(wxString::FromUTF8("V\xC3\xA9lo"));
    wxCommandEvent menu(wxEVT_MENU, WxIdDeCommande(IDM_LOTS_PORTEE_ARCHIVE));
    d.ProcessWindowEvent(menu);
    ASSERT_TRUE(guitest::WaitFor([&] { return Liste(d)->GetItemCount() == 2; }));
    const auto& lignes = d.Modele().Lignes();
    ASSERT_EQ(lignes.size(), 2u);
    EXPECT_EQ(lignes[0].archive + lignes[1].archive, 1);
    const long ligneArchive = lignes[0].archive ? 0 : 1;
    CliquerEn(PointLigne(Liste(d), ligneArchive), true);
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IdLotCourant() == 1; }));
    EXPECT_TRUE(d.LectureSeule());
    EXPECT_EQ(guitest::Find<wxTextCtrl>(&d, IDC_LOTS_DESCRIPTION)->GetValue(), "ancien velo");
    EXPECT_FALSE(d.FindWindow(IDC_LOTS_MODIFIER)->IsEnabled());
    EXPECT_FALSE(d.FindWindow(IDC_LOTS_DETRUIRE)->IsEnabled());
    Liste(d)->SetFocus();
    wxUIActionSimulator().Char(WXK_NUMPAD_ADD);
    wxCommandEvent copie(wxEVT_MENU, WxIdDeCommande(IDM_LOTS_COPIER));
    d.ProcessWindowEvent(copie);
    guitest::Pump();
    EXPECT_EQ(base.GetLotParId(1).m_etat, 0);
    EXPECT_EQ(base.GetLotParId(1).m_description, "velo neuf");
    EXPECT_EQ(base.GetNbLots(), 2);
    // Back to the drop-down: the scope stays, so both bases are listed through the filter.
    Cliquer(d.FindWindow(IDC_LOTS_RECHERCHE));
    ASSERT_TRUE(guitest::WaitFor([&] { return Liste(d)->GetItemCount() == 3; }));
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  3 lots affich\xE9s sur 2");
  });
}

// The export writes the listed rows in the list's order; a file that cannot be written
// gives an error, never the success box.
TEST_F(GestionLots, ExportCSV) {
  base.AddLot(Lot(1, 1, "dit \"super\"", "5"), false);
  base.AddLot(Lot(2, 0, "deux"), false);
  std::vector<DemandeEnregistrement> demandes;
  std::string chemin = dossier.File("lots.csv");
  ChoixEnregistrementActuel() = [&](wxWindow*, const DemandeEnregistrement& dm) {
    demandes.push_back(dm);
    return chemin;
  };
  ASSERT_TRUE(testsupport::WriteFile(chemin, std::string(5000, 'x')));
  Ouvrir([&](CGestionLotsDlg& d) {
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Cliquer(d.FindWindow(IDC_LOTS_EXPORT));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
    EXPECT_EQ(msgtest::MessagesVus()[0],
              "Le fichier CSV a \xE9t\xE9 correctement cr\xE9\xE9.\r\nIl peut \xEAtre lu et modifi\xE9 sous Excel.");
    chemin = "/dev/full";
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Cliquer(d.FindWindow(IDC_LOTS_EXPORT));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2; }));
    EXPECT_EQ(msgtest::MessagesVus()[1].rfind("Le fichier /dev/full n'a pas pu \xEAtre cr\xE9\xE9.\n", 0), 0u)
        << msgtest::MessagesVus()[1];
  });
  ChoixEnregistrementActuel() = nullptr;
  ASSERT_EQ(demandes.size(), 2u);
  EXPECT_EQ(demandes[0].nom, "lots20240615.csv");
  EXPECT_EQ(demandes[0].titre, "Enregistrer les lots actuellement affich\xE9s sous ...");
  EXPECT_EQ(testsupport::ReadFile(dossier.File("lots.csv")),
            "date;re\xE7u;type conc;site;type lot;login;valeur;revente;description\r\n"
            "03/03/2024;\"\";\"net\";\"site2\";\"Jouets\";\"\";\"\";\"\";\"deux\"\r\n"
            "02/03/2024;\"X\";\"net\";\"site1\";\"Jouets\";\"\";\"5\";\"\";\"dit \"\"super\"\"\"\r\n");
}

// After a search in base and archive, each exported row names the login its list row
// shows: the archive's own login for an archive prize.
TEST_F(GestionLots, ExportCSVDesLignesDeLArchive) {
  {
    CConcList archive;
    CDonneesLogin l;
    l.m_id = 1;
    l.m_login = "ancienne";
    archive.AddLogin(l);
    CLot ancien = Lot(7, 0, "ancien velo", "", "JOU", 1);
    archive.AddLot(ancien, false);
    ASSERT_TRUE(archive.Write(config.m_repSvg, "ArcRivax.DB", SVG_TOUT));
  }
  base.AddLot(Lot(1, 0, "velo neuf", "", "JOU", 1), false);
  const std::string chemin = dossier.File("lots.csv");
  ChoixEnregistrementActuel() = [&](wxWindow*, const DemandeEnregistrement&) { return chemin; };
  std::map<int32_t, std::string> montres;
  Ouvrir([&](CGestionLotsDlg& d) {
    Cliquer(d.FindWindow(IDC_LOTS_RECHERCHE));
    auto* edit = guitest::Find<wxTextCtrl>(&d, IDC_LOTS_TEXTE_RECHERCHE);
    ASSERT_TRUE(guitest::WaitFor([&] { return edit->IsShownOnScreen(); }));
    edit->SetValue("velo");
    wxCommandEvent menu(wxEVT_MENU, WxIdDeCommande(IDM_LOTS_PORTEE_ARCHIVE));
    d.ProcessWindowEvent(menu);
    ASSERT_TRUE(guitest::WaitFor([&] { return Liste(d)->GetItemCount() == 2; }));
    for (long i = 0; i < 2; ++i)
      montres[d.Modele().Lignes()[static_cast<size_t>(i)].idLot] = FromWx(Liste(d)->GetItemText(i, 5));
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Cliquer(d.FindWindow(IDC_LOTS_EXPORT));
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; }));
  });
  ChoixEnregistrementActuel() = nullptr;
  EXPECT_EQ(montres[7], "ancienne");
  EXPECT_EQ(montres[1], "alice");
  const std::string csv = testsupport::ReadFile(chemin);
  EXPECT_NE(csv.find("\"site7\";\"Jouets\";\"ancienne\";\"\";\"\";\"ancien velo\"\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\"site1\";\"Jouets\";\"alice\";\"\";\"\";\"velo neuf\"\r\n"), std::string::npos) << csv;
}

// A new prize, and a copy, are dated the user's today, as the list shows it: not the UTC
// date of now, which in Paris is the day before until 01:00 (02:00 in summer), in Kiritimati
// always the day before, and in Pago Pago the day after from 13:00.
struct HeureDuJour {
  const char* zone;
  int mois, heure;  // of the user's day, the 17th of that month of 2026
};
class GestionLotsFuseaux : public GestionLots, public ::testing::WithParamInterface<HeureDuJour> {};

TEST_P(GestionLotsFuseaux, NouveauEtCopieSontDatesDuJourDeLUtilisateur) {
  testsupport::FuseauHoraire fuseau(GetParam().zone);
  maintenant = rivax::HeureLocale(2026, GetParam().mois, 17, GetParam().heure, 30);
  const std::string attendu = GetParam().mois == 7 ? "2026.07.17" : "2026.12.17";
  Ouvrir([&](CGestionLotsDlg& d) {
    Cliquer(d.FindWindow(IDC_LOTS_NOUVEAU));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 1 && Liste(d)->GetItemCount() == 1; }));
    EXPECT_EQ(FromWx(Liste(d)->GetItemText(0, 1)), attendu);
    EXPECT_EQ(guitest::Find<wxDatePickerCtrl>(&d, IDC_LOTS_DATE)->GetValue().Format("%Y.%m.%d"), attendu);
    // Where the moment of now already shows as today, it is kept.
    if (rivax::JourAffiche(maintenant) == rivax::JourLocal(maintenant)) {
      EXPECT_EQ(base.GetLot(0).m_date, maintenant);
    }
    // The copy command of the row.
    CliquerEn(PointLigne(Liste(d), 0));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.FindWindow(IDC_LOTS_MODIFIER)->IsEnabled(); }));
    wxCommandEvent copie(wxEVT_MENU, WxIdDeCommande(IDM_LOTS_COPIER));
    d.ProcessWindowEvent(copie);
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 2; }));
    EXPECT_EQ(rivax::JourAffiche(base.GetLot(1).m_date).Texte(), attendu);
  });
}

INSTANTIATE_TEST_SUITE_P(Fuseaux, GestionLotsFuseaux,
                         ::testing::Values(HeureDuJour{"Europe/Paris", 12, 0}, HeureDuJour{"Europe/Paris", 7, 1},
                                           HeureDuJour{"Europe/Paris", 12, 15}, HeureDuJour{"Pacific/Kiritimati", 12, 10},
                                           HeureDuJour{"Pacific/Pago_Pago", 12, 14},
                                           HeureDuJour{"America/Martinique", 12, 22}),
                         [](const ::testing::TestParamInfo<HeureDuJour>& info) {
                           std::string nom = info.param.zone;
                           nom = nom.substr(nom.find('/') + 1) + "_" + std::to_string(info.param.mois) + "_" +
                                 std::to_string(info.param.heure) + "h";
                           return nom;
                         });

}  // namespace

// Buttons 1087, 1075 and 1086 open the prize summaries, the per-site summary and the
// charts over the window, on the current prizes.
TEST_F(GestionLots, LesBoutonsDeStatistiquesOuvrentLeursFenetres) {
  base.AddLot(Lot(1, 0, "un", "12,5"), false);
  const std::pair<int, const char*> cas[] = {
      {IDC_LOTS_RESUME, "Statistiques sur les lots gagn\xE9s"},
      {IDC_LOTS_RESUME_SITES, "Statistiques sur les lots gagn\xE9s"},
      {IDC_LOTS_GRAPHES, " Rivax - graphiques sur les lots"},
  };
  Ouvrir([&](CGestionLotsDlg& d) {
    for (const auto& [bouton, titre] : cas) {
      wxString vu;
      const auto interieure = [&d]() -> wxDialog* {
        for (wxWindow* w : wxTopLevelWindows) {
          auto* dlg = dynamic_cast<wxDialog*>(w);
          if (dlg && dlg != &d && dlg->IsModal() && dlg->IsShownOnScreen()) return dlg;
        }
        return nullptr;
      };
      guitest::Surveillance surveillance;
      surveillance.Quand([&] { return interieure() != nullptr; }, [&] {
        wxDialog* dlg = interieure();
        vu = dlg->GetTitle();
        dlg->EndModal(wxID_OK);
      });
      ASSERT_TRUE(d.FindWindow(bouton)->IsEnabled()) << bouton;
      Cliquer(d.FindWindow(bouton));
      EXPECT_TRUE(guitest::WaitFor([&] { return !vu.empty(); })) << bouton;
      EXPECT_EQ(vu, ToWx(titre)) << bouton;
      EXPECT_TRUE(guitest::WaitFor([&] { return interieure() == nullptr; })) << bouton;
    }
  });
}

// Every static text of a window and its children, in creation order: what it shows.
static std::vector<std::string> TextesAffiches(wxWindow* w) {
  std::vector<std::string> textes;
  for (wxWindow* e : w->GetChildren()) {
    if (auto* st = dynamic_cast<wxStaticText*>(e)) textes.push_back(FromWx(st->GetLabel()));
    for (auto& t : TextesAffiches(e)) textes.push_back(std::move(t));
  }
  return textes;
}

// An archive cut in the middle of its prizes: the file of a save stopped halfway, or a
// damaged copy.
static void EcrireArchiveCoupee(const std::string& dossier) {
  CConcList archive;
  for (int32_t id = 1; id <= 40; ++id) {
    CLot l = Lot(id, 1, std::string(200, 'a'), "1000");
    l.m_site = "archive";
    archive.AddLot(l, false);
  }
  ASSERT_TRUE(archive.Write(dossier, "ArcRivax.DB", SVG_TOUT));
  const std::string fichier = testsupport::NomSysteme(dossier + "ArcRivax.DB");
  const std::string octets = testsupport::ReadFile(fichier);
  ASSERT_GT(octets.size(), 8000u);
  ASSERT_TRUE(testsupport::WriteFile(fichier, octets.substr(0, octets.size() / 2)));
}

// A damaged archive behind the statistics buttons and the search in base and archive: each
// window still opens and shows the figures of the current prizes alone, the same as with no
// archive at all, and the prize manager goes on.
TEST_F(GestionLots, UneArchiveCoupeeLaisseLesChiffresDeLaBaseCourante) {
  base.AddLot(Lot(1, 0, "un", "12"), false);
  base.AddLot(Lot(2, 2, "deux", "30", "JOU", 1), false);
  const int boutons[] = {IDC_LOTS_RESUME, IDC_LOTS_RESUME_SITES, IDC_LOTS_GRAPHES};
  auto interieure = [](wxDialog& d) -> wxDialog* {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* dlg = dynamic_cast<wxDialog*>(w);
      if (dlg && dlg != &d && dlg->IsModal() && dlg->IsShownOnScreen()) return dlg;
    }
    return nullptr;
  };
  // Each button's window, read and closed: its texts.
  auto lire = [&](CGestionLotsDlg& d, int bouton) {
    std::vector<std::string> vus;
    bool vu = false;
    guitest::Surveillance surveillance;
    surveillance.Quand([&] { return interieure(d) != nullptr; }, [&] {
      wxDialog* dlg = interieure(d);
      vus = TextesAffiches(dlg);
      vu = true;
      dlg->EndModal(wxID_OK);
    });
    Cliquer(d.FindWindow(bouton));
    EXPECT_TRUE(guitest::WaitFor([&] { return vu; })) << bouton;
    EXPECT_TRUE(guitest::WaitFor([&] { return interieure(d) == nullptr; })) << bouton;
    return vus;
  };
  std::map<int, std::vector<std::string>> sansArchive;
  Ouvrir([&](CGestionLotsDlg& d) {
    for (int bouton : boutons) sansArchive[bouton] = lire(d, bouton);
  });
  EcrireArchiveCoupee(config.m_repSvg);
  Ouvrir([&](CGestionLotsDlg& d) {
    for (int bouton : boutons) EXPECT_EQ(lire(d, bouton), sansArchive[bouton]) << bouton;
    Cliquer(d.FindWindow(IDC_LOTS_RECHERCHE));
    auto* edit = guitest::Find<wxTextCtrl>(&d, IDC_LOTS_TEXTE_RECHERCHE);
    ASSERT_TRUE(guitest::WaitFor([&] { return edit->IsShownOnScreen(); }));
    edit->SetValue("site");
    wxCommandEvent menu(wxEVT_MENU, WxIdDeCommande(IDM_LOTS_PORTEE_ARCHIVE));
    d.ProcessWindowEvent(menu);
    guitest::Pump();
    EXPECT_EQ(IdsListes(d).size(), 2u);
    for (const auto& l : d.Modele().Lignes()) EXPECT_FALSE(l.archive);
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  2 lots affich\xE9s sur 2");
  });
  EXPECT_EQ(base.GetNbLots(), 2);
}

// At its smallest size the window shows every label whole (the count of a large base
// included), a whole date, the state column's title, and date to type side by side.
TEST_F(GestionLots, PlusPetiteTailleSansTexteCoupe) {
  config.m_configLots = "10;10;1;1";  // a saved size below the smallest one
  for (int32_t id = 1; id <= 12000; ++id)
    base.AddLot(Lot(id, id % 6, "lot", id % 6 == 0 ? "-2" : "10", id % 6 == 0 ? "FCO" : "CIN"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    ASSERT_EQ(d.GetSize(), d.GetMinSize());
    guitest::Pump();
    auto entier = [](wxWindow* w) {
      return !w->IsShown() || w->GetSize().x >= w->GetTextExtent(w->GetLabel()).x;
    };
    EXPECT_EQ(FromWx(Texte(d, IDC_LOTS_COMPTEUR)), "  12000 lots affich\xE9s sur 12000 (dont 2000 d\xE9penses)");
    EXPECT_TRUE(entier(d.FindWindow(IDC_LOTS_COMPTEUR)));
    for (int id : {IDC_LOTS_LIBELLE_DATE, IDC_LOTS_LIBELLE_SITE, IDC_LOTS_LIBELLE_VALEUR, IDC_LOTS_LIBELLE_REVENTE,
                   IDC_LOTS_AIDE_MONTANT})
      EXPECT_TRUE(entier(d.FindWindow(id))) << id;
    wxListCtrl* liste = Liste(d);
    EXPECT_GE(liste->GetColumnWidth(1), liste->GetTextExtent(liste->GetItemText(0, 1)).x + 2 * liste->GetCharWidth());
    EXPECT_GE(liste->GetColumnWidth(2), liste->GetTextExtent(ToWx("Re\xE7u")).x + 2 * liste->GetCharWidth());
    int courtes = 0;
    for (int c = 0; c <= 4; ++c) courtes += liste->GetColumnWidth(c);
    EXPECT_LE(courtes, liste->GetClientSize().x);
    guitest::SaveScreenshot("gestion_lots_minimum");
  });
}

// The grip in the bottom-right corner drags the window's size.
TEST_F(GestionLots, LaPoigneeAgranditLaFenetre) {
  Ouvrir([&](CGestionLotsDlg& d) {
    const wxSize avant = d.GetSize();
    const wxPoint coin = d.ClientToScreen(wxPoint(d.GetClientSize().x - 3, d.GetClientSize().y - 3));
    wxUIActionSimulator sim;
    sim.MouseMove(coin);
    guitest::Pump();
    sim.MouseDown();
    guitest::Pump();
    sim.MouseMove(coin + wxPoint(60, 40));
    guitest::Pump();
    sim.MouseUp();
    EXPECT_TRUE(guitest::WaitFor([&] { return d.GetSize() == avant + wxSize(60, 40); }))
        << d.GetSize().x << "x" << d.GetSize().y;
  });
}

// The filter drop-down shows its groups and entries with their pictures, and is wide enough
// for every entry's text.
TEST_F(GestionLots, ListeDuFiltreAvecImagesEtTextesEntiers) {
  base.AddLot(Lot(1, 0, "un"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    auto* combo = guitest::Find<CCheckComboBox>(&d, IDC_LOTS_FILTRE);
    CCheckTreeCtrl* tree = OuvrirFiltre(combo);
    ASSERT_TRUE(tree);
    ASSERT_TRUE(tree->GetImageList());
    EXPECT_EQ(tree->GetImageList()->GetImageCount(), 3);
    const wxTreeItemId categories = tree->GetItem(1 + 7 + 4);
    EXPECT_EQ(tree->GetItemText(categories), "Type de lot");
    EXPECT_EQ(tree->GetItemImage(categories), 1);
    tree->Expand(categories);
    guitest::Pump();
    for (int i = 1; i < combo->GetData().GetSize(); ++i) {
      const wxTreeItemId item = tree->GetItem(i);
      if (!tree->IsVisible(item)) tree->EnsureVisible(item);
      guitest::Pump();
      wxRect texte;
      ASSERT_TRUE(tree->GetBoundingRect(item, texte, true)) << i;
      EXPECT_LE(texte.GetRight(), tree->GetClientSize().x) << FromWx(tree->GetItemText(item));
      if (i > 1 + 7 + 4 && i <= 1 + 7 + 4 + 17) {  // the categories, the separator line aside
        EXPECT_EQ(tree->GetItemImage(item), 2) << i;
      }
    }
    guitest::SaveScreenshot("gestion_lots_filtre");
    combo->HidePopup();
  });
}

// Escape in the open filter drop-down closes the drop-down, not the window, which then
// closes as usual.
TEST_F(GestionLots, EchapDansLaListeDuFiltre) {
  base.AddLot(Lot(1, 0, "un"), false);
  EXPECT_EQ(Ouvrir([&](CGestionLotsDlg& d) {
    auto* combo = guitest::Find<CCheckComboBox>(&d, IDC_LOTS_FILTRE);
    CCheckTreeCtrl* tree = OuvrirFiltre(combo);
    ASSERT_TRUE(tree);
    CliquerEn(tree->ClientToScreen(wxPoint(tree->GetClientSize().x / 2, 5)));
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    ASSERT_TRUE(guitest::WaitFor([&] { return !combo->IsPopupShown(); }));
    guitest::Pump();
    EXPECT_TRUE(d.IsModal());
    EXPECT_TRUE(d.IsShownOnScreen());
  }), wxID_OK);
}

// The drop-down button of a combo control: its right end.
static wxPoint BoutonDeroulant(wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  return {r.GetRight() - 8, r.y + r.height / 2};
}

// After "Modifier", under a window manager, Escape on an open popup of the fields (the date's
// calendar, the site list, the type list, the button's menu) closes that popup only: the
// window stays, the prize still being edited with what was typed and the date as it was.
TEST_F(GestionLots, EchapSurUnePopupDesChampsLaFermeEtGardeLaSaisie) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  base.AddLot(Lot(1, 0, "un"), false);
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  Ouvrir([&](CGestionLotsDlg& d) {
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IsActive(); }));
    CliquerEn(PointLigne(Liste(d), 0));
    Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));
    ASSERT_TRUE(guitest::WaitFor([&] { return !d.LectureSeule(); }));
    auto* description = guitest::Find<wxTextCtrl>(&d, IDC_LOTS_DESCRIPTION);
    Cliquer(description);
    wxUIActionSimulator().Text(" rouge");
    ASSERT_TRUE(guitest::WaitFor([&] { return description->GetValue() == "un rouge"; }));
    auto* date = guitest::Find<wxDatePickerCtrl>(&d, IDC_LOTS_DATE);
    const wxString jour = date->GetValue().FormatISODate();
    const auto clicSansPompe = [](const wxPoint& ecran, wxMouseButton bouton = wxMOUSE_BTN_LEFT) {
      guitest::CliquerEn(ecran, {.bouton = bouton, .pompe = guitest::Pompe::Aucune});
    };
    const struct {
      const char* nom;
      std::function<void()> ouvrir;  // the user's click that opens it
    } cas[] = {
        {"date's calendar", [&] { clicSansPompe(BoutonDeroulant(date)); }},
        {"site list", [&] { clicSansPompe(BoutonDeroulant(d.FindWindow(IDC_LOTS_SITE))); }},
        {"type list", [&] { clicSansPompe(guitest::Centre(d.FindWindow(IDC_LOTS_TYPE))); }},
        {"menu of Modifier", [&] { clicSansPompe(guitest::Centre(d.FindWindow(IDC_LOTS_MODIFIER)), wxMOUSE_BTN_RIGHT); }},
    };
    for (const auto& c : cas) {
      SCOPED_TRACE(c.nom);
      ASSERT_TRUE(guitest::WaitFor([&] { return guitest::PopupsOuvertes(x) == 0; }));
      {
        guitest::EchapSurPopup echap(x);
        c.ouvrir();
        EXPECT_TRUE(guitest::WaitFor([&] { return echap.Fermee(); }))
            << (echap.Ouverte() ? "Escape left the popup open" : "no popup showed");
      }
      guitest::Pump();
      ASSERT_TRUE(d.IsModal()) << "Escape on the popup closed the window";
      EXPECT_TRUE(d.IsShownOnScreen());
      EXPECT_FALSE(d.LectureSeule());
      EXPECT_EQ(description->GetValue(), "un rouge");
      EXPECT_EQ(date->GetValue().FormatISODate(), jour);
    }
  });
}

// Under a window manager, the summaries and the charts opened by their buttons give the
// focus back to that button when they close, so the keys work again at once: Escape then
// closes the prize manager.
TEST_F(GestionLots, LesFenetresDeStatistiquesRendentLeFocusEnSeFermant) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  base.AddLot(Lot(1, 0, "un", "12"), false);
  const struct {
    int bouton;
    std::function<void(wxDialog&)> fermer;  // as the user closes it
  } cas[] = {
      {IDC_LOTS_RESUME, [](wxDialog& s) { Cliquer(s.FindWindow(wxID_OK)); }},
      {IDC_LOTS_RESUME_SITES, [](wxDialog& s) { Cliquer(s.FindWindow(wxID_OK)); }},
      {IDC_LOTS_GRAPHES, [](wxDialog&) { guitest::AppuyerX11(XK_Escape); }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.bouton);
    bool ferme = false;
    Ouvrir([&](CGestionLotsDlg& d) {
      ASSERT_TRUE(guitest::WaitFor([&] { return d.IsActive(); }));
      const auto interieure = [&d]() -> wxDialog* {
        for (wxWindow* w : wxTopLevelWindows)
          if (auto* dlg = dynamic_cast<wxDialog*>(w); dlg && dlg != &d && dlg->IsModal() && dlg->IsShownOnScreen())
            return dlg;
        return nullptr;
      };
      bool vue = false;
      guitest::Surveillance surveillance;
      surveillance.Quand([&] { return interieure() && interieure()->IsActive(); }, [&] {
        vue = true;
        c.fermer(*interieure());
      });
      Cliquer(d.FindWindow(c.bouton));
      ASSERT_TRUE(guitest::WaitFor([&] { return vue && !interieure() && d.IsActive(); }));
      EXPECT_TRUE(guitest::WaitFor([&] { return wxWindow::FindFocus() == d.FindWindow(c.bouton); }))
          << "focus on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetId() : -1);
      guitest::AppuyerX11(XK_Escape);
      ferme = guitest::WaitFor([&] { return !d.IsModal(); });
    });
    EXPECT_TRUE(ferme) << "Escape did not reach the prize manager";
  }
}

// Under a window manager, the menu of "Modifier" chosen with the keyboard: its second entry,
// "Faire une copie de ce lot", adds the copy.
TEST_F(GestionLots, LeMenuDeModifierFaitUneCopie) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  base.AddLot(Lot(1, 2, "un", "12"), false);
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  Ouvrir([&](CGestionLotsDlg& d) {
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IsActive(); }));
    CliquerEn(PointLigne(Liste(d), 0));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.FindWindow(IDC_LOTS_MODIFIER)->IsEnabled(); }));
    // The keys go once the menu shows; the menu holds the program in its own loop meanwhile.
    bool choisi = false;
    wxTimer regard;
    regard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (choisi || guitest::PopupsOuvertes(x) == 0) return;
      choisi = true;
      for (KeySym k : {XK_Down, XK_Down, XK_Return}) guitest::AppuyerX11(k);
    });
    regard.Start(100);
    guitest::CliquerEn(guitest::Centre(d.FindWindow(IDC_LOTS_MODIFIER)),
                       {.bouton = wxMOUSE_BTN_RIGHT, .pompe = guitest::Pompe::Aucune});
    EXPECT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 2; })) << (choisi ? "no copy" : "no menu");
    regard.Stop();
    ASSERT_EQ(base.GetNbLots(), 2);
    EXPECT_EQ(base.GetLot(1).m_description, "un");
    EXPECT_EQ(base.GetLot(1).m_etat, 0);
  });
}

// A keyboard user's menus, under a window manager: the Menu key and Shift+F10 on "Modifier",
// on the search button and, while searching, on the button that launches the search open
// that button's menu at the button, wherever the pointer is; a right click still opens it
// at the pointer.
TEST_F(GestionLots, LaToucheMenuOuvreLeMenuDuBoutonAuBouton) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  base.AddLot(Lot(1, 0, "un", "12"), false);
  testsupport::PopupsX11 x;
  ASSERT_TRUE(x.Ok());
  const std::vector<std::string> modifier{"Modifier ce lot", "Faire une copie de ce lot"};
  const std::vector<std::string> recherche{"Chercher dans toute la base",
                                           "Chercher uniquement dans les lots en attente", "-",
                                           "Chercher dans la base et l'archive"};
  const struct {
    const char* nom;
    int bouton;
    const std::vector<std::string>& premiers;
    bool enRecherche;  // shown while searching only
  } cas[] = {
      {"Modifier", IDC_LOTS_MODIFIER, modifier, false},
      {"search button", IDC_LOTS_RECHERCHE, recherche, false},
      {"launch of the search", IDC_LOTS_HOP, recherche, true},
  };
  Ouvrir([&](CGestionLotsDlg& d) {
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IsActive(); }));
    CliquerEn(PointLigne(Liste(d), 0));
    ASSERT_TRUE(guitest::WaitFor([&] { return d.FindWindow(IDC_LOTS_MODIFIER)->IsEnabled(); }));
    guitest::MenusVus menus(x);
    for (const auto& c : cas) {
      wxWindow* bouton = d.FindWindow(c.bouton);
      if (c.enRecherche && !bouton->IsShown()) {
        Cliquer(d.FindWindow(IDC_LOTS_RECHERCHE));
        ASSERT_TRUE(guitest::WaitFor([&] { return bouton->IsShownOnScreen(); }));
      }
      for (const guitest::ToucheX11& t : {guitest::kToucheMenu, guitest::kShiftF10}) {
        SCOPED_TRACE(std::string(c.nom) + ", " + guitest::NomTouche(t));
        x.DeplacerPointeur(guitest::kPointeurAuCoin.x, guitest::kPointeurAuCoin.y);
        ASSERT_TRUE(guitest::FocaliserParTab(Liste(d), bouton)) << "Tab does not reach it";
        guitest::AttendreMenuAuControle(menus.Touche(t), bouton, c.premiers);
      }
      SCOPED_TRACE(std::string(c.nom) + ", right click");
      const wxPoint ou = guitest::Centre(bouton);
      guitest::AttendreMenuAuPointeur(menus.ClicDroit(ou), ou, c.premiers);
    }
  });
}

namespace {

// The control that has the keyboard is `w` or inside it (a date's edit).
bool ClavierDans(const wxWindow* w) {
  for (const wxWindow* f = wxWindow::FindFocus(); f; f = f->GetParent())
    if (f == w) return true;
  return false;
}

// A row chosen again, as a click on it does: shown read-only.
void SelectionnerLigne(wxListCtrl* liste, long ligne) {
  liste->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  liste->SetItemState(ligne, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// The pixels of `w` on the screen, inside its border, that are not its background (the colour
// most of them have): what is written in it.
int PixelsEcrits(wxWindow* w) {
  const wxRect r = w->GetScreenRect().Deflate(3);
  wxBitmap image(r.width, r.height);
  {
    wxScreenDC ecran;
    wxMemoryDC memoire(image);
    memoire.Blit(0, 0, r.width, r.height, &ecran, r.x, r.y);
  }
  const wxImage pixels = image.ConvertToImage();
  std::map<uint32_t, int> couleurs;
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x)
      ++couleurs[(uint32_t{pixels.GetRed(x, y)} << 16) | (uint32_t{pixels.GetGreen(x, y)} << 8) | pixels.GetBlue(x, y)];
  int fond = 0;
  for (const auto& [couleur, n] : couleurs) fond = std::max(fond, n);
  return r.width * r.height - fond;
}

}  // namespace

// Each command that opens the fields gives the keyboard to the first of them, the date,
// under a window manager: "Modifier", "Nouveau", a copy and Enter on a row (a keyboard
// user's double click); "Sauver" gives it back to the list, as before.
TEST_F(GestionLots, OuvrirLesChampsDonneLeClavierAuPremier) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  base.AddLot(Lot(1, 0, "un", "12"), false);
  Ouvrir([&](CGestionLotsDlg& d) {
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IsActive(); }));
    wxUIActionSimulator().MouseMove(guitest::kPointeurAuCoin);
    wxWindow* date = d.FindWindow(IDC_LOTS_DATE);
    wxListCtrl* liste = Liste(d);
    const struct {
      const char* nom;
      std::function<void()> ouvrir;
    } commandes[] = {
        {"Modifier", [&] { Cliquer(d.FindWindow(IDC_LOTS_MODIFIER)); }},
        {"Nouveau", [&] { Cliquer(d.FindWindow(IDC_LOTS_NOUVEAU)); }},
        {"copy", [&] {
           wxCommandEvent copie(wxEVT_MENU, WxIdDeCommande(IDM_LOTS_COPIER));
           copie.SetEventObject(&d);
           d.ProcessWindowEvent(copie);
         }},
        {"Enter on a row", [&] { guitest::AppuyerX11(XK_Return); }},
    };
    for (const auto& c : commandes) {
      SCOPED_TRACE(c.nom);
      SelectionnerLigne(liste, 0);
      liste->SetFocus();
      ASSERT_TRUE(guitest::WaitFor([&] { return ClavierDans(liste) && d.LectureSeule(); }));
      c.ouvrir();
      ASSERT_TRUE(guitest::WaitFor([&] { return !d.LectureSeule(); }));
      EXPECT_TRUE(guitest::WaitFor([&] { return ClavierDans(date); })) << "the keyboard is on "
                                                                       << guitest::NomControle(wxWindow::FindFocus());
    }
    Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));  // "Sauver"
    EXPECT_TRUE(guitest::WaitFor([&] { return ClavierDans(liste); }));
  });
}

// A new prize's description is empty: "(description)" shows in the empty field as a hint, and
// what the user types there is the whole description, never typed in front of a text.
TEST_F(GestionLots, LaDescriptionDUnNouveauLotEstUneIndication) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  Ouvrir([&](CGestionLotsDlg& d) {
    ASSERT_TRUE(guitest::WaitFor([&] { return d.IsActive(); }));
    wxUIActionSimulator().MouseMove(guitest::kPointeurAuCoin);
    Cliquer(d.FindWindow(IDC_LOTS_NOUVEAU));
    ASSERT_TRUE(guitest::WaitFor([&] { return base.GetNbLots() == 1 && !d.LectureSeule(); }));
    auto* description = guitest::Find<wxTextCtrl>(&d, IDC_LOTS_DESCRIPTION);
    EXPECT_EQ(description->GetValue(), "");
    EXPECT_EQ(base.GetLot(0).m_description, "");
    // The hint is drawn: the empty field shows more than its background.
    guitest::Pump();
    EXPECT_TRUE(guitest::WaitFor([&] { return PixelsEcrits(description) > 20; })) << PixelsEcrits(description);
    description->SetFocus();
    ASSERT_TRUE(guitest::WaitFor([&] { return ClavierDans(description); }));
    wxUIActionSimulator().Text("velo");
    ASSERT_TRUE(guitest::WaitFor([&] { return description->GetValue() == "velo"; })) << description->GetValue();
    Cliquer(d.FindWindow(IDC_LOTS_MODIFIER));  // "Sauver"
    EXPECT_TRUE(guitest::WaitFor([&] { return base.GetLot(0).m_description == "velo"; }));
  });
}
