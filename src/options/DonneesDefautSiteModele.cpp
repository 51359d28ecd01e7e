/*
 * Edits a copy of one site record and writes it back in a single step. The constructor loads the
 * record, creating it if needed, and derives the editable fields and the identity lines from it.
 * The window then changes the public fields, BasculerLigne the lines and SetNotes the notes.
 * Valider settles the name first, then gathers everything into the copy and stores it. The state
 * of an identity is kept nowhere but in the text of its line, after the tab, so the line format
 * matters to the logic.
 */
#include "options/DonneesDefautSiteModele.h"

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"

namespace {

constexpr int kLogDefautSite = 5;
constexpr size_t kLargeurLogin = 20;
const char* const kActive = "activ\xE9";
const char* const kDesactive = "d\xE9sactiv\xE9";

const char* OuiNon(bool b) { return b ? "Y" : "N"; }

}  // namespace

const char* const CDonneesDefautSiteModele::kMessageNomNonEquivalent =
    "Le nom de site que vous avez saisi n'est pas \xE9quivalent au nom original : il ne sera pas pris en compte.";
const char* const CDonneesDefautSiteModele::kQuestionRenommer =
    "Voulez-vous \xE9galement renommer tous les concours d\xE9j\xE0 en base pour ce site ?";

CDonneesDefautSiteModele::CDonneesDefautSiteModele(CConcList& base, CConfig& config, const std::string& site)
    : m_base(base), m_config(config) {
  if (m_base.ExistsSite(site)) {
    m_config.Log(kLogDefautSite, "  r\xE9" "cup des info sur le site %s", site.c_str());
    m_site = m_base.GetSite(site);
  } else {
    m_config.Log(kLogDefautSite, "  aucune info sur le site %s", site.c_str());
    m_base.AddSite(site);
    // The new record is read back, so the working copy starts from what the base stored for it.
    m_site = m_base.GetSite(site);
    m_config.Log(kLogDefautSite, "  ajout des infos par d\xE9" "faut");
  }
  m_bQS = m_site.m_bQS;
  m_bJournalier = m_site.m_bJournalier;
  m_bIgnorer = m_site.m_bIgnorer;
  m_bVerifIP = m_site.m_bVerifIP;
  m_bQuickform = m_site.m_bQuickform;
  m_strNom = m_site.m_nom;
  // Key of the name at opening; Valider accepts only a typed name that gives the same key.
  m_signatureOuverture = CConcList::CleSite(m_site.m_nom);
  // Needs m_site to be loaded, since it looks at the browser index of the record.
  m_navigateur = NavigateurInitial();

  // The identities in id order, through the map: a damaged file may carry a next id near
  // the 32-bit limit, so the id range is never walked.
  for (const auto& [id, login] : m_base.GetLogins()) {
    bool desactive = false;
    for (int32_t d : m_site.m_loginsDesactives) desactive = desactive || d == id;
    m_lignes.push_back({LigneIdentite(login.m_login, desactive), id});
    m_config.Log(kLogDefautSite, "    pseudo %s %s", login.m_login.c_str(), desactive ? kDesactive : kActive);
  }
}

std::string CDonneesDefautSiteModele::Titre() const { return "Site '" + m_site.m_nom + "'"; }

// "paul" is followed by 16 blanks, the tab and the state. A login of 20 characters or more is
// neither padded nor cut.
std::string CDonneesDefautSiteModele::LigneIdentite(const std::string& login, bool desactive) {
  std::string ligne = login;
  if (ligne.size() < kLargeurLogin) ligne.append(kLargeurLogin - ligne.size(), ' ');
  ligne += '\t';
  ligne += desactive ? kDesactive : kActive;
  return ligne;
}

std::string CDonneesDefautSiteModele::AvantTab(const std::string& ligne) { return ligne.substr(0, ligne.find('\t')); }

std::string CDonneesDefautSiteModele::ApresTab(const std::string& ligne) {
  const size_t tab = ligne.find('\t');
  return tab == std::string::npos ? std::string() : ligne.substr(tab + 1);
}

