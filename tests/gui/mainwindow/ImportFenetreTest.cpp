// The main window's imports as a user meets them: the "Importer" button's menu, the
// questions, the preview and the merge into the list, against the fake web service.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "database/ConcList.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ExportsFenetre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/MenusContextuels.h"
#include "mainwindow/PanneauDetail.h"
#include "support/Chemins.h"
#include "support/Dates.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"
#include "support/X11Windows.h"
#include "ui/ModeleMenu.h"
#include "ui/ImportVisuDlg.h"
#include "platform/Cp1252.h"
#include "ui/MessageBoxes.h"
#include "ui/PlacementFenetre.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

wxPoint Centre(const wxWindow* w) {
  const wxRect r = w->GetScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void Clic(const wxPoint& ecran, int bouton = wxMOUSE_BTN_LEFT) {
  wxUIActionSimulator sim;
  sim.MouseMove(ecran);
  guitest::Pump();
  sim.MouseClick(bouton);
}

// Types `touches` into the next popup menu the window opens.
class TouchesMenu {
 public:
  TouchesMenu(CRivaxDlg* dlg, std::vector<int> touches) : m_dlg(dlg), m_touches(std::move(touches)) {
    dlg->Bind(wxEVT_MENU_OPEN, &TouchesMenu::SurOuverture, this);
  }
  ~TouchesMenu() { m_dlg->Unbind(wxEVT_MENU_OPEN, &TouchesMenu::SurOuverture, this); }
  int ouvertures = 0;

 private:
  void SurOuverture(wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() && event.GetMenu()->GetParent()) return;
    if (ouvertures++ > 0) return;
    m_dlg->CallAfter([t = m_touches] {
      wxUIActionSimulator sim;
      for (int k : t) sim.Char(k);
    });
  }
  CRivaxDlg* m_dlg;
  std::vector<int> m_touches;
};

CImportVisuDlg* ApercuAffiche() {
  for (wxWindow* w : wxTopLevelWindows) {
    auto* d = dynamic_cast<CImportVisuDlg*>(w);
    if (d && d->IsShownOnScreen()) return d;
  }
  return nullptr;
}

// The maker-site entry of the button's menu: the count of new contests, the first-import
// warning, the question answered "Non", the preview where the user clicks "Importer",
// then the merge. Meanwhile the window refuses a second import and its closing.
TEST(ImportFenetre, MakerSiteImportFromTheButtonMenuThroughThePreview) {
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesDuCompte(service->Url("/"));
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  int choixFichiers = 0;
  dlg->m_choisirFichierCSV = [&](const std::string&) {
    ++choixFichiers;
    return std::string();
  };

  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // first import from the site: go on
  msgtest::ProchaineReponse(msgtest::Reponse::Non);  // see the list before integrating
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);   // the summary

  // The preview comes inside the command: a timer acts on it once it shows.
  int lignesApercu = -1;
  bool enCours = false, fermee = true;
  wxTimer guetteur;
  guetteur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CImportVisuDlg* apercu = ApercuAffiche();
    if (!apercu) return;
    guetteur.Stop();
    lignesApercu = guitest::Find<wxListCtrl>(apercu, IDC_IMPORT_LISTE)->GetItemCount();
    enCours = dlg->ImportEnCours();
    dlg->Close();
    dlg->ExecuterCommande(IDM_IMPORT_CSV);  // a second import waits for the first
    fermee = !dlg->IsShown();
    Clic(Centre(apercu->FindWindow(wxID_OK)));
  });
  guetteur.Start(50);

  TouchesMenu menu(dlg, {WXK_DOWN, WXK_RETURN});  // "Tirelune", the first entry
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 3 && !dlg->ImportEnCours(); }, 20000));
  guetteur.Stop();

  EXPECT_EQ(menu.ouvertures, 1);
  EXPECT_EQ(lignesApercu, 2);  // 1001 and 1002; 1003 ended yesterday
  EXPECT_TRUE(enCours);
  EXPECT_FALSE(fermee);
  EXPECT_EQ(choixFichiers, 0);
  EXPECT_TRUE(dlg->IsShown());
  EXPECT_TRUE(dlg->IsEnabled());
  EXPECT_FALSE(dlg->ImportEnCours());
  EXPECT_EQ(g_pConcList->GetNbConcours(), 4);
  EXPECT_TRUE(g_pConcList->ExistsConcours({16, 1001}));
  EXPECT_TRUE(g_pConcList->ExistsConcours({16, 1002}));
  EXPECT_EQ(g_pConcList->m_dernierIdImport, 503);
  EXPECT_EQ(dlg->GetNbNew(), 0);
  const auto& vus = msgtest::MessagesVus();
  ASSERT_EQ(vus.size(), 3u);
  EXPECT_NE(vus[0].find("PLUSIEURS MINUTES"), std::string::npos);
  EXPECT_EQ(vus[1].rfind("L'import s'est bien d\xE9roul\xE9 et 2 nouveaux concours", 0), 0u);
  EXPECT_EQ(vus[2], "L'import a r\xE9ussi :\r\n- 2 nouveaux concours ont \xE9t\xE9 ajout\xE9s");
}

// The CSV entry of the same menu: the file the user picks is read, "Oui" integrates it at
// once, and the contests come in numbered after the base's own CSV contests.
// "Importer" with no account and the service out of reach (a closed port): the user reads
// that the service could not be reached and that the account is set in the options, not
// that nothing new was published; the base is as it was.
TEST(ImportFenetre, UnreachableServiceIsSaidUnreachable) {
  mwtest::Session s;
  setenv("RIVAX_URL_TL", ("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/").c_str(), 1);
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_loginTL.clear();
  reglages.m_pwdTL.clear();
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  const size_t avant = msgtest::MessagesVus().size();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  Clic(Centre(bouton));
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == avant + 1; }, 20000));
  EXPECT_EQ(msgtest::MessagesVus().back(),
            "Impossible de contacter le serveur Tirelune (ou le temps de r\xE9ponse est trop long).\n\n"
            "Avant de pouvoir importer des concours, veuillez aussi renseigner\n"
            "vos pseudo et mot de passe dans l'onglet 'Tirelune' des options.");
  EXPECT_FALSE(dlg->ImportEnCours());
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
}

