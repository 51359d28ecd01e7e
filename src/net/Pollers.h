#pragma once
// The background pollers: seven worker threads that keep the web information current
// (new-contest count, contests with comments, news, organiser sites, public address,
// page watchers, one reading of the internet time). A shared busy flag lets only one of
// them work at a time, the page watchers aside: their pages are on other sites, and a slow
// one must hold no other poller. They never touch a window: every report goes out through the sink
// given at construction, which the main window turns into posts to its own thread. A
// report that needs the user's answer (news, watcher alert) carries a promise the window
// fulfils; the poller waits for it or for its stop request.
//
// A stop request ends a pause or a wait at once and a transfer within a second (the
// transfer's stop flag); a report posted by a stopped poller is dropped.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Espion.h"
#include "net/InfosSites.h"
#include "net/PageWeb.h"
#include "net/ServiceTL.h"

enum class GenrePoller {
  DernierConcours = 0,  // new-contest count
  Notes,                // contests with comments
  Blackboard,           // news
  InfosSites,           // organiser sites
  Espions,              // page watchers
  IP,                   // public address
  SynchroHorloge,       // one reading of the internet time, then the thread ends
};
constexpr int kNbPollers = 7;

// P in milliseconds for the option freqDaemons (1 to 20): freq x 2000, truncated.
int64_t GetPeriodeDaemons(int32_t freqDaemons);

// Everything the pollers read of the options, copied on the main thread and replaced as a
// whole (MajReglages): a worker never reads the options record itself.
struct CReglagesPollers {
  int64_t periodeMs = 16000;        // P
  int64_t periodeIPMs = 30000;      // pause of the address poller, whatever P is
  std::string racineTL;             // web-service root, ending with "/"
  CParamsConnexion connexion;       // proxy and time-outs (its stop flag is set per poller)
  std::string urlNews;              // news page, read once when the news poller starts
  std::string urlEchoIP;            // outside IP-echo page
  std::array<std::string, 3> pagesHeure;  // the three clock pages, in the order they are tried
  std::vector<CEspion> espions;
  int32_t idmsgRivax = 29;          // last news item read
  bool affRTF = false;              // news window: formatting check box
  bool simulIPvar = false;          // address poller: a random address instead
  int32_t dernierIdImport = 0;      // the current base's last import number
};

enum class GenreMessage {
  NbNew,               // nombre: new contests on the maker's site (> 0)
  NotesChargees,       // the set of contests with comments was rebuilt
  InfosSitesMaj,       // the site-information map was rebuilt
  AdresseIP,           // texte: the public address, possibly empty
  News,                // request: nombre id, texte message (raw), coche the formatting box
  EspionActive,        // request (oui = open the page): texte name, url page
  EspionInaccessible,  // request (OK only): texte name, url page
  HeureInternet,       // decalage: internet time minus the local clock, seconds; nombre the page (1-3)
};

// The window's answer to a request.
struct CReponsePoller {
  bool oui = false;    // watcher: open the page
  bool coche = false;  // news: state of the formatting box when the window closed
};

struct CMessagePoller {
  GenreMessage genre = GenreMessage::NbNew;
  GenrePoller source = GenrePoller::DernierConcours;
  int32_t nombre = 0;
  int64_t decalage = 0;
  std::string texte;
  std::string url;
  bool coche = false;
  // Requests only: fulfilled by Repondre on the window's thread.
  std::shared_ptr<std::promise<CReponsePoller>> reponse;
  // The sending poller's stop flag: a report of a stopped poller is dropped.
  std::shared_ptr<const std::atomic<bool>> arret;

  bool EstDemande() const { return reponse != nullptr; }
  bool Perime() const { return arret && arret->load(); }
  // Answers a request (once; later calls do nothing).
  void Repondre(const CReponsePoller& r) const;
};

using SortiePollers = std::function<void(CMessagePoller)>;

// One poller's stop signal: a flag other threads read (transfers, posts) and a condition
// variable its pauses wait on.
class CSignalArret {
 public:
  CSignalArret() : m_drapeau(std::make_shared<std::atomic<bool>>(false)) {}
  void Demander();
  bool Demande() const { return m_drapeau->load(); }
  // Waits `ms` or until the stop request; true when stopped.
  bool Attendre(int64_t ms);
  const std::atomic<bool>* Drapeau() const { return m_drapeau.get(); }
  std::shared_ptr<const std::atomic<bool>> Partage() const { return m_drapeau; }

 private:
  std::shared_ptr<std::atomic<bool>> m_drapeau;
  std::mutex m_mutex;
  std::condition_variable m_cv;
};

// The busy flag: held by one poller for the length of its round.
class CDrapeauOccupe {
 public:
  // Waits for the flag and takes it in one step; false (not taken) when `arret` came first.
  bool Prendre(const CSignalArret& arret);
  void Rendre();
  bool Occupe() const;
  // Wakes the waiters so they see a stop request.
  void Reveiller();

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_cv;
  bool m_occupe = false;
};

// The set of maker-site contests that have comments there, replaced as a whole under a
// lock its readers take too.
class CEnsembleNotes {
 public:
  bool Contient(int32_t ident) const;
  void Remplacer(std::set<int32_t> ids);
  void Ajouter(int32_t ident);
  size_t Taille() const;

