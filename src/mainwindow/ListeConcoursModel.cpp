/*
 * Turns the contests of a base into the rows of a list: it builds and filters them, gives their
 * cell texts and icon numbers, and counts them for the status text. A fill walks the base from the
 * last stored contest to the first, builds a row for each until the display limit, restores
 * storage order, removes archive contests left without a row, then sorts. Single contests are
 * added, rewritten or removed through the same row builder. Rows hold a site number instead of the
 * text, and long texts are fetched from the base when a cell asks. Methods that move rows drop the
 * key index, which the next search by key rebuilds.
 */
#include "mainwindow/ListeConcoursModel.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "app/Config.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"

// Process-wide, so models share these sort settings, while m_colTriVue belongs to one model. Both
// start at 4, the end date.
int32_t g_nColonneTri = 4;
int32_t g_nSensTri = 1;
bool g_bTriIntelligent = false;
bool g_bRemplissageEnCours = false;

namespace {

const char kIndentation[] = "        ";  // eight blanks before a follower's site

// Strips the blank character alone: tabs stay. A text made of blanks gives an empty one.
std::string SansBlancs(const std::string& s) {
  const auto debut = s.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  const auto fin = s.find_last_not_of(' ');
  return s.substr(debut, fin - debut + 1);
}

std::string Nombre(long long n) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", n);
  return buf;
}

// French plural: 0 and 1 stay singular, the "s" starts at 2.
const char* Pluriel(int32_t n) { return n >= 2 ? "s" : ""; }

// A smart-sort key as column 17 shows it: its first digit, its group's row on `chiffres`
// digits, then "1".
std::string TexteCleTri(int64_t cle, int chiffres) {
  // A negative key means no smart sort has numbered the row, so the cell stays empty.
  if (cle < 0) return {};
  // The low 32 bits hold the row. With 3 digits, a key of 2^32 + 7 gives "1", "007", "1", so
  // "10071"; the zeros make text order follow row order.
  const std::string ligne = std::to_string(cle & 0xFFFFFFFF);
  std::string texte(1, static_cast<char>('0' + (cle >> 32)));
  if (static_cast<int>(ligne.size()) < chiffres) texte.append(static_cast<size_t>(chiffres) - ligne.size(), '0');
  texte += ligne;
  texte += '1';
  return texte;
}

// How far ahead of the walk of the base a contest, then its site text, is asked for.
constexpr int32_t kAvanceContenu = 12;
// Shorter than kAvanceContenu on purpose: finding the site text means reading the contest itself,
// which was asked for six steps earlier.
constexpr int32_t kAvanceTexte = 6;

void Precharger(const char* p) {
#if defined(__x86_64__)
  // Written out: the compiler's own prefetch hint was dropped here.
  asm volatile("prefetcht0 (%0)" : : "r"(p));
#else
  __builtin_prefetch(p);
#endif
}

void PrechargerConcours(const CConcours* c) {
  if (!c) return;
  const char* p = reinterpret_cast<const char*>(c);
  // One request per 64 bytes, the usual cache line, so that the whole object is covered.
  for (size_t o = 0; o < sizeof(CConcours); o += 64) Precharger(p + o);
}

// A text's length lies just before its bytes: asking whether it is empty would wait on
// the very memory being asked for. Any text points at readable bytes, even an empty one.
void PrechargerTexte(const CConcours* c) {
  if (!c) return;
  const char* p = c->m_site.data();
  Precharger(p - CTexte::kTeteEmprunt);
  // Reaches the next cache line when the text starts in the second half of one.
  Precharger(p + 32);
}

// Restores the fill flag however the fill ends.
struct DrapeauRemplissage {
  DrapeauRemplissage() { g_bRemplissageEnCours = true; }
  ~DrapeauRemplissage() { g_bRemplissageEnCours = false; }
};

}  // namespace

CListeConcoursModel::CListeConcoursModel() = default;

// Resolved at each call, so a model without a base of its own follows a change of g_pConcList.
CConcList* CListeConcoursModel::Base() const { return m_base ? m_base : g_pConcList; }

int64_t CListeConcoursModel::Maintenant() const {
  return m_maintenant ? m_maintenant : static_cast<int64_t>(std::time(nullptr));
}

// ---- rows ------------------------------------------------------------------------

