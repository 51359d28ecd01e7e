/*
 * Carries one contest between the base and a set of editable fields, and holds the list and text
 * rules that editing needs. Afficher copies a contest into the fields and keeps the contest itself
 * in m_affiche. Appliquer then compares the fields, the stored contest and m_affiche to tell an
 * edited field from one left alone, so it relies on an earlier Afficher. FeedbackDu compares the
 * ticks with the stored flags and must therefore run before Appliquer overwrites them. The free
 * functions work directly on a base or a contest.
 */
#include "mainwindow/DetailConcours.h"

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "app/TextUtils.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "database/DonneesLogin.h"
#include "net/UrlTexte.h"
#include "platform/Jours.h"

const char* const kTexteReponsesForum = "(cliquer sur le lien ci-dessous)";
const char* const kAdresseForum = "tirelune.fr/forum";
const char* const kTexteErreurDates =
    "Erreur probable sur ce concours :\nla fin du concours \xE9tant ant\xE9rieure \xE0 son d\xE9" "but,\n"
    "elle sera arbitrairement fix\xE9" "e \xE0 demain !";

namespace {

CDateJour DateDuJour(rivax::Jour j) {
  return {static_cast<int32_t>(j.Annee()), j.Mois(), j.JourDuMois()};
}

// The combo's own search: the first entry that begins with the text, ignoring case;
// the last entry when none does (or the text is empty).
int32_t ChercherEntree(const std::vector<std::string>& entrees, const std::string& texte) {
  if (!texte.empty()) {
    const std::string t = ToLowerCp1252(texte);
    // An entry shorter than the text cannot compare equal, so it must hold the whole text at its
    // start; when several do, the lowest index wins.
    for (size_t i = 0; i < entrees.size(); ++i)
      if (ToLowerCp1252(entrees[i]).compare(0, t.size(), t) == 0) return static_cast<int32_t>(i);
  }
  // An empty list gives -1, the value the selection fields start with.
  return static_cast<int32_t>(entrees.size()) - 1;
}

}  // namespace

CDateJour DateUTC(int64_t t) { return DateDuJour(rivax::JourAffiche(t)); }

int64_t DebutJourUTC(const CDateJour& d) { return rivax::DebutJourUTC(d.annee, d.mois, d.jour); }

CDateJour DateLocale(int64_t maintenant) { return DateDuJour(rivax::JourLocal(maintenant)); }

// Built on the first call, then shared by reference. Appliquer stores an index of this list as
// m_support, so reordering EntryChannelNames would change the meaning of contests already saved.
const std::vector<std::string>& CDetailConcours::EntreesSupport() {
  static const std::vector<std::string> v(EntryChannelNames.begin(), EntryChannelNames.end());
  return v;
}

const std::vector<std::string>& CDetailConcours::EntreesType() {
  static const std::vector<std::string> v(ContestKindNames.begin(), ContestKindNames.end());
  return v;
}

std::string CDetailConcours::UrlSignalement(const std::string& racineSite, int32_t ident, const std::string& site) {
  // The fixed text takes 30 characters and a 32-bit ident at most 11, so 64 bytes hold them with
  // the final zero; the site name, of any length, is appended outside the buffer.
  char buf[64];
  std::snprintf(buf, sizeof buf, "/Rivax/chkforum.php?idc=%ld&site=", static_cast<long>(ident));
  // The site name is a value of the query: encoded, so "&", "#" or blanks cannot cut it.
  return racineSite + buf + EncoderPourUrl(site);
}

