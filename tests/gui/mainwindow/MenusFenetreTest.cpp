// The main window's context menus as a user meets them: a real right click opens the
// menu of the zone under the pointer, and the item chosen with the keys runs its command.
#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combo.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <filesystem>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "database/CleConcours.h"
#include "database/SauvegardeBase.h"
#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/MenusContextuels.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "net/Pollers.h"
#include "platform/FichiersPrives.h"
#include "platform/ProcessLauncher.h"
#include "tools/SyntheseSitesDlg.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
#include "ui/DynamicIds.h"
#include "ui/ModeleMenu.h"
#include "ui/NoteTLNDlg.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

// Every menu the window shows, and the keys typed into each once it is open (Escape
// when none are given): the menus are real popups running their own loop.
class Menus {
 public:
  explicit Menus(CRivaxDlg* dlg) : m_dlg(dlg) {
    dlg->m_surMenuContextuel = [this](MenuContextuel m, const ModeleMenu& modele) {
      montres.emplace_back(m, modele);
    };
    dlg->Bind(wxEVT_MENU_OPEN, &Menus::SurOuverture, this);
  }
  ~Menus() {
    m_dlg->Unbind(wxEVT_MENU_OPEN, &Menus::SurOuverture, this);
    m_dlg->m_surMenuContextuel = nullptr;
  }
  void Taper(std::vector<int> touches) { m_touches.push_back(std::move(touches)); }

  std::vector<std::pair<MenuContextuel, ModeleMenu>> montres;
  int ouvertures = 0;

 private:
  void SurOuverture(wxMenuEvent& event) {
    // Sub-popups opening inside a shown menu get nothing of their own.
    if (event.GetMenu() && event.GetMenu()->GetParent()) {
      event.Skip();
      return;
    }
    ++ouvertures;
    std::vector<int> touches{WXK_ESCAPE};
    if (!m_touches.empty()) {
      touches = m_touches.front();
      m_touches.pop_front();
    }
    m_dlg->CallAfter([touches] {
      wxUIActionSimulator sim;
      for (int t : touches) sim.Char(t);
    });
    event.Skip();
  }

  CRivaxDlg* m_dlg;
  std::deque<std::vector<int>> m_touches;
};

void ClicDroit(const wxPoint& ecran) {
  wxUIActionSimulator sim;
  sim.MouseMove(ecran);
  guitest::Pump();
  sim.MouseClick(wxMOUSE_BTN_RIGHT);
}

wxPoint Centre(const wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

// Down presses that reach an item from the top of a shown menu: the keys pass over
// separators and greyed items.
std::vector<int> ToucherPour(const ModeleMenu& modele, int id) {
  std::vector<int> touches;
  for (const ElementMenu& e : MenuSansColonnes(modele)) {
    if (e.EstSeparateur() || !e.actif) continue;
    touches.push_back(WXK_DOWN);
    if (!e.EstSousMenu() && e.id == id) break;
  }
  touches.push_back(WXK_RETURN);
  return touches;
}

std::vector<std::string> Textes(const ModeleMenu& modele) {
  std::vector<std::string> v;
  for (const ElementMenu& e : modele)
    if (!e.EstSeparateur()) v.push_back(e.texte);
  return v;
}

struct FenetreOuverte {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  explicit FenetreOuverte(int nbConcours) {
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_debug = -9;  // every log line
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), nbConcours);
    dlg = f.Ouvrir();
  }
};

}  // namespace

