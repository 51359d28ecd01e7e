#pragma once
// The main window is built on wxDialog (its keyboard handling, dialog units), but for the
// window manager it is an ordinary top-level window: wxGTK marks every wxDialog as a dialog,
// which managers may show without minimise or maximise buttons and leave out of task lists.
class wxTopLevelWindow;

// Gives `fenetre` the type of a normal window; call it before the window first shows.
void MarquerFenetreOrdinaire(wxTopLevelWindow* fenetre);