void CDetailConcours::Afficher(const CConcours& c, const std::string& racineSite) {
  // The untouched copy is what Appliquer measures edits against, so it must be the same contest
  // the fields are filled from.
  m_affiche = c;
  m_cleAffichee = c.GetCle();
  m_strRef = ReferenceConcours(c.m_source, c.m_ident);
  m_strSite = c.m_site;
  m_strUrl = c.m_url;
  m_strRegl = c.m_regl;
  m_strUrlLead = c.m_urlLead;
  m_strLots = c.m_lots;
  m_strReponses = c.m_reponses;
  m_strPrincipe = c.m_principe;
  m_strComm = c.m_comm;
  m_dateDebut = DateUTC(c.m_debut);
  m_dateFin = DateUTC(c.m_fin);
  auto bit = [&](int32_t flag) { return (c.m_flags & flag) ? 1 : 0; };
  m_bFait = bit(CONC_FAIT);
  m_bIgnore = bit(CONC_IGNORE);
  m_bJournalier = bit(CONC_JOURNALIER);
  m_bQS = bit(CONC_QS);
  m_bPrio = bit(CONC_PRIO);
  m_bNouveau = bit(CONC_NOUVEAU);
  m_bSpecial = bit(CONC_SPECIAL);
  m_bPeriodique = bit(CONC_PERIODIQUE);
  m_bDLPApprox = bit(CONC_DLP_APPROX);
  m_bAutomatise = bit(CONC_AUTOMATISE);
  m_strPeriodique = c.m_periodique;
  // A text that matches no entry selects the last one. Appliquer repeats this same search to
  // recognise a combo nobody touched, so both must keep using the same function.
  m_nType = ChercherEntree(EntreesType(), c.GetTypeTxt());
  m_nSupport = ChercherEntree(EntreesSupport(), c.GetSupportTxt());

  m_bSouciVisible = c.m_source == kSourceTirelune;
  // Emptied for the other sources, so the link of the contest shown before does not linger.
  m_urlSouci = m_bSouciVisible ? UrlSignalement(racineSite, c.m_ident, c.m_site) : std::string();

  // The answers win when both texts hold the forum address; the principle is searched for a link
  // only when the answers lack it.
  const bool dansReponses = c.m_reponses.find(kAdresseForum) != std::string::npos;
  m_bForum = dansReponses || c.m_principe.find(kAdresseForum) != std::string::npos;
  if (m_bForum) {
    // Compiled once for the run. The match starts at the first http or https address and takes the
    // rest of that line, not just the part holding the forum address.
    static const std::regex adresse("https?:\\/\\/.+", std::regex::ECMAScript);
    const std::string& texte = dansReponses ? c.m_reponses : c.m_principe;
    std::smatch m;
    if (std::regex_search(texte, m, adresse)) {
      std::string url = m.str(0);
      if (!url.empty() && url.back() == '\r') url.pop_back();  // a CR LF line break
      m_urlForum = url;
      m_bForumVisible = true;
      // Only the field changes: m_affiche keeps the real answers, which lets Appliquer see that
      // the placeholder is not an edit.
      m_strReponses = kTexteReponsesForum;
    }
  } else {
    m_bForumVisible = false;
  }
}

// A ticked "done" decides alone: if the stored contest is already done the result is false,
// whatever the ignored tick says. Unticking either one is not reported.
bool CDetailConcours::FeedbackDu(const CConcours& stocke) const {
  if (m_bFait) return !(stocke.m_flags & CONC_FAIT);
  if (m_bIgnore) return !(stocke.m_flags & CONC_IGNORE);
  return false;
}

