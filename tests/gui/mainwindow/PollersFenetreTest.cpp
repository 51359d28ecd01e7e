// The pollers' reports as the main window shows them: the NEW label and the title from
// posted results, reports of a stopped poller dropped, and the site information read by
// the filters once the site poller has run against the fake service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include <wx/msgdlg.h>
// The generic box needs the toolkit's message box declarations first.
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/FiltreConcours.h"
#include "support/LocalPeer.h"
#include "ui/MessageBoxes.h"
#include "ui/NoteTLNDlg.h"
#include "ui/WxText.h"
#include "ui/DialogueModal.h"
#include "ui/PlacementFenetre.h"

namespace {

// Posts `m` from another thread, as a poller does.
void PosterDepuisUnFil(CRivaxDlg* dlg, CMessagePoller m) {
  SortiePollers sortie = dlg->SortiePoller();
  std::thread([sortie, m] { sortie(m); }).join();
}

CMessagePoller Message(GenreMessage g, int32_t n, const std::string& texte = {}) {
  CMessagePoller m;
  m.genre = g;
  m.nombre = n;
  m.texte = texte;
  return m;
}

// The session's settings, the news up to `newsLues` marked read, and a base of two contests.
void EcrireSession(const mwtest::Session& s, int32_t newsLues) {
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_idmsgRivax = newsLues;
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
}

}  // namespace

TEST(PollersFenetre, LabelNewEtTitreDepuisLesResultatsPostes) {
  mwtest::Session s;
  mwtest::EcrireReglages(s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  auto* label = guitest::Find<wxStaticText>(dlg, IDC_NEW);
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->IsShown());

  PosterDepuisUnFil(dlg, Message(GenreMessage::NbNew, 7));
  PosterDepuisUnFil(dlg, Message(GenreMessage::AdresseIP, 0, "82.64.1.20"));
  ASSERT_TRUE(guitest::WaitFor([&] { return label->IsShown() && label->GetLabel() == "NEW : 7"; }));
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->GetTitle().Contains("IP:82.64.1.20"); }));

  // A report of a poller stopped before it arrived changes nothing; posts keep their order,
  // so once the next one shows the stale one has been dealt with.
  CMessagePoller perime = Message(GenreMessage::NbNew, 9);
  perime.arret = std::make_shared<const std::atomic<bool>>(true);
  PosterDepuisUnFil(dlg, perime);
  PosterDepuisUnFil(dlg, Message(GenreMessage::AdresseIP, 0, "82.64.1.21"));
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->GetTitle().Contains("IP:82.64.1.21"); }));
  EXPECT_EQ(label->GetLabel(), "NEW : 7");
  EXPECT_EQ(dlg->GetNbNew(), 7);
}

TEST(PollersFenetre, LesPollersNourrissentLeLabelEtLesFiltres) {
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  mwtest::Session s;
  setenv("RIVAX_URL_TL", service->Url("/").c_str(), 1);
  EcrireSession(s, 32);  // the news are read: no note window in this test
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_NE(dlg->Pollers(), nullptr);
  auto* label = guitest::Find<wxStaticText>(dlg, IDC_NEW);
  // The base has never imported: the service's three contests are new.
  ASSERT_TRUE(guitest::WaitFor([&] { return label->IsShown() && label->GetLabel() == "NEW : 3"; }, 10000));
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->ExisteInfosSite("Site Interdit"); }, 10000));
  int32_t statut = 0;
  EXPECT_TRUE(dlg->EtatIPSite("site interdit", statut));
  EXPECT_EQ(statut, 3);

  // The built-in filter 12 and the personal filter's IP criterion now read that map.
  CFiltreConcours& filtre = dlg->Filtres()->Filtre();
  CConcours c;
  c.m_source = 3;
  c.m_ident = 1;
  c.m_site = "Site Interdit";
  EXPECT_TRUE(filtre.FiltreIntegre(FILTRE_COMMENTAIRES, 0, c, 5));
  c.m_site = "Autre";
  EXPECT_FALSE(filtre.FiltreIntegre(FILTRE_COMMENTAIRES, 0, c, 5));
  ASSERT_TRUE(filtre.m_etatIPSite);
  EXPECT_EQ(filtre.m_etatIPSite("SiteInterdit"), 3);
  EXPECT_EQ(filtre.m_etatIPSite("Autre"), -1);

  // Closing stops every poller.
  dlg->ArreterPollers();
  for (int i = 0; i < kNbPollers; ++i) EXPECT_FALSE(dlg->Pollers()->EnMarche(static_cast<GenrePoller>(i)));
}

