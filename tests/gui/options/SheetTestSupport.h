#pragma once
// What the display tests of the options sheet share: clicks and typing as a user does
// them, a control of one page, and options every page accepts.
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include "GuiTest.h"
#include "app/Config.h"
#include "options/OptPageDlg.h"
#include "options/PagesOptions.h"
#include "options/PropSheetDlg.h"
#include "ui/ModalHelper.h"

namespace sheettest {

inline void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// Replaces the edit's text by typing `texte`, and waits until it shows.
inline void Taper(wxTextCtrl* edit, const char* texte) {
  ASSERT_NE(edit, nullptr);
  edit->SetFocus();
  edit->SelectAll();
  guitest::Pump();
  wxUIActionSimulator().Text(texte);
  EXPECT_TRUE(guitest::WaitFor([&] { return edit->GetValue() == texte; }));
}

// The control `id` of one page, or nullptr while that page is not built (pages reuse
// control numbers).
inline wxWindow* Dans(CPropSheetDlg& dlg, PageOptions page, int id) {
  COptPageDlg* p = dlg.Panneau(static_cast<int>(page));
  return p ? p->FindWindow(id) : nullptr;
}

// Options every page accepts, with the periodic save and history copies off.
inline CConfig Options() {
  CConfig c;
  c.m_nbsvg = 10;
  c.m_repSvg = "/data/copies/";
  c.m_timer = 0;
  c.m_svgincompress = 0;
  c.m_freqDaemons = 5;
  c.m_folderFTP = "pub/";
  c.m_browser = {"(par d\xE9" "faut)", "firefox", "", "", ""};
  c.m_defaultBrowser = 0;
  return c;
}

}  // namespace sheettest