bool CDetailConcours::Appliquer(CConcours& c, int64_t maintenant) const {
  // The "left alone" tests make sense only against the contest that was shown; for another key
  // every field is written as it stands.
  const bool memeConcours = c.GetCle() == m_affiche.GetCle();
  // A combo left on the entry shown keeps the stored code, even one outside the lists.
  const bool typeInchange = memeConcours && m_nType == ChercherEntree(EntreesType(), m_affiche.GetTypeTxt()) &&
                            c.m_type == m_affiche.m_type;
  const bool supportInchange = memeConcours &&
                               m_nSupport == ChercherEntree(EntreesSupport(), m_affiche.GetSupportTxt()) &&
                               c.m_support == m_affiche.m_support;
  // The combo index is itself the code. A stored code outside the list is shown as the last entry,
  // and without this test a save of some other field would replace it with that entry's index.
  if (!typeInchange) c.m_type = m_nType;
  if (!supportInchange) c.m_support = m_nSupport;
  c.m_site = m_strSite;
  c.m_url = m_strUrl;
  c.m_lots = m_strLots;
  // The forum placeholder stands for the answers, it never replaces them.
  if (!(memeConcours && m_strReponses == kTexteReponsesForum && m_affiche.m_reponses != kTexteReponsesForum))
    c.m_reponses = m_strReponses;
  c.m_principe = m_strPrincipe;
  // A date left as shown keeps its stored time; a date picked is that day at 00:00:01 UTC.
  if (!(memeConcours && m_dateDebut == DateUTC(m_affiche.m_debut) && c.m_debut == m_affiche.m_debut))
    c.m_debut = DebutJourUTC(m_dateDebut) + 1;
  // An end stored as 10 March 15:00 and still shown as 10 March stays at 15:00, while picking 11
  // March stores 11 March 00:00:01. The last comparison also checks that the stored time has not
  // changed since it was shown.
  if (!(memeConcours && m_dateFin == DateUTC(m_affiche.m_fin) && c.m_fin == m_affiche.m_fin))
    c.m_fin = DebutJourUTC(m_dateFin) + 1;
  c.m_periodique = m_strPeriodique;
  c.m_comm = m_strComm;
  // Rebuilt from zero, so a tick that was removed clears its bit. A bit without a field here does
  // not survive a save: a new flag needs a line both here and in Afficher.
  int32_t flags = 0;
  if (m_bFait) flags |= CONC_FAIT;
  if (m_bIgnore) flags |= CONC_IGNORE;
  if (m_bJournalier) flags |= CONC_JOURNALIER;
  if (m_bQS) flags |= CONC_QS;
  if (m_bPrio) flags |= CONC_PRIO;
  if (m_bSpecial) flags |= CONC_SPECIAL;
  if (m_bNouveau) flags |= CONC_NOUVEAU;
  if (m_bPeriodique) flags |= CONC_PERIODIQUE;
  if (m_bDLPApprox) flags |= CONC_DLP_APPROX;
  if (m_bAutomatise) flags |= CONC_AUTOMATISE;
  c.m_flags = flags;
  // An end on the start's day is no error, whatever their times of day (a start kept at
  // the hour an import gave it, an end picked at 00:00:01).
  if (rivax::JourAffiche(c.m_debut) > rivax::JourAffiche(c.m_fin)) {
    // With a start on 12 March and an end on 10 March, the end moves to the day after
    // `maintenant`, not to the day after the start. The caller learns of it through the return
    // value.
    c.m_fin = rivax::MomentAffiche(maintenant, 1);
    return true;
  }
  return false;
}

// Expects the click to have changed m_bFait already; after an untick the condition fails and
// nothing moves.
void CDetailConcours::CliqueFait() {
  if (m_bFait && m_bIgnore) m_bIgnore = 0;
}

void CDetailConcours::CliqueIgnore() {
  if (m_bFait && m_bIgnore) m_bFait = 0;
}

// ---- the save ----------------------------------------------------------------------

PropositionSite ProposerSite(const CConcList& base, const std::string& site, bool alertDoublons,
                             bool chgtAutoSiDoublon, std::string* nomStocke) {
  const std::string s = base.GetNomSite(site);
  // Filled in every case, even when no change is proposed, and empty for a new site; the pointer
  // may be null.
  if (nomStocke) *nomStocke = s;
  // Tested before the alert setting, so a new site is reported as new even with the alert off.
  if (s.empty()) return PropositionSite::Nouveau;
  if (!alertDoublons || s == site) return PropositionSite::Aucune;
  return chgtAutoSiDoublon ? PropositionSite::Remplacer : PropositionSite::Demander;
}

std::string QuestionSite(const std::string& nomStocke, const std::string& site) {
  return "Il y a un site \"" + nomStocke +
         "\" dans la liste des sites existants.\nVoulez-vous associer votre concours \xE0 ce site plut\xF4t "
         "qu'\xE0 \"" +
         site + "\" ?";
}

std::string TexteDoublons(const CConcList& base, const std::vector<CCleConcours>& cles) {
  // One key gives "le concours suivant", two give "les concours suivants".
  const char* s = cles.size() > 1 ? "s" : "";
  std::string texte = std::string("Attention : ce concours fait peut-\xEAtre doublon avec\nle") + s +
                      " concours suivant" + s + " :\n\n";
  for (const CCleConcours& cle : cles) {
    const CConcours d = base.GetConcoursCle(cle);
    texte += "* " + ReferenceConcours(cle.m_source, cle.m_ident) + " : " + d.m_site + "\n";
  }
  return texte;
}

// ---- the site combo ------------------------------------------------------------------

