// The main window's commands that open the prize manager.
#include <wx/textentry.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "tools/GestionLotsDlg.h"
#include "ui/WxText.h"

void GererLots(CRivaxDlg& fenetre) {
  CGestionLotsDlg dlg(g_pConcList, &g_config, &fenetre);
  dlg.ShowModal();
}

void NouveauLotDuConcours(CRivaxDlg& fenetre) {
  auto texte = [&](int id) {
    // wxTextEntry is a base beside wxWindow, hence the dynamic_cast; a missing control or one
    // without text gives an empty string.
    auto* champ = dynamic_cast<wxTextEntry*>(fenetre.FindWindow(id));
    return champ ? FromWx(champ->GetValue()) : std::string();
  };
  CGestionLotsDlg dlg(g_pConcList, &g_config, &fenetre);
  // The fields must be filled in before ShowModal, which returns only when the dialog closes.
  dlg.PreparerNouveauLot(texte(IDC_SITE), 0, texte(IDC_LOTS_EDIT));
  dlg.ShowModal();
}
