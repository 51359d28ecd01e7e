#pragma once
// The rows of the contest list, without any widget: which contests show, what each
// column says and which icon it carries, the row of a contest key, the sorts and the
// counters text. The list control (ListeConcours.h) draws these rows on demand, so a
// base of any size costs one small record per shown contest and no widget row.
//
// Columns are numbered as the list's own: 0 site, 1 id, 2 url, 3 start, 4 end,
// 5 channel, 6 kind, 7 prizes, 8 answers, 9 principle, 10 comments, 11 left to do,
// 12 priority, 13 approximate, 14 IP, 15 rating, 16 state, 17 smart-sort key.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/Concours.h"
#include "mainwindow/OptionsListe.h"
#include "mainwindow/StatutConcours.h"
#include "platform/GrandesPages.h"

class CConcList;

constexpr int NB_COLONNES_LISTE = 18;
constexpr int COLONNE_CLE_TRI = 17;  // hidden smart-sort key, not part of a view

// Sort state of the process: column 0 to 16 (4 = end date), direction +1 or -1, and
// whether the smart sort (contests of one site grouped under the one ending first) is on.
extern int32_t g_nColonneTri;
extern int32_t g_nSensTri;
extern bool g_bTriIntelligent;
// Set while a fill runs; a fill asked for meanwhile is refused.
extern bool g_bRemplissageEnCours;

// The display filter: (status, contest, days left) -> shown.
using FiltreAffichage = std::function<bool(int32_t statut, const CConcours& c, int64_t jours)>;

// A row, as small as it can be: a fill of a third of a large base makes tens of thousands
// of them at once, in memory touched for the first time.
struct CLigneConcours {
  uint32_t m_cle = 0;  // CleListe(source, ident)
  int32_t m_flags = 0;
  int64_t m_debut = 0;
  int64_t m_fin = 0;
  int32_t m_type = 0;
  int32_t m_support = 0;
  int32_t m_rating = 0;
  int32_t m_aFaire = 0;     // identities of the base less the marked ones
  int32_t m_nbMarques = 0;
  int32_t m_site = 0;       // the row's site text, by its number in the model (TexteSite)
  int32_t m_statut = 0;
  int8_t m_etatIP = 0;      // 0 none, 1 green, 2 orange, 3 red; -1 no icon
  bool m_suiveur = false;   // shown indented under the first contest of its site
  // Smart-sort key: its first digit (0 for a daily contest put first, else 1) times 2^32
  // plus the row of its group's first contest; -1 none. Column 17 shows it as a text.
  int64_t m_cleTri = -1;
};

// What a fill reports while it runs, so a window can show its progress. Every member
// may stay empty.
struct CSuiviRemplissage {
  std::function<void(int32_t nbConcours)> debut;          // before the first contest
  std::function<void(const std::string& texte)> texte;    // a new progress text (cp1252)
  std::function<void(int32_t limite)> limiteAtteinte;     // once, when rows are cut
  std::function<void()> fin;                              // after the sort
};

struct CResultatRemplissage {
  bool refuse = false;        // another fill was running
  int32_t nbConcours = 0;     // contests visited
  int32_t nbLignes = 0;
  bool limiteAtteinte = false;
  int32_t nbArchivesRetires = 0;  // archive contests without a row, removed from the base
};

class CListeConcoursModel {
 public:
  CListeConcoursModel();

  // ---- settings ------------------------------------------------------------------
  void SetOptions(const COptionsListe& options) {
    m_options = options;
    m_compteursValides = false;  // the days left read the options
  }
  const COptionsListe& Options() const { return m_options; }
  // The display filter; none shows every contest.
  void SetFiltre(FiltreAffichage filtre) { m_filtre = std::move(filtre); }
  // Run by a fill before it asks the filter about the first contest (a filter that works
  // on the whole base at once does it there).
  void SetAvantRemplissage(std::function<void()> avant) { m_avantRemplissage = std::move(avant); }
  // IP status of a site (0 to 3); none gives 0 to every site.
  void SetEtatIP(std::function<int32_t(const std::string& site)> etatIP) { m_etatIP = std::move(etatIP); }
  // The base shown; nullptr (the default) follows the current base g_pConcList.
  void SetBase(CConcList* base) { m_base = base; }
  CConcList* Base() const;
  // Tests: the time the statuses and counters are computed at; 0 is the clock.
  void SetMaintenant(int64_t maintenant) { m_maintenant = maintenant; }
  int64_t Maintenant() const;
  // Filter index, filter count and search scope, written in the fill's log lines.
  void SetInfosFiltre(int32_t filtre, int32_t nbFiltres, int32_t rech) {
    m_logFiltre = filtre;
    m_logNbFiltres = nbFiltres;
    m_logRech = rech;
  }
  // The stored sort of the current view (column times direction), used by a fill and
  // updated by every plain sort.
  int32_t ColTriVue() const { return m_colTriVue; }
  void SetColTriVue(int32_t colTri) { m_colTriVue = colTri; }

  // ---- rows ---------------------------------------------------------------------
  int32_t NbLignes() const { return static_cast<int32_t>(m_lignes.size()); }
  const CLigneConcours& Ligne(int32_t ligne) const { return m_lignes[static_cast<size_t>(ligne)]; }
  std::string Texte(int32_t ligne, int32_t colonne) const;
  int32_t Image(int32_t ligne, int32_t colonne) const;  // -1 none
  int32_t Trouver(uint32_t cle) const;                  // row of an item value, -1 none
  std::vector<uint32_t> Cles() const;                   // item values, top to bottom
  void Vider();