std::vector<std::string> SitesDesConcours(const CConcList& base) {
  // The distinct names first (views into the base, which does not change meanwhile), so the
  // keys are computed once per name and not once per contest.
  const int32_t n = base.GetNbConcours();
  std::unordered_set<std::string_view> vus;
  // The key comes first in the pair, so the default comparison sorts by key and then by the bytes
  // of the name.
  std::vector<std::pair<std::string, std::string_view>> sites;  // key, name
  for (int32_t i = 0; i < n; ++i) {
    const CConcours* c = base.GetPtrConcours(i);
    if (!c || c->m_site.empty()) continue;
    const std::string_view nom = c->m_site.Vue();
    // The set compares exact bytes: two spellings that differ only in case are both listed. Its
    // views point into the contests' own text, hence the pointer from GetPtrConcours rather than a
    // copy.
    if (vus.insert(nom).second) sites.emplace_back(CConcList::CleSite(std::string(nom)), nom);
  }
  std::sort(sites.begin(), sites.end());
  std::vector<std::string> noms;
  noms.reserve(sites.size());
  for (const auto& s : sites) noms.emplace_back(s.second);
  return noms;
}

int32_t PlaceSite(const std::vector<std::string>& sites, const std::string& site) {
  // Must build the same pair as the sort in SitesDesConcours; with another order the binary search
  // would land in the wrong place.
  const std::pair<std::string, std::string_view> cle(CConcList::CleSite(site), site);
  const auto it = std::lower_bound(sites.begin(), sites.end(), cle, [](const std::string& nom, const auto& k) {
    return std::pair<std::string, std::string_view>(CConcList::CleSite(nom), nom) < k;
  });
  // Only an identical spelling counts as present; a name that merely shares its key gets a
  // position beside the other.
  if (it != sites.end() && *it == site) return -1;
  return static_cast<int32_t>(it - sites.begin());
}

// ---- a new contest -----------------------------------------------------------------

CConcours NouveauConcours(const CConcList& base, bool periodique, int64_t maintenant) {
  CConcours c;
  c.m_source = kSourceUtilisateur;
  c.m_ident = base.GetIdentSuivant(kSourceUtilisateur);
  c.m_site = "?";
  c.m_type = 0;
  c.m_support = 0;
  // Today as the user sees it, also between midnight and the UTC midnight.
  c.m_debut = rivax::DebutAffiche(rivax::JourLocal(maintenant)) + 1;
  // Ends on the day after the start, also at one second past the start of the day, so Appliquer
  // finds the dates in order.
  c.m_fin = rivax::DebutAffiche(rivax::JourLocal(maintenant) + 1) + 1;
  c.m_rating = 0;
  c.m_bSupprime = false;
  if (periodique) {
    c.m_flags = CONC_PERIODIQUE;
    c.m_periodique = "7|7|1|0";
  } else {
    c.m_flags = CONC_NOUVEAU;
  }
  for (const auto& [id, login] : base.GetLogins()) {
    if (login.m_flags & LOGIN_ACTIF) continue;
    // The count rises only when the map really gained an entry, which keeps it equal to the number
    // of marks added. Active identities get no entry.
    if (c.m_etatsLogins.emplace(id, ETAT_LOGIN_IGNORE).second) ++c.m_nbLoginsMarques;
  }
  return c;
}

// ---- marks -------------------------------------------------------------------------

bool AppliquerMarque(CConcours& c, MarqueConcours marque) {
  // Kept to detect a real change: marking a contest already done, or one that is ignored, leaves
  // the flags equal and returns false.
  const int32_t avant = c.m_flags;
  switch (marque) {
    case MarqueConcours::Fait:
      if (!(c.m_flags & CONC_IGNORE)) c.m_flags |= CONC_FAIT;
      return c.m_flags != avant;
    case MarqueConcours::Ignore:
      if (!(c.m_flags & CONC_FAIT)) c.m_flags |= CONC_IGNORE;
      return c.m_flags != avant;
    case MarqueConcours::Prioritaire:
      // A toggle: applying the mark a second time removes it, as for the special mark below.
      c.m_flags ^= CONC_PRIO;
      return false;
    case MarqueConcours::AFaire:
      // Keeps bits 2 to 10 and clears all others; check this mask whenever a flag constant is
      // added or moved.
      c.m_flags &= 0x7FC;
      return false;
    case MarqueConcours::Special:
      c.m_flags ^= CONC_SPECIAL;
      return false;
  }
  return false;
}
