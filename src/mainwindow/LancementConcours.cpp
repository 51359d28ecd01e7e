/*
 * Opens contests, singly or in series, in a contest window or straight in a browser.
 * LancerConcours gathers what is known of the contest, makes a window and sends it an ordered run
 * of text commands. LancerSerie may clean cookies first, then LancerSuivant walks the rows,
 * passing itself on as a continuation. OuvrirConcours asks about a passed deadline, then calls
 * LancerConcours or hands the address to a browser. The open handles and the cascade offset last
 * from one launch to the next, while the base is fetched through m_base and tested for null at
 * each entry.
 */
#include "mainwindow/LancementConcours.h"

#include <cinttypes>
#include <ctime>

#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "contestwindow/VerifCookiesOuverture.h"
#include "database/ConcList.h"
#include "database/Concours.h"
#include "database/DemandesUtilisateur.h"
#include "mainwindow/CommandesDynamiques.h"
#include "platform/Cp1252.h"
#include "platform/Jours.h"
#include "platform/ProcessLauncher.h"

namespace {

const char* const kParDefaut = "(par d\xE9" "faut)";

std::string DateUTC(int64_t t) { return rivax::JourAffiche(t).TexteJourMoisAnnee("."); }

std::string AdresseDuConcours(const CConcours& c) {
  return c.m_urlLead.empty() ? c.m_url.str() : c.m_urlLead.str();
}

}  // namespace

bool UrlAvecIdentifiantSession(const std::string& url) {
  const std::string p = PreparerTexte(url, true);
  // These are substring searches, so a longer name such as phpsessid= matches through sessid=.
  const bool session = p.find("sessionid=") != std::string::npos || p.find("sessid=") != std::string::npos ||
                       p.find("cfid=") != std::string::npos;
  // An address containing quizclub= is exempt, whatever else it holds.
  return session && p.find("quizclub=") == std::string::npos;
}

CLancementConcours::CLancementConcours(CDemandesUtilisateur& demandes, IFenetresConcours& fenetres,
                                       IServicesLancement& services, ICookiesLancement& cookies,
                                       rivax::CHistoriqueIP& histoIP, std::function<CConcList*()> base,
                                       rivax::IProcessLauncher& lanceur)
    : m_demandes(demandes),
      m_fenetres(fenetres),
      m_services(services),
      m_cookies(cookies),
      m_histoIP(histoIP),
      m_base(std::move(base)),
      m_lanceur(lanceur) {}

int CLancementConcours::NbFenetresConcours() {
  for (auto it = m_ouvertes.begin(); it != m_ouvertes.end();)
    it = m_fenetres.Existe(*it) ? std::next(it) : m_ouvertes.erase(it);
  // The offset restarts only when no window is left; closing one among several does not free its
  // place in the cascade.
  if (m_ouvertes.empty()) m_decalage = 0;
  return static_cast<int>(m_ouvertes.size());
}

bool CLancementConcours::VerifierCookies(const CConcours& c) {
  const std::string url = c.m_url.str();
  return VerifierCookiesAvantOuverture(
      [&](int type, bool effacer) { return m_cookies.Verifier(url, type, effacer); },
      [&](const std::string& question) { return m_demandes.Question(m_services.Titre(), question, false); });
}

