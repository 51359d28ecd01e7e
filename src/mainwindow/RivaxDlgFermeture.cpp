// Closing the main window: the save question, the saves, the stored layout and settings.
#include <wx/anybutton.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/SauvegardeBase.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/Fermeture.h"
#include "mainwindow/Placement.h"
#include "mainwindow/RivaxDlg.h"
#include "ui/ClavierDialogues.h"
#include "ui/MessageBoxes.h"

namespace {

class ActionsFenetre : public rivax::IActionsFermeture {
 public:
  ActionsFenetre(CRivaxDlg& dlg, rivax::CHistoriqueIP& histoIP) : m_dlg(dlg), m_histoIP(histoIP) {}

  void EnvoyerFeedback() override { m_dlg.EnvoyerFeedback(16, -1); }
  rivax::ReponseFermeture Demander() override {
    switch (MessageRivax("Voulez-vous sauvegarder les modifications ?", wxYES_NO | wxCANCEL | wxICON_QUESTION,
                         &m_dlg)) {
      case wxYES: return rivax::ReponseFermeture::Oui;
      case wxNO: return rivax::ReponseFermeture::Non;
      default: return rivax::ReponseFermeture::Annuler;
    }
  }
  bool SauverBasePrincipale() override {
    m_dlg.ActiverBase(true);
    return CSauvegardeBase(g_config, m_dlg.Demandes()).OnSvg(g_concList);
  }
  void SauverBaseSecondaire() override {
    if (m_dlg.ActiverBase(false)) CSauvegardeBase(g_config, m_dlg.Demandes()).OnSvg(g_concListBis);
  }
  void ArreterThreads() override {
    g_config.Log(10, "arr\xEAt des threads");
    m_dlg.ArreterPollers();
  }
  void LireControles() override { m_dlg.TransferDataFromWindow(); }
  void SauverPlacement() override {
    const wxRect r = m_dlg.GetRect();
    const bool maximise = m_dlg.IsMaximized();
    g_config.m_configListe = rivax::EcrirePlacement(rivax::Rect{r.x, r.y, r.width, r.height});
    g_config.m_fullScreen = maximise;
    g_config.Log(6, "sauvegarde positionnement : x=%ld, y=%ld, cx=%ld, cy=%ld, maximis\xE9=%s", static_cast<long>(r.x),
                 static_cast<long>(r.y), static_cast<long>(r.width), static_cast<long>(r.height),
                 maximise ? "oui" : "non");
  }
  void SauverVue() override { m_dlg.SauverVueCourante(); }
  void SauverHistoriqueIP() override { rivax::SauverHistoriqueIP(g_config, m_histoIP); }
  std::string CheminReglages() override { return m_dlg.CheminIni(); }
  void EcrireReglages() override { g_config.WriteIni(m_dlg.CheminIni()); }
  void Log(const std::string& texte) override { g_config.Log(10, "%s", texte.c_str()); }

 private:
  CRivaxDlg& m_dlg;
  rivax::CHistoriqueIP& m_histoIP;
};

}  // namespace

bool CRivaxDlg::Fermer() {
  ActionsFenetre actions(*this, m_histoIP);
  return rivax::Fermer(actions) == rivax::IssueFermeture::Fermee;
}

void CRivaxDlg::OnClose(wxCloseEvent& event) {
  if (!Fermer()) {
    if (event.CanVeto()) event.Veto();
    return;
  }
  m_pilote.Stop();
  if (m_surFermeture) m_surFermeture();
  else Hide();
}

void CRivaxDlg::OnCharHook(wxKeyEvent& event) {
  // F2 to F8 and the answers size (RivaxDlgClavier.cpp).
  if (OnToucheFenetre(event)) return;
  const int touche = event.GetKeyCode();
  if (touche == WXK_ESCAPE) {
    // Escape closes what is open over the window first: the toolkit's combo drop-downs pass
    // it on to the window that holds them, and a key of another popup is that popup's.
    if (rivax::FermerListeDeroulante(this)) return;
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (source && wxGetTopLevelParent(source) != this) {
      event.Skip();
      return;
    }
    Close();
    return;
  }
  if (touche == WXK_RETURN || touche == WXK_NUMPAD_ENTER) {
    // Enter never closes the main window by itself; in an edit it stays the edit's, and on
    // a focused button it presses that button, as Space does.
    wxWindow* focus = FindFocus();
    if (dynamic_cast<wxTextCtrl*>(focus) || dynamic_cast<wxAnyButton*>(focus)) event.Skip();
    return;
  }
  event.Skip();
}
