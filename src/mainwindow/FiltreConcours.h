#pragma once
// The display filter of the contest list, without any widget: which entry of the filter
// combo is chosen, the text search with its scope, the identity filter, the personal
// filters, the same-site and duplicate modes, and the predicate AfficherConcours that
// the list asks once per contest.
//
// The window holds one CFiltreConcours, keeps its members in step with the filter
// controls (CBarreFiltre does that) and gives it to the list model as its filter:
//   model.SetFiltre([&f](int32_t s, const CConcours& c, int64_t j) { return f.AfficherConcours(s, c, j); });
//
// Combo positions: 0 to 13 the built-in filters, 14 a separator, 15 to 14 + n the n
// personal filters with a name, then a separator when n > 0, then the identity filter
// (total - 2) and the text search (total - 1). 666 marks an advanced search running.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Filtre.h"
#include "database/Concours.h"
#include "mainwindow/RechercheTexte.h"
#include "mainwindow/StatutConcours.h"

class CConcList;

// Built-in filters, by combo position.
enum FiltreIntegre : int32_t {
  FILTRE_AUCUN = 0,
  FILTRE_A_FAIRE = 1,
  FILTRE_DU_JOUR = 2,
  FILTRE_JOURNALIERS = 3,
  FILTRE_COMMENCES = 4,
  FILTRE_PRIORITAIRES = 5,
  FILTRE_FAITS_IGNORES = 6,
  FILTRE_IGNORES_VALIDES = 7,
  FILTRE_MANQUES = 8,
  FILTRE_TERMINES = 9,
  FILTRE_NOUVEAUX = 10,
  FILTRE_NOTES_PERSOS = 11,
  FILTRE_COMMENTAIRES = 12,
  FILTRE_PERIODIQUES = 13,
  NB_FILTRES_INTEGRES = 14,
  POSITION_PREMIER_PERSO = 15,
  FILTRE_RECHERCHE_AVANCEE = 666,
};

// Scopes of the text search.
enum PorteeRecherche : int32_t {
  RECH_BASE = 0,
  RECH_OUVERTS = 1,
  RECH_TERMINES = 2,
  RECH_AFFICHES = 3,
  RECH_ARCHIVES = 4,
  RECH_A_FAIRE = 8,
  RECH_FAITS_1AN = 9,
};

// The texts of the filter combo's fixed entries (cp1252).
extern const char* const kTextesFiltresIntegres[NB_FILTRES_INTEGRES];
extern const char* const kTexteSeparateurFiltres;     // "------"
extern const char* const kTexteFiltreIdentite;        // "(filtre spécial : concours à faire par login)"
extern const char* const kTexteFiltreRecherche;       // "(filtre spécial : recherche de texte)"
extern const char* const kTexteMemeSite;              // "(même site)"

// The options the filter reads, copied from the options record by the window.
struct COptionsFiltre {
  bool m_rechSsAccent = true;        // accent-free search
  bool m_pasAffDebutFutur = false;   // hide contests not started yet
  int32_t m_offsetDLP = 3;           // days of the ending-soon warning
  int32_t m_doublonSensib = 15;      // duplicate threshold
  int32_t m_rechDefaut = 0;          // 0 a search covers the base, else base and archive
};

class CFiltreConcours {
 public:
  CFiltreConcours() = default;

  // ---- the combo ------------------------------------------------------------------
  // Every entry of the filter combo for these personal filters; also sets the totals.
  std::vector<std::string> EntreesCombo(const std::vector<CFiltre>& filtres);
  int32_t NbEntrees() const { return m_nbTotal; }
  int32_t NbPersos() const { return m_nbPersos; }
  int32_t PositionIdentite() const { return m_nbTotal - 2; }
  int32_t PositionRecherche() const { return m_nbTotal - 1; }
  bool EstPositionPerso(int32_t position) const {
    return position >= POSITION_PREMIER_PERSO && position < POSITION_PREMIER_PERSO + m_nbPersos;
  }
  bool RechercheChoisie() const { return m_nFiltre == PositionRecherche(); }
  // The personal filter of a combo position among `filtres` (those with an empty name
  // have no entry); null when the position names none.
  static const CFiltre* FiltrePerso(const std::vector<CFiltre>& filtres, int32_t position);

  // ---- the predicate ----------------------------------------------------------------
  // Whether the contest gets a row: its display status, the contest and its days left.
  bool AfficherConcours(int32_t statut, const CConcours& c, int64_t jours);

