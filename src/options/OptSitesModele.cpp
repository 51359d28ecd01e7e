/*
 * Builds the rows of a site list by merging the site records with the contests that name a site,
 * then filters, sorts and edits those rows. RemplirListe() gathers entries under a normalised
 * name, hides those the filters reject and turns the rest into text rows, which Trier() puts in
 * order. The normalised key travels in the kSignature column, where LigneDuSite() finds a site
 * however it is written. Rows are addressed by position, so an index may no longer fit after a
 * fill, an insertion or a removal.
 */
#include "options/OptSitesModele.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <string_view>
#include <unordered_map>

#include "app/Config.h"
#include "app/TextUtils.h"
#include "database/ConcList.h"

namespace {

constexpr int kLog = 5;
// The summary text in RemplirListe() spells this threshold out as 4, so the two must change
// together.
constexpr long kMiniRecurrent = 4;

const char* ON(bool b) { return b ? "Y" : "N"; }
const char* X(bool b) { return b ? "X" : ""; }

// What the fill knows of one site, under its normalised name.
struct EntreeSite {
  std::string nom;  // as written in its record, or in the first contest met
  long nbConcours = 0;
  bool ignorer = false, qs = false;
  long nbDesactives = 0;
  // Cleared by the first filter that rejects the entry and not set again during the fill.
  bool affiche = true;
};

EntreeSite EntreeDuRecord(const CDonneesSite& s) {
  EntreeSite e;
  e.nom = s.m_nom;
  e.ignorer = s.m_bIgnorer;
  e.qs = s.m_bQS;
  e.nbDesactives = static_cast<long>(s.m_loginsDesactives.size());
  return e;
}

}  // namespace

// With videSiZero a zero leaves the cell blank, as for disabled logins; the reference count passes
// false and shows 0.
std::string TexteNombreSite(long n, bool videSiZero) {
  if (n == 0 && videSiZero) return {};
  return std::to_string(n);
}

COptSitesModele::COptSitesModele(CConcList* pConcList, CConfig* pConfig)
    : COptPage(PageOptions::Sites, pConcList, pConfig), m_ignoreAuto(pConfig->m_ignoreAuto) {}

const std::array<COptSitesModele::DefColonne, COptSitesModele::kNbColonnes>& COptSitesModele::Colonnes() {
  // The order must match the column indexes used on CLigneSite::col. The last column has width 0:
  // it carries the key without showing it.
  static const std::array<DefColonne, kNbColonnes> colonnes = {{
      {"site", -1, 98},
      {"nb ref", 1, 40},
      {"ign.", 0, 30},
      {"QS", 0, 30},
      {"d\xE9sact", 1, 40},
      {"sign", 1, 0},
  }};
  return colonnes;
}

