/*
 * Chooses the folder a chooser opens in by testing candidates in order of preference; the home
 * folder, the last one, is returned untested.
 */
#include "ui/DossierDepart.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "app/AppTexts.h"
#include "ui/WxText.h"

namespace rivax {

namespace {

bool DossierUtilisable(const wxString& dossier) {
  // A relative path is refused even when it exists, since its meaning depends on the current
  // directory.
  return !dossier.empty() && wxIsAbsolutePath(dossier) && wxDirExists(dossier);
}

}  // namespace

wxString DossierDepart(const wxString& voulu) {
  if (DossierUtilisable(voulu)) return voulu;
  if (const wxString donnees = ToWx(AppTexts().m_dossier); DossierUtilisable(donnees)) return donnees;
  return wxGetHomeDir();
}

wxString DossierDepartFichier(const wxString& fichier) {
  return DossierDepart(fichier.empty() ? wxString() : wxFileName(fichier).GetPath());
}

}  // namespace rivax
