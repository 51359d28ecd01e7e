/*
 * Counts or deletes the browsers' cookies and temporary files, and checks whether a site has Flash
 * or classic cookies. The two passes hold one process-wide flag while they run, so a second pass
 * gives up at once; the site checks do not take it, and the classic one deletes nothing while it
 * is set. AntiCookies sorts what it reads by the keep and delete lists, then hands unlisted names
 * to the manager and applies what was added there. Both cookie paths delete through Supprimer,
 * which gathers the names of open browsers for a later warning.
 */
#include "contestwindow/NettoyeurCookies.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <unordered_set>

#include "app/Config.h"
#include "net/AdresseWeb.h"
#include "platform/CacheNavigateurs.h"
#include "platform/Cp1252.h"
#include "platform/CookieStore.h"
#include "platform/DataFolder.h"
#include "platform/DossierFlash.h"

namespace {

std::atomic<bool> g_passeEnCours{false};

// Holds the process-wide pass flag for one pass; `Prise()` is false when another pass had it.
class GardePasse {
 public:
  // exchange sets the flag and returns its former value in one atomic step, so of two passes
  // starting together only one sees false and holds it.
  GardePasse() : m_prise(!g_passeEnCours.exchange(true)) {}
  ~GardePasse() {
    // A refused guard must not clear the flag: it would release the pass that still holds it.
    if (m_prise) g_passeEnCours = false;
  }
  GardePasse(const GardePasse&) = delete;
  GardePasse& operator=(const GardePasse&) = delete;
  bool Prise() const { return m_prise; }

 private:
  bool m_prise;
};

// The wait window's progress lines of the two passes.
std::string ProgressionCookies(bool effacer, long n) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "  %s des cookies en cours : %ld ...", effacer ? "Effacement" : "Analyse", n);
  return buf;
}

std::string ProgressionFichiers(bool effacer, long n) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "  %s des fichiers temporaires en cours : %ld ...",
                effacer ? "Effacement" : "Analyse", n);
  return buf;
}

char Minuscule(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string EnMinuscules(std::string s) {
  for (char& c : s) c = Minuscule(c);
  return s;
}

}  // namespace

CNettoyeurCookies::CNettoyeurCookies(rivax::KeyStore& listes, IDemandesNettoyage& demandes, std::string home,
                                     std::string utilisateur)
    : m_listes(listes), m_demandes(demandes), m_home(std::move(home)), m_utilisateur(std::move(utilisateur)) {}

bool CNettoyeurCookies::PasseEnCours() { return g_passeEnCours; }

std::string CNettoyeurCookies::NomCookie(const rivax::EntreeCookie& e) const {
  return rivax::Utf8ToCp1252(m_utilisateur + "@" + e.host + e.path);
}

// An empty batch returns before the question, so the user is not asked about a store with nothing
// to delete. A refusal gives 0, a failed deletion a negative number; callers add positive results
// only.
int CNettoyeurCookies::Supprimer(rivax::ICookieStore& store, const std::vector<rivax::EntreeCookie>& entrees,
                                 std::vector<std::string>& aFermer) {
  if (entrees.empty()) return 0;
  if (store.HorsDossierPersonnel() && !AccordHorsDossier(store)) {
    g_config.Log(13, "cookies de %s non supprim\xE9s (%s) : %s", store.Navigateur().c_str(),
                 "hors du dossier personnel", store.Fichier().c_str());
    return 0;
  }
  std::string erreur;
  const int n = store.Supprimer(entrees, &erreur);
  if (n < 0) {
    g_config.Log(13, "cookies de %s non supprim\xE9s (%s) : %s", store.Navigateur().c_str(), erreur.c_str(),
                 store.Fichier().c_str());
    if (erreur != rivax::kNavigateurOuvert) {
      // Not a running browser: the file itself refused (another user's, read-only, damaged).
      m_demandes.Avertir("Les cookies de " + store.Navigateur() + " n'ont pas pu \xEAtre supprim\xE9s : " + erreur +
                         ".\nFichier : " + rivax::Utf8ToCp1252(store.Fichier()));
    } else if (std::find(aFermer.begin(), aFermer.end(), store.Navigateur()) == aFermer.end()) {
      aFermer.push_back(store.Navigateur());
    }
  }
  return n;
}

