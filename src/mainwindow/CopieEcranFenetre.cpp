#include "mainwindow/CopieEcranFenetre.h"

#include <cstdio>
#include <unistd.h>

#include <wx/app.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/Config.h"
#include "platform/CaptureEcran.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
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
    // The chosen file's name is the program's (cp1252) text, shown in the messages; the
    // picture is written and read under the file system's name.
    std::string chemin = choix.fichier;
    std::string cheminFs = rivax::FsPath(chemin);
    const bool temporaire = chemin.empty();
    // A picture only mailed lives in the user's private folder, never at a guessable
    // path of a shared one.
    if (temporaire) {
      const std::string dossier = rivax::DossierTemporairePrive();
      cheminFs = dossier.empty() ? std::string() : dossier + "/copie-ecran.bmp";
      chemin = rivax::Utf8ToCp1252(cheminFs);
    }
    ImageEcran image;
    const bool enregistre = CaptureEcran(ecran.x < 0 ? 0 : ecran.x, ecran.y < 0 ? 0 : ecran.y, ecran.width,
                                         ecran.height, image) &&
                            copieecran::Enregistrer(image, cheminFs);
    if (!enregistre) g_config.Log(13, "copie d'\xE9" "cran non enregistr\xE9" "e : %s", chemin.c_str());
    bool envoye = false;
    if (enregistre && choix.envoyer) envoye = copieecran::Envoyer(copieecran::ServeurCopie(), choix, cheminFs);
    if (fenetre != nullptr) {
      fenetre->Iconize(false);
      fenetre->Raise();
    }
    if (temporaire) std::remove(cheminFs.c_str());
    MessageRivax(copieecran::Resultat(enregistre, temporaire, chemin, envoye, choix.destinataire),
                 wxOK | wxICON_INFORMATION, fenetre);
    if (fin) fin(enregistre);
    wxTheApp->CallAfter([minuterie] { delete minuterie; });
  });
  minuterie->StartOnce(1000);
}
