/*
 * Runs each poller on its own thread and passes what it finds to the sink as messages.
 * DemarrerProcedure gives every run a fresh CSignalArret, and that one stop flag ends its pauses,
 * its waits for the busy flag, its transfers and its questions to the window. The procedures work
 * on copies of the settings taken under m_mutexReglages. The page watchers and the clock reading
 * do without the busy flag; the other five hold it for a round through CTourOccupe. Arreter only
 * asks a thread to stop and sets it aside; ArreterTout, which the destructor calls, joins them
 * all.
 */
#include "net/Pollers.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <random>

#include "app/Config.h"
#include "net/AdresseIP.h"
#include "net/EspionsPage.h"
#include "net/HeureInternet.h"

CEnsembleNotes g_setConcoursNotes;

int64_t GetPeriodeDaemons(int32_t freqDaemons) {
  // The product is computed in double, so it cannot overflow int32_t before the conversion: 8
  // gives 16000 ms, the default of periodeMs.
  return static_cast<int64_t>(static_cast<double>(freqDaemons) * 2000.0);
}

// ---- messages, stop signals, busy flag -------------------------------------------------------

void CMessagePoller::Repondre(const CReponsePoller& r) const {
  if (!reponse) return;
  try {
    reponse->set_value(r);
  } catch (const std::future_error&) {
    // already answered
  }
}

// The flag is set under the mutex that Attendre holds while testing it. Otherwise the request
// could fall between a waiter's test and its sleep, and the notification would be lost.
void CSignalArret::Demander() {
  {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_drapeau->store(true);
  }
  m_cv.notify_all();
}

bool CSignalArret::Attendre(int64_t ms) {
  std::unique_lock<std::mutex> verrou(m_mutex);
  // A negative duration counts as zero. The predicate is tested before sleeping too, so a request
  // made earlier returns true at once.
  return m_cv.wait_for(verrou, std::chrono::milliseconds(std::max<int64_t>(ms, 0)),
                       [this] { return m_drapeau->load(); });
}

bool CDrapeauOccupe::Prendre(const CSignalArret& arret) {
  std::unique_lock<std::mutex> verrou(m_mutex);
  // The stop signal has its own condition variable, so a stop request does not wake this wait by
  // itself: Arreter must also call Reveiller.
  m_cv.wait(verrou, [&] { return !m_occupe || arret.Demande(); });
  if (arret.Demande()) return false;
  m_occupe = true;
  return true;
}

void CDrapeauOccupe::Rendre() {
  {
    std::lock_guard<std::mutex> verrou(m_mutex);
    m_occupe = false;
  }
  // All waiters are woken, since a single one might be a stopped poller that leaves without taking
  // the flag while the others sleep on.
  m_cv.notify_all();
}

bool CDrapeauOccupe::Occupe() const {
  std::lock_guard<std::mutex> verrou(m_mutex);
  return m_occupe;
}

void CDrapeauOccupe::Reveiller() {
  // Taking the lock orders this after the stop flag was set: no waiter misses it.
  { std::lock_guard<std::mutex> verrou(m_mutex); }
  m_cv.notify_all();
}

bool CEnsembleNotes::Contient(int32_t ident) const {
  std::lock_guard<std::mutex> verrou(m_mutex);
  return m_ids.count(ident) != 0;
}

void CEnsembleNotes::Remplacer(std::set<int32_t> ids) {
  std::lock_guard<std::mutex> verrou(m_mutex);
  m_ids.swap(ids);
}

void CEnsembleNotes::Ajouter(int32_t ident) {
  std::lock_guard<std::mutex> verrou(m_mutex);
  m_ids.insert(ident);
}

size_t CEnsembleNotes::Taille() const {
  std::lock_guard<std::mutex> verrou(m_mutex);
  return m_ids.size();
}