 private:
  mutable std::mutex m_mutex;
  std::set<int32_t> m_ids;
};
extern CEnsembleNotes g_setConcoursNotes;

// What a poller procedure works with: its stop signal, the busy flag, the sink.
class CContextePoller {
 public:
  CContextePoller(GenrePoller genre, std::shared_ptr<CSignalArret> arret, CDrapeauOccupe& occupe,
                  const SortiePollers& sortie)
      : m_genre(genre), m_arret(std::move(arret)), m_occupe(occupe), m_sortie(sortie) {}

  GenrePoller Genre() const { return m_genre; }
  bool Arrete() const { return m_arret->Demande(); }
  const std::atomic<bool>* DrapeauArret() const { return m_arret->Drapeau(); }
  // A pause; false when the poller was stopped during it.
  bool Pause(int64_t ms) { return !m_arret->Attendre(ms); }
  // Waits for and takes the busy flag; false when stopped first.
  bool Prendre() { return m_occupe.Prendre(*m_arret); }
  void Rendre() { m_occupe.Rendre(); }
  // Sends a report, unless this poller was stopped.
  void Poster(CMessagePoller m);
  // Sends a request and waits for its answer; nothing when stopped meanwhile (or when the
  // window dropped it without answering).
  std::optional<CReponsePoller> Demander(CMessagePoller m);

 private:
  GenrePoller m_genre;
  std::shared_ptr<CSignalArret> m_arret;
  CDrapeauOccupe& m_occupe;
  const SortiePollers& m_sortie;
};

// Holds the busy flag for a round and gives it back however the round ends.
class CTourOccupe {
 public:
  explicit CTourOccupe(CContextePoller& ctx) : m_ctx(ctx), m_pris(ctx.Prendre()) {}
  ~CTourOccupe() { Liberer(); }
  CTourOccupe(const CTourOccupe&) = delete;
  CTourOccupe& operator=(const CTourOccupe&) = delete;
  bool Pris() const { return m_pris; }
  void Liberer() {
    if (m_pris) m_ctx.Rendre();
    m_pris = false;
  }

 private:
  CContextePoller& m_ctx;
  bool m_pris;
};

class CPollers {
 public:
  using Procedure = std::function<void(CContextePoller&)>;

  explicit CPollers(SortiePollers sortie, CReglagesPollers reglages = {});
  ~CPollers();
  CPollers(const CPollers&) = delete;
  CPollers& operator=(const CPollers&) = delete;

  // Options changed (main thread): the pollers read the new values from their next use.
  void MajReglages(CReglagesPollers reglages);
  CReglagesPollers Reglages() const;
  // The current base's last import number (the new-contest count asks from it).
  void SetDernierIdImport(int32_t id);

  // Starts (or restarts) one poller with its own procedure. A running one is asked to
  // stop and its replacement starts at once; the busy flag keeps them apart.
  void Demarrer(GenrePoller genre);
  // The same with another procedure (tests give fake rounds).
  void DemarrerProcedure(GenrePoller genre, Procedure procedure);
  // After an import: the new-contest poller starts again with a round at once.
  void RedemarrerDernierConcours() { Demarrer(GenrePoller::DernierConcours); }
  // After the options changed: the address poller starts again (or stays stopped).
  void RedemarrerIP(bool actif);
  void Arreter(GenrePoller genre);
  // Asks every poller to stop and waits for their threads (at closing).
  void ArreterTout();
  bool EnMarche(GenrePoller genre) const;

  // One rebuild of the comments set now; true when the list was read. Blocks for the
  // request: run it on a worker. `arret` may end it early.
  bool ChargerListeNotes(const std::atomic<bool>* arret = nullptr);
  // The same through `service`, for a worker that may outlive the pollers (the window's
  // comments command).
  static bool ChargerNotes(const CServiceTL& service);
  // The number of new contests now, 0 on failure. Blocks for the request.
  int32_t GetNbNouveauxConcours(const std::atomic<bool>* arret = nullptr);

  CInfosSites& InfosSites() { return *m_infosSites; }
  // The same map for a worker that may outlive the pollers.
  std::shared_ptr<CInfosSites> InfosSitesPartagees() const { return m_infosSites; }
  CDrapeauOccupe& Occupe() { return m_occupe; }

  // The procedures, public for the tests that run one round of them.
  void DaemonDernierConcours(CContextePoller& ctx);
  void DaemonNotes(CContextePoller& ctx);
  void DaemonBlackboard(CContextePoller& ctx);
  void DaemonInfosSites(CContextePoller& ctx);
  void DaemonEspions(CContextePoller& ctx);
  void DaemonIP(CContextePoller& ctx);
  void DaemonSynchroHorloge(CContextePoller& ctx);

 private:
  struct CFil {
    std::shared_ptr<CSignalArret> arret;
    std::thread fil;
  };
  Procedure ProcedurePour(GenrePoller genre);
  CServiceTL Service(const std::atomic<bool>* arret) const;

  SortiePollers m_sortie;
  mutable std::mutex m_mutexReglages;
  CReglagesPollers m_reglages;
  CDrapeauOccupe m_occupe;
  std::shared_ptr<CInfosSites> m_infosSites = std::make_shared<CInfosSites>();
  mutable std::mutex m_mutexFils;
  std::array<CFil, kNbPollers> m_fils;
  std::vector<std::thread> m_anciens;  // stopped threads, joined at the end
};
