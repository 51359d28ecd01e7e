/*
 * Asks the user where to save an export and returns a complete path, or an empty string when there
 * is nothing to write. ChoixEnregistrementActuel holds a replaceable function that starts empty.
 */
#include "mainwindow/ExportsFenetre.h"

#include <sys/stat.h>

#include <wx/filedlg.h>

#include "ui/DossierDepart.h"
#include "ui/MessageBoxes.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

std::string AvecExtension(const std::string& chemin, const std::string& extension) {
  const size_t barre = chemin.rfind('/');
  const size_t debutNom = barre == std::string::npos ? 0 : barre + 1;
  // Searched in the whole path, so a dot in a folder name can be found: "/a.b/liste" has its last
  // dot before the name and becomes "/a.b/liste.csv".
  const size_t point = chemin.rfind('.');
  // A leading dot names a hidden file, not an extension.
  if (point != std::string::npos && point > debutNom && point + 1 < chemin.size()) return chemin;
  // "liste." already has its dot and becomes "liste.csv", not "liste..csv".
  if (chemin.size() > debutNom && chemin.back() == '.') return chemin + extension;
  return chemin + "." + extension;
}

std::string ChoisirEnregistrement(wxWindow* parent, const DemandeEnregistrement& demande) {
  wxFileDialog dlg(parent, ToWx(demande.titre), rivax::DossierDepart(), ToWx(demande.nom), ToWx(demande.filtre),
                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (rivax::ChoisirSurProprietaire(dlg) != wxID_OK) return {};
  const std::string choisi(dlg.GetPath().utf8_str());
  if (choisi.empty()) return {};
  const std::string chemin = AvecExtension(choisi, demande.extension);
  // The dialog asked about the name typed; the name completed may be another file.
  struct stat st{};
  if (chemin != choisi && ::stat(chemin.c_str(), &st) == 0 &&
      !QuestionRivax("Le fichier " + rivax::Utf8ToCp1252(chemin) + " existe d\xE9j\xE0.\nVoulez-vous le remplacer ?",
                     parent, true))
    return {};
  // Declining the replacement gives the same empty result as cancelling the dialog.
  return chemin;
}

ChoixEnregistrement& ChoixEnregistrementActuel() {
  static ChoixEnregistrement s_choix;
  return s_choix;
}