// A right click on a row selects it and opens the list menu; "Archiver ce(s) concours",
// chosen with the keys, moves that contest out of the base and into the archive.
TEST(MenusFenetre, ListMenuChosenWithTheKeysArchivesTheClickedContest) {
  FenetreOuverte o(3);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 3; }));
  CListeConcours* liste = dlg->Liste();
  liste->SelectionnerLigne(2);
  wxRect ligne;
  ASSERT_TRUE(liste->GetItemRect(0, ligne));
  const uint32_t cle = liste->CleDeLigne(0);

  Menus menus(dlg);
  // The model shown decides the keys: it is built from the window at the click.
  dlg->m_surMenuContextuel = [&](MenuContextuel m, const ModeleMenu& modele) {
    menus.montres.emplace_back(m, modele);
    menus.Taper(ToucherPour(modele, IDM_ARCHIVER_CES_CONCOURS));
  };
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  ClicDroit(liste->ClientToScreen(wxPoint(ligne.x + ligne.width / 3, ligne.y + ligne.height / 2)));

  ASSERT_TRUE(guitest::WaitFor([&] { return !g_pConcList->ExistsConcours(CleDeListe(cle)); }))
      << "menus shown: " << menus.montres.size();
  ASSERT_EQ(menus.montres.size(), 1u);
  EXPECT_EQ(menus.montres[0].first, MenuContextuel::Liste);
  const ModeleMenu& modele = menus.montres[0].second;
  const ElementMenu* archiver = TrouverCommande(modele, IDM_ARCHIVER_CES_CONCOURS);
  ASSERT_NE(archiver, nullptr);
  EXPECT_EQ(archiver->texte, "Archiver ce(s) concours");
  // One row selected (the clicked one): the per-contest items are offered.
  EXPECT_TRUE(TrouverCommande(modele, IDM_MODIFIER_CES_CONCOURS)->actif);
  ASSERT_NE(TrouverSousMenu(modele, kSousMenuAvancement), nullptr);
  EXPECT_TRUE(TrouverSousMenu(modele, kSousMenuAvancement)->actif);
  EXPECT_EQ(TrouverCommande(modele, IDM_VOIR_CODE_SOURCE), nullptr);

  EXPECT_EQ(liste->GetItemCount(), 2);
  EXPECT_EQ(liste->LigneDeCle(cle), -1);
  CConcList archive;
  archive.m_nomFichier = "ArcRivax.DB";
  ASSERT_EQ(LireBase(archive, o.s.data.Programme() + "/", "ArcRivax.DB", false), LectureBase::Ok);
  EXPECT_TRUE(archive.ExistsConcours(CleDeListe(cle)));
}

// Each zone opens its own menu and only it: the header's and the tabs' own menus give way
// to the window's.
TEST(MenusFenetre, EachZoneOpensItsMenu) {
  FenetreOuverte o(2);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  dlg->Liste()->SelectionnerLigne(0);
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->FindWindow(IDC_NOUVEAU)->IsEnabled(); }));

  // The header: the list's child that is not its rows' window.
  wxWindow* enteteListe = nullptr;
  for (wxWindow* w : dlg->Liste()->GetChildren())
    if (static_cast<void*>(w) == static_cast<void*>(dlg->Liste()->m_headerWin)) enteteListe = w;
  ASSERT_NE(enteteListe, nullptr);
  const wxRect re = enteteListe->GetScreenRect();
  const wxPoint entete(re.x + 30, re.y + re.height / 2);
  // The gap between the prizes and the answers edits.
  const wxRect lots = dlg->FindWindow(IDC_LOTS_EDIT)->GetScreenRect();
  const wxRect reponses = dlg->FindWindow(IDC_REPONSES)->GetScreenRect();
  ASSERT_GE(reponses.y, lots.GetBottom() + 1);
  const wxPoint ecart(lots.x + lots.width / 2, (lots.GetBottom() + 1 + reponses.y) / 2);
  const struct {
    wxPoint point;
    MenuContextuel menu;
    int id;  // an item the menu offers
    bool actif;
    const char* pourquoi;
  } cas[] = {
      {entete, MenuContextuel::Entete, IDM_COLONNES_PAR_DEFAUT, true, "header: columns and default layout"},
      {Centre(dlg->FindWindow(IDC_ONGLETS_VUES)), MenuContextuel::Onglets, IDM_AJOUTER_VUE, true, "view tabs"},
      {Centre(dlg->FindWindow(IDC_SVG)), MenuContextuel::Sauvegarde, IDM_RESTAURER_LA_BASE, true, "backup button"},
      {Centre(dlg->FindWindow(IDC_SVG)), MenuContextuel::Sauvegarde, IDM_FTP_EXPORTER_BASE, false,
       "no FTP server set: the FTP items are greyed"},
      {ecart, MenuContextuel::TailleZones, IDM_TAILLES_PAR_DEFAUT, true, "gap between prizes and answers"},
      {Centre(dlg->FindWindow(IDC_NOUVEAU)), MenuContextuel::Nouveau, IDM_NOUVEAU_CONCOURS, true, "Nouveau"},
      {Centre(dlg->FindWindow(IDC_MODIFIER)), MenuContextuel::Modifier, IDM_MODIFIER_CONCOURS, true, "Modifier"},
      {Centre(dlg->FindWindow(IDC_LANCER)), MenuContextuel::Lancement, IDM_BASCULER_LANCEMENT, true, "launch button"},
      {Centre(dlg->FindWindow(IDC_LANCER)), MenuContextuel::Lancement, IDM_ACCEDER_REGLEMENT, false,
       "a contest without rules address: the rules items are greyed"},
      {Centre(dlg->FindWindow(IDC_OPTIONS)), MenuContextuel::Options,
       IdCommandeDynamique(ActionDynamique::PageOptions, 14), true, "options button: a page per item"},
      {Centre(dlg->FindWindow(IDC_ICONE_LOGINS)), MenuContextuel::InfosLogins, IDM_INFOS_LOGINS, true,
       "identities icon"},
  };
  for (const auto& c : cas) {
    Menus menus(dlg);
    ClicDroit(c.point);
    ASSERT_TRUE(guitest::WaitFor([&] { return menus.ouvertures >= 1 && !menus.montres.empty(); })) << c.pourquoi;
    // A second menu (a control's own) would show within these idle rounds.
    for (int i = 0; i < 5; ++i) guitest::Pump();
    ASSERT_EQ(menus.montres.size(), 1u) << c.pourquoi;
    EXPECT_EQ(menus.ouvertures, 1) << c.pourquoi;
    EXPECT_EQ(menus.montres[0].first, c.menu) << c.pourquoi;
    const ElementMenu* item = TrouverCommande(menus.montres[0].second, c.id);
    ASSERT_NE(item, nullptr) << c.pourquoi;
    EXPECT_EQ(item->actif, c.actif) << c.pourquoi;
  }
}