// A slow service: the request runs behind the wait window, whose "Annuler" ends it at once;
// the import stops without a message and the base is as it was.
TEST(ImportFenetre, CancelDuringASlowMakerSiteImport) {
  std::string erreur;
  auto service =
      testsupport::LocalPeer::Start("fake_service.py", {"--slow", "/import/listnew.php=120"}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesDuCompte(service->Url("/"));
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  const int32_t dernierAvant = g_pConcList->m_dernierIdImport;

  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // first import from the site: go on

  // The window's thread is inside the command meanwhile: the user's click comes from outside,
  // on the button at the bottom of the wait window, as soon as it shows.
  const std::string titre = "  Chargement des nouveaux concours depuis Tirelune ...";
  std::atomic<bool> clique{false};
  std::chrono::steady_clock::time_point instantClic;
  std::thread utilisateur([&] {
    testsupport::X11Session x;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    unsigned long id = 0;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    while (std::chrono::steady_clock::now() < limite) {
      id = x.Find(titre);
      // Shown with its button: taller than the one line of text.
      if (id && x.Geometry(id, gx, gy, gw, gh) && gh > 45) break;
      id = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!id) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the user reads, then clicks
    instantClic = std::chrono::steady_clock::now();
    x.Click(gx + gw / 2, gy + gh - 18);
    clique = true;
  });

  TouchesMenu menu(dlg, {WXK_DOWN, WXK_RETURN});  // "Tirelune", the first entry
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  const bool fini = guitest::WaitFor([&] { return clique && !dlg->ImportEnCours(); }, 40000);
  const double secondes = std::chrono::duration<double>(std::chrono::steady_clock::now() - instantClic).count();
  utilisateur.join();
  ASSERT_TRUE(clique) << "no wait window with a button";
  ASSERT_TRUE(fini);
  EXPECT_LT(secondes, 10.0);  // the service would have held it two minutes
  EXPECT_EQ(msgtest::MessagesVus().size(), 1u);  // the first-import warning only: no error box
  EXPECT_FALSE(FenetreAttenteAffichee());
  EXPECT_TRUE(dlg->IsEnabled());
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
  EXPECT_EQ(g_pConcList->m_dernierIdImport, dernierAvant);
  EXPECT_NE(service->Output().find("GET /import/listnew.php"), std::string::npos);
}

TEST(ImportFenetre, CsvImportFromTheButtonMenu) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_alertDoublons = false;
  // The list shows every contest: the imported ones come into it.
  if (reglages.m_environnements.empty()) reglages.m_environnements.emplace_back();
  for (CEnvironnement& vue : reglages.m_environnements) vue.m_filtre = 0;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  const std::string fichier = s.Fichier("jeux.csv");
  ASSERT_TRUE(testsupport::WriteFile(
      fichier,
      "\"0\";\"Caf\xE9 des Arts\";\"2026.12.01\";\"2027.01.30\";\"\";\"\";\"\";\"\";\"\";\"\";\"1\";\"0\";"
      "\"http://cafe.example/jeu\";\"Un v\xE9lo\";\"bleu\";\"\";\r\n"
      "\"0\";\"Th\xE9\xE2tre\";\"2026.12.01\";\"2027.02.15\";\"\";\"\";\"X\";\"\";\"\";\"\";\"2\";\"1\";"
      "\"http://theatre.example/\";\"Deux places\";\"-\";\"\";\r\n"));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  std::vector<std::string> choix;
  dlg->m_choisirFichierCSV = [&](const std::string& initial) {
    choix.push_back(initial);
    return testsupport::NomProgramme(fichier);
  };
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // integrate at once
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);   // the summary

  // Down to "fichier externe (CSV)" over the menu as the window builds it.
  std::vector<int> touches;
  for (const ElementMenu& e : dlg->ConstruireMenu(MenuContextuel::Import)) {
    if (e.EstSeparateur() || !e.actif) continue;
    touches.push_back(WXK_DOWN);
    if (e.id == IDM_IMPORT_CSV) break;
  }
  touches.push_back(WXK_RETURN);
  TouchesMenu menu(dlg, touches);
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2 && !dlg->ImportEnCours(); }, 20000));

  EXPECT_EQ(choix.size(), 1u);
  EXPECT_EQ(g_pConcList->GetNbConcours(), 4);
  EXPECT_EQ(g_pConcList->GetConcoursCle({4, 1}).m_site, "Caf\xE9 des Arts");
  EXPECT_EQ(g_pConcList->GetConcoursCle({4, 2}).m_site, "Th\xE9\xE2tre");
  const auto& vus = msgtest::MessagesVus();
  EXPECT_EQ(vus[1], "L'import a r\xE9ussi :\r\n- 2 nouveaux concours ont \xE9t\xE9 ajout\xE9s");
  EXPECT_TRUE(dlg->IsEnabled());
  // The new contests head the list, the last one read on top, and the top row is selected.
  CListeConcours* liste = dlg->Liste();
  ASSERT_EQ(liste->GetItemCount(), 4);
  EXPECT_EQ(liste->CleDeLigne(0), CleListe(4, 2));
  EXPECT_EQ(liste->CleDeLigne(1), CleListe(4, 1));
  EXPECT_EQ(liste->LigneSelectionnee(), 0);

  // The same file again, the first contest under its number with a new name and end: the
  // contest changes in the base and its row shows what it became.
  ASSERT_TRUE(testsupport::WriteFile(
      fichier,
      "\"1\";\"Caf\xE9 des Lettres\";\"2026.12.01\";\"2027.03.31\";\"\";\"\";\"\";\"\";\"\";\"\";\"1\";\"0\";"
      "\"http://cafe.example/jeu\";\"Un v\xE9lo\";\"bleu\";\"\";\r\n"));
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  TouchesMenu encore(dlg, touches);
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 4 && !dlg->ImportEnCours(); }, 20000));
  EXPECT_EQ(g_pConcList->GetNbConcours(), 4);
  EXPECT_EQ(g_pConcList->GetConcoursCle({4, 1}).m_site, "Caf\xE9 des Lettres");
  ASSERT_EQ(liste->GetItemCount(), 4);
  const int32_t ligne = [&] {
    for (int32_t i = 0; i < liste->GetItemCount(); ++i)
      if (liste->CleDeLigne(i) == CleListe(4, 1)) return i;
    return -1;
  }();
  ASSERT_GE(ligne, 0);
  std::vector<std::string> textes;
  for (int colonne = 0; colonne < liste->GetColumnCount(); ++colonne)
    textes.push_back(FromWx(liste->GetItemText(ligne, colonne)));
  EXPECT_NE(std::find(textes.begin(), textes.end(), "Caf\xE9 des Lettres"), textes.end()) << "the row still shows the old name";
}

