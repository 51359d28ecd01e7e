#pragma once
// The contest record: a plain value type, copied whole in and out of a base. Its texts
// borrow the bytes of the file a base was read from while they stay in that base (CTexte).
#include <cstdint>
#include <string>

#include "database/CleConcours.h"
#include "database/EtatsLogins.h"
#include "database/Texte.h"

// Contest flags, bits of CConcours::m_flags.
constexpr int32_t CONC_FAIT = 0x1;          // done
constexpr int32_t CONC_IGNORE = 0x2;        // ignored
constexpr int32_t CONC_JOURNALIER = 0x4;    // can be played every day
constexpr int32_t CONC_QS = 0x8;            // has a tie-breaker question
constexpr int32_t CONC_PRIO = 0x10;         // to be played first
constexpr int32_t CONC_SPECIAL = 0x20;      // the user's own mark
constexpr int32_t CONC_NOUVEAU = 0x80;      // added by an import; never stored
constexpr int32_t CONC_PERIODIQUE = 0x100;  // periodic template, parameters in m_periodique
constexpr int32_t CONC_DLP_APPROX = 0x200;  // approximate end date
constexpr int32_t CONC_AUTOMATISE = 0x400;  // played by an automation
// The bits the base file keeps: all up to 0x400 except CONC_NOUVEAU (0x40 has no name but is kept).
constexpr int32_t CONC_FLAGS_STOCKES = 0x77F;

// Per-identity states (values of CConcours::m_etatsLogins); 0 or more means played,
// the value being the tie-breaker answer (0 when none). No entry counts as free.
constexpr int32_t ETAT_LOGIN_LIBRE = -1;
constexpr int32_t ETAT_LOGIN_IGNORE = -2;
constexpr int32_t ETAT_LOGIN_DESACTIVE = -3;

class CConcours {
 public:
  // The key, as the record's first two fields.
  int32_t m_source = 0;
  int32_t m_ident = 0;
  CTexte m_site;     // organiser site as written for this contest
  CTexte m_url;      // contest page
  CTexte m_urlLead;  // second address given by the listing service
  CTexte m_regl;     // rules address
  int32_t m_type = 0;     // kind, 0..6 (ContestKindNames)
  int32_t m_support = 0;  // entry channel, 0..6 (EntryChannelNames)
  int64_t m_debut = 0;    // start, seconds since 1970
  int64_t m_fin = 0;      // end ("DLP"), seconds since 1970
  CTexte m_lots;
  CTexte m_reponses;  // "-" when there is nothing to answer
  CTexte m_principe;
  CTexte m_comm;
  int32_t m_flags = 0;
  bool m_bSupprime = false;  // archive copy: listed, but neither counted nor stored
  CEtatsLogins m_etatsLogins;                // identity id -> state
  int32_t m_nbLoginsMarques = 0;             // entries of m_etatsLogins that are not free
  int32_t m_rating = 0;
  CTexte m_periodique;  // periodic-template parameters

  CCleConcours GetCle() const { return {m_source, m_ident}; }
  void SetCle(const CCleConcours& cle) {
    m_source = cle.m_source;
    m_ident = cle.m_ident;
  }

  // Texts of the vocabulary tables for m_type and m_support; a code outside 0..6 gives "".
  std::string GetTypeTxt() const;
  std::string GetTypeCourt() const;
  std::string GetSupportTxt() const;

  // Number of entries of m_etatsLogins that are not free (-1).
  int32_t CompterLoginsMarques() const;
  void RecompterLoginsMarques() { m_nbLoginsMarques = CompterLoginsMarques(); }

  // The flags as the base file keeps them.
  int32_t GetFlagsStockes() const { return m_flags & CONC_FLAGS_STOCKES; }
};

// True for the user's own contests: sources 0 and 4 (imported from the user's files)
// and 3 (created by the user).
bool EstSourcePerso(int32_t source);
