#pragma once
// One whole contest base in memory: contests, identities, prizes, site records,
// dated notes and the notepad, with the base's file name, folder and password.
//
// Records go in and come out as whole copies. The operations that add, change or
// remove return a success flag and change nothing when they fail. A getter asked for
// a key, number or position the base does not hold logs it and returns an empty
// record (or a null pointer); it never touches memory outside the base.
//
// Reading and writing the base file (Read, Write, Serialize) live in their own
// source file; the members they fill are marked below.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/CacheDoublons.h"
#include "database/CleConcours.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "database/DonneesSite.h"
#include "database/Lot.h"
#include "database/PenseBete.h"
#include "database/ReserveNoeuds.h"
#include "platform/FileIO.h"

class CArchive;

// Sections of a base file, CConcList::m_sections.
constexpr int32_t SVG_CONCOURS = 0x1;
constexpr int32_t SVG_LOTS = 0x2;
constexpr int32_t SVG_SITES = 0x4;
constexpr int32_t SVG_LOGINS = 0x8;
constexpr int32_t SVG_PENSEBETE = 0x10;
constexpr int32_t SVG_BLOCNOTES = 0x20;
constexpr int32_t SVG_TOUT = 0x3F;

// Number of prize categories and the separator's index among them.
constexpr int32_t NB_CATEGORIES_LOTS = 18;
constexpr int32_t CATEGORIE_SEPARATEUR = 14;

class CConcList {
 public:
  CConcList();
  ~CConcList() = default;
  CConcList(const CConcList&) = default;
  CConcList& operator=(const CConcList&) = default;
  CConcList(CConcList&&) = default;
  CConcList& operator=(CConcList&&) = default;

  // ---- lifetime --------------------------------------------------------------
  // Empties identities (next id back to 1), prizes, contests, extra-field names and
  // dated notes, and sets the last import id to 0. Keeps site records, the launched
  // set, the notepad, categories, file name, folder, password, backup count, sections
  // and the logins-and-prizes-only mode.
  void Clear();
  void SetNbSvg(int32_t n);  // n < 0 changes nothing
  void SetLoginsLotsSeuls(bool seuls) { m_bLoginsLotsSeuls = seuls; }
  bool GetLoginsLotsSeuls() const { return m_bLoginsLotsSeuls; }

  // ---- base file (implemented with the file format) ----------------------------
  // An empty name stands for m_nomFichier; the folder ends with its separator.
  bool Read(const std::string& dossier, const std::string& nom, bool demanderPassword);
  bool Write(const std::string& dossier, const std::string& nom, int32_t sections);
  // The same write with `avantRemplacement` run once the new file is written, synced and read
  // back whole, just before it replaces the old one (the backup copies of a save go there).
  bool Write(const std::string& dossier, const std::string& nom, int32_t sections,
             const std::function<void()>& avantRemplacement);
  void Serialize(CArchive& ar);
  // Numbered and history copies of the base file before it is rewritten (Sauvegarde.cpp).
  // An empty name stands for m_nomFichier; `seuilKo` is the history threshold.
  bool Sauvegarder(const std::string& nom, int32_t seuilKo);

  // The base password is a lock of the program, not an encryption of the file.
  // Compares an answer with m_password, ignoring case by the cp1252 case table.
  bool VerifierPassword(const std::string& saisi) const;