  // Builds the row of a contest as it stands now and asks the filter; false when refused.
  bool ConstruireLigne(const CConcours& c, CLigneConcours& ligne);
  // The same for a known "today" (local midnight), as a fill computes it once; `jours`
  // (optional) receives the days left the filter was given.
  bool ConstruireLigne(const CConcours& c, CLigneConcours& ligne, rivax::Jour aujourdhui, int32_t nbLogins,
                       int64_t* jours = nullptr);
  // The site text of a row's m_site.
  const std::string& TexteSite(int32_t numero) const { return *m_textesSites[static_cast<size_t>(numero)]; }
  // Adds the contest's row at the top when the filter accepts it.
  bool Ajouter(const CConcours& c);
  // The same for each contest in turn (the last one accepted ends at the top), the rows
  // below moved once; the number of rows added.
  int32_t Ajouter(const std::vector<CConcours>& concours);
  // Rewrites the contest's row, or removes it when the filter now refuses it. True when
  // removed, with `ligne` (optional) the row it had. False also when the contest has no row.
  bool MiseAJour(const CConcours& c, int32_t* ligne = nullptr);
  bool Supprimer(uint32_t cle);
  void SupprimerLigne(int32_t ligne);
  // Removes the indentation and surrounding blanks of the site text of one row / all rows.
  void RedresserSite(int32_t ligne);
  void RedresserSites();

  // Rebuilds every row from the base: storage order, filtered, cut at the display limit,
  // archive contests left without a row dropped from the base, then sorted by the view's
  // sort. Refused while another fill runs.
  CResultatRemplissage Remplir(const CSuiviRemplissage& suivi = {});

  // ---- sorts ----------------------------------------------------------------------
  // By a column (see the class comment); with `init` a negative column sorts downward,
  // without it the same column again reverses. With the smart sort on, the smart sort.
  void Trier(int32_t colonne, bool init);
  // A click on a column header: ends a smart sort, then sorts by the column.
  void ClicEntete(int32_t colonne);
  // F2: turns the smart sort on or off and sorts.
  void BasculerTriIntelligent();

  // ---- counters -------------------------------------------------------------------
  std::string TexteCompteurs() const;

 private:
  // Compares two rows as the column's comparison does (negative: a first).
  struct Comparateur;
  void TrierPar(int32_t colonne, int32_t sens, bool journaliersPremiers);
  void TriIntelligent();
  void AppliquerOrdre(std::vector<int32_t>& ordre);  // used up
  void IndexerSiBesoin() const;
  // The texts of a contest that rows do not keep, looked up in the base.
  const CConcours* ConcoursDeLigne(int32_t ligne) const;
  // The number of a site text, given it the first time (rows of one site share it).
  int32_t NumeroSite(std::string_view texte);
  // The IP state of a site text as a row keeps it; during a fill, asked once per site.
  int8_t EtatIPSite(int32_t numero, const std::string& texte);

  COptionsListe m_options;
  FiltreAffichage m_filtre;
  std::function<void()> m_avantRemplissage;
  std::function<int32_t(const std::string&)> m_etatIP;
  CConcList* m_base = nullptr;
  int64_t m_maintenant = 0;
  int32_t m_colTriVue = 4;
  int32_t m_logFiltre = 0, m_logNbFiltres = 0, m_logRech = 0;

  // The counters, as a fill works them out in its own pass over the base; kept while the
  // base, its change stamp and the day are those they were counted for.
  struct CCompteurs {
    int32_t aFaire = 0, termines = 0, journaliers = 0, total = 0, archives = 0;
    void Compter(const CConcours& c, int64_t jours);
  };
  mutable CCompteurs m_compteurs;
  mutable bool m_compteursValides = false;
  mutable const CConcList* m_baseCompteurs = nullptr;
  mutable uint64_t m_generationCompteurs = 0;
  mutable rivax::Jour m_jourCompteurs;

  // The rows, top to bottom. Their memory is kept from one fill to the next, and a fill makes
  // room at once for as many rows as it may keep, in large pages where the system has them:
  // the first fill of a third of a large base writes several MB never touched before.
  std::vector<CLigneConcours, AllocateurGrandesPages<CLigneConcours>> m_lignes;
  // The site texts of the rows, each once (rows keep their number); emptied with the rows.
  struct HachageSite {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int32_t, HachageSite, std::equal_to<>> m_numerosSites;
  std::vector<const std::string*> m_textesSites;  // by number, the map's own keys
  // While a fill runs, the IP state of each site number already asked (-2 not yet).
  std::vector<int8_t> m_etatsIPRemplissage;
  bool m_remplissage = false;
  // Digits of the row number in the smart-sort keys of the last smart sort.
  int m_chiffresCleTri = 3;
  mutable std::unordered_map<uint32_t, int32_t> m_index;  // item value -> row
  mutable bool m_indexValide = false;
  mutable uint32_t m_cleCache = 0;  // last contest looked up for its texts
  mutable bool m_cacheValide = false;
  mutable CConcours m_concoursCache;
};
