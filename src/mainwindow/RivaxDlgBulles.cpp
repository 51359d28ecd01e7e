// The main window's tooltips: one helper keeps them, switched by the option.
#include <wx/choice.h>

#include "app/Config.h"
#include "mainwindow/BullesFenetre.h"
#include "mainwindow/RivaxDlg.h"

void CRivaxDlg::InitToolTip(bool actif) { m_bulles.Init(actif); }

void CRivaxDlg::ActiverToolTips(bool actif) { m_bulles.Activer(actif); }

void CRivaxDlg::SetToolTip(wxWindow* w, int idChaine) {
  const std::string texte = TexteBulle(idChaine);
  if (!texte.empty()) SetToolTipTexte(w, texte);
}

void CRivaxDlg::SetToolTipTexte(wxWindow* w, const std::string& texte) { m_bulles.Ajouter(w, texte); }

void CRivaxDlg::AjouterBulles() {
  for (const BulleControle& b : kBullesFenetre)
    if (wxWindow* w = FindWindow(b.controle)) SetToolTip(w, b.chaine);
  // A filter too narrow for its entry names the entry in its tip, tips on or off: the user
  // could not read which filter is chosen otherwise.
  m_bulles.SetComplement(m_filtre, [this] {
    if (m_filtre->GetSelection() == wxNOT_FOUND || m_filtre->GetSize().x >= m_filtre->GetBestSize().x)
      return wxString();
    return m_filtre->GetStringSelection();
  });
}