// The "hop" button shows with the search entry and offers the search popup, its first
// item the whole base unless the options say the rows shown.
TEST(MenusFenetre, SearchButtonOffersTheSearchScopes) {
  FenetreOuverte o(2);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  auto* filtre = dynamic_cast<wxChoice*>(dlg->FindWindow(IDC_FILTRE));
  ASSERT_NE(filtre, nullptr);
  dlg->Filtres()->ChoisirFiltre(static_cast<int32_t>(filtre->GetCount()) - 1);
  wxWindow* hop = dlg->FindWindow(IDC_HOP);
  ASSERT_TRUE(guitest::WaitFor([&] { return hop->IsShownOnScreen(); }));

  Menus menus(dlg);
  ClicDroit(Centre(hop));
  ASSERT_TRUE(guitest::WaitFor([&] { return menus.ouvertures == 1; }));
  ASSERT_EQ(menus.montres.size(), 1u);
  EXPECT_EQ(menus.montres[0].first, MenuContextuel::Recherche);
  const ModeleMenu& modele = menus.montres[0].second;
  EXPECT_EQ(Textes(modele).front(), "Chercher dans toute la base");
  EXPECT_TRUE(modele.front().parDefaut);
  EXPECT_NE(TrouverCommande(modele, IDM_RECHERCHE_AVANCEE), nullptr);
}

// The tabs' menu, chosen with the keys, adds a view: its tab shows.
TEST(MenusFenetre, TabMenuAddsAView) {
  FenetreOuverte o(1);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  auto* onglets = dynamic_cast<wxNotebook*>(dlg->FindWindow(IDC_ONGLETS_VUES));
  ASSERT_NE(onglets, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return onglets->IsEnabled(); }));
  const size_t avant = onglets->GetPageCount();

  Menus menus(dlg);
  dlg->m_surMenuContextuel = [&](MenuContextuel m, const ModeleMenu& modele) {
    menus.montres.emplace_back(m, modele);
    menus.Taper(ToucherPour(modele, IDM_AJOUTER_VUE));
  };
  ClicDroit(Centre(onglets));
  ASSERT_TRUE(guitest::WaitFor([&] { return onglets->GetPageCount() == avant + 1; }));
  ASSERT_EQ(menus.montres.size(), 1u);
  EXPECT_EQ(menus.montres[0].first, MenuContextuel::Onglets);
}