bool CListeConcoursModel::ConstruireLigne(const CConcours& c, CLigneConcours& ligne) {
  // Reads the clock and the identity count for each row; Remplir reads them once and calls the
  // longer form directly. Without a base the count is 0.
  CConcList* base = Base();
  return ConstruireLigne(c, ligne, rivax::JourLocal(Maintenant()), base ? base->GetNbLogins() : 0);
}

// Copies the plain fields, works out the status, then asks the filter. On a refusal `ligne` is
// left half filled, without site or IP state, and must not be used.
bool CListeConcoursModel::ConstruireLigne(const CConcours& c, CLigneConcours& ligne, rivax::Jour aujourdhui,
                                          int32_t nbLogins, int64_t* pJours) {
  ligne.m_cle = CleListe(c.m_source, c.m_ident);
  ligne.m_debut = c.m_debut;
  ligne.m_fin = c.m_fin;
  ligne.m_flags = c.m_flags;
  ligne.m_type = c.m_type;
  ligne.m_support = c.m_support;
  ligne.m_rating = c.m_rating;
  ligne.m_nbMarques = c.m_nbLoginsMarques;
  ligne.m_aFaire = nbLogins - c.m_nbLoginsMarques;
  int64_t jours = 0;  // the filters do not read it for an archive contest
  if (c.m_bSupprime) {
    ligne.m_statut = STATUT_ARCHIVE;
  } else {
    ligne.m_statut = GetStatutConcours(aujourdhui, rivax::JourAffiche(c.m_fin), c.m_flags, &jours,
                                       c.m_nbLoginsMarques, nbLogins, m_options);
  }
  // Handed back before the filter can refuse, because the fill counts refused contests too.
  if (pJours) *pJours = jours;
  // Asked before the site is numbered, so a refused contest adds no text to the site table and
  // costs no IP request.
  if (m_filtre && !m_filtre(ligne.m_statut, c, jours)) return false;
  ligne.m_site = NumeroSite(c.m_site.Vue());
  ligne.m_etatIP = EtatIPSite(ligne.m_site, TexteSite(ligne.m_site));
  ligne.m_suiveur = false;
  ligne.m_cleTri = -1;
  return true;
}

// A new text takes the table's current size as its number: the first gets 0, the second 1, and a
// repeated text gets its old number back.
int32_t CListeConcoursModel::NumeroSite(std::string_view texte) {
  auto it = m_numerosSites.find(texte);
  if (it == m_numerosSites.end()) {
    it = m_numerosSites.emplace(std::string(texte), static_cast<int32_t>(m_textesSites.size())).first;
    // Pointing at the map's key is sound because an unordered_map keeps its elements in place when
    // it grows. The pointers die with the map, so both must be emptied together.
    m_textesSites.push_back(&it->first);
  }
  return it->second;
}

int8_t CListeConcoursModel::EtatIPSite(int32_t numero, const std::string& texte) {
  const auto etat = [&]() -> int8_t {
    const int32_t e = m_etatIP ? m_etatIP(texte) : 0;
    // An answer outside 0 to 3 becomes -1, which Image shows as no icon.
    return (e >= 0 && e <= 3) ? static_cast<int8_t>(e) : int8_t{-1};
  };
  if (!m_remplissage) return etat();
  // The number was given just before by NumeroSite, so growing to the table's size always makes
  // room for it.
  if (static_cast<size_t>(numero) >= m_etatsIPRemplissage.size())
    m_etatsIPRemplissage.resize(m_textesSites.size(), int8_t{-2});
  int8_t& connu = m_etatsIPRemplissage[static_cast<size_t>(numero)];
  // -2 means not asked yet, while -1 is a real answer and is kept like the others.
  if (connu == -2) connu = etat();
  return connu;
}

bool CListeConcoursModel::Ajouter(const CConcours& c) {
  CLigneConcours ligne;
  if (!ConstruireLigne(c, ligne)) return false;
  m_lignes.insert(m_lignes.begin(), std::move(ligne));
  // Every row below has moved down by one, so the positions held in the index are wrong.
  m_indexValide = false;
  m_cacheValide = false;
  return true;
}

int32_t CListeConcoursModel::Ajouter(const std::vector<CConcours>& concours) {
  std::vector<CLigneConcours> nouvelles;
  for (const CConcours& c : concours) {
    CLigneConcours ligne;
    if (ConstruireLigne(c, ligne)) nouvelles.push_back(std::move(ligne));
  }
  if (nouvelles.empty()) return 0;
  // Moved in reverse: A, B, C accepted in that order give C, B, A above the old rows, as three
  // single additions would.
  m_lignes.insert(m_lignes.begin(), std::make_move_iterator(nouvelles.rbegin()), std::make_move_iterator(nouvelles.rend()));
  m_indexValide = false;
  m_cacheValide = false;
  return static_cast<int32_t>(nouvelles.size());
}