  // ---- contests ----------------------------------------------------------------
  bool AddConcours(const CConcours& c, bool bRemplacer);
  // The same, moving a record being read; texts it borrows from another base are copied.
  bool AddConcours(CConcours&& c, bool bRemplacer);
  bool UpdateConcours(const CConcours& c);
  bool DeleteConcours(const CCleConcours& cle);
  bool DeleteConcoursIndex(int32_t position);
  // Removes every listed key the base holds in one pass; returns how many went.
  int32_t DeleteConcoursListe(const std::vector<CCleConcours>& cles);
  bool ExistsConcours(const CCleConcours& cle) const;
  CConcours GetConcours(int32_t position) const;
  CConcours GetConcoursCle(const CCleConcours& cle) const;
  // The stored contest, read only; null for a position outside the base. Valid until that
  // contest is removed or the base is cleared. A walk of the base by position goes through
  // here and keeps the duplicate search's cached forms.
  const CConcours* GetPtrConcours(int32_t position) const;
  // The stored contest for a change in place: its cached comparison forms are forgotten, so
  // the change is to be made before the next duplicate search (a later change takes the
  // pointer again). Null for a position outside the base.
  CConcours* GetPtrConcoursModif(int32_t position);
  CCleConcours GetCle(int32_t position) const;
  // Changes with every contest added, changed (or taken for a change in place) or removed,
  // and differs between two bases: equal stamps mean the same contests, unchanged.
  uint64_t GenerationConcours() const { return m_generation.valeur; }
  int32_t GetNbConcours() const { return static_cast<int32_t>(m_ordreConcours.size()); }
  int32_t GetNbConcoursActifs() const;
  int32_t GetIdentSuivant(int32_t source) const;
  int32_t GetIdentMax(int32_t source) const;
  int32_t GetDernierIdImport() const { return m_dernierIdImport; }

  // ---- duplicates (ConcListDoublons.cpp) ------------------------------------------------
  // True when the candidate scores strictly above the threshold against the reference.
  static bool CompterDoublons(const CConcours& reference, const CConcours& candidat, int32_t seuil);
  // Scores every contest of the base, in key order, against `c` (which need not be in the
  // base; its own key is passed over) and lists the keys scoring strictly above the threshold.
  bool RechercherDoublons(const CConcours& c, int32_t seuil, std::vector<CCleConcours>& cles,
                          int32_t& nb) const;
  // How many contests' comparison forms the duplicate search has computed so far: the work a
  // search does beyond the comparisons when a contest is new, changed or forgotten.
  size_t GetNbFormesDoublonsCalculees() const { return m_cacheDoublons.NbCalculs(); }

  // State of one contest as seen on the day of `maintenant` (the current time when
  // omitted). Days compare local midnights; a contest's end day is the UTC date of m_fin.
  void GetEtatConcours(const CCleConcours& cle, bool* fait, bool* ignore, bool* bientotFini,
                       bool* termine, bool* journalier, int64_t nbJours) const;
  void GetEtatConcours(const CCleConcours& cle, bool* fait, bool* ignore, bool* bientotFini,
                       bool* termine, bool* journalier, int64_t nbJours,
                       int64_t maintenant) const;
  int32_t GetStatsConcours(int32_t* nbFaits, int32_t* nbAFaire, int32_t* nbTermines,
                           int32_t* nbJournaliers) const;
  int32_t GetStatsConcours(int32_t* nbFaits, int32_t* nbAFaire, int32_t* nbTermines,
                           int32_t* nbJournaliers, int64_t maintenant) const;

  // ---- launched set --------------------------------------------------------------
  void AddLance(const CCleConcours& cle) { m_lances.push_back(cle); }
  void ClearLances() { m_lances.clear(); }
  bool EstLance(const CCleConcours& cle) const;
  const std::vector<CCleConcours>& GetLances() const { return m_lances; }

  // ---- identities ----------------------------------------------------------------
  bool AddLogin(const CDonneesLogin& login);
  bool UpdateLogin(const CDonneesLogin& login);
  bool DeleteLogin(int32_t id);
  bool ExistsLogin(int32_t id) const { return m_logins.count(id) != 0; }
  CDonneesLogin GetLogin(int32_t id) const;
  int32_t GetNbLogins() const { return static_cast<int32_t>(m_logins.size()); }
  int32_t GetIdLoginSuivant() const { return m_idLoginSuivant; }
  // Walk the identities through these, never over the id range: a damaged file may
  // carry a next id near the 32-bit limit.
  const std::map<int32_t, CDonneesLogin>& GetLogins() const { return m_logins; }
  std::vector<int32_t> GetIdsLogins() const;  // ascending