// Commands chosen by number: the identity states of the selected contest change in the
// base, a column hides through its header number, a tool command opens its window.
TEST(MenusFenetre, CommandsByNumberReachTheirWork) {
  FenetreOuverte o(2);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 2; }));
  CListeConcours* liste = dlg->Liste();
  liste->SelectionnerLigne(1);
  const CCleConcours cle = CleDeListe(liste->CleDeLigne(1));

  auto envoyer = [&](int commande) {
    wxCommandEvent e(wxEVT_MENU, WxIdDeCommande(commande));
    e.SetEventObject(dlg);
    return dlg->ProcessWindowEvent(e);
  };
  EXPECT_TRUE(envoyer(IdCommandeDynamique(ActionDynamique::EtatLogin, 1, 1)));  // alice played
  EXPECT_TRUE(envoyer(IDM_LIBRES_DESACTIVE));                                  // bruno, free, disabled
  const CConcours c = g_pConcList->GetConcoursCle(cle);
  EXPECT_EQ(c.m_etatsLogins.at(1), 0);
  EXPECT_EQ(c.m_etatsLogins.at(2), -2);
  EXPECT_EQ(c.m_nbLoginsMarques, 2);
  // The other contest is untouched.
  EXPECT_TRUE(g_pConcList->GetConcoursCle(CleDeListe(liste->CleDeLigne(0))).m_etatsLogins.empty());

  const bool montree = liste->LargeurColonne(2) >= 1;
  EXPECT_TRUE(envoyer(IDM_COLONNE_PREMIERE + 2));
  EXPECT_NE(liste->LargeurColonne(2) >= 1, montree);

  // A tool command reaches its window: the site synthesis opens over the main window.
  bool ouverte = false;
  wxTheApp->CallAfter([&] {
    wxDialog* d = nullptr;
    ouverte = guitest::WaitFor([&] {
      d = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(IDD_SYNTHESE_SITES));
      return d && d->IsShownOnScreen();
    });
    if (d && d->IsModal()) d->EndModal(wxID_OK);
  });
  EXPECT_TRUE(envoyer(IDM_STATS_SITES));
  EXPECT_TRUE(ouverte);
  // A number no menu gives goes on untouched.
  EXPECT_FALSE(envoyer(31000));
}

// The site combo's menu copies the shown contest's site name: a number of a mapped range
// goes out and comes back through the real popup.
TEST(MenusFenetre, SiteComboMenuCopiesTheSiteName) {
  FenetreOuverte o(2);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  CListeConcours* liste = dlg->Liste();
  liste->SelectionnerLigne(1);
  const std::string site = g_pConcList->GetConcoursCle(CleDeListe(liste->CleDeLigne(1))).m_site;
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Detail()->Modele().m_strSite == site; }));
  // A disabled control gets no click under GTK: the combo is the one being edited.
  dlg->Detail()->SetConsultation(false);
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->FindWindow(IDC_SITE)->IsEnabled(); }));
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }

  Menus menus(dlg);
  menus.Taper({WXK_DOWN, WXK_RETURN});
  ClicDroit(Centre(dlg->FindWindow(IDC_SITE)));
  ASSERT_TRUE(guitest::WaitFor([&] { return menus.ouvertures == 1; }));
  ASSERT_EQ(menus.montres.size(), 1u);
  EXPECT_EQ(menus.montres[0].first, MenuContextuel::NomSite);
  EXPECT_EQ(Textes(menus.montres[0].second), std::vector<std::string>{"Copier le nom du site : " + site});
  wxString copie;
  ASSERT_TRUE(guitest::WaitFor([&] {
    copie = guitest::TextePressePapiers();
    return !copie.empty();
  }));
  EXPECT_EQ(copie, ToWx(site));
}