bool CListeConcoursModel::MiseAJour(const CConcours& c, int32_t* pLigne) {
  const int32_t n = Trouver(CleListe(c.m_source, c.m_ident));
  if (pLigne) *pLigne = n;
  if (n < 0) return false;
  // The contest's texts may have changed even if its row stays, so the copy kept by
  // ConcoursDeLigne must go.
  m_cacheValide = false;
  CLigneConcours& ancienne = m_lignes[static_cast<size_t>(n)];
  // The row keeps its indentation and smart-sort key while its site is unchanged.
  const bool memeSite = SansBlancs(TexteSite(ancienne.m_site)) == c.m_site;
  CLigneConcours ligne;
  if (!ConstruireLigne(c, ligne)) {
    // `ancienne` refers to the erased place from here on and must not be touched again.
    SupprimerLigne(n);
    return true;
  }
  if (memeSite) {
    // Keeps the number of the text already shown, so that a follower goes on looking as the last
    // smart sort left it.
    ligne.m_site = ancienne.m_site;
    ligne.m_suiveur = ancienne.m_suiveur;
  }
  // ConstruireLigne reset the key to -1; the row stays where it is until the next sort, so it
  // takes its key back.
  ligne.m_cleTri = ancienne.m_cleTri;
  ancienne = std::move(ligne);
  return false;
}

bool CListeConcoursModel::Supprimer(uint32_t cle) {
  const int32_t n = Trouver(cle);
  if (n < 0) return false;
  SupprimerLigne(n);
  return true;
}

// Rows below move up by one: a caller removing several by position should go from the bottom. An
// out-of-range row is ignored.
void CListeConcoursModel::SupprimerLigne(int32_t ligne) {
  if (ligne < 0 || ligne >= NbLignes()) return;
  m_lignes.erase(m_lignes.begin() + ligne);
  m_indexValide = false;
  m_cacheValide = false;
}

void CListeConcoursModel::RedresserSite(int32_t ligne) {
  if (ligne < 0 || ligne >= NbLignes()) return;
  CLigneConcours& l = m_lignes[static_cast<size_t>(ligne)];
  l.m_suiveur = false;
  const std::string& site = TexteSite(l.m_site);
  // The stored text may be shared with other rows, so it is never edited: the row switches to the
  // number of the stripped text.
  if (!site.empty() && (site.front() == ' ' || site.back() == ' ')) l.m_site = NumeroSite(SansBlancs(site));
}

void CListeConcoursModel::RedresserSites() {
  for (int32_t i = 0; i < NbLignes(); ++i) RedresserSite(i);
}

void CListeConcoursModel::Vider() {
  m_lignes.clear();
  m_numerosSites.clear();
  m_textesSites.clear();
  m_index.clear();
  // An empty index is right for an empty list, so no rebuild is needed. The counters are left
  // alone, as they describe the base and not the rows.
  m_indexValide = true;
  m_cacheValide = false;
}

void CListeConcoursModel::IndexerSiBesoin() const {
  if (m_indexValide) return;
  m_index.clear();
  m_index.reserve(m_lignes.size());
  // Should a key appear twice, emplace keeps the topmost row.
  for (size_t i = 0; i < m_lignes.size(); ++i) m_index.emplace(m_lignes[i].m_cle, static_cast<int32_t>(i));
  m_indexValide = true;
}

int32_t CListeConcoursModel::Trouver(uint32_t cle) const {
  IndexerSiBesoin();
  const auto it = m_index.find(cle);
  return it == m_index.end() ? -1 : it->second;
}

std::vector<uint32_t> CListeConcoursModel::Cles() const {
  std::vector<uint32_t> cles;
  cles.reserve(m_lignes.size());
  for (const auto& l : m_lignes) cles.push_back(l.m_cle);
  return cles;
}

