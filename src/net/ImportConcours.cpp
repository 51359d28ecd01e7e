#include "net/ImportConcours.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <unordered_map>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "database/CacheDoublons.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "net/ImportFichierCSV.h"
#include "net/ImportFichierXML.h"
#include "net/ImportTirelune.h"
#include "net/ServiceTL.h"
#include "platform/FileIO.h"
#include "platform/Jours.h"

const char* const kTitreImportTirelune = " - import Tirelune";
const char* const kTitreImportCSV = " - import CSV";
const char* const kTitreImportXML = " - import XML";

namespace {

// "More than a year": an end shown more than 360 days before the user's today.
constexpr int64_t kJoursPlusDUnAn = 360;

std::string Ident(int32_t ident) { return std::to_string(ident); }

}  // namespace

ChoixImport DemanderIntegration(CDemandesUtilisateur& demandes, const std::string& suffixeTitre,
                                const CLectureImport& lecture) {
  const std::string titre = AppTexts().m_titre2 + suffixeTitre;
  if (lecture.nbConcours > 0) {
    const std::string lignes = lecture.nbConcours == 1
                                   ? "'Oui' pour l'int\xE9grer directement,\n"
                                     "'Non' pour en voir les d\xE9tails avant de l'int\xE9grer,\n"
                                     "'Annuler' pour ne pas int\xE9grer ce concours."
                                   : "'Oui' pour les int\xE9grer directement,\n"
                                     "'Non' pour en voir la liste avant de les int\xE9grer,\n"
                                     "'Annuler' pour ne pas int\xE9grer ces concours.";
    switch (demandes.QuestionOuiNonAnnuler(titre, lecture.message + "\n\n" + lignes)) {
      case ReponseTroisVoies::Oui: return ChoixImport::Oui;
      case ReponseTroisVoies::Non: return ChoixImport::Non;
      case ReponseTroisVoies::Annuler: return ChoixImport::Annuler;
    }
    return ChoixImport::Annuler;
  }
  if (lecture.message.empty()) return ChoixImport::Annuler;
  demandes.Message(titre, lecture.message,
                   lecture.nbConcours < 0 ? IconeMessage::Attention : IconeMessage::Information);
  return ChoixImport::Ok;
}

CSourcesImport SourcesImport(CConfig& config, CDemandesUtilisateur& demandes,
                             std::function<std::string(const std::string&)> choisirCSV,
                             std::function<std::vector<std::string>()> choisirXML,
                             std::function<bool(const std::string&, std::string&)> chargerPage) {
  CSourcesImport sources;
  sources.tirelune = [&config, &demandes](CConcList& temp, int32_t minId, int32_t maxId) {
    const CServiceTL service = CServiceTL::DepuisConfig(config);
    CImportTirelune import(config, service, demandes, minId, maxId, temp);
    import.Importer();
    return CLectureImport{import.m_nbConcours, import.m_message};
  };
  sources.csv = [&config, &demandes, choisirCSV](CConcList& temp, int32_t premierId) {
    CImportFichierCSV import(config, temp, premierId, choisirCSV, &demandes);
    import.Importer();
    return CLectureImport{import.m_nbConcours, import.m_message};
  };
  sources.xml = [&config, &demandes, choisirXML, chargerPage](CConcList& temp, int32_t dernierIdent, bool fluxTV) {
    CImportFichierXML import(config, dernierIdent, fluxTV, temp, choisirXML, chargerPage);
    import.m_attente = &demandes;
    import.Importer();
    return CLectureImport{import.m_nbConcours, import.m_message};
  };
  return sources;
}

CImportConcours::CImportConcours(CConfig& config, CConcList& base, CDemandesUtilisateur& demandes,
                                 CSourcesImport sources, std::function<bool(CConcList&)> apercu)
    : m_config(config), m_base(base), m_demandes(demandes), m_sources(std::move(sources)), m_apercu(std::move(apercu)) {}

std::string CImportConcours::Titre() const { return AppTexts().m_titre2; }

bool CImportConcours::PreparerImportTirelune(const std::function<int32_t(int32_t)>& nbNouveaux) {
  const int32_t n = nbNouveaux ? nbNouveaux(m_base.m_dernierIdImport) : 1;
  if (n == NB_NOUVEAUX_INJOIGNABLE) {
    std::string texte = kServiceTLInjoignable;
    if (m_config.m_loginTL.empty() || m_config.m_pwdTL.empty())
      texte +=
          "\n\nAvant de pouvoir importer des concours, veuillez aussi renseigner\n"
          "vos pseudo et mot de passe dans l'onglet 'Tirelune' des options.";
    m_demandes.Message(Titre(), texte, IconeMessage::Attention);
    return false;
  }
  if (n < 0) return false;  // the user cancelled the request
  if (n == 0) {
    m_demandes.Message(Titre(), "Aucun concours n'a \xE9t\xE9 mis en ligne depuis votre dernier import.",
                       IconeMessage::Information);
    return false;
  }
  m_config.m_sourceImport = 16;
  return true;
}

