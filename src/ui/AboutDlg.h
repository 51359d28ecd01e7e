#pragma once
// "A propos de ...": the program's name and version, the support address as a mail link,
// the maker's news page (external reference 0, web addresses only) and "Support".
#include <string>

#include "ui/DialogueModal.h"

class CHyperLink;

constexpr int IDC_ABOUT_SUPPORT = 4;
constexpr int IDC_ABOUT_VERSION = 1040;
constexpr int IDC_ABOUT_LIEN = 1033;
constexpr int IDC_ABOUT_NAVIGATEUR = 1254;

// "mailto:<support address>?subject=<version, percent-encoded>".
std::string LienSupport(const std::string& version);

class CAboutDlg : public CDialogueModal {
 public:
  // `cheminReglages`: the settings file the program read, for the support window.
  explicit CAboutDlg(wxWindow* parent, const std::string& cheminReglages = {});

  CHyperLink* Lien() const { return m_lien; }
  // The page shown below; empty when the reference is not a web address (nothing is shown).
  const std::string& Page() const { return m_page; }

 private:
  void OnSupport();

  CHyperLink* m_lien = nullptr;
  std::string m_page;
  std::string m_cheminReglages;
};