// Keeps one contest, so drawing the five long-text columns of a row costs one lookup. The pointer
// returned leads to that single copy, which the next lookup overwrites: use it at once. The row
// number is not checked here; Texte does it first.
const CConcours* CListeConcoursModel::ConcoursDeLigne(int32_t ligne) const {
  const uint32_t cle = m_lignes[static_cast<size_t>(ligne)].m_cle;
  if (m_cacheValide && m_cleCache == cle) return &m_concoursCache;
  CConcList* base = Base();
  const CCleConcours cc = CleDeListe(cle);
  // The contest may have left the base while its row is still shown; its long texts are then
  // empty.
  if (!base || !base->ExistsConcours(cc)) return nullptr;
  m_concoursCache = base->GetConcoursCle(cc);
  m_cleCache = cle;
  m_cacheValide = true;
  return &m_concoursCache;
}

std::string CListeConcoursModel::Texte(int32_t ligne, int32_t colonne) const {
  if (ligne < 0 || ligne >= NbLignes()) return {};
  const CLigneConcours& l = m_lignes[static_cast<size_t>(ligne)];
  switch (colonne) {
    case 0:
      return l.m_suiveur ? kIndentation + TexteSite(l.m_site) : TexteSite(l.m_site);
    case 1:
      return Nombre(CleDeListe(l.m_cle).m_ident);
    case 3:
      return rivax::JourAffiche(l.m_debut).Texte();
    case 4:
      return rivax::JourAffiche(l.m_fin).Texte();
    case 5:
      return EntryChannelName(l.m_support);
    case 6:
      return ContestKindShortName(l.m_type);
    case 11:
      return Nombre(l.m_aFaire);
    case 15:
      // Column 15 shows either this text or an icon: Image tests the same option the other way
      // round.
      return m_options.m_ratingTXT ? Nombre(l.m_rating) : std::string();
    case 16:
      // The first match wins: an archive contest is shown as such even if it is also done, and a
      // done one even if it is also ignored.
      if (l.m_statut == STATUT_ARCHIVE) return "archiv\xE9";
      if (l.m_flags & CONC_FAIT) return "fait";
      if (l.m_flags & CONC_IGNORE) return "ignor\xE9";
      if (l.m_nbMarques > 0) return "en cours";
      return {};
    case COLONNE_CLE_TRI:
      return TexteCleTri(l.m_cleTri, m_chiffresCleTri);
    case 2:
    case 7:
    case 8:
    case 9:
    case 10: {
      const CConcours* c = ConcoursDeLigne(ligne);
      if (!c) return {};
      if (colonne == 2) return c->m_url;
      if (colonne == 7) return c->m_lots;
      if (colonne == 8) return c->m_reponses;
      if (colonne == 9) return c->m_principe;
      return c->m_comm;
    }
    default:
      return {};
  }
}

int32_t CListeConcoursModel::Image(int32_t ligne, int32_t colonne) const {
  if (ligne < 0 || ligne >= NbLignes()) return -1;
  const CLigneConcours& l = m_lignes[static_cast<size_t>(ligne)];
  switch (colonne) {
    case 0:
      if (!m_options.m_logoSupport) return -1;
      // Channels 0 to 5 take images 24 to 29, so channel 2 gives 26; other values share image 30.
      return (l.m_support >= 0 && l.m_support < 6) ? 24 + l.m_support : 30;
    case 1:
      // The status number is itself the image number.
      return l.m_statut;
    case 12:
      // Both flags together have their own image, so this pair must be tested before either flag
      // alone.
      if ((l.m_flags & CONC_SPECIAL) && (l.m_flags & CONC_PRIO)) return 19;
      if (l.m_flags & CONC_SPECIAL) return 18;
      if (l.m_flags & CONC_PRIO) return 17;
      return -1;
    case 13:
      if (l.m_flags & CONC_AUTOMATISE) return 22;
      if (l.m_flags & CONC_DLP_APPROX) return 21;
      return -1;
    case 14:
      // States 0 to 3 give images 46 to 49.
      return l.m_etatIP >= 0 ? 46 + l.m_etatIP : -1;
    case 15:
      if (m_options.m_ratingTXT) return -1;
      return (l.m_rating >= 0 && l.m_rating <= 5) ? 31 + l.m_rating : -1;
    default:
      return -1;
  }
}

// ---- fill ----------------------------------------------------------------------