// A mouse reaches every menu: the filter drop-down (whose button keeps the right button), the
// site combo read-only while a contest is viewed (its text's own menu gives way) and the
// reference where it shows, in the detail frame's title (a label whose text can be selected),
// each open their menu once; the reference's copy, chosen, reaches the clipboard.
TEST(MenusFenetre, ControlsThatKeepTheRightClickStillOpenTheirMenus) {
  FenetreOuverte o(2);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  CListeConcours* liste = dlg->Liste();
  liste->SelectionnerLigne(1);
  const CConcours c = g_pConcList->GetConcoursCle(CleDeListe(liste->CleDeLigne(1)));
  const std::string site = c.m_site.str();
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Detail()->Modele().m_strSite == site; }));
  ASSERT_TRUE(dlg->Detail()->EnConsultation());
  auto* comboSite = dynamic_cast<wxComboCtrl*>(dlg->FindWindow(IDC_SITE));
  ASSERT_NE(comboSite, nullptr);
  ASSERT_FALSE(comboSite->IsEditable()) << "a viewed contest's site is not edited";
  const std::string reference = dlg->Detail()->Modele().m_strRef;
  ASSERT_FALSE(reference.empty());

  // The reference is the title of the detail frame, a label of its frame.
  wxWindow* libelle = dlg->FindWindow(IDC_TITRE_REFERENCE);
  ASSERT_NE(libelle, nullptr);
  ASSERT_TRUE(dynamic_cast<wxStaticBox*>(libelle->GetParent()));
  EXPECT_NE(FromWx(libelle->GetLabel()).find(reference), std::string::npos);
  // Over the digits of "[38330]", after the title's leading blank.
  const wxPoint titre = libelle->GetScreenPosition() +
                        wxPoint(libelle->GetTextExtent(ToWx(" " + reference)).x - libelle->GetTextExtent("0]").x,
                                libelle->GetSize().y / 2);

  const struct {
    wxPoint point;
    MenuContextuel menu;
    std::string premier;  // the first item's text
    const char* quoi;
  } cas[] = {
      {Centre(dlg->FindWindow(IDC_FILTRE)), MenuContextuel::Filtres, "Filtres personnels", "filter drop-down"},
      {Centre(comboSite), MenuContextuel::NomSite, "Copier le nom du site : " + site, "read-only site combo"},
      {titre, MenuContextuel::Reference, "Copier la r\xE9" "f\xE9rence : " + reference, "reference in the title"},
  };
  if (wxTheClipboard->Open()) {
    wxTheClipboard->Clear();
    wxTheClipboard->Close();
  }
  for (const auto& k : cas) {
    Menus menus(dlg);
    // The reference's copy is chosen with the keys.
    if (k.menu == MenuContextuel::Reference) menus.Taper({WXK_DOWN, WXK_RETURN});
    ClicDroit(k.point);
    ASSERT_TRUE(guitest::WaitFor([&] { return menus.ouvertures >= 1 && !menus.montres.empty(); }))
        << k.quoi << " at " << k.point.x << "," << k.point.y;
    for (int i = 0; i < 5; ++i) guitest::Pump();
    ASSERT_EQ(menus.montres.size(), 1u) << k.quoi;
    EXPECT_EQ(menus.ouvertures, 1) << k.quoi;
    EXPECT_EQ(menus.montres[0].first, k.menu) << k.quoi;
    ASSERT_FALSE(menus.montres[0].second.empty()) << k.quoi;
    EXPECT_EQ(menus.montres[0].second.front().texte, k.premier) << k.quoi;
  }

  wxString copie;
  ASSERT_TRUE(guitest::WaitFor([&] {
    copie = guitest::TextePressePapiers();
    return !copie.empty();
  }));
  EXPECT_EQ(copie, ToWx(reference));
}

namespace {

// Records what would be opened with the desktop instead of opening it.
class LanceurEnregistreur : public rivax::IProcessLauncher {
 public:
  LanceurEnregistreur() { rivax::SetProcessLauncher(this); }
  ~LanceurEnregistreur() override { rivax::SetProcessLauncher(nullptr); }
  bool Launch(const std::vector<std::string>& argv, std::string*) override {
    lances.push_back(argv);
    return true;
  }
  std::vector<std::vector<std::string>> lances;
};

}  // namespace