// "Réimporter ce concours" on a maker-site contest of the list: the site's new address and
// end date reach the row's contest and the detail panel, the user's comment and marks stay.
TEST(ImportFenetre, ReimportOfTheSelectedContest) {
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesDuCompte(service->Url("/"));
  mwtest::EcrireReglages(s.data.Path(), reglages);
  {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    CConcours c;
    c.m_source = 16;
    c.m_ident = 1002;
    c.m_site = "Caf\xE9 Gourmand";
    c.m_url = "http://ancienne.example/";
    c.m_debut = static_cast<int64_t>(std::time(nullptr)) - 7 * 86400;
    c.m_fin = static_cast<int64_t>(std::time(nullptr)) + 86400;
    c.m_reponses = "-";
    c.m_comm = "Mon commentaire";
    c.m_flags = CONC_PRIO;
    base.AddConcours(c, false);
    base.m_dernierIdImport = 503;
    ASSERT_TRUE(base.Write(s.data.Programme() + "/", "", SVG_TOUT));
  }
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 1; }, 10000));
  dlg->Filtres()->ChoisirFiltre(0);  // "(aucun filtre)": the row stays whatever the site sends
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 1; }));
  ASSERT_TRUE(dlg->Liste()->SelectionnerConcours(CleListe(16, 1002)));
  const int64_t finAvant = g_pConcList->GetConcoursCle({16, 1002}).m_fin;

  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // update it
  EXPECT_TRUE(dlg->ExecuterCommande(IDM_REIMPORTER_CONCOURS));
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Le r\xE9-import du concours [1002] s'est bien d\xE9roul\xE9.", 0), 0u);
  const CConcours c = g_pConcList->GetConcoursCle({16, 1002});
  EXPECT_EQ(c.m_url, "http://cafe.example/jeu?a=1&b=2");
  EXPECT_NE(c.m_fin, finAvant);
  EXPECT_EQ(c.m_comm, "Mon commentaire");
  EXPECT_EQ(c.m_flags, CONC_PRIO);
  auto* url = dynamic_cast<wxTextCtrl*>(dlg->FindWindow(IDC_URL));
  ASSERT_NE(url, nullptr);
  EXPECT_TRUE(guitest::WaitFor([&] { return url->GetValue() == "http://cafe.example/jeu?a=1&b=2"; }));
  EXPECT_EQ(g_pConcList->m_dernierIdImport, 503);
  EXPECT_EQ(dlg->Liste()->LigneSelectionnee(), 0);
}

// Down to the entry `id` of the button's menu, as the window builds it, then Return.
std::vector<int> TouchesImport(CRivaxDlg* dlg, int id) {
  std::vector<int> touches;
  for (const ElementMenu& e : dlg->ConstruireMenu(MenuContextuel::Import)) {
    if (e.EstSeparateur() || !e.actif) continue;
    touches.push_back(WXK_DOWN);
    if (e.id == id) break;
  }
  touches.push_back(WXK_RETURN);
  return touches;
}

std::string JourFlux(int decalageJours) {
  const std::time_t t = std::time(nullptr) + decalageJours * 86400;
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
  return buf;
}

// The television feed's entry of the menu, against a local page: the site and title the
// feed escapes twice come out plain, and the record whose ident is not a number is kept
// and numbered after the base's own contests of the feed.
TEST(ImportFenetre, TelevisionFeedFromTheButtonMenu) {
  testsupport::TempDir pages;
  auto record = [](const std::string& id, const std::string& site, const std::string& titre) {
    return "<jeu><id>" + id + "</id><sites>" + site + "</sites><title>" + titre +
           "</title><url>https://tv.example/jeu/" + id + "</url><date_publication>" + JourFlux(-1) +
           "</date_publication><date_fin>" + JourFlux(30) + "</date_fin></jeu>\n";
  };
  ASSERT_TRUE(testsupport::WriteFile(
      pages.File("flux.xml"), "<concours>\n" + record("sans", "Caf&amp;eacute; des Arts", "Deux places") +
                                  record("4101", "R&amp;amp;D", "Un v&amp;eacute;lo") + "</concours>\n"));
  std::string erreur;
  auto serveur = testsupport::LocalPeer::Start("http_files.py", {pages.Path()}, 15000, &erreur);
  ASSERT_TRUE(serveur) << erreur;
  mwtest::Session s;
  setenv("RIVAX_URL_M6", serveur->Url("/flux.xml").c_str(), 1);
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_importM6 = true;
  reglages.m_alertDoublons = false;
  reglages.m_doublonRech = false;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  // A contest of the feed already in the base: the record without ident, merged first,
  // gets the next ident, 41.
  CConcours ancien = g_pConcList->GetConcoursCle({3, 1});
  ancien.m_source = 1;
  ancien.m_ident = 40;
  ASSERT_TRUE(g_pConcList->AddConcours(ancien, false));

  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // integrate at once
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);   // the summary
  TouchesMenu menu(dlg, TouchesImport(dlg, IDM_IMPORT_M6));
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2 && !dlg->ImportEnCours(); }, 20000))
      << msgtest::MessagesVus().size();

  EXPECT_EQ(menu.ouvertures, 1);
  EXPECT_NE(serveur->Output().find("GET /flux.xml"), std::string::npos);
  const auto& vus = msgtest::MessagesVus();
  EXPECT_EQ(vus[0].rfind("L'import s'est bien d\xE9roul\xE9 et 2 nouveaux concours", 0), 0u) << vus[0];
  EXPECT_EQ(vus[1], "L'import a r\xE9ussi :\r\n- 2 nouveaux concours ont \xE9t\xE9 ajout\xE9s");
  EXPECT_EQ(g_pConcList->GetNbConcours(), 5);
  ASSERT_TRUE(g_pConcList->ExistsConcours({1, 4101}));
  EXPECT_EQ(g_pConcList->GetConcoursCle({1, 4101}).m_site, "R&D");
  EXPECT_EQ(g_pConcList->GetConcoursCle({1, 4101}).m_lots, "Un v\xE9lo");
  ASSERT_TRUE(g_pConcList->ExistsConcours({1, 41}));
  EXPECT_EQ(g_pConcList->GetConcoursCle({1, 41}).m_site, "Caf\xE9 des Arts");
  EXPECT_EQ(g_pConcList->GetConcoursCle({1, 41}).m_url, "https://tv.example/jeu/sans");
  EXPECT_FALSE(g_pConcList->ExistsConcours({1, 0}));
}