void CImportConcours::ImporterConcours() {
  m_config.Log(7, "import de concours\n---------");
  CConcList temp;
  temp.Clear();
  ChoixImport choix = ChoixImport::Annuler;
  const int32_t source = m_config.m_sourceImport;
  switch (source) {
    case 0:
    case 1:
      if (m_sources.xml) {
        choix = DemanderIntegration(m_demandes, kTitreImportXML,
                                    m_sources.xml(temp, m_base.GetIdentMax(source), source == 1));
      }
      break;
    case 4:
      if (m_sources.csv) {
        choix = DemanderIntegration(m_demandes, kTitreImportCSV, m_sources.csv(temp, m_base.GetIdentMax(4) + 1));
      }
      break;
    case 16: {
      m_config.Log(7, "SOURCE Tirelune");
      if (m_base.GetDernierIdImport() == 0 &&
          !m_demandes.Question(Titre(),
                               "Vous allez importer pour la premi\xE8re fois des concours provenant du site Tirelune. "
                               "Cette op\xE9ration peut prendre PLUSIEURS MINUTES puisqu'il y a plusieurs centaines "
                               "de concours \xE0 importer.\n\nConfirmez-vous l'op\xE9ration ?",
                               true))
        return;
      if (!m_sources.tirelune) break;
      const CLectureImport lecture = m_sources.tirelune(temp, m_base.GetDernierIdImport() + 1, 999999999);
      choix = DemanderIntegration(m_demandes, kTitreImportTirelune, lecture);
      // Every contest read had ended: none is offered, but the next import starts after them.
      if (lecture.nbConcours == 0 && temp.m_dernierIdImport > m_base.m_dernierIdImport) {
        m_base.m_dernierIdImport = temp.m_dernierIdImport;
        m_demandes.SetNbNew(0);
      }
      break;
    }
    default:
      break;
  }
  if (choix == ChoixImport::Non) {
    m_config.Log(7, "    d\xE9""but visu concours import\xE9s");
    choix = m_apercu && m_apercu(temp) ? ChoixImport::Oui : ChoixImport::Annuler;
    m_config.Log(7, "    fin visu concours import\xE9s, choix=%d", choix == ChoixImport::Oui ? 6 : 2);
  }
  if (choix != ChoixImport::Oui) return;

  if (m_surFusion) m_surFusion(true);
  Fusionner(temp);
  if (source == 16) {
    m_base.m_dernierIdImport = std::max(m_base.m_dernierIdImport, temp.m_dernierIdImport);
    m_demandes.SetNbNew(0);
  }
  m_demandes.FermerAttente();
  m_config.Log(7, "fin du merge");
  m_demandes.MajCompteurs();

  std::string resume = "L'import a r\xE9ussi :\r\n";
  if (m_nbAjoutes == 0) {
    resume += "- aucun nouveau concours n'a \xE9t\xE9 ajout\xE9";
  } else {
    const bool un = m_nbAjoutes == 1;
    resume += "- " + std::to_string(m_nbAjoutes) + " nouveau" + (un ? "" : "x") + " concours " + (un ? "a" : "ont") +
              " \xE9t\xE9 ajout\xE9" + (un ? "" : "s");
  }
  if (m_nbModifies > 0) {
    const bool un = m_nbModifies == 1;
    resume += "\r\n- " + std::to_string(m_nbModifies) + " concours d\xE9j\xE0 en base " + (un ? "a" : "ont") +
              " \xE9t\xE9 modifi\xE9" + (un ? "" : "s") + "\r\n";
  }
  m_demandes.SelectionnerLigne(0);
  m_demandes.MajCompteurs();
  m_config.Log(7, "%s", resume.c_str());
  if (m_relancerCompteurNouveaux) m_relancerCompteurNouveaux();
  m_demandes.SetNbNew(0);
  if (m_surFusion) m_surFusion(false);
  m_demandes.Message(Titre(), resume, IconeMessage::Information);
}