bool CDonneesDefautSiteModele::BasculerLigne(int index) {
  m_config.Log(kLogDefautSite, "       double-clic pseudo");
  if (index < 0 || index >= static_cast<int>(m_lignes.size())) {
    m_config.Log(kLogDefautSite, "       ERREUR : double-clic pseudo mais pas de s\xE9lection ?");
    return false;
  }
  LigneLogin& l = m_lignes[static_cast<size_t>(index)];
  // Tests whether the state starts with "a": the two state words differ in their first letter, and
  // Valider looks for "d" in the same way. Changing either word means checking both tests.
  const bool etaitActive = ApresTab(l.texte).rfind('a', 0) == 0;
  // The part before the tab is kept with its padding, so the line keeps its format however often
  // it is switched.
  l.texte = AvantTab(l.texte) + '\t' + (etaitActive ? kDesactive : kActive);
  return true;
}

void CDonneesDefautSiteModele::SetNotes(const std::string& notes) {
  m_site.m_notes = std::string(SansBlancsAuxBouts(notes));
}

std::vector<std::string> CDonneesDefautSiteModele::NomsBrowsers() const {
  std::vector<std::string> noms;
  // Empty names are left out, so an index in this list may differ from the position in
  // m_config.m_browser: with "A", "", "B", the entry "B" has index 1.
  for (const std::string& nom : m_config.m_browser)
    if (!nom.empty()) noms.push_back(nom);
  return noms;
}

int32_t CDonneesDefautSiteModele::NavigateurInitial() const {
  const auto nb = static_cast<int32_t>(NomsBrowsers().size());
  if (nb == 0) return -1;
  // With three browsers, a stored index of 2 is kept, while 3 or -1 gives 0.
  return m_site.m_navigateur >= 0 && m_site.m_navigateur < nb ? m_site.m_navigateur : 0;
}

void CDonneesDefautSiteModele::Valider(const std::function<void(const std::string&)>& avertir,
                                       const std::function<bool(const std::string&)>& demander) {
  // Blanks around the typed name are no part of it: a record never holds them.
  const std::string tape(SansBlancsAuxBouts(m_strNom));
  const std::string signature = CConcList::CleSite(tape);
  // A name with another key is refused, but the function goes on: flags, browser, identities and
  // notes are still stored, under the old name. A name with the same key and another spelling
  // leads to the renaming.
  if (signature != m_signatureOuverture) {
    avertir(kMessageNomNonEquivalent);
  } else if (tape != m_site.m_nom) {
    // The base is renamed first, then the copy, so that the record stored at the end carries the
    // new name too.
    m_base.SetNomSite(tape);
    m_site.m_nom = tape;
    if (demander(kQuestionRenommer)) {
      std::string cle;
      // Each contest's site is reduced to a key and compared with that of the typed name, so
      // contests written with any equivalent spelling are found. Those already spelled as typed
      // are skipped, which avoids a needless update.
      for (int32_t i = 0; i < m_base.GetNbConcours(); ++i) {
        const CConcours* p = m_base.GetPtrConcours(i);
        if (!p) continue;
        // AppendPreparerTexte adds to the string, so the key of the previous contest must be
        // removed first.
        cle.clear();
        AppendPreparerTexte(p->m_site.Vue(), true, cle);
        if (cle != signature || p->m_site == tape) continue;
        // The base gives read-only access to its contests, so a copy is changed and handed back
        // through UpdateConcours.
        CConcours c = *p;
        c.m_site = tape;
        m_base.UpdateConcours(c);
      }
    }
  }

  m_site.m_bQS = m_bQS;
  m_site.m_bJournalier = m_bJournalier;
  m_site.m_bIgnorer = m_bIgnorer;
  m_site.m_bVerifIP = m_bVerifIP;
  m_site.m_bQuickform = m_bQuickform;
  if (m_navigateur >= 0) m_site.m_navigateur = m_navigateur;  // an empty browser list keeps the record's
  // The list is rebuilt from the lines alone, so an id in the old record that no longer matches an
  // identity of the base disappears here.
  m_site.m_loginsDesactives.clear();
  for (const LigneLogin& l : m_lignes)
    if (ApresTab(l.texte).rfind('d', 0) == 0) m_site.m_loginsDesactives.push_back(l.id);
  m_config.Log(kLogDefautSite, "       OK %s : QS=%s, journ=%s, ignorer=%s, %ld login d\xE9sactiv\xE9s", m_site.m_nom.c_str(),
               OuiNon(m_bQS), OuiNon(m_bJournalier), OuiNon(m_bIgnorer), static_cast<long>(m_site.m_loginsDesactives.size()));
  // Comes last: until this call the flags, browser, identities and notes exist only in the working
  // copy.
  m_base.SetSite(m_site);
}