// The identities icon lists one popup per identity, by login; its data commands copy
// the texts that menu held, and "Exporter toute la liste" opens a file only the user
// can read.
TEST(MenusFenetre, IdentitiesIconCopiesAndExportsTheirData) {
  FenetreOuverte o(1);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  wxWindow* icone = dlg->FindWindow(IDC_ICONE_LOGINS);
  ASSERT_NE(icone, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return icone->IsShownOnScreen(); }));

  Menus menus(dlg);
  ClicDroit(Centre(icone));
  ASSERT_TRUE(guitest::WaitFor([&] { return menus.ouvertures == 1; }));
  ASSERT_EQ(menus.montres.size(), 1u);
  EXPECT_EQ(menus.montres[0].first, MenuContextuel::InfosLogins);
  const ModeleMenu& modele = menus.montres[0].second;
  std::vector<std::string> popups;
  for (const ElementMenu& e : modele)
    if (e.EstSousMenu()) popups.push_back(e.texte);
  EXPECT_EQ(popups, (std::vector<std::string>{"alice", "bruno"}));
  ASSERT_NE(TrouverCommande(modele, IDM_INFOS_LOGINS), nullptr);

  auto envoyer = [&](int commande) {
    wxCommandEvent e(wxEVT_MENU, WxIdDeCommande(commande));
    e.SetEventObject(dlg);
    return dlg->ProcessWindowEvent(e);
  };
  // "Adr. complète :" of the first identity in id order.
  const CDonneesLogin& alice = g_pConcList->GetLogins().at(1);
  ASSERT_TRUE(envoyer(IDM_INFOS_LOGINS + 9));
  ASSERT_TRUE(guitest::WaitFor([&] { return !guitest::TextePressePapiers().empty(); }));
  EXPECT_EQ(FromWx(guitest::TextePressePapiers()), AdresseComplete(alice));

  LanceurEnregistreur lanceur;
  ASSERT_TRUE(envoyer(IDM_INFOS_LOGINS));
  ASSERT_EQ(lanceur.lances.size(), 1u);
  ASSERT_EQ(lanceur.lances[0].size(), 2u);
  EXPECT_EQ(lanceur.lances[0][0], "xdg-open");
  const std::string chemin = lanceur.lances[0][1];
  EXPECT_EQ(testsupport::ReadFile(chemin), TexteListeLogins(g_pConcList->GetLogins()));
  struct stat st{};
  ASSERT_EQ(::stat(chemin.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  rivax::SupprimerDossierTemporairePrive();
  EXPECT_FALSE(std::filesystem::exists(chemin));
}

// The launch button's menu switches launching off and on; the button's icon follows.
TEST(MenusFenetre, LaunchButtonMenuSwitchesLaunching) {
  FenetreOuverte o(2);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  dlg->Liste()->SelectionnerLigne(0);
  wxWindow* lancer = dlg->FindWindow(IDC_LANCER);
  ASSERT_TRUE(guitest::WaitFor([&] { return lancer->IsShownOnScreen() && lancer->IsEnabled(); }));
  ASSERT_TRUE(g_bLancement);

  for (bool attendu : {false, true}) {
    Menus menus(dlg);
    dlg->m_surMenuContextuel = [&](MenuContextuel m, const ModeleMenu& modele) {
      menus.montres.emplace_back(m, modele);
      menus.Taper(ToucherPour(modele, IDM_BASCULER_LANCEMENT));
    };
    ClicDroit(Centre(lancer));
    ASSERT_TRUE(guitest::WaitFor([&] { return g_bLancement == attendu; }));
    ASSERT_EQ(menus.montres.size(), 1u);
    const ElementMenu* item = TrouverCommande(menus.montres[0].second, IDM_BASCULER_LANCEMENT);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->texte, attendu ? "Activer le lancement des concours" : "D\xE9sactiver le lancement des concours");
  }
}

// A quickbar slot holding an address opens it; the slot numbers reach the quickbar's own
// work and nothing else (not the identity export beside them).
TEST(MenusFenetre, QuickbarAddressSlotOpensItsAddress) {
  FenetreOuverte o(1);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  g_config.m_quickbar.resize(16);
  ASSERT_TRUE(DefinirAdresseSlot(g_config.m_quickbar[2], "Jeux", "https://jeux.example/page"));

  LanceurEnregistreur lanceur;
  wxCommandEvent e(wxEVT_MENU, WxIdDeCommande(IdCommandeDynamique(ActionDynamique::QuickbarLancer, 2)));
  e.SetEventObject(dlg);
  ASSERT_TRUE(dlg->ProcessWindowEvent(e));
  ASSERT_EQ(lanceur.lances.size(), 1u);
  EXPECT_EQ(lanceur.lances[0], (std::vector<std::string>{"xdg-open", "https://jeux.example/page"}));
}

// On an empty base the list's menu offers no command on a selection (it asked to confirm
// destroying nothing) and offers "Nouveau concours simple", which opens the detail for a
// first contest typed by hand; Ctrl+D there asks nothing.
TEST(MenusFenetre, EmptyListMenuOffersANewContestAndNothingToDestroy) {
  FenetreOuverte o(0);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  ASSERT_EQ(dlg->Liste()->GetItemCount(), 0);
  // Destroying with nothing selected asks nothing (an answer waits: it would be used).
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Non);
  mwtest::Commande(dlg, IDM_DETRUIRE_CONCOURS);
  guitest::Pump();
  EXPECT_TRUE(msgtest::MessagesVus().empty()) << mwtest::Messages();
  msgtest::Oublier();

  Menus menus(dlg);
  menus.Taper({WXK_DOWN, WXK_RETURN});
  ClicDroit(Centre(dlg->Liste()));
  ASSERT_TRUE(guitest::WaitFor([&] { return !menus.montres.empty(); }));
  EXPECT_EQ(menus.montres[0].first, MenuContextuel::Liste);
  const ModeleMenu& m = menus.montres[0].second;
  for (int id : {IDM_DETRUIRE_CONCOURS, IDM_LANCER_CONCOURS, IDM_COPIER_CONCOURS, IDM_ARCHIVER_CES_CONCOURS,
                 IDM_MARQUER_FAIT}) {
    const ElementMenu* item = TrouverCommande(m, id);
    ASSERT_NE(item, nullptr) << id;
    EXPECT_FALSE(item->actif) << id;
  }
  const ElementMenu* nouveau = TrouverCommande(m, IDM_NOUVEAU_CONCOURS);
  ASSERT_NE(nouveau, nullptr);
  EXPECT_TRUE(nouveau->actif);
  EXPECT_EQ(nouveau->texte, "Nouveau concours simple");
  // The first item, chosen with the keys: a contest to type in.
  EXPECT_TRUE(guitest::WaitFor([&] { return !dlg->Detail()->EnConsultation(); }));
}