void CContextePoller::Poster(CMessagePoller m) {
  if (Arrete() || !m_sortie) return;
  m.source = m_genre;
  // The message shares ownership of the stop flag, so Perime still works after the poller has
  // ended, and a report queued before the stop can be dropped.
  m.arret = m_arret->Partage();
  m_sortie(std::move(m));
}

std::optional<CReponsePoller> CContextePoller::Demander(CMessagePoller m) {
  if (Arrete() || !m_sortie) return std::nullopt;
  auto promesse = std::make_shared<std::promise<CReponsePoller>>();
  std::future<CReponsePoller> futur = promesse->get_future();
  // The message must hold the only reference to the promise. If it is dropped unanswered, the
  // promise dies with it, the future becomes ready with an error and the loop below ends; a copy
  // kept here would prolong the wait until a stop request.
  m.reponse = std::move(promesse);
  Poster(std::move(m));
  // The window answers on its own thread; a stop request is seen within 50 ms.
  while (futur.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    if (Arrete()) return std::nullopt;
  }
  try {
    return futur.get();
  } catch (const std::future_error&) {
    return std::nullopt;  // the window went without answering
  }
}

// ---- the pollers ---------------------------------------------------------------------------

CPollers::CPollers(SortiePollers sortie, CReglagesPollers reglages)
    : m_sortie(std::move(sortie)), m_reglages(std::move(reglages)) {}

CPollers::~CPollers() { ArreterTout(); }

void CPollers::MajReglages(CReglagesPollers reglages) {
  std::lock_guard<std::mutex> verrou(m_mutexReglages);
  m_reglages = std::move(reglages);
}

CReglagesPollers CPollers::Reglages() const {
  std::lock_guard<std::mutex> verrou(m_mutexReglages);
  return m_reglages;
}

void CPollers::SetDernierIdImport(int32_t id) {
  std::lock_guard<std::mutex> verrou(m_mutexReglages);
  m_reglages.dernierIdImport = id;
}

// Built anew from the current settings, so a changed proxy or root applies at the next call.
// `arret` is passed on as a plain pointer and must outlive the requests.
CServiceTL CPollers::Service(const std::atomic<bool>* arret) const {
  const CReglagesPollers r = Reglages();
  CParamsConnexion params = r.connexion;
  params.arret = arret;
  return CServiceTL(r.racineTL.empty() ? CConfig::UrlTLIntegree() : r.racineTL, params);
}

CPollers::Procedure CPollers::ProcedurePour(GenrePoller genre) {
  switch (genre) {
    case GenrePoller::DernierConcours: return [this](CContextePoller& c) { DaemonDernierConcours(c); };
    case GenrePoller::Notes: return [this](CContextePoller& c) { DaemonNotes(c); };
    case GenrePoller::Blackboard: return [this](CContextePoller& c) { DaemonBlackboard(c); };
    case GenrePoller::InfosSites: return [this](CContextePoller& c) { DaemonInfosSites(c); };
    case GenrePoller::Espions: return [this](CContextePoller& c) { DaemonEspions(c); };
    case GenrePoller::IP: return [this](CContextePoller& c) { DaemonIP(c); };
    case GenrePoller::SynchroHorloge: return [this](CContextePoller& c) { DaemonSynchroHorloge(c); };
  }
  return {};
}

void CPollers::Demarrer(GenrePoller genre) { DemarrerProcedure(genre, ProcedurePour(genre)); }

void CPollers::DemarrerProcedure(GenrePoller genre, Procedure procedure) {
  // Must come before the lock, because Arreter takes m_mutexFils too. It also moves a previous
  // thread out of f.fil: assigning to a std::thread that is still joinable ends the program.
  Arreter(genre);
  auto arret = std::make_shared<CSignalArret>();
  std::lock_guard<std::mutex> verrou(m_mutexFils);
  CFil& f = m_fils[static_cast<size_t>(genre)];
  f.arret = arret;
  // The lambda shares ownership of the signal, so an old run keeps its own raised flag after
  // Arreter has reset f.arret. A std::exception leaving the thread would terminate the program;
  // caught here, it ends only this poller.
  f.fil = std::thread([this, genre, arret, procedure = std::move(procedure)] {
    CContextePoller ctx(genre, arret, m_occupe, m_sortie);
    try {
      procedure(ctx);
    } catch (const std::exception& e) {
      g_config.Log(13, "poller %d : exception %s", static_cast<int>(genre), e.what());
    }
  });
}