// The start-up asks the service for its links as it begins and shows the window while the
// answer comes: here the service answers only once the test has seen the window on the
// screen, its list filled and its search on, the pollers and the import button waiting for
// the answer; they start once it is in, the links taken before them.
TEST(PollersFenetre, TheWindowShowsWhileTheServiceAnswers) {
  mwtest::Session s;
  const std::string feu = s.data.Path() + "/feu.txt";
  std::string erreur;
  auto service =
      testsupport::LocalPeer::Start("fake_service.py", {"--hold", "/Rivax/extref.xml=" + feu + ":vert"}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  setenv("RIVAX_URL_TL", service->Url("/").c_str(), 1);
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_idmsgRivax = 32;  // the news are read: no note window in this test
  mwtest::EcrireReglages(s.data.Path(), reglages);
  mwtest::EcrireBase(s.data.Path(), 2);
  mwtest::Fenetre f;
  f.dlg.reset(new CRivaxDlg(nullptr));
  CRivaxDlg* dlg = f.dlg.get();
  ASSERT_TRUE(dlg->DemarrageReussi());
  dlg->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  EXPECT_TRUE(dlg->m_bDemarre);
  EXPECT_TRUE(dlg->FindWindow(IDC_RECHERCHER)->IsEnabled());
  EXPECT_NE(FromWx(dlg->FindWindow(IDC_COMPTEURS)->GetLabel()).find("2 concours en base"), std::string::npos)
      << FromWx(dlg->FindWindow(IDC_COMPTEURS)->GetLabel());
  EXPECT_EQ(dlg->Pollers(), nullptr);
  EXPECT_FALSE(dlg->FindWindow(IDC_IMPORTER)->IsEnabled());

  std::ofstream(feu) << "vert";
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->ServicesDemarres(); })) << service->Output();
  EXPECT_EQ(g_config.m_extref[23], service->Url("/Rivax/news.xml")) << service->Output();
  ASSERT_NE(dlg->Pollers(), nullptr);
  EXPECT_TRUE(dlg->FindWindow(IDC_IMPORTER)->IsEnabled());
}

// A contest marked done is queued; closing sends the queue and waits for it to leave.
TEST(PollersFenetre, LeFeedbackEnAttentePartALaFermeture) {
  std::string erreur;
  auto service = testsupport::LocalPeer::Start("fake_service.py", {}, 15000, &erreur);
  ASSERT_TRUE(service) << erreur;
  mwtest::Session s;
  setenv("RIVAX_URL_TL", service->Url("/").c_str(), 1);
  EcrireSession(s, 32);
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  g_config.m_uid = 77;
  CConcours c;
  c.m_source = 16;
  c.m_ident = 1001;
  c.m_site = "Jeux";
  c.m_flags = CONC_FAIT;
  ASSERT_TRUE(g_pConcList->AddConcours(c, true));
  EXPECT_TRUE(dlg->EnvoyerFeedback(16, 1001));
  EXPECT_EQ(service->Output().find("feedback.php"), std::string::npos);  // queued, not sent

  msgtest::ProchaineReponse(msgtest::Reponse::Non);  // closing without saving
  ASSERT_TRUE(dlg->Fermer());
  // Done (2), one identity (no identity played it), contest 1001.
  EXPECT_NE(service->Output().find("GET /import/feedback.php?uid=77&fb1=2010001001l&"), std::string::npos)
      << service->Output();
  for (int i = 0; i < kNbPollers; ++i) EXPECT_FALSE(dlg->Pollers()->EnMarche(static_cast<GenrePoller>(i)));
}

// The service's news come while a start-up warning waits for its answer: the note window
// waits until that box is closed, instead of opening over it and taking the answer.
TEST(PollersFenetre, LesNewsAttendentLaFermetureDeLaBoiteOuverte) {
  rivax::SuivreDialoguesModaux();  // as the program does at its start
  mwtest::Session s;
  EcrireSession(s, 40);  // every news is read: only the one posted below shows
  mwtest::Fenetre f;
  CRivaxDlg* dlg = f.Ouvrir();
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return rivax::PlacementEtabli(dlg); }));

  const auto news = [] {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* note = dynamic_cast<CNoteTLNDlg*>(w);
      if (note && note->IsShown()) return note;
    }
    return static_cast<CNoteTLNDlg*>(nullptr);
  };
  // While the box shows: the news is posted, and for a second nothing may open over the box.
  // Once the box is closed, the news comes and is read. Each window runs its own loop, so
  // the script runs from a timer that ticks in them.
  int tours = 0;
  bool boiteVue = false;
  bool boiteFermee = false;
  bool newsSurLaBoite = false;
  std::string titreNews;
  wxTimer script;
  script.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* boite = nullptr;
    for (wxWindow* w : wxTopLevelWindows) {
      auto* d = dynamic_cast<wxGenericMessageDialog*>(w);
      if (d && d->IsShown()) boite = d;
    }
    if (boite && !boiteFermee) {
      if (!boiteVue) {
        boiteVue = true;
        PosterDepuisUnFil(dlg, Message(GenreMessage::News, 41, "<b>Nouvelle version</b> disponible"));
      }
      if (CNoteTLNDlg* dessus = news()) {  // over the box: read and closed first, as a user must
        newsSurLaBoite = true;
        titreNews = FromWx(dessus->GetTitle());
        dessus->EndModal(wxID_OK);
        return;
      }
      if (++tours == 20) {
        boiteFermee = true;
        boite->EndModal(wxID_OK);
      }
      return;
    }
    if (CNoteTLNDlg* note = boiteFermee ? news() : nullptr) {
      titreNews = FromWx(note->GetTitle());
      note->EndModal(wxID_OK);
    }
  });
  script.Start(50);
  dlg->CallAfter([dlg] { MessageRivax("La base des concours est TRES volumineuse.", wxOK | wxICON_EXCLAMATION, dlg); });
  ASSERT_TRUE(guitest::WaitFor([&] { return !titreNews.empty() && news() == nullptr; }, 15000))
      << "box seen " << boiteVue << ", closed " << boiteFermee;
  script.Stop();
  EXPECT_FALSE(newsSurLaBoite);
  EXPECT_EQ(titreNews, "Rivax : les news !");
  EXPECT_EQ(g_config.m_idmsgRivax, 41);
}
