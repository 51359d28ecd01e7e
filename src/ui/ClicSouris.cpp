#include "ui/ClicSouris.h"

#include <wx/window.h>

#include "app/MacroTouches.h"

#ifdef __WXGTK__
#include <wx/utils.h>

#include <X11/Xlib.h>
#endif

void LibererCaptureSouris() {
  // Captures nest in wx: release until none is left.
  for (int i = 0; i < 16; ++i) {
    wxWindow* w = wxWindow::GetCapture();
    if (!w) break;
    w->ReleaseMouse();
  }
#ifdef __WXGTK__
  // The ungrab must reach the server before the sender's click, which travels on
  // another connection: a round trip on ours makes sure it did.
  if (Display* d = wxGetX11Display()) XSync(d, False);
#endif
}

void CliquerSourisLibre(long x, long y) {
  LibererCaptureSouris();
  CliquerSouris(x, y);
}

bool DeposerMacro(std::string_view macro, std::function<void(rivax::FinJeu)> fin) {
  LibererCaptureSouris();
  MacroAnalysee m = ActionsDepot(macro);
  rivax::EnvoiTouches().Jouer(std::move(m.actions), std::move(fin));
  return m.ok;
}