// A file that holds no contest, picked by mistake, is said unreadable: "nothing new since
// your last import" would tell the user the import worked; so is one whose encoding cannot be
// read. The base is left as it was.
TEST(ImportFenetre, AFileThatHoldsNoContestIsSaidUnreadable) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 2);
  const std::string texte = s.Fichier("notes.txt");
  ASSERT_TRUE(testsupport::WriteFile(texte, "Liste de courses\npain; beurre\n<html><b>lait</b></html>\n"));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  dlg->m_choisirFichierCSV = [&](const std::string&) { return testsupport::NomProgramme(texte); };
  dlg->m_choisirFichiersXML = [&] { return std::vector<std::string>{testsupport::NomProgramme(texte)}; };

  for (int entree : {IDM_IMPORT_CSV, IDM_IMPORT_XML}) {
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    TouchesMenu menu(dlg, TouchesImport(dlg, entree));
    Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1 && !dlg->ImportEnCours(); }, 20000))
        << entree;
    EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Impossible de lire le fichier (format incorrect ?)", 0), 0u)
        << entree << ": " << msgtest::MessagesVus()[0];
    EXPECT_EQ(g_pConcList->GetNbConcours(), 2) << entree;
    EXPECT_TRUE(dlg->IsEnabled());
  }

  // An XML file declaring an encoding the program cannot read: refused, the file and its
  // encoding named (it was read as cp1252 without a word).
  const std::string inconnu = s.Fichier("inconnu.xml");
  ASSERT_TRUE(testsupport::WriteFile(
      inconnu, testsupport::ReadFile(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/xml/inconnu.xml")));
  dlg->m_choisirFichiersXML = [&] { return std::vector<std::string>{testsupport::NomProgramme(inconnu)}; };
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  {
    TouchesMenu menu(dlg, TouchesImport(dlg, IDM_IMPORT_XML));
    Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1 && !dlg->ImportEnCours(); }, 20000));
  }
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "Impossible de lire le fichier \"inconnu.xml\" : son encodage, \"x-inconnu\", est inconnu de Rivax.");
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);

  // A contest file whose every line was passed over for a bad value: unreadable too, and the
  // lines are named so that the user can mend them.
  const std::string refuse = s.Fichier("refuse.csv");
  ASSERT_TRUE(testsupport::WriteFile(refuse,
                                     "0;jeux.fr;demain;2028.04.30;;;;;;;1;0;http://a.example/;Un lot;;\n"
                                     "0;autre.fr;2028.03.01;un jour;;;;;;;1;0;http://b.example/;Un lot;;\n"));
  dlg->m_choisirFichierCSV = [&](const std::string&) { return testsupport::NomProgramme(refuse); };
  msgtest::Oublier();
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  TouchesMenu menu(dlg, TouchesImport(dlg, IDM_IMPORT_CSV));
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1 && !dlg->ImportEnCours(); }, 20000));
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "Impossible de lire le fichier (format incorrect ?)\n\n2 lignes du fichier ont \xE9t\xE9 ignor\xE9"
            "es (identifiant, date, type ou support incorrect) : 1, 2.");
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);
}