  // ---- prizes ----------------------------------------------------------------------
  // False whenever the prize is not stored under its own number (see the source).
  bool AddLot(const CLot& lot, bool bRenumeroter);
  bool UpdateLot(const CLot& lot);
  bool DeleteLot(int32_t id);
  CLot GetLot(int32_t position) const;
  CLot GetLotParId(int32_t id) const;
  // The stored prize without a copy, or null; valid until the prize is deleted.
  const CLot* GetPtrLot(int32_t position) const;
  const CLot* GetPtrLotParId(int32_t id) const;
  bool ExistsLot(int32_t id) const { return m_lots.count(id) != 0; }
  int32_t GetNbLots() const { return static_cast<int32_t>(m_ordreLots.size()); }
  int32_t GetIdLotSuivant() const;
  int32_t GetStatsLots(int32_t* nbRecus) const;

  // ---- prize categories ------------------------------------------------------------
  int32_t GetNbCategories() const { return NB_CATEGORIES_LOTS; }
  std::string GetCategorie(int32_t index) const;
  int32_t GetIndexCategorie(const std::string& code) const;

  // ---- site records (names are looked up by PreparerTexte without blanks) ------------
  bool AddSite(const std::string& nom);
  bool SetSite(CDonneesSite& site);
  bool ExistsSite(const std::string& nom) const;
  // Takes a site's record out of the base; false when it had none.
  bool SupprimerSite(const std::string& nom);
  CDonneesSite GetSite(const std::string& nom) const;
  std::string GetNomSite(const std::string& nom) const;
  bool SetNomSite(const std::string& nom);
  bool HasNotesSite(const std::string& nom) const;
  std::string GetNotesSites() const;
  // A walk over the site names in key order; its position belongs to this base.
  // GetPremierSite of a base without sites gives "" (and the walk is over).
  std::string GetPremierSite();
  std::string GetSiteSuivant();
  int32_t GetNbSites() const { return static_cast<int32_t>(m_sites.size()); }
  // The records by key (CleSite of their name), read only: a walk that leaves the shared one alone.
  const std::map<std::string, CDonneesSite>& GetSites() const { return m_sites; }
  // The key a site name is stored under.
  static std::string CleSite(const std::string& nom);

  // ---- dated notes and notepad -----------------------------------------------------
  bool AddPenseBete(int64_t date, const std::string& texte);
  std::string GetPenseBete(int64_t date) const;
  int64_t GetPenseBeteSuivant(int64_t date) const;
  int64_t GetPenseBetePrecedent(int64_t date) const;
  const CPenseBetes& GetPenseBetes() const { return m_penseBete; }
  std::string GetBlocNotes() const { return m_blocNotes; }
  void SetBlocNotes(const std::string& texte) { m_blocNotes = texte; }

  // ---- members the windows and the file format read and write directly --------------
  std::vector<std::string> m_infosSuppl;  // extra identity field names, in order (file)
  std::string m_nomFichier;               // used when Read/Write get an empty name
  int32_t m_bProtege = 0;                 // the base has a password (file)
  std::string m_password;                 // as the user typed it (file, scrambled there)
  int32_t m_bChargee = 0;                 // 1 from the start of a read, 0 after a refused password
  bool m_bPasswordRefuse = false;         // the last read refused its password: never written back
  bool m_bLectureEchouee = false;         // its file stopped on an error when read: a save asks first
  int32_t m_idLoginSuivant = 1;           // next free identity number (file)
  int32_t m_dernierIdImport = 0;          // last contest id imported from the service (file)
  int32_t m_sections = SVG_TOUT;          // sections of the next store, set by Write
  int32_t m_nbSvg = 0;                    // rotating backup copies, 0 = none
  std::string m_repertoire;               // folder of the last read
  bool m_bLoginsLotsSeuls = false;        // a read stops after identities and prizes
  std::array<std::string, NB_CATEGORIES_LOTS> m_categoriesLots;

 private:
  // Logins and prizes alone from the head of an open base file; nothing when the whole
  // file has to be read.
  std::optional<bool> LireTete(int fd);
  friend class FichierBase;  // the file format walks the containers directly

