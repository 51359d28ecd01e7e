/*
 * Connects the directory's contest-window factory and direct senders to CToolTipDlg; the factory
 * captures config by reference, so config must outlive it.
 */
#include "contestwindow/FenetreConcours.h"

#include "contestwindow/ToolTipDlg.h"
#include "ui/RepertoireFenetres.h"

CToolTipDlg* CreerFenetreConcours(CConfig& config) { return new CToolTipDlg(config); }

void InstallerFenetreConcours(CConfig& config) {
  DefinirFabriqueFenetreConcours([&config](wxWindow*) { return CreerFenetreConcours(config)->Handle(); });
}

void EnvoyerAFenetreConcours(CToolTipDlg* fenetre, const std::string& texte) {
  if (fenetre) fenetre->RecevoirMessage(texte);
}