void CImportConcours::Fusionner(CConcList& temp) {
  m_demandes.AfficherAttente("");
  // The caches of a merge hold the base as it is when the merge starts.
  m_sitesPrets = false;
  m_doublons.reset();
  const int32_t n = temp.GetNbConcours();
  m_config.Log(7, "download termin\xE9 : %d concours \xE0 merger", n);
  m_nbAjoutes = m_nbModifies = 0;
  const int64_t maintenant = m_maintenant ? m_maintenant() : static_cast<int64_t>(std::time(nullptr));
  const auto horlogeMs = [this]() -> int64_t {
    if (m_horlogeMs) return m_horlogeMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  // Drawing the wait text is a good part of a contest's merge: it follows the contests ten
  // times a second, and always shows the first and the last.
  constexpr int64_t kPasAttenteMs = 100;
  int64_t derniereAttente = 0;
  std::vector<CConcours> ajoutes, modifies;
  for (int32_t i = 0; i < n; ++i) {
    CConcours c = temp.GetConcours(i);
    if (c.m_ident == 0) c.m_ident = m_base.GetIdentSuivant(c.m_source);
    const int64_t t = horlogeMs();
    if (i == 0 || i == n - 1 || t - derniereAttente >= kPasAttenteMs) {
      derniereAttente = t;
      m_demandes.AfficherAttente("  V\xE9rification et int\xE9gration du concours [" + Ident(c.m_ident) + "] ...");
    }
    m_config.Log(7, "concours [%d] - %s", c.m_ident, std::string(c.m_site).c_str());
    if (m_config.m_alertDoublons) VerifierSite(c);
    AppliquerDefautsSite(c);
    AppliquerLogins(c);
    VerifierDates(c, maintenant);
    VerifierUrl(c);
    if (m_config.m_doublonRech) RechercherDoublons(c);
    if (!c.m_reponses.empty() && c.m_reponses.Vue().back() == '.') {
      const std::string r = c.m_reponses;
      c.m_reponses = r.substr(0, r.size() - 1);
    }
    Integrer(c, ajoutes, modifies);
    m_config.Log(7, "fin int\xE9gration du concours");
  }
  // The list takes the new rows in one change: a change of a large list for each contest
  // (its selection kept, its rows counted and found again) cost more than the merge itself.
  if (!ajoutes.empty()) m_demandes.AjouterConcours(ajoutes);
  // A contest already in the base took the file's dates, site and prizes: its row shows them.
  if (!modifies.empty()) m_demandes.MettreAJourConcours(modifies);
}

void CImportConcours::VerifierSite(CConcours& c) {
  const std::string site = c.m_site;
  std::string s = m_base.GetNomSite(site);
  bool dansConcours = false;
  if (s.empty()) {
    s = SiteDesConcours(site);
    dansConcours = !s.empty();
  }
  if (!s.empty() && s != site) {
    m_config.Log(7, "site \xE9quivalent existant : %s", s.c_str());
    const bool oui = m_config.m_chgtAutoSiDoublon ||
                     m_demandes.Question(Titre(),
                                         "Il y a un site \"" + s +
                                             "\" dans la liste des sites existants.\nVoulez-vous associer votre "
                                             "concours \xE0 ce site plut\xF4t qu'\xE0 \"" +
                                             site + "\" ?",
                                         false);
    if (oui) {
      c.m_site = s;
      if (dansConcours) {
        CDonneesSite donnees(s);
        m_base.SetSite(donnees);
      }
    }
  }
  m_config.Log(7, "site finalement utilis\xE9 : %s", std::string(c.m_site).c_str());
}

void CImportConcours::AppliquerDefautsSite(CConcours& c) {
  const std::string site = c.m_site;
  if (!m_base.ExistsSite(site)) {
    m_config.Log(7, "on n'a aucune donn\xE9""e par d\xE9""faut");
    return;
  }
  m_config.Log(7, "on a des donn\xE9""es par d\xE9""faut");
  const CDonneesSite defauts = m_base.GetSite(site);
  if (defauts.m_bQS) {
    c.m_flags |= CONC_QS;
    m_config.Log(7, "QS activ\xE9""e");
  }
  for (int32_t id : defauts.m_loginsDesactives) c.m_etatsLogins[id] = ETAT_LOGIN_IGNORE;
  if (m_config.m_ignoreAuto && defauts.m_bIgnorer) {
    c.m_flags |= CONC_IGNORE;
    m_config.Log(7, "ignor\xE9 syst\xE9matiquement");
  }
  if (defauts.m_bJournalier) {
    c.m_flags |= CONC_JOURNALIER;
    m_config.Log(7, "journ activ\xE9");
  }
  c.RecompterLoginsMarques();
}

void CImportConcours::AppliquerLogins(CConcours& c) {
  const int32_t suivant = m_base.GetIdLoginSuivant();
  for (const auto& [id, login] : m_base.GetLogins()) {
    if (id < 0 || id >= suivant) continue;
    const int32_t f = login.m_flags;
    if (!(f & LOGIN_ACTIF) || ((f & LOGIN_DESACTIVE_FB) && c.m_support == 2) ||
        ((f & LOGIN_DESACTIVE_TW) && c.m_support == 3)) {
      m_config.Log(7, "login d\xE9sactiv\xE9 : %s", login.m_login.c_str());
      c.m_etatsLogins.emplace(id, ETAT_LOGIN_IGNORE);
    } else if ((f & LOGIN_AUTOMATISE) && (c.m_flags & CONC_AUTOMATISE)) {
      m_config.Log(7, "login automatis\xE9 : %s", login.m_login.c_str());
      c.m_etatsLogins.emplace(id, 0);
    }
  }
  c.RecompterLoginsMarques();
  m_config.Log(7, "fin v\xE9rif logins d\xE9sactiv\xE9s ou automatis\xE9s");
}

void CImportConcours::VerifierDates(CConcours& c, int64_t maintenant) {
  const std::string quoi = std::string(c.m_site) + " [" + Ident(c.m_ident) + "] :\n";
  // Days as the list shows them: an end on the start's day is no error.
  if (rivax::JourAffiche(c.m_debut) > rivax::JourAffiche(c.m_fin)) {
    m_demandes.Message(Titre(),
                       "Erreur probable sur le concours " + quoi +
                           "la fin du concours \xE9tant ant\xE9rieure \xE0 son d\xE9""but,\nelle sera arbitrairement "
                           "fix\xE9""e \xE0 demain !",
                       IconeMessage::Information);
    c.m_fin = rivax::MomentAffiche(maintenant, 1);
  }
  if (rivax::JourLocal(maintenant) - rivax::JourAffiche(c.m_fin) > kJoursPlusDUnAn) {
    m_demandes.Message(Titre(),
                       "Erreur probable sur le concours " + quoi +
                           "la fin du concours est pass\xE9""e depuis plus d'un an,\nelle sera arbitrairement fix\xE9""e "
                           "\xE0 demain !",
                       IconeMessage::Information);
    c.m_fin = rivax::MomentAffiche(maintenant, 1);
  }
  m_config.Log(7, "fin v\xE9rif DLP");
}

namespace {

bool AIdentifiantSession(const std::string& u) {
  return (u.find("sessionid") != std::string::npos || u.find("sessid") != std::string::npos ||
          u.find("cfid") != std::string::npos) &&
         u.find("quizclub") == std::string::npos;
}

const char* const kTexteSession =
    "l'URL de ce concours contient vraisemblablement\nun identifiant de session, pensez \xE0 le supprimer !";

}  // namespace

void CImportConcours::VerifierUrl(const CConcours& c) {
  const std::string u = PreparerTexte(c.m_url, true);
  const std::string quoi = std::string(c.m_site) + " [" + Ident(c.m_ident) + "] :\n";
  if (u.rfind("http", 0) != 0 && u.rfind("mailto", 0) != 0) {
    m_demandes.Message(Titre(),
                       "Attention au concours " + quoi +
                           "l'URL de ce concours semble incorrecte (pr\xE9""fixe manquant ou inconnu) !",
                       IconeMessage::Information);
  }
  m_config.Log(7, "fin v\xE9rif URL louches");
  if (AIdentifiantSession(u))
    m_demandes.Message(Titre(), "Attention au concours " + quoi + kTexteSession, IconeMessage::Information);
  m_config.Log(7, "fin v\xE9rif id session");
}

void CImportConcours::RechercherDoublons(CConcours& c) {
  m_config.Log(7, "recherche de doublons");
  std::vector<CCleConcours> cles;
  Doublons(c, cles);
  const size_t k = cles.size();
  if (k > 0) {
    if (m_config.m_doublonComm) c.m_comm += "\r\n------\r\ndoublon possible avec ";
    const char* s = k > 1 ? "s" : "";
    std::string alerte = "Attention le concours " + std::string(c.m_site) + " [" + Ident(c.m_ident) +
                         "] fait peut-\xEAtre doublon avec\nle" + s + " concours suivant" + s + " :\n\n";
    for (size_t j = 0; j < k; ++j) {
      const std::string label = std::string(SourceSitePrefix(cles[j].m_source)) + "[" + Ident(cles[j].m_ident) + "]";
      if (j < 6) alerte += "* " + label + " : " + std::string(m_base.GetConcoursCle(cles[j]).m_site) + "\n";
      if (m_config.m_doublonComm) {
        if (j > 0) c.m_comm += ", ";
        c.m_comm += label;
      }
    }
    if (k >= 6) alerte += "(...)\n";
    alerte += "\nCette information a \xE9t\xE9 sauvegard\xE9""e dans le commentaire\nde ce concours.";
    if (m_config.m_doublonAlerte) m_demandes.Message(Titre(), alerte, IconeMessage::Information);
  }
  m_config.Log(7, "fin recherche de doublons");
}

void CImportConcours::Integrer(const CConcours& c, std::vector<CConcours>& ajoutes,
                               std::vector<CConcours>& modifies) {
  m_config.Log(7, "int\xE9gration du concours");
  if (m_base.AddConcours(c, false)) {
    m_config.Log(7, "int\xE9gration du concours 2");
    ajoutes.push_back(c);
    m_config.Log(7, "int\xE9gration du concours 3");
    ++m_nbAjoutes;
    ConcoursChange(c, true, {});
    return;
  }
  if (!m_base.ExistsConcours(c.GetCle())) {
    m_config.Log(7, "concours [%d] refus\xE9 par la base", c.m_ident);
    return;
  }
  CConcours e = m_base.GetConcoursCle(c.GetCle());
  const std::string ancienSite = e.m_site;
  e.m_site = c.m_site;
  e.m_url = c.m_url;
  e.m_urlLead = c.m_urlLead;
  e.m_regl = c.m_regl;
  e.m_type = c.m_type;
  e.m_support = c.m_support;
  e.m_debut = c.m_debut;
  e.m_fin = c.m_fin;
  e.m_lots = c.m_lots;
  e.m_reponses = c.m_reponses;
  e.m_principe = c.m_principe;
  constexpr int32_t kRepris = CONC_JOURNALIER | CONC_QS | CONC_DLP_APPROX;
  e.m_flags = (e.m_flags & ~kRepris) | (c.m_flags & kRepris);
  m_base.UpdateConcours(e);
  m_config.Log(7, "modification du concours 2+3");
  ++m_nbModifies;
  modifies.push_back(m_base.GetConcoursCle(e.GetCle()));
  ConcoursChange(modifies.back(), false, ancienSite);
}

std::string CImportConcours::SiteDesConcours(const std::string& site) {
  if (!m_sitesPrets) {
    m_sitesConcours.clear();
    std::string cle;
    for (int32_t i = 0, n = m_base.GetNbConcours(); i < n; ++i) {
      const CConcours* c = m_base.GetPtrConcours(i);
      cle.clear();
      AppendPreparerTexte(c->m_site, true, cle);
      m_sitesConcours.try_emplace(cle, c->m_site);
    }
    m_sitesPrets = true;
  }
  auto it = m_sitesConcours.find(PreparerTexte(site, true));
  return it == m_sitesConcours.end() ? std::string() : it->second;
}

// The duplicate search of one merge. Every imported contest is scored against the whole
// base, so what a score needs of the base's contests is kept for the merge, in key order:
// their site and host as numbers (equal numbers, equal texts), their prizes and answers in
// comparison form, and for each word of an imported contest the set of the base's contests
// whose text holds it, a bit per contest (imported contests share most of their words: a
// word is looked for once in the base, not once per contest).
//
// A score depends only on whether the candidate has the reference's site, host and address
// and on how many of the reference's words its two texts hold, and it never falls as a count
// grows. So for one reference a table gives, for each case of site and address and each
// count of prize words, the fewest answer words that make a duplicate, and the base's
// contests are decided 64 at a time on their counts kept bit by bit. Contests added during
// the merge are scored plainly; a changed contest of the base is brought up to date. The
// keys found are those CConcList::RechercherDoublons gives, in the same order.
struct CIndexDoublonsImport {
  using Bits = std::vector<uint64_t>;  // a bit per contest of the base, by index
  struct Mot {
    rivax::FormesReference::Mot mot;
    uint64_t* contests = nullptr;  // nbBlocs words, in motsBits
  };
  // Contests sharing a number (of site or host), listed together.
  struct Groupes {
    std::vector<int32_t> debuts, membres;
    void Construire(const std::vector<int32_t>& numeros, size_t nbNumeros) {
      debuts.assign(nbNumeros + 1, 0);
      for (int32_t x : numeros) ++debuts[static_cast<size_t>(x) + 1];
      for (size_t k = 1; k < debuts.size(); ++k) debuts[k] += debuts[k - 1];
      membres.resize(numeros.size());
      std::vector<int32_t> places(debuts.begin(), debuts.end() - 1);
      for (size_t i = 0; i < numeros.size(); ++i)
        membres[static_cast<size_t>(places[static_cast<size_t>(numeros[i])]++)] = static_cast<int32_t>(i);
    }
    template <typename F>
    void Parcourir(int32_t numero, F&& f) const {
      if (numero < 0 || static_cast<size_t>(numero) + 1 >= debuts.size()) return;
      for (int32_t k = debuts[static_cast<size_t>(numero)]; k < debuts[static_cast<size_t>(numero) + 1]; ++k)
        f(membres[static_cast<size_t>(k)]);
    }
  };

  std::vector<CCleConcours> cles;
  std::vector<const CConcours*> concours;  // the stored contests (their address, when hosts match)
  std::unordered_map<std::string, int32_t> numerosSites, numerosHotes;
  std::vector<int32_t> sites, hotes;
  std::vector<size_t> hachesUrls;  // of the lower-cased address
  Groupes parSite, parHote;
  // For one search: the contests of the reference's site, host and address (zero between searches).
  Bits memeSite, memeHote, memeUrl;
  std::vector<size_t> blocsMarques;
  // Prizes then answers of contest i, in comparison form without blanks:
  // textes[bornes[3i], bornes[3i+1]) and textes[bornes[3i+1], bornes[3i+2]).
  std::string textes;
  std::vector<uint32_t> bornes;
  // The pairs of adjacent bytes (rivax::AjouterPaires) of each contest's prizes (paires[0])
  // and answers (paires[1]), one row of bits per pair: bit i of row b, at
  // paires[k][b * nbBlocs + i / 64], is set when contest i's text holds pair b. A word can be
  // in a text only when every pair of the word is: the rows of the word's pairs, ANDed,
  // give the only contests whose text is searched for it.
  std::array<std::vector<uint64_t>, 2> paires;
  size_t nbBlocs = 0;
  std::vector<const uint64_t*> lignes;  // the rows of one word, reused from word to word
  // The words' sets of contests, one after the other in blocks of 2 MiB or more in large
  // pages: an import brings thousands of words, each a set of 12.5 KB over 100,000 contests.
  struct LibererBloc {
    void operator()(uint64_t* p) const { std::free(p); }
  };
  std::vector<std::unique_ptr<uint64_t[], LibererBloc>> motsBits;
  size_t motsBitsLibres = 0;  // words left in the last block

  uint64_t* NouvelEnsemble() {
    if (nbBlocs == 0) return nullptr;
    // Room for 256 sets, at most 2 MiB unless one set is larger.
    const size_t taille = std::max(nbBlocs, std::min((size_t{2} << 20) / sizeof(uint64_t), nbBlocs * 256));
    if (motsBits.empty() || motsBitsLibres < nbBlocs) {
      // A block of 2 MiB or more starts on a large page's boundary, so that its pages can be large.
      constexpr size_t kGrande = size_t{2} << 20;
      const size_t octets = taille * sizeof(uint64_t);
      void* p = octets >= kGrande ? std::aligned_alloc(kGrande, (octets + kGrande - 1) / kGrande * kGrande)
                                  : std::malloc(octets);
      if (!p) throw std::bad_alloc();
      motsBits.emplace_back(static_cast<uint64_t*>(p));
      rivax::ConseillerGrandesPages(static_cast<char*>(p), octets);
      motsBitsLibres = taille;
    }
    uint64_t* p = motsBits.back().get() + (taille - motsBitsLibres);
    motsBitsLibres -= nbBlocs;
    return p;
  }
  std::vector<int32_t> changes;  // contests of the base changed during the merge
  std::unordered_map<std::string, Mot> motsLots, motsReponses;
  std::vector<std::pair<CCleConcours, rivax::FormesCandidat>> ajoutes;
  std::string tampon;

  size_t Taille() const { return cles.size(); }
  std::string_view Texte(size_t i, bool reponses) const {
    const size_t b = 3 * i + (reponses ? 1 : 0);
    return std::string_view(textes).substr(bornes[b], bornes[b + 1] - bornes[b]);
  }

  static int32_t Numero(std::unordered_map<std::string, int32_t>& numeros, const std::string& texte) {
    auto it = numeros.find(texte);
    if (it != numeros.end()) return it->second;
    return numeros.emplace(texte, static_cast<int32_t>(numeros.size())).first->second;
  }
  static int32_t Chercher(const std::unordered_map<std::string, int32_t>& numeros, const std::string& texte) {
    auto it = numeros.find(texte);
    return it == numeros.end() ? -1 : it->second;
  }
  // `texte` lower-cased, in a buffer reused from one contest to the next.
  const std::string& Minuscules(std::string_view texte) {
    tampon.assign(texte);
    for (char& ch : tampon) ch = ToLowerCp1252(ch);
    return tampon;
  }
  int32_t NumeroMinuscule(std::unordered_map<std::string, int32_t>& numeros, std::string_view texte) {
    return Numero(numeros, Minuscules(texte));
  }

  // Site, host and texts of contest i taken from `c`.
  void Remplir(size_t i, const CConcours& c) {
    sites[i] = NumeroMinuscule(numerosSites, c.m_site);
    hotes[i] = NumeroMinuscule(numerosHotes, rivax::HoteDoublonBrut(c.m_url));
    hachesUrls[i] = std::hash<std::string>()(Minuscules(c.m_url.Vue()));
    bornes[3 * i] = static_cast<uint32_t>(textes.size());
    AppendPreparerTexte(c.m_lots, true, textes);
    bornes[3 * i + 1] = static_cast<uint32_t>(textes.size());
    AppendPreparerTexte(c.m_reponses, true, textes);
    bornes[3 * i + 2] = static_cast<uint32_t>(textes.size());
    for (const bool reponses : {false, true}) {
      rivax::MasquePaires& masque = masques[reponses ? 1 : 0];
      masque = {};
      rivax::AjouterPaires(Texte(i, reponses), masque);
      uint64_t* p = paires[reponses ? 1 : 0].data() + i / 64;
      const uint64_t bit = uint64_t{1} << (i % 64);
      for (size_t mot = 0; mot < masque.size(); ++mot)
        for (uint64_t x = masque[mot]; x != 0; x &= x - 1)
          p[(mot * 64 + static_cast<size_t>(__builtin_ctzll(x))) * nbBlocs] |= bit;
    }
  }
  // The masks of the last contest filled.
  std::array<rivax::MasquePaires, 2> masques{};

  void Construire(const CConcList& base) {
    const int32_t n = base.GetNbConcours();
    concours.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) concours.push_back(base.GetPtrConcours(i));
    const auto parCle = [](const CConcours* a, const CConcours* b) { return a->GetCle() < b->GetCle(); };
    if (!std::is_sorted(concours.begin(), concours.end(), parCle))
      std::sort(concours.begin(), concours.end(), parCle);
    const size_t taille = concours.size();
    size_t longueur = 0;
    for (const CConcours* c : concours) longueur += c->m_lots.size() + c->m_reponses.size();
    // The index's large blocks (about 30 MB for 100,000 contests) in large pages: touched
    // whole as they are filled, they cost a fault per 2 MiB instead of one per 4 KiB.
    textes.reserve(longueur + longueur / 8);
    rivax::ConseillerGrandesPages(textes.data(), textes.capacity());
    cles.reserve(taille);
    sites.resize(taille);
    hotes.resize(taille);
    hachesUrls.resize(taille);
    nbBlocs = (taille + 63) / 64;
    memeSite.assign(nbBlocs, 0);
    memeHote.assign(nbBlocs, 0);
    memeUrl.assign(nbBlocs, 0);
    bornes.resize(3 * taille);
    for (auto& p : paires) {
      p.reserve(512 * nbBlocs);
      rivax::ConseillerGrandesPages(reinterpret_cast<char*>(p.data()), p.capacity() * sizeof(uint64_t));
      p.assign(512 * nbBlocs, 0);
    }
    for (size_t i = 0; i < taille; ++i) {
      cles.push_back(concours[i]->GetCle());
      Remplir(i, *concours[i]);
    }
    parSite.Construire(sites, numerosSites.size());
    parHote.Construire(hotes, numerosHotes.size());
  }

  // The set of the base's contests whose text holds `mot`: nbBlocs words.
  const uint64_t* Contests(const rivax::FormesReference::Mot& mot, bool reponses) {
    auto& mots = reponses ? motsReponses : motsLots;
    auto [it, nouveau] = mots.try_emplace(mot.texte);
    if (nouveau) {
      it->second.mot = mot;
      uint64_t* bits = it->second.contests = NouvelEnsemble();
      lignes.clear();
      const uint64_t* rangees = paires[reponses ? 1 : 0].data();
      for (size_t m = 0; m < mot.masque.size(); ++m)
        for (uint64_t x = mot.masque[m]; x != 0; x &= x - 1)
          lignes.push_back(rangees + (m * 64 + static_cast<size_t>(__builtin_ctzll(x))) * nbBlocs);
      for (size_t bloc = 0; bloc < nbBlocs; ++bloc) {
        uint64_t candidats = ~uint64_t{0};
        for (const uint64_t* ligne : lignes) {
          candidats &= ligne[bloc];
          if (candidats == 0) break;
        }
        if (bloc + 1 == nbBlocs && Taille() % 64 != 0) candidats &= (uint64_t{1} << (Taille() % 64)) - 1;
        uint64_t trouves = 0;
        for (; candidats != 0; candidats &= candidats - 1) {
          const size_t i = bloc * 64 + static_cast<size_t>(__builtin_ctzll(candidats));
          if (Texte(i, reponses).find(mot.texte) != std::string_view::npos) trouves |= uint64_t{1} << (i % 64);
        }
        bits[bloc] = trouves;
      }
    }
    return it->second.contests;
  }

  void Changer(size_t i, const CConcours& c) {
    for (auto& p : paires)
      for (size_t b = 0; b < 512; ++b) p[b * nbBlocs + i / 64] &= ~(uint64_t{1} << (i % 64));
    Remplir(i, c);
    for (bool reponses : {false, true}) {
      for (auto& [texte, m] : reponses ? motsReponses : motsLots) {
        const uint64_t bit = uint64_t{1} << (i % 64);
        if (rivax::MotDansTexte(m.mot, Texte(i, reponses), masques[reponses ? 1 : 0]))
          m.contests[i / 64] |= bit;
        else
          m.contests[i / 64] &= ~bit;
      }
    }
    if (std::find(changes.begin(), changes.end(), static_cast<int32_t>(i)) == changes.end())
      changes.push_back(static_cast<int32_t>(i));
  }
};

