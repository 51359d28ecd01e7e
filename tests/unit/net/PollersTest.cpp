// The background pollers: one round at a time, stop requests that end pauses, waits and
// transfers, reports of stopped pollers dropped, and the rounds against the fake service.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "net/Pollers.h"
#include "support/LocalPeer.h"
#include "support/TempDir.h"

using namespace testsupport;
using Horloge = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// What the window would receive: the reports in order, requests answered by the test.
class Boite {
 public:
  SortiePollers Sortie() {
    return [this](CMessagePoller m) {
      std::lock_guard<std::mutex> v(m_mutex);
      m_messages.push_back(std::move(m));
      m_cv.notify_all();
    };
  }
  // Waits (bounded) for a message of kind `g` and takes it out.
  std::optional<CMessagePoller> Attendre(GenreMessage g, std::chrono::milliseconds delai = 10s) {
    std::unique_lock<std::mutex> v(m_mutex);
    std::optional<CMessagePoller> trouve;
    m_cv.wait_for(v, delai, [&] {
      for (auto it = m_messages.begin(); it != m_messages.end(); ++it)
        if (it->genre == g) {
          trouve = std::move(*it);
          m_messages.erase(it);
          return true;
        }
      return false;
    });
    return trouve;
  }
  size_t Nombre(GenreMessage g) {
    std::lock_guard<std::mutex> v(m_mutex);
    size_t n = 0;
    for (const auto& m : m_messages) n += m.genre == g;
    return n;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::deque<CMessagePoller> m_messages;
};

template <class Pred>
bool AttendreQue(Pred pred, std::chrono::milliseconds delai = 10s) {
  const auto fin = Horloge::now() + delai;
  while (!pred()) {
    if (Horloge::now() > fin) return false;
    std::this_thread::sleep_for(5ms);
  }
  return true;
}

double Secondes(Horloge::time_point debut) { return std::chrono::duration<double>(Horloge::now() - debut).count(); }

// ---- the busy flag and the stop requests, with fake rounds ----------------------------------

TEST(Pollers, UnSeulTourALaFois) {
  Boite boite;
  CPollers pollers(boite.Sortie());
  std::atomic<int> dedans{0}, maximum{0}, tours{0};
  std::array<std::atomic<int>, 4> parPoller{};
  const GenrePoller genres[] = {GenrePoller::DernierConcours, GenrePoller::Notes, GenrePoller::InfosSites,
                                GenrePoller::Espions};
  for (size_t i = 0; i < 4; ++i) {
    pollers.DemarrerProcedure(genres[i], [&, i](CContextePoller& ctx) {
      do {
        CTourOccupe tour(ctx);
        if (!tour.Pris()) return;
        const int n = ++dedans;
        int m = maximum.load();
        while (n > m && !maximum.compare_exchange_weak(m, n)) {
        }
        std::this_thread::sleep_for(2ms);  // a round that takes some time
        --dedans;
        ++tours;
        ++parPoller[i];
      } while (ctx.Pause(0));
    });
  }
  ASSERT_TRUE(AttendreQue([&] {
    for (auto& n : parPoller)
      if (n < 5) return false;
    return true;
  }));
  pollers.ArreterTout();
  EXPECT_EQ(maximum.load(), 1);
  EXPECT_FALSE(pollers.Occupe().Occupe());  // every round gave the flag back
}

TEST(Pollers, ArretPendantUnePauseEtPendantLAttenteDuDrapeau) {
  Boite boite;
  CPollers pollers(boite.Sortie());
  std::atomic<bool> enPause{false}, detenteur{false};
  // One poller in a pause of an hour.
  pollers.DemarrerProcedure(GenrePoller::Notes, [&](CContextePoller& ctx) {
    enPause = true;
    ctx.Pause(3600 * 1000);
  });
  // One holding the flag until it is stopped, one waiting for the flag behind it.
  pollers.DemarrerProcedure(GenrePoller::Blackboard, [&](CContextePoller& ctx) {
    CTourOccupe tour(ctx);
    detenteur = true;
    while (ctx.Pause(3600 * 1000)) {
    }
  });
  ASSERT_TRUE(AttendreQue([&] { return enPause && detenteur; }));
  std::atomic<bool> attendait{false}, apresAttente{false};
  pollers.DemarrerProcedure(GenrePoller::InfosSites, [&](CContextePoller& ctx) {
    attendait = true;
    CTourOccupe tour(ctx);
    apresAttente = true;
    EXPECT_FALSE(tour.Pris());
  });
  ASSERT_TRUE(AttendreQue([&] { return attendait.load(); }));
  const auto debut = Horloge::now();
  pollers.Arreter(GenrePoller::InfosSites);
  ASSERT_TRUE(AttendreQue([&] { return apresAttente.load(); }, 5s));
  EXPECT_TRUE(pollers.Occupe().Occupe());  // the holder still works
  pollers.ArreterTout();
  // Far below the hour of the pauses: the waits end on the request.
  EXPECT_LT(Secondes(debut), 5.0);
  EXPECT_FALSE(pollers.Occupe().Occupe());
}

TEST(Pollers, LesMessagesDUnPollerArreteSontAbandonnes) {
  Boite boite;
  CPollers pollers(boite.Sortie());
  std::atomic<bool> poste{false}, reprendre{false};
  pollers.DemarrerProcedure(GenrePoller::DernierConcours, [&](CContextePoller& ctx) {
    CMessagePoller m;
    m.genre = GenreMessage::NbNew;
    m.nombre = 1;
    ctx.Poster(m);
    poste = true;
    while (!reprendre) std::this_thread::sleep_for(1ms);
    m.nombre = 2;
    ctx.Poster(m);  // after the stop request: dropped here
  });
  ASSERT_TRUE(AttendreQue([&] { return poste.load(); }));
  auto premier = boite.Attendre(GenreMessage::NbNew);
  ASSERT_TRUE(premier);
  EXPECT_FALSE(premier->Perime());
  pollers.Arreter(GenrePoller::DernierConcours);
  // Still on its way to the window when the poller stopped: the window drops it.
  EXPECT_TRUE(premier->Perime());
  reprendre = true;
  pollers.ArreterTout();
  EXPECT_EQ(boite.Nombre(GenreMessage::NbNew), 0u);
}

// ---- the rounds against the fake service ------------------------------------------------------

class PollersService : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dossier_ = new TempDir();
    // Answers cut in the middle of a record.
    WriteFile(dossier_->File("sites.txt"),
              "<sites>\n<S><ID>000012</ID><N>Jeux</N><IP>2</IP><CM>1</CM></S>\n<S><ID>000013</ID><N>Cou");
    WriteFile(dossier_->File("comm.txt"), "<liste><id>1001</id><id>1002</id><id>10");
    WriteFile(dossier_->File("espion.txt"), "<html><body>Grand jeu : GAIN GAIN</body></html>");
    std::string erreur;
    peer_ = LocalPeer::Start("fake_service.py",
                             {"--answer", "/tronque/import/listsites.php=" + dossier_->File("sites.txt"), "--answer",
                              "/tronque/import/listcomm.php=" + dossier_->File("comm.txt"), "--answer",
                              "/espion=" + dossier_->File("espion.txt")},
                             15000, &erreur)
                .release();
    ASSERT_NE(peer_, nullptr) << erreur;
  }
  static void TearDownTestSuite() {
    delete peer_;
    delete dossier_;
  }

  CReglagesPollers Reglages(const std::string& racine = "/") {
    CReglagesPollers r;
    r.periodeMs = 50;
    r.racineTL = peer_->Url(racine);
    r.connexion.delaiConnexionS = 5;
    r.urlNews = peer_->Url("/Rivax/news.xml");
    return r;
  }

  static TempDir* dossier_;
  static LocalPeer* peer_;
};
TempDir* PollersService::dossier_ = nullptr;
LocalPeer* PollersService::peer_ = nullptr;