void COptSitesModele::RemplirListe(bool recurrents, bool configures, bool avecQS, bool tjsIgnores,
                                   const std::function<void(const std::string&)>& attente) {
  const auto dire = [&](const std::string& texte) {
    if (attente) attente(texte);
  };
  m_recurrents = recurrents;
  m_configures = configures;
  m_avecQS = avecQS;
  m_tjsIgnores = tjsIgnores;
  dire("  Analyse des informations disponibles (sites) ...");
  m_pConfig->Log(kLog, "remplissage de la liste des sites en mode %s/%s/%s/%s", ON(recurrents), ON(configures),
                 ON(avecQS), ON(tjsIgnores));
  m_lignes.clear();
  m_strResume.clear();

  // A std::map keeps its elements in place when others are inserted; the pointers held in
  // parEcriture rely on this.
  std::map<std::string, EntreeSite> entrees;
  const CConcList* base = m_pConcList;
  long nbConcours = 0;
  if (base) {
    // Site records, read through the base's own map: its shared walk stays where it was.
    for (const auto& [cle, site] : base->GetSites()) {
      if (cle.empty()) continue;
      entrees.try_emplace(cle, EntreeDuRecord(site));
    }

    nbConcours = base->GetNbConcours();
    if (nbConcours > 0) dire("  Analyse des informations disponibles (concours) ...");
    // Most contests repeat a handful of spellings: each one is normalised once. The views
    // point into the base's contests, which the fill does not change.
    std::unordered_map<std::string_view, EntreeSite*> parEcriture;
    std::string cle;
    for (int32_t i = 0; i < base->GetNbConcours(); ++i) {
      const CConcours* c = base->GetPtrConcours(i);
      if (!c) continue;
      const std::string_view site = c->m_site.Vue();
      auto vue = parEcriture.find(site);
      if (vue != parEcriture.end()) {
        if (vue->second) ++vue->second->nbConcours;
        continue;
      }
      cle.clear();
      AppendPreparerTexte(site, true, cle);
      if (cle.empty()) {
        // A null entry remembers a spelling that normalises to nothing. Its contests belong to no
        // site, yet they stay in the total of the summary.
        parEcriture.emplace(site, nullptr);
        continue;
      }
      auto it = entrees.find(cle);
      if (it != entrees.end()) {
        ++it->second.nbConcours;
      } else {
        const std::string nom(site);
        EntreeSite e;
        // The base's own lookup is asked before a bare entry is made, so a record it finds under
        // this name still brings its flags.
        if (base->ExistsSite(nom)) {
          e = EntreeDuRecord(base->GetSite(nom));
        } else {
          e.nom = nom;
        }
        e.nbConcours = 1;
        it = entrees.emplace(cle, std::move(e)).first;
      }
      // Spellings with the same key share one entry: three contests under one spelling and two
      // under another give nbConcours = 5.
      parEcriture.emplace(site, &it->second);
    }
  }

  const long nbEntrees = static_cast<long>(entrees.size());
  m_pConfig->Log(kLog, "liste remplie : %ld sites r\xE9" "f\xE9renc\xE9s pour un total de %ld concours", nbEntrees,
                 nbConcours);
  m_strResume = std::to_string(nbEntrees) + " sites r\xE9" "f\xE9renc\xE9s pour un total de " +
                std::to_string(nbConcours) + " concours";

  long nbCaches = 0;
  // The filters add up: an entry must pass each active one to stay. Testing affiche first counts a
  // hidden entry once, so nbEntrees - nbCaches is what remains after the filters run so far.
  const auto filtrer = [&](const std::function<bool(const EntreeSite&)>& cacher) {
    for (auto& [cle, e] : entrees) {
      if (e.affiche && cacher(e)) {
        e.affiche = false;
        ++nbCaches;
      }
    }
  };
  if (configures)
    filtrer([](const EntreeSite& e) { return !e.ignorer && !e.qs && e.nbDesactives == 0; });
  // Taken before the later filters add to nbCaches: 10 entries with 6 hidden give 4. With both
  // configures and recurrents on, neither subtotal is written.
  if (configures && !recurrents)
    m_strResume += "\n(dont " + std::to_string(nbEntrees - nbCaches) + " sites avec un param\xE9trage non standard)";
  if (recurrents) filtrer([](const EntreeSite& e) { return e.nbConcours < kMiniRecurrent; });
  if (recurrents && !configures)
    m_strResume += "\n(dont " + std::to_string(nbEntrees - nbCaches) +
                   " sites consid\xE9r\xE9s comme r\xE9" "currents, i.e. mini 4 occurrences)";
  // These two filters run once the summary is composed, so its figures do not reflect them.
  if (avecQS) filtrer([](const EntreeSite& e) { return !e.qs; });
  if (tjsIgnores) filtrer([](const EntreeSite& e) { return !e.ignorer; });

  m_lignes.reserve(entrees.size());
  for (const auto& [cle, e] : entrees) {
    if (!e.affiche) continue;
    CLigneSite l;
    l.col[kSite] = e.nom;
    l.col[kNbRef] = TexteNombreSite(e.nbConcours, false);
    l.col[kIgnore] = X(e.ignorer);
    l.col[kQS] = X(e.qs);
    l.col[kDesactives] = TexteNombreSite(e.nbDesactives, true);
    l.col[kSignature] = cle;
    m_lignes.push_back(std::move(l));
  }
  Trier();
  m_pConfig->Log(kLog, "au final : %ld sites affich\xE9s", static_cast<long>(m_lignes.size()));
}