namespace {

// Counts of 64 contests held bit by bit: plan b holds bit b of each count.
struct Compteurs64 {
  std::array<uint64_t, 32> plans{};
  int nbPlans = 0;  // enough for the largest count

  explicit Compteurs64(size_t max) {
    while (nbPlans < 32 && (uint64_t{1} << nbPlans) <= max) ++nbPlans;
  }
  void Vider() { std::fill_n(plans.begin(), nbPlans, 0); }
  // Adds one to the counts of the contests whose bit is set.
  void Ajouter(uint64_t x) {
    for (int b = 0; x != 0; ++b) {
      const uint64_t retenue = plans[static_cast<size_t>(b)] & x;
      plans[static_cast<size_t>(b)] ^= x;
      x = retenue;
    }
  }
  // The contests whose count is at least `seuil`.
  uint64_t AuMoins(size_t seuil) const {
    if (seuil == 0) return ~uint64_t{0};
    if ((seuil >> nbPlans) != 0) return 0;
    uint64_t plus = 0, egal = ~uint64_t{0};
    for (int b = nbPlans - 1; b >= 0; --b) {
      const uint64_t p = plans[static_cast<size_t>(b)];
      if ((seuil >> b) & 1) {
        egal &= p;
      } else {
        plus |= egal & p;
        egal &= ~p;
      }
    }
    return plus | egal;
  }
};

// The fewest answer words that make a duplicate, for each case of site and address and
// each count of prize words: a candidate is a duplicate when it holds at least that many.
class SeuilsDoublon {
 public:
  // Cases 0 to 5: the site differs (0 to 2) or is the same (3 to 5), then the host differs,
  // the host is the same and the address not, or the address is the same.
  SeuilsDoublon(const rivax::FormesReference& ref, double limite)
      : m_nbLots(ref.motsLots.size()), m_nbReponses(ref.motsReponses.size()) {
    m_seuils.resize(6 * (m_nbLots + 1));
    for (int cas = 0; cas < 6; ++cas) {
      const bool memeSite = cas >= 3, memeHote = cas % 3 != 0, memeUrl = cas % 3 == 2;
      const auto doublon = [&](size_t kLots, size_t kReponses) {
        return rivax::ScoreDoublon(ref, memeSite, memeHote, memeUrl, static_cast<int32_t>(kLots),
                                   static_cast<int32_t>(kReponses)) > limite;
      };
      // More words of either text never lower the score: the count needed only falls as
      // the prize words grow.
      size_t s = m_nbReponses + 1;
      for (size_t kLots = 0; kLots <= m_nbLots; ++kLots) {
        while (s > 0 && doublon(kLots, s - 1)) --s;
        m_seuils[static_cast<size_t>(cas) * (m_nbLots + 1) + kLots] = s;
      }
    }
  }