// ---- the comments button's menu ------------------------------------------------------------

namespace {

// A window over a base of maker-site contests, the web service at `racine`. The pollers'
// own reading of the comments comes long after the test (the longest period).
struct FenetreTirelune {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  FenetreTirelune(const std::string& racine, const std::vector<int32_t>& idents) {
    setenv("RIVAX_URL_TL", racine.c_str(), 1);
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_freqDaemons = 20;
    reglages.m_idmsgRivax = 32;  // the news are read
    mwtest::EcrireReglages(s.data.Path(), reglages);
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    for (int32_t ident : idents) {
      CConcours c;
      c.m_source = 16;
      c.m_ident = ident;
      c.m_site = "site " + std::to_string(ident);
      c.m_url = "https://exemple.org/" + std::to_string(ident);
      c.m_debut = static_cast<int64_t>(std::time(nullptr)) - 7 * 86400;
      c.m_fin = static_cast<int64_t>(std::time(nullptr)) + 86400;
      c.m_reponses = "-";
      base.AddConcours(c, false);
    }
    base.m_dernierIdImport = 503;
    EXPECT_TRUE(base.Write(s.data.Programme() + "/", "", SVG_TOUT));
    dlg = f.Ouvrir();
  }

  // Selects the contest's row; its comments button shows or not.
  wxWindow* Selectionner(int32_t ident) {
    const int32_t ligne = dlg->Liste()->LigneDeCle(CleListe(16, ident));
    EXPECT_GE(ligne, 0) << ident;
    dlg->Liste()->SelectionnerLigne(ligne);
    guitest::WaitFor([&] { return dlg->Detail()->Modele().m_cleAffichee == CCleConcours(16, ident); });
    return dlg->FindWindow(IDC_COMMENTAIRES_SITE);
  }

  // A right click where the comments button sits, shown or hidden; the item `id` of the
  // menu is chosen with the keys (0: Escape closes it).
  ModeleMenu Choisir(int id) {
    wxWindow* bouton = dlg->FindWindow(IDC_COMMENTAIRES_SITE);
    const wxPoint p = bouton->GetParent()->ClientToScreen(bouton->GetPosition());
    const wxSize t = bouton->GetSize();
    Menus menus(dlg);
    dlg->m_surMenuContextuel = [&](MenuContextuel m, const ModeleMenu& modele) {
      menus.montres.emplace_back(m, modele);
      if (id != 0) menus.Taper(ToucherPour(modele, id));
    };
    ClicDroit(wxPoint(p.x + t.x / 2, p.y + t.y / 2));
    EXPECT_TRUE(guitest::WaitFor([&] { return menus.ouvertures == 1; }));
    for (int i = 0; i < 5; ++i) guitest::Pump();
    EXPECT_EQ(menus.montres.size(), 1u);
    if (menus.montres.empty()) return {};
    EXPECT_EQ(menus.montres[0].first, MenuContextuel::Commentaires);
    return menus.montres[0].second;
  }
};

}  // namespace