void CPollers::Arreter(GenrePoller genre) {
  std::lock_guard<std::mutex> verrou(m_mutexFils);
  CFil& f = m_fils[static_cast<size_t>(genre)];
  if (!f.arret) return;
  // The flag has to be raised before Reveiller: a waiter woken first would find it unset and sleep
  // again.
  f.arret->Demander();
  m_occupe.Reveiller();
  // Joined at the end: a poller inside a transfer ends within a second, and the window's
  // thread is not held meanwhile.
  if (f.fil.joinable()) m_anciens.push_back(std::move(f.fil));
  f.arret.reset();
}

void CPollers::RedemarrerIP(bool actif) {
  if (actif)
    Demarrer(GenrePoller::IP);
  else
    Arreter(GenrePoller::IP);
}

// Every poller is asked to stop before the first join, so the delays overlap instead of adding up.
// Must not run on a poller's own thread, which would have to join itself.
void CPollers::ArreterTout() {
  for (int i = 0; i < kNbPollers; ++i) Arreter(static_cast<GenrePoller>(i));
  std::vector<std::thread> fils;
  {
    std::lock_guard<std::mutex> verrou(m_mutexFils);
    // The threads are taken out under the lock but joined without it, so a finishing thread that
    // needs m_mutexFils cannot block its own join.
    fils.swap(m_anciens);
  }
  for (std::thread& t : fils)
    if (t.joinable()) t.join();
}

bool CPollers::EnMarche(GenrePoller genre) const {
  std::lock_guard<std::mutex> verrou(m_mutexFils);
  const CFil& f = m_fils[static_cast<size_t>(genre)];
  // True from the start until Arreter: a procedure that returned by itself still counts, as after
  // the single clock reading.
  return f.arret != nullptr;
}

bool CPollers::ChargerNotes(const CServiceTL& service) {
  g_config.Log(13, "    d\xE9" "but daemon notes Tirelune");
  std::set<int32_t> ids;
  g_config.Log(13, "        import liste");
  const bool ok = service.ListeNotes(ids);
  if (ok) {
    g_config.Log(13, "        traitement liste");
    g_setConcoursNotes.Remplacer(std::move(ids));
  }
  g_config.Log(13, "    fin daemon notes Tirelune");
  return ok;
}

bool CPollers::ChargerListeNotes(const std::atomic<bool>* arret) { return ChargerNotes(Service(arret)); }

int32_t CPollers::GetNbNouveauxConcours(const std::atomic<bool>* arret) {
  g_config.Log(13, "    d\xE9" "but daemon dernier concours Tirelune");
  const int32_t n = Service(arret).NbNew(Reglages().dernierIdImport);
  g_config.Log(13, "    fin daemon dernier concours Tirelune");
  return n;
}

void CPollers::DaemonDernierConcours(CContextePoller& ctx) {
  do {
    int32_t n = 0;
    {
      // The inner block gives the flag back before the report and the pause; otherwise the other
      // pollers that need it would be shut out for 30 periods, 8 minutes at the default 16000 ms.
      CTourOccupe tour(ctx);
      if (!tour.Pris()) return;
      n = GetNbNouveauxConcours(ctx.DrapeauArret());
    }
    if (n > 0) {
      CMessagePoller m;
      m.genre = GenreMessage::NbNew;
      m.nombre = n;
      ctx.Poster(std::move(m));
    }
  } while (ctx.Pause(30 * Reglages().periodeMs));
}