  // The corners of a case's duplicates: (prize words, answer words) such that a candidate
  // is a duplicate when it holds at least both counts of one of them.
  std::vector<std::pair<size_t, size_t>> Coins(int cas) const {
    std::vector<std::pair<size_t, size_t>> coins;
    const size_t* seuils = &m_seuils[static_cast<size_t>(cas) * (m_nbLots + 1)];
    for (size_t kLots = 0; kLots <= m_nbLots; ++kLots) {
      if (seuils[kLots] <= m_nbReponses && (kLots == 0 || seuils[kLots] < seuils[kLots - 1]))
        coins.emplace_back(kLots, seuils[kLots]);
    }
    return coins;
  }

 private:
  size_t m_nbLots, m_nbReponses;
  std::vector<size_t> m_seuils;
};

// The lower-cased `brut` reads `minuscule`.
bool MemeEnMinuscules(std::string_view brut, const std::string& minuscule) {
  if (brut.size() != minuscule.size()) return false;
  for (size_t i = 0; i < brut.size(); ++i)
    if (ToLowerCp1252(brut[i]) != minuscule[i]) return false;
  return true;
}

}  // namespace

CImportConcours::CImportConcours(CImportConcours&&) noexcept = default;
CImportConcours::~CImportConcours() = default;

void CImportConcours::Doublons(const CConcours& c, std::vector<CCleConcours>& cles) {
  if (!m_doublons) {
    m_doublons = std::make_unique<CIndexDoublonsImport>();
    m_doublons->Construire(m_base);
  }
  CIndexDoublonsImport& index = *m_doublons;
  cles.clear();
  const rivax::FormesReference ref = rivax::PreparerReference(c);
  const CCleConcours cleC = c.GetCle();
  const double limite = static_cast<double>(m_config.m_doublonSensib);
  const SeuilsDoublon seuils(ref, limite);
  std::vector<const uint64_t*> bitsLots, bitsReponses;
  for (const auto& mot : ref.motsLots) bitsLots.push_back(index.Contests(mot, false));
  for (const auto& mot : ref.motsReponses) bitsReponses.push_back(index.Contests(mot, true));

  // The contests of the reference's site, host and address, by their numbers: those the
  // base had at the start, and those changed since.
  const int32_t site = CIndexDoublonsImport::Chercher(index.numerosSites, ref.formes.site);
  const int32_t hote = CIndexDoublonsImport::Chercher(index.numerosHotes, ref.formes.hote);
  const size_t hacheUrl = std::hash<std::string>()(ref.formes.url);
  const auto marquer = [&](int32_t j) {
    const size_t i = static_cast<size_t>(j);
    const uint64_t bit = uint64_t{1} << (i % 64);
    bool marque = false;
    if (index.sites[i] == site) {
      index.memeSite[i / 64] |= bit;
      marque = true;
    }
    if (index.hotes[i] == hote) {
      index.memeHote[i / 64] |= bit;
      marque = true;
      if (index.hachesUrls[i] == hacheUrl && MemeEnMinuscules(index.concours[i]->m_url, ref.formes.url))
        index.memeUrl[i / 64] |= bit;
    }
    if (marque) index.blocsMarques.push_back(i / 64);
  };
  index.parSite.Parcourir(site, marquer);
  index.parHote.Parcourir(hote, marquer);
  for (int32_t i : index.changes) marquer(i);

  // Each case's corners: (prize words, answer words) such that a candidate of that case is a
  // duplicate when it holds at least both counts of one of them.
  std::array<std::vector<std::pair<size_t, size_t>>, 6> coins;
  for (int cas = 0; cas < 6; ++cas) coins[static_cast<size_t>(cas)] = seuils.Coins(cas);
  const size_t n = index.Taille();
  Compteurs64 kLots(bitsLots.size()), kReponses(bitsReponses.size());
  for (size_t bloc = 0; bloc * 64 < n; ++bloc) {
    kLots.Vider();
    kReponses.Vider();
    for (const uint64_t* b : bitsLots) kLots.Ajouter(b[bloc]);
    for (const uint64_t* b : bitsReponses) kReponses.Ajouter(b[bloc]);
    const uint64_t s = index.memeSite[bloc], h = index.memeHote[bloc], u = index.memeUrl[bloc];
    const std::array<uint64_t, 6> parCas = {~s & ~h, ~s & h & ~u, ~s & u, s & ~h, s & h & ~u, s & u};
    uint64_t doublons = 0;
    for (size_t cas = 0; cas < 6; ++cas) {
      if (parCas[cas] == 0) continue;
      uint64_t d = 0;
      for (const auto& [l, r] : coins[cas]) d |= kLots.AuMoins(l) & kReponses.AuMoins(r);
      doublons |= d & parCas[cas];
    }
    if (n - bloc * 64 < 64) doublons &= (uint64_t{1} << (n - bloc * 64)) - 1;
    for (; doublons != 0; doublons &= doublons - 1) {
      const size_t i = bloc * 64 + static_cast<size_t>(__builtin_ctzll(doublons));
      if (index.cles[i] != cleC) cles.push_back(index.cles[i]);
    }
  }
  for (size_t bloc : index.blocsMarques) index.memeSite[bloc] = index.memeHote[bloc] = index.memeUrl[bloc] = 0;
  index.blocsMarques.clear();

  for (const auto& [cle, formes] : index.ajoutes) {
    if (cle != cleC && rivax::ScoreDoublon(ref, formes) > limite) cles.push_back(cle);
  }
  // In key order, as the base's own search gives them.
  std::sort(cles.begin(), cles.end());
}