TEST_F(PollersService, NouveauxConcoursDepuisLeDernierImport) {
  Boite boite;
  CReglagesPollers r = Reglages();
  r.dernierIdImport = 501;
  CPollers pollers(boite.Sortie(), r);
  pollers.Demarrer(GenrePoller::DernierConcours);
  auto m = boite.Attendre(GenreMessage::NbNew);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->nombre, 2);  // 502 and 503
  // After an import the poller starts again at once, from the new number.
  pollers.SetDernierIdImport(503);
  pollers.RedemarrerDernierConcours();
  EXPECT_TRUE(AttendreQue([&] { return peer_->Output().find("nbnew.php?lastid=503") != std::string::npos; }));
  pollers.ArreterTout();
  EXPECT_EQ(boite.Nombre(GenreMessage::NbNew), 0u);  // no contest after 503: nothing shown
}

TEST_F(PollersService, NewsTrenteEtUnPuisTrenteDeuxLeDrapeauTenu) {
  Boite boite;
  CReglagesPollers r = Reglages();
  r.idmsgRivax = 30;
  r.affRTF = false;
  CPollers pollers(boite.Sortie(), r);
  pollers.Demarrer(GenrePoller::Blackboard);
  auto n31 = boite.Attendre(GenreMessage::News);
  ASSERT_TRUE(n31);
  EXPECT_EQ(n31->nombre, 31);
  EXPECT_NE(n31->texte.find("les vues"), std::string::npos);
  EXPECT_FALSE(n31->coche);
  // While the window is open, the flag stays held: no other poller starts a round.
  EXPECT_TRUE(pollers.Occupe().Occupe());
  std::atomic<bool> autreTour{false};
  pollers.DemarrerProcedure(GenrePoller::Notes, [&](CContextePoller& ctx) {
    CTourOccupe tour(ctx);
    autreTour = tour.Pris();
  });
  std::this_thread::sleep_for(100ms);
  EXPECT_FALSE(autreTour.load());
  n31->Repondre({false, true});
  auto n32 = boite.Attendre(GenreMessage::News);
  ASSERT_TRUE(n32);
  EXPECT_EQ(n32->nombre, 32);
  EXPECT_TRUE(n32->coche);  // the box as the user left it
  n32->Repondre({false, true});
  EXPECT_TRUE(AttendreQue([&] { return autreTour.load(); }));
  EXPECT_FALSE(boite.Attendre(GenreMessage::News, 200ms));  // 30 was read already
  EXPECT_EQ(pollers.Reglages().idmsgRivax, 32);
  EXPECT_TRUE(pollers.Reglages().affRTF);
  pollers.ArreterTout();
}

