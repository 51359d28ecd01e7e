#pragma once
// The defaults of one organiser site, without a window: the site record's flags, browser,
// identities disabled by default and notes, edited on a working copy. Opening it on a
// site without a record creates that record in the base at once; "Valider" stores the
// copy, after renaming the site (and, if the user wants, its contests) to an equivalent
// spelling the user typed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/DonneesSite.h"

class CConcList;
class CConfig;

class CDonneesDefautSiteModele {
 public:
  // One line of the identity list: "<login padded to 20>\t<activ\xE9|d\xE9sactiv\xE9>", and its id.
  struct LigneLogin {
    std::string texte;
    int32_t id = 0;
  };

  CDonneesDefautSiteModele(CConcList& base, CConfig& config, const std::string& site);

  // The window's caption: "Site '<name>'".
  std::string Titre() const;
  const CDonneesSite& Copie() const { return m_site; }
  const std::string& SignatureOuverture() const { return m_signatureOuverture; }

  // What the window shows and edits.
  bool m_bQS = false, m_bJournalier = false, m_bIgnorer = false, m_bVerifIP = false, m_bQuickform = false;
  std::string m_strNom;       // the site name as typed
  int32_t m_navigateur = 0;   // index in NomsBrowsers(); -1 when nothing is chosen

  const std::vector<LigneLogin>& Lignes() const { return m_lignes; }
  static std::string LigneIdentite(const std::string& login, bool desactive);
  // The two halves of a line around its tab (the whole line and "" without a tab).
  static std::string AvantTab(const std::string& ligne);
  static std::string ApresTab(const std::string& ligne);
  // Turns an "activ\xE9" line into "d\xE9sactiv\xE9" and any other back to "activ\xE9". False
  // (and a log line) without a line at that index.
  bool BasculerLigne(int index);

  // The browsers the combo lists: the options' non-empty names, in order.
  std::vector<std::string> NomsBrowsers() const;
  // The combo's selection when the window opens: the record's browser, or the first
  // entry when that index is not in the list.
  int32_t NavigateurInitial() const;

  bool ANotes() const { return !m_site.m_notes.empty(); }
  const std::string& Notes() const { return m_site.m_notes; }
  // Notes edited in the notes dialog, without blanks at either end (as the base keeps
  // them); they reach the base with "Valider" only.
  void SetNotes(const std::string& notes);

  // "Valider": the typed name (refused with `avertir` when not equivalent to the one the
  // window opened with; `demander` asks whether to rename the contests too), then the
  // flags, browser and disabled identities, and the record stored.
  void Valider(const std::function<void(const std::string&)>& avertir,
               const std::function<bool(const std::string&)>& demander);

  static const char* const kMessageNomNonEquivalent;
  static const char* const kQuestionRenommer;

 private:
  CConcList& m_base;
  CConfig& m_config;
  CDonneesSite m_site;
  std::string m_signatureOuverture;
  std::vector<LigneLogin> m_lignes;
};