// The preview of a file whose sites share their first words, on a first opening: each site
// shows whole in its column and every column shows within the list (every site read
// "Tourisme de..." and the prizes ran off the window's edge). A width the user gave the
// site column is kept.
TEST(ImportFenetre, CsvPreviewShowsLongSiteNamesAndEveryColumnWhole) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_alertDoublons = false;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  const std::string fichier = s.Fichier("jeux.csv");
  std::string lignes;
  for (const char* site : {"Tourisme de Cabourg 7012", "Tourisme de Cabourg 7036",
                           "Nature & D\xE9" "couvertes 7060"})
    lignes += std::string("\"0\";\"") + site +
              "\";\"2026.12.01\";\"2027.01.30\";\"\";\"\";\"\";\"\";\"\";\"\";\"1\";\"0\";"
              "\"http://jeu.example/\";\"un s\xE9jour de 7 nuits pour 2 personnes\";\"bleu\";\"\";\r\n";
  ASSERT_TRUE(testsupport::WriteFile(fichier, lignes));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  dlg->m_choisirFichierCSV = [&](const std::string&) { return testsupport::NomProgramme(fichier); };

  struct Vu {
    std::vector<std::pair<std::string, int>> sites;  // each site's text and its width
    int largeurSite = 0, colonnes = 0, place = 0;
    wxRect fenetre, ecran;
  };
  // Opens the preview through the button's menu, reads it and closes it with "Annuler".
  const auto apercu = [&](Vu& vu) {
    msgtest::ProchaineReponse(msgtest::Reponse::Non);  // see the list first
    bool lu = false;
    wxTimer guetteur;
    guetteur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      CImportVisuDlg* d = ApercuAffiche();
      if (!d) return;
      guetteur.Stop();
      auto* liste = guitest::Find<wxListCtrl>(d, IDC_IMPORT_LISTE);
      for (long i = 0; i < liste->GetItemCount(); ++i) {
        const wxString texte = liste->GetItemText(i, 1);
        vu.sites.emplace_back(FromWx(texte), liste->GetTextExtent(texte).x);
      }
      vu.largeurSite = liste->GetColumnWidth(1);
      for (int c = 0; c < liste->GetColumnCount(); ++c) vu.colonnes += liste->GetColumnWidth(c);
      vu.place = liste->GetClientSize().x;
      vu.fenetre = d->GetScreenRect();
      vu.ecran = rivax::ZoneEcranPour(vu.fenetre);
      lu = true;
      Clic(Centre(d->FindWindow(wxID_CANCEL)));
    });
    guetteur.Start(50);
    TouchesMenu menu(dlg, TouchesImport(dlg, IDM_IMPORT_CSV));
    Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(guitest::WaitFor([&] { return lu && !dlg->ImportEnCours() && !ApercuAffiche(); }, 20000));
  };

  Vu premier;
  ASSERT_NO_FATAL_FAILURE(apercu(premier));
  ASSERT_EQ(premier.sites.size(), 3u);
  // Room for the text and the cell's margins on both sides.
  for (const auto& [site, texte] : premier.sites)
    EXPECT_GE(premier.largeurSite, texte + 8) << site << ": cut in a column of " << premier.largeurSite << " px";
  EXPECT_LE(premier.colonnes, premier.place) << "columns run past the list's edge";
  EXPECT_TRUE(premier.ecran.Contains(premier.fenetre)) << "the preview runs off the work area";

  // The user's own width of the site column stays.
  g_config.m_colImport[1] = 90;
  Vu second;
  ASSERT_NO_FATAL_FAILURE(apercu(second));
  EXPECT_EQ(second.largeurSite, 90);
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);  // cancelled twice
}

// The preview of an XML file's contests: its title names the file, not the maker site, its
// date, channel and kind columns show whole values and its sites show as the file writes
// them.
TEST(ImportFenetre, XmlFilePreviewNamesItsSourceAndShowsWholeValues) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_alertDoublons = false;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  const std::string fichier = s.Fichier("jeux.xml");
  ASSERT_TRUE(testsupport::WriteFile(
      fichier,
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<ListeConcours>\r\n<Concours>\r\n<Ident>7</Ident>\r\n"
      "<Site>LeBonCoin</Site>\r\n<Type>3</Type>\r\n<Support>2</Support>\r\n<Url>http://lbc.example/</Url>\r\n"
      "<Lots>Un v\xE9lo</Lots>\r\n<Debut>01/03/2028</Debut>\r\n<Fin>30/04/2028</Fin>\r\n</Concours>\r\n"
      "</ListeConcours>\r\n"));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  dlg->m_choisirFichiersXML = [&] { return std::vector<std::string>{testsupport::NomProgramme(fichier)}; };
  msgtest::ProchaineReponse(msgtest::Reponse::Non);  // see the list first

  std::string titre, site, debut;
  int largeurDebut = 0, largeurFin = 0, texteDate = 0;
  // Support and type: the column's width, its text's width ("Facebook", "comm/part").
  int largeurSupport = 0, texteSupport = 0, largeurType = 0, texteType = 0;
  wxTimer guetteur;
  guetteur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    CImportVisuDlg* apercu = ApercuAffiche();
    if (!apercu) return;
    guetteur.Stop();
    titre = FromWx(apercu->GetTitle());
    auto* liste = guitest::Find<wxListCtrl>(apercu, IDC_IMPORT_LISTE);
    site = FromWx(liste->GetItemText(0, 1));
    debut = FromWx(liste->GetItemText(0, 3));
    largeurDebut = liste->GetColumnWidth(3);
    largeurFin = liste->GetColumnWidth(4);
    texteDate = liste->GetTextExtent(liste->GetItemText(0, 3)).GetWidth();
    largeurSupport = liste->GetColumnWidth(5);
    texteSupport = liste->GetTextExtent(liste->GetItemText(0, 5)).GetWidth();
    largeurType = liste->GetColumnWidth(6);
    texteType = liste->GetTextExtent(liste->GetItemText(0, 6)).GetWidth();
    Clic(Centre(apercu->FindWindow(wxID_CANCEL)));
  });
  guetteur.Start(50);
  TouchesMenu menu(dlg, TouchesImport(dlg, IDM_IMPORT_XML));
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(guitest::WaitFor([&] { return !titre.empty() && !dlg->ImportEnCours(); }, 20000));
  guetteur.Stop();

  EXPECT_EQ(titre, "Import des nouveaux concours depuis un fichier XML");
  EXPECT_EQ(site, "LeBonCoin");
  EXPECT_EQ(debut.rfind("2028.03.0", 0), 0u) << debut;  // the day after, as a UTC date
  // Room for the text and the cell's margins on both sides.
  EXPECT_GE(largeurDebut, texteDate + 8);
  EXPECT_GE(largeurFin, texteDate + 8);
  // These two draw a 16-pixel image before the text: room for both and the margins.
  EXPECT_GE(largeurSupport, texteSupport + 16 + 8);
  EXPECT_GE(largeurType, texteType + 16 + 8);
  EXPECT_EQ(g_pConcList->GetNbConcours(), 2);  // cancelled
}