bool CLancementConcours::LancerConcours(const CConcours& c, int statut) {
  CConcList* base = m_base();
  // LancerSuivant takes false as the end of the series, for a missing base as for a refusal.
  if (!base) return false;
  if (!VerifierCookies(c)) return false;

  // The IP rule is the launched contest's site's own.
  const std::string site = c.m_site.str();
  int32_t statutIP = 0;
  m_services.EtatIPSite(site, statutIP);
  m_statutIP = statutIP;
  g_config.Log(14, "lancement du concours [%" PRId32 "] : %s", c.m_ident, site.c_str());
  g_config.Log(14, "alerte IP : %d, alerte IP sites s\xFBrs : %d, fStatutIP=%s", g_config.m_alertIP ? 1 : 0,
               g_config.m_alertIPSitesSurs ? 1 : 0, IpStatusName(statutIP));

  const bool siteConnu = base->ExistsSite(site);
  const CDonneesSite fiche = base->GetSite(site);
  bool alerteIP = false;
  // No check is made when alerts are off, or when the site's rule is 1 and m_alertIPSitesSurs is
  // set. With m_alertIPSitesOnly, the site's own m_bVerifIP decides.
  if (g_config.m_alertIP && !(statutIP == 1 && g_config.m_alertIPSitesSurs)) {
    bool voulu = true;
    if (g_config.m_alertIPSitesOnly) {
      voulu = fiche.m_bVerifIP;
      g_config.Log(14, "checkip A = %d", voulu ? 1 : 0);
    }
    if (voulu) {
      const std::string ip = m_histoIP.ChangementIP("");
      g_config.Log(14, "current IP = %s", ip.c_str());
      // The alert needs an address recorded for this very contest and equal to the current one; an
      // empty current address raises none.
      const auto it = m_histoIP.m_map.find(c.GetCle());
      if (!ip.empty() && it != m_histoIP.m_map.end() && it->second == ip) {
        g_config.Log(14, "d\xE9j\xE0 fait avec m\xEAme IP");
        alerteIP = true;
      }
    }
  }

  const std::string dates = std::string("concours") + ((c.m_flags & CONC_JOURNALIER) ? " journalier" : "") +
                            " du " + DateUTC(c.m_debut) + " au " + DateUTC(c.m_fin);
  // Marked before the window is made, so the mark stands even if Creer gives 0 below. LancerSerie
  // asks for these marks to decide on a cleaning.
  base->AddLance(c.GetCle());
  const std::string cle = std::to_string(static_cast<int32_t>(CleListe(c.GetCle())));

  // Identity lines, built first so the count announced is the count sent.
  std::vector<std::string> lignes;
  int32_t nbLogins = 0;
  if (base->GetNbLogins() > 0 && g_config.m_viewlogins) {
    for (const auto& [id, login] : base->GetLogins()) {
      // A login with no state recorded for this contest counts as ETAT_LOGIN_LIBRE.
      const auto e = c.m_etatsLogins.find(id);
      const int32_t etat = e != c.m_etatsLogins.end() ? e->second : ETAT_LOGIN_LIBRE;
      const bool automatise = (login.m_flags & LOGIN_AUTOMATISE) && (c.m_flags & CONC_AUTOMATISE);
      // A login that yields no lines is neither sent nor counted.
      if (auto l = CopyDataMessage::LignesLogin(login, etat, automatise)) {
        lignes.insert(lignes.end(), l->begin(), l->end());
        ++nbLogins;
      }
    }
  }

  const std::string url = AdresseDuConcours(c);
  if (UrlAvecIdentifiantSession(url))
    m_demandes.Message(m_services.Titre(),
                       "Attention, l'URL de ce concours contient peut-\xEAtre un identifiant de session : votre "
                       "participation au concours risque de ne pas \xEAtre prise en compte !\n\nIl est conseill\xE9 "
                       "de v\xE9rifier l'URL du concours et, le cas \xE9""ch\xE9""ant, de fermer cette fen\xEAtre et "
                       "de modifier l'URL avant de relancer ce concours !",
                       IconeMessage::Information);

  // A lone "-" counts as no answers, and m_principe is sent in its place.
  const std::string reponses = c.m_reponses.str() == "-" ? c.m_principe.str() : c.m_reponses.str();
  OptionsConcours options;
  // 0 without CONC_QS; with it, 1 when m_visuQS is set and 2 when it is not.
  options.modeQS = (c.m_flags & CONC_QS) ? (g_config.m_visuQS ? 1 : 2) : 0;
  options.journalier = (c.m_flags & CONC_JOURNALIER) != 0;
  options.prio = (c.m_flags & CONC_PRIO) != 0;
  options.qsSemiAuto = g_config.m_QSsemiAuto;

  PageConcours page;
  page.ouverture = 'e';
  // Codes 3 to 6 are the list icons for ended, done, ignored, and ended with either. The default 7
  // falls outside them, so it does not hold the page back.
  page.nePasOuvrir = c.m_bSupprime || (statut >= 3 && statut <= 6) || g_config.m_nepaslancerIE;
  page.url = url;
  // The bounds keep the index within the five values 0 to 4; any other value, or an empty name,
  // ends as kParDefaut.
  if (siteConnu && fiche.m_navigateur >= 0 && fiche.m_navigateur <= 4)
    page.navigateur = g_config.m_browser[static_cast<size_t>(fiche.m_navigateur)];
  if (page.navigateur.empty()) page.navigateur = kParDefaut;

  const std::string notes = siteConnu ? std::string(SansBlancsAuxBouts(fiche.m_notes)) : std::string();
  // The information page is never waited for: a window opens with what is known, and a
  // page still to load is sent to it when it comes.
  std::string infos;
  const bool infosConnues = m_services.InfosSiteConnues(site, infos);

  const int handle = m_fenetres.Creer();
  // A window that could not be made still returns true, so a series goes on to its next row.
  if (handle == 0) {
    g_config.Log(13, "fen\xEAtre du concours non disponible");
    return true;
  }
  NbFenetresConcours();  // forgets the closed ones; the cascade starts again when none is left
  m_ouvertes.insert(handle);

  auto envoyer = [&](int32_t commande, const std::string& texte) {
    m_fenetres.Envoyer(handle, CopyDataMessage::VersConcours(commande, texte));
  };
  envoyer(CWC_CLE, cle);
  envoyer(CWC_SITE, site);
  envoyer(CWC_TEXTES, CopyDataMessage::TexteTextes(reponses, c.m_lots.str()));
  envoyer(CWC_DATES, dates);
  if (alerteIP) envoyer(CWC_ALERTE_IP, statutIP == 3 ? "R" : (statutIP == 2 ? "O" : "?"));
  // The count goes ahead of the CWC_LOGIN lines it announces.
  envoyer(CWC_NB_LOGINS, std::to_string(nbLogins));
  envoyer(CWC_OPTIONS, CopyDataMessage::TexteOptions(options));
  for (const auto& l : lignes) envoyer(CWC_LOGIN, l);
  envoyer(CWC_URL, CopyDataMessage::TextePage(page));
  envoyer(CWC_NOTES_SITE, notes);
  envoyer(CWC_INFOS_TLN, infos);
  envoyer(CWC_AFFICHER, m_services.TitreApplication());

  // The offset is used before it grows: with m_recapDecal set, successive windows open at 0, 18
  // and 36 from the top.
  if (m_fenetres.Existe(handle)) m_fenetres.Placer(handle, g_config.m_recapDroite, m_decalage * 18, g_config.m_recapOnTop);
  if (g_config.m_recapDecal) ++m_decalage;
  envoyer(CWC_FIN, "");
  if (!infosConnues)
    m_services.ChargerInfosSite(site, [fenetres = &m_fenetres, handle](const std::string& texte) {
      // The window may have been closed while the page loaded, hence the new test.
      if (!texte.empty() && fenetres->Existe(handle))
        fenetres->Envoyer(handle, CopyDataMessage::VersConcours(CWC_INFOS_TLN, texte));
    });
  return true;
}