// The list is sorted on the site column as a reader sorts: case and accents aside, then
// byte order to keep a fixed order between spellings.
void COptSitesModele::Trier() {
  // Keys are computed once per row instead of in each comparison. Sorting indexes rather than rows
  // keeps cles and m_lignes aligned until the rows are moved.
  std::vector<std::string> cles(m_lignes.size());
  for (size_t i = 0; i < m_lignes.size(); ++i) cles[i] = PreparerTexte(m_lignes[i].col[kSite], false);
  std::vector<size_t> ordre(m_lignes.size());
  std::iota(ordre.begin(), ordre.end(), size_t{0});
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
    if (cles[a] != cles[b]) return cles[a] < cles[b];
    return m_lignes[a].col[kSite] < m_lignes[b].col[kSite];
  });
  std::vector<CLigneSite> triees;
  triees.reserve(m_lignes.size());
  for (size_t i : ordre) triees.push_back(std::move(m_lignes[i]));
  m_lignes = std::move(triees);
}

// Inserts a row where Trier() would put it and returns its index, or -1 if the name has an empty
// key. It makes no record in the base and does not look for a duplicate, so LigneDuSite() has to
// be asked first.
int COptSitesModele::AjouterLigne(const std::string& nom) {
  const std::string cle = CConcList::CleSite(nom);
  if (cle.empty()) {
    m_pConfig->Log(kLog, "nom de site refus\xE9 : '%s'", nom.c_str());
    return -1;
  }
  CLigneSite l;
  l.col[kSite] = nom;
  l.col[kSignature] = cle;
  const std::string cleTri = PreparerTexte(nom, false);
  // Finds the first row that sorts after the new one, with the same two-step comparison as
  // Trier(). If there is none, the row goes at the end.
  const auto apres = std::find_if(m_lignes.begin(), m_lignes.end(), [&](const CLigneSite& x) {
    const std::string k = PreparerTexte(x.col[kSite], false);
    return k != cleTri ? cleTri < k : nom < x.col[kSite];
  });
  const auto it = m_lignes.insert(apres, std::move(l));
  return static_cast<int>(it - m_lignes.begin());
}

// Searches only the rows present, so a site hidden by a filter gives -1 just like an unknown one.
int COptSitesModele::LigneDuSite(const std::string& nom) const {
  const std::string cle = CConcList::CleSite(nom);
  if (cle.empty()) return -1;
  for (size_t i = 0; i < m_lignes.size(); ++i)
    if (m_lignes[i].col[kSignature] == cle) return static_cast<int>(i);
  return -1;
}

void COptSitesModele::RetirerLigne(int index) {
  if (index < 0 || index >= static_cast<int>(m_lignes.size())) return;
  m_lignes.erase(m_lignes.begin() + index);
}

// Returns false only when editer was not run: bad index, empty name or no base. A cancel also
// returns true, so a caller that needs the user's answer must note it in its own callback.
bool COptSitesModele::Modifier(int index, const std::function<bool(const std::string& site)>& editer) {
  if (index < 0 || index >= static_cast<int>(m_lignes.size())) return false;
  // This reference is used again after editer returns, so the callback must not refill, insert or
  // remove rows.
  CLigneSite& ligne = m_lignes[static_cast<size_t>(index)];
  const std::string nom = ligne.col[kSite];
  m_pConfig->Log(kLog, "modif site '%s'", nom.c_str());
  if (nom.empty() || !m_pConcList) return false;
  m_pConfig->Log(kLog, "cr\xE9" "ation du dialogue site");
  if (!editer(nom)) {
    m_pConfig->Log(kLog, "'annuler'");
    return true;
  }
  m_pConfig->Log(kLog, "'valider'");
  // Without a record to read back, the row keeps its former text.
  if (!m_pConcList->ExistsSite(nom)) {
    m_pConfig->Log(kLog, "ERREUR : pas d'infos sur site apr\xE8s modif+validation ?");
    return true;
  }
  m_pConfig->Log(kLog, "mise \xE0 jour des donn\xE9" "es affich\xE9" "es %s", nom.c_str());
  const CDonneesSite site = m_pConcList->GetSite(nom);
  // The reference count, the key and the row's position are not updated here, even if the record's
  // name sorts elsewhere; the next fill works them out again.
  ligne.col[kSite] = site.m_nom;
  ligne.col[kIgnore] = X(site.m_bIgnorer);
  ligne.col[kQS] = X(site.m_bQS);
  ligne.col[kDesactives] = TexteNombreSite(static_cast<long>(site.m_loginsDesactives.size()), true);
  return true;
}

// Only the import option goes to the configuration; the four filter flags stay in the model.
void COptSitesModele::Ecrire() { m_pConfig->m_ignoreAuto = m_ignoreAuto; }