// Files saved in UTF-8, as Linux programs write them, in UTF-16 with its byte-order mark (a
// CSV one was refused with lines it does not have, an XML one imported as "BS\x01uf \x13 5
// \xAC" with "L'import s'est bien d\xE9roul\xE9"), or declaring Mac Roman (read as cp1252),
// through the button's menu: the preview and then the list show their accents and euro signs,
// the result text counts the characters the program's cp1252 lacks with the encoding named,
// and the contests come into the base. A cp1252 file reads as before.
TEST(ImportFenetre, FilesInEveryEncodingShowTheirTextInThePreviewAndTheList) {
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_alertDoublons = false;
  reglages.m_doublonRech = false;
  if (reglages.m_environnements.empty()) reglages.m_environnements.emplace_back();
  for (CEnvironnement& vue : reglages.m_environnements) vue.m_filtre = 0;  // every contest listed
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  // Two contests, in cp1252; "\x01" and "\x02" stand for the arrow and the o with two
  // accents, which cp1252 lacks.
  const auto csv = [](const std::string& fin) {
    return "0;Caf\xE9 du Port;2026.12.01;2027.01.30;;;;;;;1;0;http://cafe.example/;50 \x80;bleu;" + fin +
           "0;T\xE9l\xE9 \xC9vasion;2026.12.01;2027.02.15;;;;;;;2;1;http://tele.example/;Un v\xE9lo \x01 \x02;-;" + fin;
  };
  const auto xml = [](const std::string& declaration) {
    std::string t = "<?xml version=\"1.0\" encoding=\"" + declaration + "\"?>\r\n<ConcoursRivax>\r\n";
    for (const bool cafe : {true, false})
      t += std::string("<Concours>\r\n<Ident>1</Ident>\r\n<Site>") + (cafe ? "Caf\xE9 du Port" : "T\xE9l\xE9 \xC9vasion") +
           "</Site>\r\n<Type>1</Type>\r\n<Support>0</Support>\r\n<Url>http://a.example/</Url>\r\n<Lots>" +
           (cafe ? "50 \x80" : "Un v\xE9lo \x01 \x02") +
           "</Lots>\r\n<Debut>01/12/2026</Debut>\r\n<Fin>30/01/2027</Fin>\r\n</Concours>\r\n";
    return t + "</ConcoursRivax>\r\n";
  };
  // That text in UTF-8, the two marks as their characters, or in cp1252 with "?" for them.
  const auto utf8 = [](const std::string& texte) {
    std::string out;
    for (char c : texte) {
      if (c == '\x01') out += "\xE2\x86\x92";
      else if (c == '\x02') out += "\xC5\x91";
      else out += rivax::Cp1252ToUtf8(std::string(1, c));
    }
    return out;
  };
  const auto cp1252 = [](std::string texte) {
    for (char& c : texte)
      if (c == '\x01' || c == '\x02') c = '?';
    return texte;
  };
  const auto fixture = [](const char* nom) {
    return testsupport::ReadFile(std::string(RIVAX_SOURCE_DIR) + "/tests/fixtures/" + nom);
  };
  const auto compte = [](int n, const char* encodage) {
    return std::to_string(n) + " caract\xE8res du fichier (" + encodage + ") inconnus de Rivax ont \xE9t\xE9 remplac\xE9s";
  };
  // Site and prizes of each contest, in order.
  using Lignes = std::vector<std::pair<std::string, std::string>>;
  const Lignes deux = {{"Caf\xE9 du Port", "50 \x80"}, {"T\xE9l\xE9 \xC9vasion", "Un v\xE9lo ? ?"}};
  const std::string boeuf = "B\x9Cuf \x96 5 \x80";
  const struct {
    const char* quoi;
    int entree;
    const char* nom;
    std::string octets;
    Lignes montres;
    std::string compte;  // in the result text; none: nothing said replaced
  } cas[] = {
      {"CSV in UTF-8", IDM_IMPORT_CSV, "jeux.csv", utf8(csv("\n")), deux, compte(2, "UTF-8")},
      {"CSV in UTF-8 with a byte-order mark", IDM_IMPORT_CSV, "jeux.csv", "\xEF\xBB\xBF" + utf8(csv("\r\n")), deux,
       compte(2, "UTF-8")},
      {"CSV in cp1252", IDM_IMPORT_CSV, "jeux.csv", cp1252(csv("\r\n")), deux, ""},
      {"CSV in UTF-16", IDM_IMPORT_CSV, "jeux.csv", fixture("csv/utf16le.csv"),
       {{boeuf, "Un v\xE9lo ? rouge"}, {"Caf\xE9 du Port", "50 \x80"}, {"?\xF3" "d?", "lot"}}, compte(4, "UTF-16")},
      {"XML declared UTF-8", IDM_IMPORT_XML, "jeux.xml", utf8(xml("UTF-8")), deux, compte(2, "UTF-8")},
      {"XML in cp1252", IDM_IMPORT_XML, "jeux.xml", cp1252(xml("ISO-8859-1")), deux, ""},
      {"XML in UTF-16", IDM_IMPORT_XML, "jeux.xml", fixture("xml/utf16be.xml"), {{boeuf, "Un v\xE9lo ? rouge ?"}},
       compte(2, "UTF-16")},
      {"XML in Mac Roman", IDM_IMPORT_XML, "noel.xml", fixture("xml/macintosh.xml"),
       {{"F\xEAte \xE0 No\xEBl \x96 B\x9Cuf", "? ? 3"}}, compte(2, "macintosh")},
  };

  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  int32_t attendus = 2;
  for (const auto& k : cas) {
    const std::string fichier = s.Fichier(k.nom);
    ASSERT_TRUE(testsupport::WriteFile(fichier, k.octets)) << k.quoi;
    dlg->m_choisirFichierCSV = [&](const std::string&) { return testsupport::NomProgramme(fichier); };
    dlg->m_choisirFichiersXML = [&] { return std::vector<std::string>{testsupport::NomProgramme(fichier)}; };
    msgtest::Oublier();
    msgtest::ProchaineReponse(msgtest::Reponse::Non);  // see the list first
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);   // the summary

    std::vector<std::pair<std::string, std::string>> vus;  // site and prizes of each row
    wxTimer guetteur;
    guetteur.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      CImportVisuDlg* apercu = ApercuAffiche();
      if (!apercu) return;
      guetteur.Stop();
      auto* liste = guitest::Find<wxListCtrl>(apercu, IDC_IMPORT_LISTE);
      for (long i = 0; i < liste->GetItemCount(); ++i)
        vus.emplace_back(FromWx(liste->GetItemText(i, 1)), FromWx(liste->GetItemText(i, 7)));
      Clic(Centre(apercu->FindWindow(wxID_OK)));  // "Importer"
    });
    guetteur.Start(50);
    TouchesMenu menu(dlg, TouchesImport(dlg, k.entree));
    Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2 && !dlg->ImportEnCours(); }, 20000))
        << k.quoi;
    guetteur.Stop();

    Lignes montres = k.montres;
    std::sort(montres.begin(), montres.end());
    std::sort(vus.begin(), vus.end());
    EXPECT_EQ(vus, montres) << k.quoi;
    const std::string& question = msgtest::MessagesVus()[0];
    const std::string debut = "L'import s'est bien d\xE9roul\xE9 et " + std::to_string(montres.size()) +
                              (montres.size() == 1 ? " nouveau concours" : " nouveaux concours");
    EXPECT_EQ(question.rfind(debut, 0), 0u) << k.quoi << ": " << question;
    if (k.compte.empty())
      EXPECT_EQ(question.find("remplac"), std::string::npos) << k.quoi << ": " << question;
    else
      EXPECT_NE(question.find(k.compte), std::string::npos) << k.quoi << ": " << question;
    attendus += static_cast<int32_t>(montres.size());
    EXPECT_EQ(g_pConcList->GetNbConcours(), attendus) << k.quoi;

    // Each site read shows in a row of the list.
    CListeConcours* liste = dlg->Liste();
    ASSERT_EQ(liste->GetItemCount(), attendus) << k.quoi;
    for (const auto& [site, lots] : montres) {
      bool vu = false;
      for (int32_t i = 0; i < liste->GetItemCount() && !vu; ++i)
        for (int colonne = 0; colonne < liste->GetColumnCount() && !vu; ++colonne)
          vu = FromWx(liste->GetItemText(i, colonne)) == site;
      EXPECT_TRUE(vu) << k.quoi << ": no row shows " << site;
    }
  }
}