void CImportConcours::ConcoursChange(const CConcours& c, bool ajoute, const std::string& ancienSite) {
  if (m_sitesPrets) {
    if (ajoute) {
      m_sitesConcours.try_emplace(PreparerTexte(c.m_site, true), c.m_site);  // the last contest of the order
    } else if (ancienSite != std::string_view(c.m_site)) {
      m_sitesPrets = false;  // a contest's site changed in place: read the base again when needed
    }
  }
  if (!m_doublons) return;
  CIndexDoublonsImport& index = *m_doublons;
  if (ajoute) {
    index.ajoutes.emplace_back(c.GetCle(), rivax::PreparerCandidat(c));
    return;
  }
  const CCleConcours cle = c.GetCle();
  auto it = std::lower_bound(index.cles.begin(), index.cles.end(), cle);
  if (it != index.cles.end() && *it == cle) {
    index.Changer(static_cast<size_t>(it - index.cles.begin()), c);
    return;
  }
  for (auto& e : index.ajoutes) {
    if (e.first == cle) e.second = rivax::PreparerCandidat(c);
  }
}

bool CImportConcours::Reimporter(const CCleConcours& cle, CConcours& modifie) {
  if (!m_base.ExistsConcours(cle)) return false;
  if (cle.m_source != 16) {
    m_demandes.Message(Titre(),
                       std::string("Cette fonction n'est pas utilisable pour les concours ") +
                           SourceSitePrefix(cle.m_source),
                       IconeMessage::Information);
    return false;
  }
  CConcours e = m_base.GetConcoursCle(cle);
  CConcList temp;
  temp.Clear();
  ChoixImport choix = ChoixImport::Annuler;
  if (m_sources.tirelune) choix = DemanderIntegration(m_demandes, kTitreImportTirelune, m_sources.tirelune(temp, cle.m_ident, -1));
  if (choix == ChoixImport::Non) choix = m_apercu && m_apercu(temp) ? ChoixImport::Oui : ChoixImport::Annuler;
  if (choix != ChoixImport::Oui || temp.GetNbConcours() == 0) return false;
  const CConcours i = temp.GetConcours(0);
  if (AIdentifiantSession(PreparerTexte(i.m_url, true)))
    m_demandes.Message(Titre(), "Attention au concours [" + Ident(i.m_ident) + "] :\n" + kTexteSession,
                       IconeMessage::Information);
  e.m_url = i.m_url;
  e.m_urlLead = i.m_urlLead;
  e.m_regl = i.m_regl;
  e.m_type = i.m_type;
  e.m_support = i.m_support;
  e.m_fin = i.m_fin;
  e.m_lots = i.m_lots;
  e.m_reponses = i.m_reponses;
  e.m_principe = i.m_principe;
  if (!m_base.UpdateConcours(e)) return false;
  modifie = m_base.GetConcoursCle(cle);
  return true;
}