// Yes and no are both remembered under the store's file, so the second deletion round of
// AntiCookies does not ask again. The callers empty the map when they start.
bool CNettoyeurCookies::AccordHorsDossier(const rivax::ICookieStore& store) {
  const auto deja = m_accordsHorsDossier.find(store.Fichier());
  if (deja != m_accordsHorsDossier.end()) return deja->second;
  const bool oui = m_demandes.Question("Ce profil de " + store.Navigateur() +
                                           " est en dehors de votre dossier personnel :\n" +
                                           rivax::Utf8ToCp1252(store.Fichier()) +
                                           "\nVoulez-vous quand m\xEAme en supprimer les cookies ?",
                                       true);
  m_accordsHorsDossier.emplace(store.Fichier(), oui);
  return oui;
}

void CNettoyeurCookies::DemanderFermeture(const std::vector<std::string>& aFermer) {
  if (aFermer.empty()) return;
  std::string noms;
  for (size_t i = 0; i < aFermer.size(); ++i) noms += (i ? ", " : "") + aFermer[i];
  m_demandes.Avertir("Les cookies n'ont pas pu \xEAtre supprim\xE9s car ce navigateur est ouvert : " + noms +
                     ".\nFermez-le puis recommencez.");
}

// Without `effacer` the stores are only read; with it, the result is the number of entries
// reported removed. `toutEffacer` matters only with `effacer`, and `gerer` opens the manager even
// when no name is unlisted. A pass refused by the guard returns 0.
int CNettoyeurCookies::AntiCookies(bool effacer, bool gerer, bool toutEffacer) {
  GardePasse garde;
  if (!garde.Prise()) {
    g_config.Log(13, "nettoyage des cookies refus\xE9 : %s", "un autre nettoyage est en cours");
    return 0;
  }
  m_demandes.AfficherAttente(effacer ? "  Effacement des cookies en cours ..." : "  Analyse des cookies en cours ...");
  const bool listesLues = m_listes.ChargerListesCookies();
  if (!listesLues && effacer) {
    // Without the keep list nothing may go.
    m_demandes.FermerAttente();
    g_config.Log(13, "listes de cookies illisibles (%s) : aucun cookie supprim\xE9", CListesCookies::CleRacine().c_str());
    m_demandes.Avertir("Les listes de cookies n'ont pas pu \xEAtre lues : aucun cookie n'a \xE9t\xE9 supprim\xE9.");
    return 0;
  }
  m_accordsHorsDossier.clear();
  const std::unordered_set<std::string> conserver(m_listes.m_conserver.begin(), m_listes.m_conserver.end());
  const std::unordered_set<std::string> supprimer(m_listes.m_supprimer.begin(), m_listes.m_supprimer.end());
  std::unordered_set<std::string> inconnus;

  // The stores stay in this vector to the end: the second deletion round pairs them by index with
  // `entreesInconnues`.
  auto magasins = rivax::TrouverMagasinsCookies(m_home);
  // The entries of the unlisted names, store by store, for the names the manager sends
  // to the delete list.
  std::vector<std::map<std::string, std::vector<rivax::EntreeCookie>>> entreesInconnues(magasins.size());
  std::vector<std::string> aFermer;
  long n = 0, vus = 0;
  for (size_t m = 0; m < magasins.size(); ++m) {
    std::vector<rivax::EntreeCookie> entrees, aSupprimer;
    std::string erreur;
    if (!magasins[m]->Lire(entrees, &erreur)) {
      g_config.Log(13, "cookies illisibles (%s) : %s", erreur.c_str(), magasins[m]->Fichier().c_str());
      continue;
    }
    for (const rivax::EntreeCookie& e : entrees) {
      const std::string nom = NomCookie(e);
      // The keep list is tested first and wins over the delete list and over `toutEffacer`.
      if (!conserver.count(nom)) {
        if (effacer && toutEffacer) {
          aSupprimer.push_back(e);
        } else if (supprimer.count(nom)) {
          if (effacer) aSupprimer.push_back(e);
        } else {
          // A name found in several stores is listed once for the manager, but its entries are
          // kept under each store.
          if (inconnus.insert(nom).second) m_listes.m_inconnus.push_back(nom);
          entreesInconnues[m][nom].push_back(e);
        }
        if (!effacer) ++n;
      }
      // The count tested includes kept cookies. Changing the text lets pending events run, so
      // another pass may be asked for here; the flag held by `garde` turns it away.
      if (++vus % 10 == 0) m_demandes.TexteAttente(ProgressionCookies(effacer, n));
    }
    if (effacer) {
      const int faits = Supprimer(*magasins[m], aSupprimer, aFermer);
      if (faits > 0) n += faits;
    }
  }
  m_demandes.FermerAttente();
  DemanderFermeture(aFermer);

  if (!m_listes.m_inconnus.empty() || gerer) {
    // Taken before the manager edits the list, so that the names it adds can be told from the old
    // ones.
    const std::unordered_set<std::string> avant(m_listes.m_supprimer.begin(), m_listes.m_supprimer.end());
    // On cancel the lists are not saved and names added there delete nothing; what the loop above
    // deleted stays deleted.
    if (!m_demandes.Gestionnaire(m_listes.m_conserver, m_listes.m_supprimer, m_listes.m_inconnus, gerer)) return -1;
    if (!m_listes.SauverListesCookies())
      g_config.Log(13, "listes de cookies non enregistr\xE9""es : %s", CListesCookies::CleRacine().c_str());
    std::unordered_set<std::string> ajoutes;
    for (const std::string& nom : m_listes.m_supprimer)
      if (!avant.count(nom)) ajoutes.insert(nom);
    if (!effacer) {
      n += static_cast<long>(ajoutes.size());
    } else if (!ajoutes.empty()) {
      // The names just sent to the delete list go in this very pass.
      std::vector<std::string> aFermer2;
      for (size_t m = 0; m < magasins.size(); ++m) {
        std::vector<rivax::EntreeCookie> aSupprimer;
        // Uses the entries gathered in the first loop, so Lire is not called again.
        for (const auto& [nom, entrees] : entreesInconnues[m])
          if (ajoutes.count(nom)) aSupprimer.insert(aSupprimer.end(), entrees.begin(), entrees.end());
        const int faits = Supprimer(*magasins[m], aSupprimer, aFermer2);
        if (faits > 0) n += faits;
      }
      DemanderFermeture(aFermer2);
    }
  }
  return static_cast<int>(n);
}