void CLancementConcours::LancerSerie(const std::vector<ConcoursALancer>& rows,
                                     const std::function<void()>& suiteVide) {
  CConcList* base = m_base();
  if (!base || rows.empty()) return;
  // The built-in cleaner also serves when an external one is chosen but no program is set.
  const bool nettoyageIntegre = g_config.m_choixAntiCookie == 0 || g_config.m_antiCookies.empty();
  if (g_config.m_tjrslancerAntiCookies) {
    bool necessaire = true;
    if (g_config.m_smartAntiCookies) {
      necessaire = false;
      // In smart mode a single row already marked as launched is enough to call for a cleaning; a
      // series of unmarked rows skips it.
      for (const auto& r : rows) necessaire = necessaire || base->EstLance(CleDeListe(r.cle));
    }
    if (necessaire) {
      if (nettoyageIntegre) {
        m_cookies.NettoyerAvantSerie();
      } else {
        std::string erreur;
        // A cleaner that fails to start is only logged, and the series continues.
        if (!m_lanceur.Launch({rivax::Cp1252ToUtf8(g_config.m_antiCookies)}, &erreur))
          g_config.Log(13, "nettoyeur %s : %s", g_config.m_antiCookies.c_str(), erreur.c_str());
      }
      base->ClearLances();
      // The rows and the callback are captured by copy, because the caller's references may be
      // gone when the delay ends.
      m_services.PlusTard(500, [this, rows, suiteVide] { LancerSuivant(rows, 0, false, suiteVide); });
      return;
    }
  }
  LancerSuivant(rows, 0, false, suiteVide);
}