  std::map<int32_t, CDonneesLogin> m_logins;       // (file)
  std::map<std::string, CDonneesSite> m_sites;     // normalised name -> record (file)
  // The bytes of the files read into this base, which its contests' texts borrow (CTexte).
  // Declared before the contests so they go after them. A copy of the base copies the
  // texts, never these bytes: a copied or assigned base keeps only its own.
  struct TamponsFichiers {
    TamponsFichiers() = default;
    TamponsFichiers(const TamponsFichiers&) {}
    TamponsFichiers(TamponsFichiers&&) noexcept = default;
    TamponsFichiers& operator=(const TamponsFichiers&) { return *this; }
    TamponsFichiers& operator=(TamponsFichiers&&) noexcept = default;
    bool Contient(const char* p) const {
      for (const auto& t : liste) {
        if (!std::less<const char*>()(p, t.Data()) && std::less<const char*>()(p, t.Data() + t.Size())) return true;
      }
      return false;
    }
    std::vector<rivax::FileBytes> liste;
  };
  TamponsFichiers m_tamponsFichiers;
  std::vector<CCleConcours> m_ordreConcours;       // keys in the order they were added
  // The contests by key; a base read from a file takes their nodes from a reserve sized
  // for the file's contests (ReserveNoeuds.h).
  using MapConcours = std::map<CCleConcours, CConcours, std::less<CCleConcours>,
                               rivax::AllocateurReserve<std::pair<const CCleConcours, CConcours>>>;
  MapConcours m_concours;                          // (file)
  // The contests in the base's order, so a walk by position costs no tree search. Rebuilt
  // from the keys when stale; adding keeps it, removing makes it stale, and a copied or
  // moved base starts with it stale.
  struct CacheOrdre {
    CacheOrdre() = default;
    CacheOrdre(const CacheOrdre&) {}
    CacheOrdre& operator=(const CacheOrdre&) {
      ptrs.clear();
      return *this;
    }
    std::vector<CConcours*> ptrs;  // valid when its size equals the order's
  };
  mutable CacheOrdre m_cacheOrdre;
  // Stamps come from one process-wide counter; a copied or moved base takes a new one.
  struct Generation {
    Generation() : valeur(Suivante()) {}
    Generation(const Generation&) : valeur(Suivante()) {}
    Generation& operator=(const Generation&) {
      valeur = Suivante();
      return *this;
    }
    void Changer() { valeur = Suivante(); }
    static uint64_t Suivante();
    uint64_t valeur;
  };
  Generation m_generation;
  CConcours* ConcoursALaPosition(size_t position) const;
  using IterConcours = MapConcours::iterator;
  // Before the contests of a file are read into an empty base: room for `nb` of them, in
  // the map's reserve and in the order's lists.
  void ReserverConcoursLus(size_t nb);
  // Stores a contest the base does not hold, `position` being its place in the map.
  IterConcours Inserer(IterConcours position, const CCleConcours& cle, CConcours&& c);
  // Adding the contests of a file being read: the last one added of each source is kept,
  // since a file lists each source's contests mostly in ascending number, and the next one
  // then goes in place without a search. A key already held keeps its contest (false).
  struct SuiteLecture {
    std::map<int32_t, IterConcours> derniers;
  };
  bool AjouterConcoursLu(CConcours&& c, SuiteLecture& suite);
  std::vector<int32_t> m_ordreLots;                // prize numbers in the order added
  std::map<int32_t, CLot> m_lots;                  // (file)
  std::vector<CCleConcours> m_lances;
  CPenseBetes m_penseBete;                         // (file)
  // Comparison forms of the contests for the duplicate search; every change of a contest
  // forgets its entry.
  mutable rivax::CCacheDoublons m_cacheDoublons;
  std::string m_blocNotes;                         // (file)

  // Site walk: the key of the record last returned, or before the first / past the end.
  enum class ParcoursSites { Aucun, SurCle, Fini };
  ParcoursSites m_parcoursSites = ParcoursSites::Aucun;
  std::string m_cleParcoursSites;

  void RetirerDeOrdre(const CCleConcours& cle);
  int32_t PremierIdLotLibre() const;  // smallest unused prize number from 1, 0 when none
};

// The main base ("Rivax.DB"), the secondary base ("Rivaxbis.DB") and the current one.
extern CConcList g_concList;
extern CConcList g_concListBis;
extern CConcList* g_pConcList;