TEST_F(PollersService, ArretPendantUneFenetreDeNews) {
  Boite boite;
  CPollers pollers(boite.Sortie(), Reglages());
  pollers.Demarrer(GenrePoller::Blackboard);
  auto n30 = boite.Attendre(GenreMessage::News);
  ASSERT_TRUE(n30);
  EXPECT_EQ(n30->nombre, 30);
  pollers.ArreterTout();  // the window never answered: the poller ends anyway
  EXPECT_FALSE(pollers.Occupe().Occupe());
  EXPECT_EQ(pollers.Reglages().idmsgRivax, 29);
  n30->Repondre({});  // a late answer changes nothing
}

TEST_F(PollersService, NewsIlliblesGardentLeDernierLu) {
  Boite boite;
  CReglagesPollers r = Reglages();
  r.urlNews = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/Rivax/news.xml";
  CPollers pollers(boite.Sortie(), r);
  pollers.Demarrer(GenrePoller::Blackboard);
  std::atomic<bool> tourSuivant{false};
  pollers.DemarrerProcedure(GenrePoller::Notes, [&](CContextePoller& ctx) {
    ctx.Pause(200);  // after the news round
    CTourOccupe tour(ctx);
    tourSuivant = tour.Pris();
  });
  EXPECT_TRUE(AttendreQue([&] { return tourSuivant.load(); }));
  pollers.ArreterTout();
  EXPECT_EQ(boite.Nombre(GenreMessage::News), 0u);
  EXPECT_EQ(pollers.Reglages().idmsgRivax, 29);
}

TEST_F(PollersService, ReponsesTronqueesTerminentLeTour) {
  Boite boite;
  CPollers pollers(boite.Sortie(), Reglages("/tronque/"));
  g_setConcoursNotes.Remplacer({7});
  pollers.Demarrer(GenrePoller::InfosSites);
  pollers.Demarrer(GenrePoller::Notes);
  ASSERT_TRUE(boite.Attendre(GenreMessage::InfosSitesMaj));
  ASSERT_TRUE(boite.Attendre(GenreMessage::NotesChargees));
  EXPECT_EQ(pollers.InfosSites().Taille(), 1u);  // the cut record is left out
  EXPECT_TRUE(pollers.InfosSites().ExisteInfosSite("Jeux"));
  EXPECT_TRUE(g_setConcoursNotes.Contient(1001));
  EXPECT_FALSE(g_setConcoursNotes.Contient(7));  // replaced as a whole
  EXPECT_TRUE(AttendreQue([&] { return !pollers.Occupe().Occupe(); }));
  pollers.ArreterTout();
}