CResultatRemplissage CListeConcoursModel::Remplir(const CSuiviRemplissage& suivi) {
  CResultatRemplissage r;
  // Tested before `drapeau` exists: otherwise its destructor would clear the flag of the fill
  // still running. A callback or filter that asks for a fill ends up here.
  if (g_bRemplissageEnCours) {
    g_config.Log(4, "appel \xE0 remplir liste en cours de verrouillage -> annul\xE9");
    r.refuse = true;
    return r;
  }
  DrapeauRemplissage drapeau;
  // Each site's IP state is asked once in the fill, then forgotten: it changes meanwhile.
  m_remplissage = true;
  m_etatsIPRemplissage.clear();
  struct FinRemplissage {
    CListeConcoursModel& m;
    // Runs on each way out of the fill. Swapping with an empty vector gives the memory back, which
    // clear() would not.
    ~FinRemplissage() {
      m.m_remplissage = false;
      std::vector<int8_t>().swap(m.m_etatsIPRemplissage);
    }
  } finRemplissage{*this};
  CConcList* base = Base();
  const int32_t n = base ? base->GetNbConcours() : 0;
  r.nbConcours = n;
  g_config.Log(4,
               "remplir liste : %ld \xE9l\xE9ments AVANT filtre\n   (filtre = %ld, nb filtres = %ld et filtre "
               "rech = %ld)",
               static_cast<long>(n), static_cast<long>(m_logFiltre), static_cast<long>(m_logNbFiltres),
               static_cast<long>(m_logRech));
  Vider();
  if (n > 0) {
    if (suivi.debut) suivi.debut(n);
    const int32_t limite = m_options.m_nbaffichmax;
    // Collected now and deleted after the walk, since a deletion during it could shift the
    // positions still to visit.
    std::vector<CCleConcours> archivesSansLigne;
    int32_t vus = 0;
    const rivax::Jour aujourdhui = rivax::JourLocal(Maintenant());
    const int32_t nbLogins = base->GetNbLogins();
    // Room for every row the fill may keep, made at once (see m_lignes).
    m_lignes.reserve(static_cast<size_t>(std::max(0, std::min(n, limite))));
    if (m_avantRemplissage) m_avantRemplissage();
    CCompteurs compteurs;
    // The filter and the progress callbacks run during the walk and might change the base; the
    // stamp is compared afterwards to find out.
    const uint64_t generation = base->GenerationConcours();
    // Going backward means the limit keeps the last stored contests. With 5 contests, a limit of 2
    // and no refusal, positions 4 then 3 are pushed, and the reversal shows 3 then 4.
    for (int32_t pos = n - 1; pos >= 0; --pos) {
      ++vus;
      if (suivi.texte && vus % 100 == 0) {
        char buf[120];
        std::snprintf(buf, sizeof buf, "  %s de la liste des concours (%ld/%ld) ...",
                      r.limiteAtteinte ? "Remise \xE0 jour" : "Constitution", static_cast<long>(vus),
                      static_cast<long>(n));
        suivi.texte(buf);
      }
      // Contests live scattered in the heap: ask for the ones a few steps ahead now, so
      // that reading them does not wait on memory, and for their site text a little later.
      if (pos >= kAvanceContenu) PrechargerConcours(base->GetPtrConcours(pos - kAvanceContenu));
      if (pos >= kAvanceTexte) PrechargerTexte(base->GetPtrConcours(pos - kAvanceTexte));
      const CConcours* c = base->GetPtrConcours(pos);
      if (!c) continue;
      bool ajoute = false;
      // Past the limit the filter is no longer asked, but the walk goes on for the counters and
      // the archive contests.
      if (!r.limiteAtteinte) {
        CLigneConcours ligne;
        int64_t jours = 0;
        const bool accepte = ConstruireLigne(*c, ligne, aujourdhui, nbLogins, &jours);
        compteurs.Compter(*c, jours);
        if (accepte) {
          m_lignes.push_back(std::move(ligne));  // from the last stored: turned round below
          ajoute = true;
          if (static_cast<int32_t>(m_lignes.size()) >= limite) {
            r.limiteAtteinte = true;
            if (suivi.texte) suivi.texte("  Remise \xE0 jour de la liste des concours ...");
            if (suivi.limiteAtteinte) suivi.limiteAtteinte(limite);
          }
        }
      } else {
        compteurs.Compter(*c, c->m_bSupprime ? 0
                                             : JoursRestants(aujourdhui, rivax::JourAffiche(c->m_fin),
                                                             c->m_flags, m_options));
      }
      // Takes archive contests refused by the filter as well as those past the limit.
      if (!ajoute && c->m_bSupprime) archivesSansLigne.push_back(c->GetCle());
    }
    std::reverse(m_lignes.begin(), m_lignes.end());  // storage order
    m_indexValide = false;
    // Kept only when nothing changed the base while it was walked.
    const bool compteursJustes = base->GenerationConcours() == generation;
    if (!archivesSansLigne.empty()) r.nbArchivesRetires = base->DeleteConcoursListe(archivesSansLigne);
    m_compteursValides = compteursJustes;
    if (compteursJustes) {
      // The walk counted the archive contests just removed, so they are taken off, and the stamp
      // is read again to match the base as it now stands.
      compteurs.archives -= r.nbArchivesRetires;
      m_compteurs = compteurs;
      m_baseCompteurs = base;
      m_generationCompteurs = base->GenerationConcours();
      m_jourCompteurs = aujourdhui;
    }
    if (suivi.texte) suivi.texte("  Tri de la liste des concours ...");
    // The sign carries the direction: -3 sorts by column 3 downward. With `init` true the order is
    // set rather than reversed at each fill.
    Trier(m_colTriVue, true);
    if (suivi.fin) suivi.fin();
  }
  r.nbLignes = NbLignes();
  g_config.Log(4,
               "remplir liste : %ld \xE9l\xE9ments APRES filtre\n   (filtre = %ld, nb filtres = %ld et filtre "
               "rech = %ld)",
               static_cast<long>(r.nbLignes), static_cast<long>(m_logFiltre), static_cast<long>(m_logNbFiltres),
               static_cast<long>(m_logRech));
  return r;
}