// "Importer tous les commentaires" reads the list of commented contests again under the
// wait window: the shown contest's comments button appears. An unreachable service leaves
// the set as it was.
TEST(MenusFenetre, CommentsMenuReadsTheCommentedContestsAgain) {
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {"--delay", "/import/listcomm.php=1"}, 15000,
                                               &erreur);
  ASSERT_TRUE(service) << erreur;
  FenetreTirelune o(service->Url("/"), {1002, 1005});
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  wxWindow* bouton = o.Selectionner(1002);
  ASSERT_FALSE(bouton->IsShown());
  ASSERT_FALSE(g_setConcoursNotes.Contient(1002));

  const ModeleMenu modele = o.Choisir(IDM_IMPORTER_COMMENTAIRES);
  const ElementMenu* tous = TrouverCommande(modele, IDM_IMPORTER_COMMENTAIRES);
  ASSERT_NE(tous, nullptr);
  EXPECT_EQ(tous->texte, "Importer tous les commentaires");
  // The service answers after a second: meanwhile the wait window says what happens.
  wxString attente;
  ASSERT_TRUE(guitest::WaitFor([&] {
    if (wxTopLevelWindow* w = GetFenetreAttente()) attente = w->GetTitle();
    return !attente.empty();
  }));
  EXPECT_EQ(attente, "  Import des commentaires du site Tirelune ...");
  ASSERT_TRUE(guitest::WaitFor([&] { return !FenetreAttenteAffichee() && bouton->IsShown(); }, 10000));
  EXPECT_TRUE(g_setConcoursNotes.Contient(1001));
  EXPECT_TRUE(g_setConcoursNotes.Contient(1002));
  EXPECT_FALSE(g_setConcoursNotes.Contient(1005));
  EXPECT_NE(service->Output().find("GET /import/listcomm.php"), std::string::npos);
  EXPECT_TRUE(msgtest::MessagesVus().empty());

  // The service gone: the set keeps what it held, nothing is said.
  g_config.m_urlTL = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
  o.Choisir(IDM_IMPORTER_COMMENTAIRES);
  ASSERT_TRUE(guitest::WaitFor([&] { return !FenetreAttenteAffichee(); }, 10000));
  for (int i = 0; i < 5; ++i) guitest::Pump();
  EXPECT_TRUE(g_setConcoursNotes.Contient(1002));
  EXPECT_TRUE(bouton->IsShown());
  EXPECT_TRUE(msgtest::MessagesVus().empty());
}

// "Importer ce commentaire" on a contest whose comments are not known yet: it joins the set,
// its button shows and its comments open in the note window. With two rows selected the
// item is greyed.
TEST(MenusFenetre, CommentsMenuShowsTheSelectedContestsComments) {
  g_setConcoursNotes.Remplacer({});  // another test of this process may have filled it
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  FenetreTirelune o(service->Url("/"), {1001, 1002});
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2; }));
  wxWindow* bouton = o.Selectionner(1001);
  ASSERT_FALSE(bouton->IsShown());

  std::string titre, texte;
  mwtest::Repondeur<CNoteTLNDlg> note([&](CNoteTLNDlg& d) {
    titre = FromWx(d.GetTitle());
    texte = d.m_strTexte;
    d.EndModal(wxID_CANCEL);
  });
  const ModeleMenu modele = o.Choisir(IDM_IMPORTER_COMMENTAIRE);
  ASSERT_TRUE(guitest::WaitFor([&] { return note.Vu(); }, 10000));
  EXPECT_EQ(titre, "Tirelune [1001]");
  EXPECT_NE(texte.find("Gagn\xE9 un v\xE9lo"), std::string::npos) << texte;
  EXPECT_TRUE(g_setConcoursNotes.Contient(1001));
  EXPECT_FALSE(g_setConcoursNotes.Contient(1002));
  EXPECT_TRUE(bouton->IsShown());
  EXPECT_TRUE(guitest::WaitFor([] { return !FenetreAttenteAffichee(); }));
  const ElementMenu* un = TrouverCommande(modele, IDM_IMPORTER_COMMENTAIRE);
  ASSERT_NE(un, nullptr);
  EXPECT_EQ(un->texte, "Importer ce commentaire");
  EXPECT_TRUE(un->actif);

  // Two rows: the item is greyed (Escape closes the menu).
  dlg->Liste()->SetItemState(dlg->Liste()->LigneDeCle(CleListe(16, 1002)), wxLIST_STATE_SELECTED,
                             wxLIST_STATE_SELECTED);
  ASSERT_EQ(dlg->Liste()->GetSelectedItemCount(), 2);
  const ModeleMenu deux = o.Choisir(0);
  ASSERT_NE(TrouverCommande(deux, IDM_IMPORTER_COMMENTAIRE), nullptr);
  EXPECT_FALSE(TrouverCommande(deux, IDM_IMPORTER_COMMENTAIRE)->actif);
}