// The dates a row of the list shows, in the columns' order.
std::vector<std::string> DatesDeLaLigne(CListeConcours* liste, int32_t ligne) {
  std::vector<std::string> dates;
  for (int colonne = 0; colonne < liste->GetColumnCount(); ++colonne) {
    const std::string t = FromWx(liste->GetItemText(ligne, colonne));
    if (t.size() == 10 && t[4] == '.' && t[7] == '.') dates.push_back(t);
  }
  return dates;
}

// The dates the row of the contest of `site` and `source` shows; empty when it has no row.
std::vector<std::string> DatesDuSite(CListeConcours* liste, const std::string& site, int32_t source) {
  for (int32_t i = 0; i < liste->GetItemCount(); ++i) {
    const CCleConcours cle = CleDeListe(liste->CleDeLigne(i));
    if (cle.m_source == source && g_pConcList->GetConcoursCle(cle).m_site == site) return DatesDeLaLigne(liste, i);
  }
  return {};
}

// The XML export of the list's contests, read back through the import menu, gives contests
// whose rows show the days the exported rows showed, in any time zone: outside Paris's a
// contest of the 17th to the 18th came back as the 18th to the 19th.
class ImportFenetreFuseau : public ::testing::TestWithParam<const char*> {};

TEST_P(ImportFenetreFuseau, XmlExportReadBackShowsTheListsDays) {
  testsupport::FuseauHoraire fuseau(GetParam());
  mwtest::Session s;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_alertDoublons = false;
  reglages.m_doublonRech = false;
  if (reglages.m_environnements.empty()) reglages.m_environnements.emplace_back();
  for (CEnvironnement& vue : reglages.m_environnements) vue.m_filtre = 0;  // every contest listed
  mwtest::EcrireReglages(s.data.Path(), reglages);
  {
    CConcList base;
    base.m_nomFichier = "Rivax.DB";
    CConcours c;
    c.m_source = 3;
    c.m_ident = 1;
    c.m_url = "https://jeux.example/";
    c.m_site = "jours choisis";  // as the detail panel stores a day picked: 0:00:01 UTC
    c.m_debut = testsupport::Utc(2029, 6, 17, 0, 0, 1);
    c.m_fin = testsupport::Utc(2029, 6, 18, 0, 0, 1);
    ASSERT_TRUE(base.AddConcours(c, false));
    c.m_ident = 2;
    c.m_site = "minuits locaux";  // as a file import stores a day: a local midnight
    c.m_debut = testsupport::Local(2029, 6, 20);
    c.m_fin = testsupport::Local(2029, 7, 1);
    ASSERT_TRUE(base.AddConcours(c, false));
    ASSERT_TRUE(base.Write(s.data.Programme() + "/", "", SVG_TOUT));
  }
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  CListeConcours* liste = dlg->Liste();
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && liste->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));
  const std::vector<std::string> choisis = DatesDuSite(liste, "jours choisis", 3);
  const std::vector<std::string> minuits = DatesDuSite(liste, "minuits locaux", 3);
  ASSERT_EQ(choisis, (std::vector<std::string>{"2029.06.17", "2029.06.18"}));
  ASSERT_EQ(minuits.size(), 2u);

  // Both rows exported.
  const std::string fichier = s.Fichier("concours.xml");
  ChoixEnregistrementActuel() = [&](wxWindow*, const DemandeEnregistrement&) { return fichier; };
  liste->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
  for (int32_t i = 0; i < liste->GetItemCount(); ++i) liste->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const bool exporte = dlg->ExecuterCommande(IDM_EXPORTER_XML);
  ChoixEnregistrementActuel() = nullptr;
  ASSERT_TRUE(exporte);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  ASSERT_EQ(msgtest::MessagesVus()[0], "Le fichier XML a \xE9t\xE9 correctement cr\xE9\xE9 !");

  // The file imported at once.
  dlg->m_choisirFichiersXML = [&] { return std::vector<std::string>{testsupport::NomProgramme(fichier)}; };
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);  // the summary
  TouchesMenu menu(dlg, TouchesImport(dlg, IDM_IMPORT_XML));
  Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 3 && !dlg->ImportEnCours(); }, 20000));
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 4; }));

  EXPECT_EQ(DatesDuSite(liste, "jours choisis", 0), choisis);
  EXPECT_EQ(DatesDuSite(liste, "minuits locaux", 0), minuits);
}

