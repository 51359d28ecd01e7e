#pragma once
// What the display tests of the site page and dialogs share: clicks and typing, a dialog
// answered from inside its own loop, small records and options.
#include <functional>
#include <string>

#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include "GuiTest.h"
#include "SheetTestSupport.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "ui/ModalHelper.h"
#include "ui/WxText.h"

namespace sitestest {

using sheettest::Click;
using sheettest::Taper;

inline wxPoint CentreLigne(wxListCtrl* liste, long ligne) {
  wxRect r;
  liste->GetItemRect(ligne, r);
  return liste->ClientToScreen(wxPoint(r.x + 20, r.y + r.height / 2));
}

template <class T>
T* Ouvert() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* d = dynamic_cast<T*>(w); d && d->IsShownOnScreen()) return d;
  return nullptr;
}

// Acts once on the first dialog of type T that shows, from a timer, which also fires
// inside the dialog's own loop. A dialog still open long after is ended with -1.
template <class T>
struct Agent {
  wxTimer timer;
  bool fait = false;
  int tours = 0;
  explicit Agent(std::function<void(T&)> agir) {
    timer.Bind(wxEVT_TIMER, [this, agir](wxTimerEvent&) {
      T* d = Ouvert<T>();
      if (!d) return;
      if (!fait) {
        fait = true;
        agir(*d);
      } else if (++tours > 200 && d->IsModal()) {
        d->EndModal(-1);
      }
    });
    timer.Start(50);
  }
};

inline CConcours Concours(int32_t ident, const std::string& site) {
  CConcours c;
  c.m_source = 1;
  c.m_ident = ident;
  c.m_site = site;
  return c;
}

// The options a run without settings file starts with, every page's value in its range.
inline CConfig Options() {
  CConfig c;
  c.ReadIni("/nonexistent/Rivax.ini");
  c.m_nbsvg = 10;  // the reader's mark of a missing file
  c.m_browser = {"(par d\xE9" "faut)", "firefox", "", "", ""};
  c.m_notecx = 400;
  c.m_notecy = 340;
  return c;
}

inline std::string Cellule(wxListCtrl* liste, long ligne, int colonne) { return FromWx(liste->GetItemText(ligne, colonne)); }

}  // namespace sitestest
