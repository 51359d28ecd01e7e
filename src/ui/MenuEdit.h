#pragma once
// The answers edit: a multi-line edit whose context menu lists the numbered answers found
// in its text, each copied to the clipboard with one click, with copy and paste items and,
// when the owner turns them on, items that change the size of the answers text.
#include <map>
#include <memory>
#include <string>

#include <wx/textctrl.h>

#include "ui/MenuEditModel.h"

class CConfig;
class wxMenu;

class CMenuEdit : public wxTextCtrl {
 public:
  CMenuEdit() = default;
  CMenuEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = wxTE_MULTILINE);
  bool Create(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxTE_MULTILINE);

  // Where the shared text size lives (its m_sizRep); g_config unless told otherwise.
  void SetConfig(CConfig* pConfig) { m_pConfig = pConfig; }
  void SetMenuTaille(bool bTaille) { m_bTaille = bTaille; }
  // Gives the edit's font a character height of nTaille pixels.
  void SetTailleTexte(int nTaille);

  // The menu for the current text, selection and flags; fills m_reponses.
  std::unique_ptr<wxMenu> ConstruireMenu();
  // Runs a command of the menu (its command number, not the toolkit id). True when handled.
  bool OnCommand(int nCommande);

  static std::string CouperTexteMenu(const std::string& texte) { return ::CouperTexteMenu(texte); }

  std::map<int, std::string> m_reponses;  // answer number -> answer, from the last menu
  bool m_bCopier = true;
  bool m_bColler = true;
  bool m_bTaille = false;

 private:
  void OnContextMenu(wxContextMenuEvent& event);
  int TailleCourante() const;

  CConfig* m_pConfig = nullptr;
};