// Counting asks the user at the end and returns the answer; the erasing call asks nothing. A pass
// refused by the guard answers 7, like a No.
int CNettoyeurCookies::AntiFichiersTemporaires(bool effacer) {
  GardePasse garde;
  if (!garde.Prise()) {
    g_config.Log(13, "nettoyage des fichiers temporaires refus\xE9 : %s", "un autre nettoyage est en cours");
    return 7;
  }
  m_demandes.AfficherAttente(effacer ? "  Effacement des fichiers temporaires en cours ..."
                                     : "  Analyse des fichiers temporaires en cours ...");
  long n = 0;
  for (const std::string& dossier : rivax::DossiersCacheNavigateurs(m_home)) {
    if (effacer) {
      const long avant = n;
      // `n` changes only once the call returns, so the callback adds its running count to `avant`:
      // 300 files from earlier folders and 200 here make 500, and the text is refreshed.
      n += rivax::SupprimerFichiersCache(m_home, dossier, [&](long faits) {
        if ((avant + faits) % 500 == 0) m_demandes.TexteAttente(ProgressionFichiers(effacer, avant + faits));
      });
    } else {
      rivax::ParcourirFichiersCache(m_home, dossier, [&](const std::string&) {
        if (++n % 500 == 0) m_demandes.TexteAttente(ProgressionFichiers(effacer, n));
        return true;
      });
    }
  }
  m_demandes.FermerAttente();
  if (effacer) return 7;
  if (n == 0) {
    m_demandes.Question("aucun fichier temporaire n'a \xE9t\xE9 trouv\xE9 sur ce PC", false);
    return 7;
  }
  std::string texte;
  if (n == 1) {
    texte = "un seul fichier temporaire a \xE9t\xE9 trouv\xE9.\nVoulez-vous le supprimer ?";
  } else {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%ld fichiers temporaires ont \xE9t\xE9 trouv\xE9s.\nVoulez-vous les supprimer ?", n);
    texte = buf;
  }
  return m_demandes.Question(texte, true) ? 6 : 7;
}