void CLancementConcours::LancerSuivant(std::vector<ConcoursALancer> rows, size_t i, bool quickform,
                                       std::function<void()> suiteVide) {
  // The flag gathered along the rows is used only here, so Quickform opens once at the end,
  // however many sites asked for it.
  if (i >= rows.size()) {
    if (quickform) m_services.OuvrirQuickform();
    return;
  }
  CConcList* base = m_base();
  if (!base) return;
  const CCleConcours cle = CleDeListe(rows[i].cle);
  if (!base->ExistsConcours(cle)) {
    // The contest left the base since it was selected: the shown one opens instead.
    if (suiteVide) suiteVide();
  } else {
    const CConcours c = base->GetConcoursCle(cle);
    if (base->GetSite(c.m_site.str()).m_bQuickform) quickform = true;
    // Leaving here drops the remaining rows and the Quickform step as well.
    if (!LancerConcours(c, rows[i].statut)) return;
  }
  // The pause starts after the second row. With a timer of 2000 and three rows, the first two open
  // back to back, the third 2000 ms later, and the end step after 2000 ms more.
  const int pause = i > 0 ? g_config.m_timerMultiOpen : 0;
  // mutable allows the captured rows to be moved on to the next step, so this continuation can run
  // only once.
  auto suite = [this, rows = std::move(rows), i, quickform, suiteVide]() mutable {
    LancerSuivant(std::move(rows), i + 1, quickform, std::move(suiteVide));
  };
  if (pause > 0)
    m_services.PlusTard(pause, std::move(suite));
  else
    suite();
}

void CLancementConcours::OuvrirConcours(int32_t source, int32_t ident, bool avecFenetre, int64_t maintenant) {
  CConcList* base = m_base();
  const CCleConcours cle{source, ident};
  if (!base || !base->ExistsConcours(cle)) return;
  const CConcours c = base->GetConcoursCle(cle);
  // Days are compared, not times: a contest whose last day is today opens without a question.
  if (rivax::JourAffiche(c.m_fin) < rivax::JourLocal(maintenant) &&
      !m_demandes.Question(m_services.Titre(),
                           "Attention : la date limite de ce concours est d\xE9pass\xE9" "e. Voulez-vous y jouer "
                           "malgr\xE9 tout ?",
                           false))
    return;
  if (avecFenetre) {
    LancerConcours(c, 7);
    return;
  }
  if (!VerifierCookies(c)) return;
  const std::string url = AdresseDuConcours(c);
  // Tested ahead of both browser paths below, since each hands the address to another program.
  if (!AdresseOuvrable(url)) {
    g_config.Log(13, "adresse du concours refus\xE9" "e : %s", url.c_str());
    m_demandes.Message(m_services.Titre(),
                       "Cette adresse ne peut pas \xEAtre ouverte (seules les adresses http et https le peuvent) :\n" +
                           url,
                       IconeMessage::Exclamation);
    return;
  }
  const int navigateur = g_config.m_defaultBrowser;
  // Entry 0 is not used here: 0, a negative number or one past the table goes to the desktop's
  // browser.
  if (navigateur <= 0 || navigateur >= static_cast<int>(g_config.m_browser.size())) {
    m_services.OuvrirAdresse(url);
    return;
  }
  const std::string& nom = g_config.m_browser[static_cast<size_t>(navigateur)];
  g_config.Log(8, "Browser = %s", nom.c_str());
  std::string erreur;
  if (!LancerNavigateur(nom, url, m_lanceur, &erreur)) {
    g_config.Log(13, "navigateur %s : %s", nom.c_str(), erreur.c_str());
    m_demandes.Message(m_services.Titre(), "Le browser configur\xE9 pour ce site n'est pas correct :\n" + nom,
                       IconeMessage::Exclamation);
  }
}