TEST_F(PollersService, ArretPendantUnTransfertLent) {
  Boite boite;
  // Every request of the service goes to a page that sends a few bytes, then nothing for a minute.
  CReglagesPollers r = Reglages("/test/slow-body?s=60&chemin=");
  CPollers pollers(boite.Sortie(), r);
  pollers.Demarrer(GenrePoller::DernierConcours);
  ASSERT_TRUE(AttendreQue([&] { return peer_->Output().find("slow-body?s=60&chemin=import/nbnew") != std::string::npos; }));
  EXPECT_TRUE(pollers.Occupe().Occupe());
  const auto debut = Horloge::now();
  pollers.ArreterTout();
  EXPECT_LT(Secondes(debut), 5.0);  // not the minute the page would take
  EXPECT_EQ(boite.Nombre(GenreMessage::NbNew), 0u);
}

TEST_F(PollersService, EspionUneAlerteParChangementPuisPageOuverte) {
  Boite boite;
  CReglagesPollers r = Reglages();
  r.periodeMs = 25;  // a round every 5 ms
  CEspion e;
  e.m_nom = "promo";
  e.m_url = peer_->Url("/espion");
  e.m_texte = "GAIN";
  e.m_nFois = 2;
  CEspion mort = e;
  mort.m_nom = "mort";
  mort.m_url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  CEspion inactif = e;
  inactif.m_nom = "inactif";
  inactif.m_bActif = false;
  r.espions = {e, mort, inactif};
  CPollers pollers(boite.Sortie(), r);
  pollers.Demarrer(GenrePoller::Espions);
  auto alerte = boite.Attendre(GenreMessage::EspionActive);
  ASSERT_TRUE(alerte);
  EXPECT_EQ(alerte->texte, "promo");
  EXPECT_EQ(alerte->url, e.m_url);
  alerte->Repondre({});
  auto panne = boite.Attendre(GenreMessage::EspionInaccessible);
  ASSERT_TRUE(panne);
  EXPECT_EQ(panne->texte, "mort");
  panne->Repondre({});
  // Many rounds later, nothing has changed: no new alert.
  const std::string avant = peer_->Output();
  const size_t tours = [&] {
    size_t n = 0;
    for (size_t p = avant.find("GET /espion"); p != std::string::npos; p = avant.find("GET /espion", p + 1)) ++n;
    return n;
  }();
  EXPECT_TRUE(AttendreQue([&] {
    const std::string o = peer_->Output();
    size_t n = 0;
    for (size_t p = o.find("GET /espion"); p != std::string::npos; p = o.find("GET /espion", p + 1)) ++n;
    return n >= tours + 5;
  }));
  EXPECT_EQ(boite.Nombre(GenreMessage::EspionActive), 0u);
  EXPECT_EQ(boite.Nombre(GenreMessage::EspionInaccessible), 0u);
  pollers.ArreterTout();
}

// A watched page that trickles its answer holds its own poller only: the service's pollers
// go on meanwhile.
TEST_F(PollersService, UnePageSurveilleeLenteNeRetientPasLesAutres) {
  Boite boite;
  CReglagesPollers r = Reglages();
  CEspion lent;
  lent.m_nom = "lent";
  lent.m_url = peer_->Url("/test/trickle?s=60&espion");
  lent.m_texte = "GAIN";
  r.espions = {lent};
  r.dernierIdImport = 501;
  CPollers pollers(boite.Sortie(), r);
  pollers.Demarrer(GenrePoller::Espions);
  ASSERT_TRUE(AttendreQue([&] { return peer_->Output().find("trickle?s=60&espion") != std::string::npos; }));
  pollers.Demarrer(GenrePoller::DernierConcours);
  const auto m = boite.Attendre(GenreMessage::NbNew, 15s);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->nombre, 2);
  const auto debut = Horloge::now();
  pollers.ArreterTout();
  EXPECT_LT(Secondes(debut), 5.0);
}

TEST_F(PollersService, AdresseParLeServiceDuSite) {
  Boite boite;
  CReglagesPollers r = Reglages();
  r.urlEchoIP = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
  CPollers pollers(boite.Sortie(), r);
  pollers.Demarrer(GenrePoller::IP);
  auto m = boite.Attendre(GenreMessage::AdresseIP);
  ASSERT_TRUE(m);
  EXPECT_GE(m->texte.size(), 7u);
  EXPECT_EQ(m->texte.find_first_not_of(".0123456789"), std::string::npos);
  pollers.RedemarrerIP(false);
  EXPECT_FALSE(pollers.EnMarche(GenrePoller::IP));
  pollers.ArreterTout();
}

}  // namespace