int CNettoyeurCookies::VerifierCookiesSite(const std::string& dossierFlash, const std::string& adresse, int types,
                                           bool effacer) {
  // The types are bits: 3 asks for both, Flash first. When only checking, a Flash match ends the
  // search; when erasing, the Flash step returns 0 and the classic one still runs.
  if ((types & 1) && VerifierCookiesFlash(dossierFlash, adresse, effacer) != 0) return 1;
  if ((types & 2) && VerifierCookiesClassiques(adresse, effacer) != 0) return 2;
  return 0;
}

int CNettoyeurCookies::VerifierCookiesFlash(const std::string& dossier, const std::string& adresse, bool effacer) {
  const std::string racine = rivax::FsPath(dossier);
  const bool autorise = rivax::DossierFlashAutorise(m_home, racine);
  for (const std::string& nom : rivax::SousDossiersFlash(racine)) {
    if (adresse.find(rivax::Utf8ToCp1252(nom)) == std::string::npos) continue;
    if (!effacer) return 1;
    // Tested only once a folder matches, so a refusal is logged just when there was something to
    // remove.
    if (!autorise) {
      g_config.Log(13, "dossier Flash %s : suppression refus\xE9""e hors du dossier de Flash Player", dossier.c_str());
      return 0;
    }
    rivax::SupprimerDossierFlash(m_home, rivax::JoinPath(racine, nom));
  }
  return 0;
}

int CNettoyeurCookies::SupprimerCookiesFlash(const std::string& dossier) {
  const std::string racine = rivax::FsPath(dossier);
  if (!rivax::DossierFlashAutorise(m_home, racine)) {
    // The refusal is logged only when there were site folders to remove.
    if (!rivax::SousDossiersFlash(racine).empty())
      g_config.Log(13, "dossier Flash %s : suppression refus\xE9""e hors du dossier de Flash Player", dossier.c_str());
    return 0;
  }
  int n = 0;
  for (const std::string& nom : rivax::SousDossiersFlash(racine))
    if (rivax::SupprimerDossierFlash(m_home, rivax::JoinPath(racine, nom)) == rivax::SuppressionFlash::Faite) ++n;
  return n;
}

std::string CNettoyeurCookies::HoteAdresse(const std::string& adresse) { return HoteUrl(adresse); }

// `hote` must already be lower-case, as HoteAdresse returns it; only the cookie's host is
// converted here. An empty side never matches.
bool CNettoyeurCookies::HoteCorrespond(const std::string& hoteCookie, const std::string& hote) {
  const std::string c = EnMinuscules(hoteCookie);
  if (c.empty() || hote.empty()) return false;
  if (c == hote) return true;
  return hote.size() > c.size() && hote.compare(hote.size() - c.size(), c.size(), c) == 0 &&
         hote[hote.size() - c.size() - 1] == '.';
}

int CNettoyeurCookies::VerifierCookiesClassiques(const std::string& adresse, bool effacer) {
  const std::string hote = HoteAdresse(adresse);
  if (hote.empty()) return 0;
  // Only the host and its parent domains can match: the stores are asked for those alone.
  std::vector<std::string> candidats;
  for (size_t p = 0;;) {
    candidats.push_back(hote.substr(p));
    const size_t point = hote.find('.', p);
    if (point == std::string::npos) break;
    p = point + 1;
  }
  std::vector<std::string> aFermer;
  int n = 0;
  m_accordsHorsDossier.clear();
  for (auto& store : rivax::TrouverMagasinsCookies(m_home)) {
    std::vector<rivax::EntreeCookie> entrees, trouvees;
    if (!store->LireHotes(candidats, entrees, nullptr)) continue;
    for (const rivax::EntreeCookie& e : entrees)
      if (HoteCorrespond(e.host, hote)) trouvees.push_back(e);
    if (!effacer) {
      n += static_cast<int>(trouvees.size());
    } else if (!trouvees.empty()) {
      // This check does not hold the flag; while a pass holds it, the matches are left in place
      // and not counted.
      if (PasseEnCours()) {
        g_config.Log(13, "cookies de %s non supprim\xE9s : %s", hote.c_str(), "un nettoyage est en cours");
        continue;
      }
      const int faits = Supprimer(*store, trouvees, aFermer);
      if (faits > 0) n += faits;
    }
  }
  DemanderFermeture(aFermer);
  return n;
}