  // The parts of the predicate, for the window and the tests.
  bool FiltreIntegre(int32_t filtre, int32_t statut, const CConcours& c, int64_t jours) const;
  bool RechercheTexte(int32_t statut, const CConcours& c, int64_t jours);
  bool FiltrePersonnel(const CFiltre& f, int32_t statut, const CConcours& c, int64_t jours);

  // ---- state the window keeps in step with its controls ------------------------------
  int32_t m_nFiltre = 0;           // position chosen in the combo, or 666
  std::string m_texteRecherche;    // search text, as typed (cp1252)
  int32_t m_idLoginFiltre = -1;    // identity of the identity filter; -1 none
  int32_t m_portee = RECH_BASE;    // scope of the text search; negative: next whole-base search
  std::unordered_set<uint32_t> m_clesAffichees;  // list keys shown, for the scope "rows shown"
  std::string m_filtreSite;        // same-site mode: the prepared site; empty off
  const CConcours* m_doublonRef = nullptr;  // duplicate mode: the reference; null off
  CConcours m_doublonCopie;        // the reference's copy when the window asks for one
  const CFiltre* m_filtrePerso = nullptr;   // current personal filter; null none
  CFiltre m_filtreRecherche;       // the advanced search's filter while it runs
  int32_t m_filtreMemorise = 0;    // position remembered by F3; 0 none
  std::set<std::string> m_sitesVus;  // sites already shown by the "unik" criterion

  // Sets the duplicate reference to a copy of `c` kept here.
  void SetDoublonRef(const CConcours& c) {
    m_doublonCopie = c;
    m_doublonRef = &m_doublonCopie;
  }

  // ---- what the filter reads ----------------------------------------------------------
  COptionsFiltre m_options;
  // The base the site notes, identities and duplicates come from; null: the current base.
  CConcList* m_base = nullptr;
  // Contests played per public IP (the window's IP history).
  const std::map<CCleConcours, std::string>* m_histoIP = nullptr;
  // The current public IP, empty when unknown.
  std::function<std::string()> m_ipCourante;
  // IP rule of a site in the site-information list: -1 not listed, else 0 to 3.
  std::function<int32_t(const std::string& site)> m_etatIPSite;
  // Contests of the maker's site that have comments there (ident).
  std::function<bool(int32_t ident)> m_aCommentaires;
  // The site has an information page in the site-information list.
  std::function<bool(const std::string& site)> m_existeInfosSite;
  // Tests: the time "now" is taken at; 0 the clock.
  int64_t m_maintenant = 0;

  // Forgets the prepared texts (the base was reloaded or switched).
  void OublierTextes() {
    m_cache.Vider();
    m_index.Vider();
    m_resultatsValides = false;
  }
  // Before a refill of the list: the base indexed, and the search's result for every
  // contest worked out in one pass, which the predicate then reads.
  void AvantRemplissage();
  // Indexes the base for about `duree`, in idle time; true once done.
  bool PreparerEnAttente(std::chrono::microseconds duree);

 private:
  CConcList* Base() const;
  int64_t Maintenant() const;
  rivax::Jour Aujourdhui();
  const CExpressionRecherche& Expression(const std::string& texte, bool sansAccent);
  bool RegleUnik(const std::string& texte, const CConcours& c);

  int32_t m_nbTotal = 17;
  int32_t m_nbPersos = 0;

  // The position of `c` in the index when the index is up to date and `c` is the base's
  // own contest; -1 otherwise (the texts of `c` are then prepared alone).
  int32_t PositionIndexee(const CConcours& c, bool sansAccent);

  CCacheRecherche m_cache;
  CIndexRecherche m_index;
  int32_t m_curseur = -1;  // the position a refill is expected to ask for next
  // The text search's result by position, for this expression over this state of the base.
  std::vector<uint8_t> m_resultats;
  bool m_resultatsValides = false;
  const CExpressionRecherche* m_exprResultats = nullptr;
  const CConcList* m_baseResultats = nullptr;
  uint64_t m_generationResultats = 0;
  // Search texts already cut into terms, by (text, accent-free).
  std::map<std::pair<std::string, bool>, CExpressionRecherche> m_expressions;
  // The expression asked for last, for the refill that asks for it once per contest.
  const CExpressionRecherche* m_derniere = nullptr;
  const std::string* m_derniereCle = nullptr;
  bool m_dernierMode = true;
  int64_t m_debutJour = 0, m_finJour = -1;  // the moments of the day "today" was found for
  rivax::Jour m_aujourdhui;
};