INSTANTIATE_TEST_SUITE_P(Fuseaux, ImportFenetreFuseau,
                         ::testing::Values("UTC", "America/Martinique", "Europe/Paris", "Pacific/Kiritimati"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string nom = info.param;
                           return nom.substr(nom.find('/') + 1);
                         });

// The days of a CSV file and of the maker site's listing show in the list as they were
// written, in every time zone. Outside Paris's a CSV contest of the 20th to the 30th showed
// as the 21st to the 31st; the listing's start showed the day before east of UTC+2 and its end
// the day after west of UTC. Kathmandu skipped the midnight of 1 January 1986 (its day began
// at 00:15): the file's start on that day was refused.
class ImportFenetreJoursLus : public ::testing::TestWithParam<const char*> {};

TEST_P(ImportFenetreJoursLus, CsvAndMakerSiteShowTheDaysRead) {
  testsupport::FuseauHoraire fuseau(GetParam());
  mwtest::Session s;
  // The listing's end: 45 days from today here, as the import offers only contests not ended.
  const std::time_t maintenant = std::time(nullptr);
  std::tm jour{};
  localtime_r(&maintenant, &jour);
  jour.tm_mday += 45;
  jour.tm_hour = 12;
  jour.tm_isdst = -1;
  std::mktime(&jour);
  char fin[40], finAffichee[40];
  std::snprintf(fin, sizeof fin, "%d/%d/%d", jour.tm_year + 1900, jour.tm_mon + 1, jour.tm_mday);
  std::snprintf(finAffichee, sizeof finAffichee, "%04d.%02d.%02d", jour.tm_year + 1900, jour.tm_mon + 1, jour.tm_mday);
  const std::string listing = s.Fichier("listnew.txt");
  ASSERT_TRUE(testsupport::WriteFile(
      listing, "<reponse>\n<ID>2001</ID><COMM></COMM><RIVAXID>601</RIVAXID><SITE>Jours Tirelune</SITE>"
               "<URL>http://jours.example/</URL><URLLEAD></URLLEAD><TYPE>1</TYPE><SUPPORT>1</SUPPORT><PART>1</PART>"
               "<RATING>3</RATING><REGL></REGL><LOT>Un lot</LOT><NBREP>0</NBREP><NEWPRINC></NEWPRINC>"
               "<NEWREP></NEWREP><APPROX>0</APPROX><QS>0</QS><DEBUT>2026/12/20</DEBUT><FIN>" +
                   std::string(fin) + "</FIN>\n</reponse>\n"));
  std::string erreur;
  auto service =
      testsupport::LocalPeer::Start("fake_service.py", {"--answer", "/import/listnew.php=" + listing}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  CConfig reglages = mwtest::ReglagesDuCompte(service->Url("/"));
  reglages.m_alertDoublons = false;
  reglages.m_doublonRech = false;
  if (reglages.m_environnements.empty()) reglages.m_environnements.emplace_back();
  for (CEnvironnement& vue : reglages.m_environnements) vue.m_filtre = 0;  // every contest listed
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  const std::string fichier = s.Fichier("jeux.csv");
  ASSERT_TRUE(testsupport::WriteFile(fichier, "0;Jours CSV;1986.01.01;2027.01.30;;;;;;;1;0;http://csv.example/;Un lot;-;\r\n"));
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  wxWindow* bouton = dlg->FindWindow(IDC_IMPORTER);
  CListeConcours* liste = dlg->Liste();
  ASSERT_TRUE(guitest::WaitFor(
      [&] { return dlg->IsShownOnScreen() && liste->GetItemCount() == 2 && bouton->IsEnabled(); }, 10000));

  dlg->m_choisirFichierCSV = [&](const std::string&) { return testsupport::NomProgramme(fichier); };
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // integrate at once
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);   // the summary
  {
    TouchesMenu menu(dlg, TouchesImport(dlg, IDM_IMPORT_CSV));
    Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 2 && !dlg->ImportEnCours(); }, 20000));
  }
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // first import from the site: go on
  msgtest::ProchaineReponse(msgtest::Reponse::Oui);  // integrate at once
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);   // the summary
  {
    TouchesMenu menu(dlg, {WXK_DOWN, WXK_RETURN});  // "Tirelune", the first entry
    Clic(Centre(bouton), wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 5 && !dlg->ImportEnCours(); }, 20000))
        << msgtest::MessagesVus().size();
  }
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 4; }));

  EXPECT_EQ(DatesDuSite(liste, "Jours CSV", 4), (std::vector<std::string>{"1986.01.01", "2027.01.30"}));
  EXPECT_EQ(DatesDuSite(liste, "Jours Tirelune", 16), (std::vector<std::string>{"2026.12.20", finAffichee}));
}

INSTANTIATE_TEST_SUITE_P(Fuseaux, ImportFenetreJoursLus,
                         ::testing::Values("UTC", "America/Martinique", "Indian/Reunion", "Pacific/Noumea",
                                           "America/Montreal", "Europe/Paris", "Asia/Kathmandu"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string nom = info.param;
                           return nom.substr(nom.find('/') + 1);
                         });

}  // namespace
