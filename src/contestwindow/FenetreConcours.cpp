#include "contestwindow/FenetreConcours.h"

// The window class is not built yet: no window is created.
CToolTipDlg* CreerFenetreConcours(CConfig&) { return nullptr; }

void EnvoyerAFenetreConcours(CToolTipDlg*, const std::string&) {}