void CPollers::DaemonNotes(CContextePoller& ctx) {
  // The first load waits one period; the later pauses last 3600 periods, 16 hours at the default.
  if (!ctx.Pause(Reglages().periodeMs)) return;
  do {
    bool ok;
    {
      CTourOccupe tour(ctx);
      if (!tour.Pris()) return;
      ok = ChargerNotes(Service(ctx.DrapeauArret()));
    }
    if (ok) {
      CMessagePoller m;
      m.genre = GenreMessage::NotesChargees;
      ctx.Poster(std::move(m));
    }
  } while (ctx.Pause(3600 * Reglages().periodeMs));
}

void CPollers::DaemonBlackboard(CContextePoller& ctx) {
  if (!ctx.Pause(Reglages().periodeMs)) return;
  // The news address as it is when the poller starts.
  const std::string url = Reglages().urlNews;
  // idLu only grows during a run: MajReglages may put back an older idmsgRivax, and the max below
  // keeps items already answered from being shown again.
  int32_t idLu = Reglages().idmsgRivax;
  for (;;) {
    int64_t pause;
    {
      CTourOccupe tour(ctx);
      if (!tour.Pris()) return;
      g_config.Log(13, "    d\xE9" "but daemon blackboard Rivax");
      std::vector<CInfoRivax> items;
      if (url.empty() || !Service(ctx.DrapeauArret()).News(url, items)) {
        g_config.Log(13, "    fin daemon blackboard Rivax 2");
        // A failure shortens the pause from 1800 periods to 600: 2 h 40 min instead of 8 h at the
        // default.
        pause = 600;
      } else {
        // The window may have read items meanwhile (another run of this poller).
        idLu = std::max(idLu, Reglages().idmsgRivax);
        for (const CInfoRivax& item : items) {
          // With idLu at 29, items 28, 30 and 31 lead to questions for 30, then 31. As idLu rises
          // with each answer, an item listed after one with a higher id is skipped.
          if (item.id <= idLu) continue;
          CMessagePoller m;
          m.genre = GenreMessage::News;
          m.nombre = item.id;
          m.texte = item.message;
          m.coche = Reglages().affRTF;
          // The busy flag stays held while the window is open.
          const auto r = ctx.Demander(std::move(m));
          // A stop or a dropped question ends the poller with the item still unmarked, so a later
          // run can offer it again.
          if (!r) return;
          idLu = item.id;
          // Locked only after the answer, so the settings stay available while the question is
          // open. Storing the box here makes the next item open with the same state.
          std::lock_guard<std::mutex> verrou(m_mutexReglages);
          m_reglages.idmsgRivax = item.id;
          m_reglages.affRTF = r->coche;
        }
        g_config.Log(13, "    fin daemon blackboard Rivax 1");
        pause = 1800;
      }
    }
    if (!ctx.Pause(pause * Reglages().periodeMs)) return;
  }
}

void CPollers::DaemonInfosSites(CContextePoller& ctx) {
  do {
    bool ok;
    {
      CTourOccupe tour(ctx);
      if (!tour.Pris()) return;
      g_config.Log(13, "    d\xE9" "but daemon infos sites");
      std::vector<CInfoSiteTLN> sites;
      ok = Service(ctx.DrapeauArret()).ListeSites(sites);
      if (ok) m_infosSites->Maj(sites);
      g_config.Log(13, ok ? "    fin daemon infos sites 1" : "    fin daemon infos sites 2");
    }
    if (ok) {
      CMessagePoller m;
      m.genre = GenreMessage::InfosSitesMaj;
      ctx.Poster(std::move(m));
    }
  } while (ctx.Pause(900 * Reglages().periodeMs));
}

