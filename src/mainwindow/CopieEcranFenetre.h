#pragma once
// The screen copy command: the choices, then the window iconified for one second while
// the loop runs (so the floating windows repaint), the capture of the primary monitor,
// the BMP file, the window restored and the result box.
#include <functional>

#include "net/CopieEcran.h"

class wxTopLevelWindow;

// Asks with CScreenshotDlg, then goes on as CopieEcranApres.
void LancerCopieEcran(wxTopLevelWindow* fenetre);

// Everything after the dialog; `fin` (may be empty) runs once the result box closed,
// with whether the picture was saved.
void CopieEcranApres(wxTopLevelWindow* fenetre, const copieecran::Choix& choix,
                     std::function<void(bool)> fin = {});
