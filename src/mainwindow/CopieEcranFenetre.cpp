#include "mainwindow/CopieEcranFenetre.h"

#include <cstdio>
#include <unistd.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/Config.h"
#include "platform/CaptureEcran.h"
#include "platform/FichiersPrives.h"
#include "ui/MessageBoxes.h"
#include "ui/ScreenshotDlg.h"

void LancerCopieEcran(wxTopLevelWindow* fenetre) {
  CScreenshotDlg dlg(fenetre);
  if (dlg.ShowModal() != wxID_OK) return;
  CopieEcranApres(fenetre, dlg.m_choix);
}

void CopieEcranApres(wxTopLevelWindow* fenetre, const copieecran::Choix& choix, std::function<void(bool)> fin) {
  if (fenetre != nullptr) fenetre->Iconize(true);
  // A one-shot timer rather than a sleep: the loop keeps running while the window goes.
  auto* minuterie = new wxTimer();
  minuterie->Bind(wxEVT_TIMER, [fenetre, choix, fin, minuterie](wxTimerEvent&) {
    minuterie->Stop();
    const wxRect ecran = wxDisplay(0u).GetGeometry();  // the primary monitor
    std::string chemin = choix.fichier;
    const bool temporaire = chemin.empty();
    // A picture only mailed lives in the user's private folder, never at a guessable
    // path of a shared one.
    if (temporaire) {
      const std::string dossier = rivax::DossierTemporairePrive();
      chemin = dossier.empty() ? std::string() : dossier + "/copie-ecran.bmp";
    }
    ImageEcran image;
    const bool enregistre = CaptureEcran(ecran.x < 0 ? 0 : ecran.x, ecran.y < 0 ? 0 : ecran.y, ecran.width,
                                         ecran.height, image) &&
                            copieecran::Enregistrer(image, chemin);
    if (!enregistre) g_config.Log(13, "copie d'\xE9" "cran non enregistr\xE9" "e : %s", chemin.c_str());
    bool envoye = false;
    if (enregistre && choix.envoyer) envoye = copieecran::Envoyer(copieecran::ServeurCopie(), choix, chemin);
    if (fenetre != nullptr) {
      fenetre->Iconize(false);
      fenetre->Raise();
    }
    if (temporaire) std::remove(chemin.c_str());
    MessageRivax(copieecran::Resultat(enregistre, temporaire, chemin, envoye, choix.destinataire),
                 wxOK | wxICON_INFORMATION, fenetre);
    if (fin) fin(enregistre);
    wxTheApp->CallAfter([minuterie] { delete minuterie; });
  });
  minuterie->StartOnce(1000);
}