void CPollers::DaemonEspions(CContextePoller& ctx) {
  // What each watcher showed last: it alerts when this changes, not at every round.
  CSuiviEspions suivi;
  do {
    // The watched pages are on other sites: their rounds keep out of the busy flag, so a slow
    // page holds this poller alone, never the service's.
    const CReglagesPollers r = Reglages();
    suivi.Oublier(r.espions);
    for (const CEspion& e : r.espions) {
      if (!e.m_bActif) continue;
      CParamsConnexion params = r.connexion;
      params.arret = ctx.DrapeauArret();
      CPageWeb loader(e.m_url, params);
      std::string page, erreur;
      const bool ok = loader.GetPage(page, erreur);
      // A stopped transfer also returns false; leaving here keeps it from being evaluated as a
      // failed page.
      if (ctx.Arrete()) return;
      const EtatEspion etat = EvaluerEspion(e, ok, page);
      // Calm is shown to the tracker before it is filtered out below, so an alert after a calm
      // round counts as a change again.
      if (!suivi.Changement(e, etat)) continue;
      if (etat == EtatEspion::Calme) continue;
      CMessagePoller m;
      m.genre = etat == EtatEspion::Active ? GenreMessage::EspionActive : GenreMessage::EspionInaccessible;
      m.texte = e.m_nom;
      m.url = e.m_url;
      const auto reponse = ctx.Demander(std::move(m));
      if (!reponse) return;
      // The window opened the page and the quick form; give the user time to play.
      if (reponse->oui && !ctx.Pause(10 * Reglages().periodeMs)) return;
    }
  } while (ctx.Pause(Reglages().periodeMs / 5));
}

void CPollers::DaemonIP(CContextePoller& ctx) {
  std::mt19937 alea(std::random_device{}());
  do {
    std::string ip;
    {
      CTourOccupe tour(ctx);
      if (!tour.Pris()) return;
      g_config.Log(13, "    d\xE9" "but daemon IP");
      const CReglagesPollers r = Reglages();
      try {
        if (r.simulIPvar) {
          std::uniform_int_distribution<int> octet(0, 254);
          char texte[32];
          std::snprintf(texte, sizeof texte, "%d.%d.%d.%d", octet(alea), octet(alea), octet(alea), octet(alea));
          ip = texte;
        } else {
          CParamsConnexion params = r.connexion;
          params.arret = ctx.DrapeauArret();
          CSourcesAdresseIP sources;
          // The callbacks capture r, params and service by reference, so they are valid only
          // inside this block, where GetAdresseIP runs. An empty echo address fails without a
          // request.
          sources.pageEcho = [&](std::string& page) {
            if (r.urlEchoIP.empty()) return false;
            std::string erreur;
            return CPageWeb(r.urlEchoIP, params).GetPage(page, erreur);
          };
          const CServiceTL service = Service(ctx.DrapeauArret());
          sources.serviceEcho = [&] { return service.AdresseEcho(); };
          ip = GetAdresseIP(sources);
        }
      } catch (const std::exception&) {
        // Caught inside the loop, an error ends the round and not the poller; the empty address is
        // still posted.
        ip.clear();
      }
      g_config.Log(13, "    fin daemon IP");
    }
    CMessagePoller m;
    m.genre = GenreMessage::AdresseIP;
    m.texte = ip;
    ctx.Poster(std::move(m));
  } while (ctx.Pause(Reglages().periodeIPMs));
}

void CPollers::DaemonSynchroHorloge(CContextePoller& ctx) {
  const CReglagesPollers r = Reglages();
  CParamsConnexion params = r.connexion;
  params.arret = ctx.DrapeauArret();
  CHeureInternet heure;
  const ChargeurPage charger = [&](const std::string& url, std::string& page) {
    if (ctx.Arrete()) return false;
    std::string erreur;
    return CPageWeb(url, params).GetPage(page, erreur);
  };
  if (!GetHeureInternet(r.pagesHeure, charger, {}, heure)) return;
  CMessagePoller m;
  m.genre = GenreMessage::HeureInternet;
  m.decalage = heure.decalage;
  // heure.page counts from 0 and the message from 1, so the first page is reported as 1.
  m.nombre = heure.page + 1;
  ctx.Poster(std::move(m));
}