// ---- counters ------------------------------------------------------------------

void CListeConcoursModel::CCompteurs::Compter(const CConcours& c, int64_t jours) {
  if (c.m_bSupprime) {
    ++archives;
    return;
  }
  ++total;
  if (jours < 0) ++termines;
  if ((c.m_flags & (CONC_FAIT | CONC_IGNORE)) || jours < 0) return;
  if (c.m_flags & CONC_JOURNALIER) {
    ++journaliers;
    ++aFaire;
  } else if (jours == 0) {
    ++aFaire;
  }
}

std::string CListeConcoursModel::TexteCompteurs() const {
  // Counted here with the days left the rows use, not with the base's own statistics,
  // which know nothing of approximate end dates: a contest counted ended is one the
  // filters show ended, and one counted to do today shows its last day.
  CCompteurs k;
  if (const CConcList* base = Base()) {
    const rivax::Jour aujourdhui = rivax::JourLocal(Maintenant());
    // Days left depend on the date, so counters worked out yesterday are refused even if the base
    // has not changed.
    if (m_compteursValides && m_baseCompteurs == base && m_generationCompteurs == base->GenerationConcours() &&
        m_jourCompteurs == aujourdhui) {
      k = m_compteurs;
    } else {
      const int32_t n = base->GetNbConcours();
      for (int32_t pos = 0; pos < n; ++pos) {
        if (pos + kAvanceContenu < n) PrechargerConcours(base->GetPtrConcours(pos + kAvanceContenu));
        const CConcours* c = base->GetPtrConcours(pos);
        if (!c) continue;
        k.Compter(*c, c->m_bSupprime ? 0
                                     : JoursRestants(aujourdhui, rivax::JourAffiche(c->m_fin),
                                                     c->m_flags, m_options));
      }
      // Stored for the next call, so redrawing the text does not walk the base again.
      m_compteurs = k;
      m_compteursValides = true;
      m_baseCompteurs = base;
      m_generationCompteurs = base->GenerationConcours();
      m_jourCompteurs = aujourdhui;
    }
  }
  const int32_t aFaire = k.aFaire, termines = k.termines, journaliers = k.journaliers, total = k.total,
                archives = k.archives;
  std::string arch;
  if (archives > 0) arch = " + " + Nombre(archives) + " arch.";
  const int32_t r = NbLignes();
  // Done and ignored contests still count as active until they end: 10 in total with 3 ended gives
  // 7.
  const int32_t actifs = total - termines;
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "%ld concours en base%s (%ld affich\xE9%s)\n%ld concours actif%s / %ld cl\xF4tur\xE9%s\n%ld "
                "concours \xE0 faire aujourd'hui (%ld journalier%s)",
                static_cast<long>(total), arch.c_str(), static_cast<long>(r), Pluriel(r), static_cast<long>(actifs),
                Pluriel(actifs), static_cast<long>(termines), Pluriel(termines), static_cast<long>(aFaire),
                static_cast<long>(journaliers), Pluriel(journaliers));
  return buf;
}
