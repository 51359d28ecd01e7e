// The main window's exports of the selected contests: the CSV file for spreadsheets, the
// program's own XML file, the copy for a forum and the print. The texts are made by
// database/ExportConcours; the window gives them the selection, the dialogs and the boxes.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/Config.h"
#include "database/CleConcours.h"
#include "database/ConcList.h"
#include "database/ExportConcours.h"
#include "mainwindow/ExportsFenetre.h"
#include "mainwindow/ImpressionConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/RivaxDlg.h"
#include "platform/FichiersPrives.h"
#include "platform/FileIO.h"
#include "ui/MessageBoxes.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

namespace {

constexpr int kLogExports = 13;
constexpr const char* kTitreEnregistrer = "Enregistrer les concours s\xE9lectionn\xE9s sous ...";
constexpr const char* kProblemeImpression = "Probl\xE8me lors de l'impression";
constexpr const char* kNomFichierImpression = "Rivax impression concours.txt";
// The print file is ours: far smaller than this.
constexpr size_t kTailleImpressionMax = size_t{1} << 30;

// The selected rows' contests in the list's order, read from the current base.
std::vector<CConcours> ConcoursDeLaSelection(const CListeConcours& liste) {
  std::vector<CConcours> concours;
  for (const uint32_t valeur : liste.ClesSelectionnees()) {
    const CCleConcours cle = CleDeListe(valeur);
    if (g_pConcList->ExistsConcours(cle)) concours.push_back(g_pConcList->GetConcoursCle(cle));
  }
  return concours;
}

std::string ChoisirFichier(wxWindow* parent, const DemandeEnregistrement& demande) {
  const ChoixEnregistrement& choix = ChoixEnregistrementActuel();
  return choix ? choix(parent, demande) : ChoisirEnregistrement(parent, demande);
}

// Asks for the file, then writes `contenu()` to it whole; the success box comes only after a
// complete write, and a failed write leaves a file that was there as it was.
template <typename Contenu>
void Exporter(CRivaxDlg* dlg, const char* format, const char* extension, const Contenu& contenu,
              const std::string& reussite) {
  DemandeEnregistrement demande;
  demande.titre = kTitreEnregistrer;
  demande.nom = NomFichierExport(extension, static_cast<int64_t>(std::time(nullptr)));
  demande.filtre.append("Fichiers .").append(format).append(" (*.").append(extension).append(")|*.");
  demande.filtre.append(extension).append(";*.").append(format);
  demande.extension = extension;
  const std::string chemin = ChoisirFichier(dlg, demande);
  if (chemin.empty()) return;
  // A file replaced keeps its permissions; a new one is the user's to write, all to read.
  struct stat st{};
  const mode_t mode = ::stat(chemin.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  if (!rivax::ReplaceFileSafely(chemin, contenu(), mode)) {
    const int erreur = errno;
    const std::string nom = rivax::Utf8ToCp1252(chemin);
    g_config.Log(kLogExports, "export %s : \xE9" "criture impossible de %s (%s)", format, nom.c_str(),
                 std::strerror(erreur));
    MessageRivax("Le fichier " + nom + " n'a pas pu \xEAtre cr\xE9\xE9.\n" + rivax::Utf8ToCp1252(std::strerror(erreur)),
                 wxOK | wxICON_EXCLAMATION, dlg, dlg->GetTitre());
    return;
  }
  g_config.Log(kLogExports, "export %s : %s", format, rivax::Utf8ToCp1252(chemin).c_str());
  MessageRivax(reussite, wxOK | wxICON_INFORMATION, dlg, dlg->GetTitre());
}

}  // namespace

void CRivaxDlg::OnExporterExcel() {
  Exporter(
      this, "CSV", "csv",
      [this] { return ExportCSVConcours(ConcoursDeLaSelection(*Liste()), g_config.m_exportsAllowed); },
      "Le fichier CSV a \xE9t\xE9 correctement cr\xE9\xE9.\r\nIl peut \xEAtre lu et modifi\xE9 sous Excel.");
}

void CRivaxDlg::OnExporterXML() {
  Exporter(
      this, "XML", "xml", [this] { return ExportXMLConcours(ConcoursDeLaSelection(*Liste()), GetTitre()); },
      "Le fichier XML a \xE9t\xE9 correctement cr\xE9\xE9 !");
}

void CRivaxDlg::CopierPourForum() {
  const std::string texte = TexteForumConcours(ConcoursDeLaSelection(*Liste()), g_config.m_exportsAllowed);
  // Nothing selected: the clipboard keeps what it holds.
  if (texte.empty()) return;
  if (!CopierDansPressePapiers(texte)) g_config.Log(kLogExports, "copie pour forum : presse-papiers indisponible");
}

void CRivaxDlg::OnImprimer() {
  const std::vector<CConcours> concours = ConcoursDeLaSelection(*Liste());
  if (concours.empty()) return;
  char question[200];
  if (concours.size() == 1)
    std::snprintf(question, sizeof question,
                  "Rivax va imprimer le concours s\xE9lectionn\xE9. Confirmez-vous l'op\xE9ration ?");
  else
    std::snprintf(question, sizeof question,
                  "Rivax va imprimer la liste des %ld concours s\xE9lectionn\xE9s. Confirmez-vous l'op\xE9ration ?",
                  static_cast<long>(concours.size()));
  if (MessageRivax(question, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this, GetTitre()) != wxYES) return;

  // The text goes through a file of the private temporary folder (the user's alone), which
  // the job prints and which is removed once the job is over.
  const std::string chemin = rivax::EcrireFichierPrive(kNomFichierImpression, TexteImpressionConcours(concours));
  if (chemin.empty()) {
    g_config.Log(kLogExports, "impression : fichier temporaire impossible \xE0 cr\xE9" "er");
    MessageRivax(kProblemeImpression, wxOK | wxICON_EXCLAMATION, this, GetTitre());
    return;
  }
  rivax::TempFileGuard suppression(chemin);
  std::string texte;
  if (rivax::ReadFileBounded(chemin, kTailleImpressionMax, texte) != rivax::ReadFileResult::Ok) {
    g_config.Log(kLogExports, "impression : fichier temporaire illisible");
    MessageRivax(kProblemeImpression, wxOK | wxICON_EXCLAMATION, this, GetTitre());
    return;
  }

  CImpressionConcours impression(ToWx(kNomFichierImpression), std::move(texte));
  const ImprimeurConcours& imprimeur = ImprimeurActuel();
  switch (imprimeur ? imprimeur(this, impression) : ImprimerAvecDialogue(this, impression)) {
    case ResultatImpression::Imprimee:
      MessageRivax("Impression termin\xE9" "e", wxOK | wxICON_INFORMATION, this, GetTitre());
      return;
    case ResultatImpression::Annulee:
      g_config.Log(kLogExports, "impression annul\xE9" "e");
      return;
    case ResultatImpression::Echec:
      g_config.Log(kLogExports, "impression : \xE9" "chec de l'impression de %ld concours",
                   static_cast<long>(concours.size()));
      MessageRivax(kProblemeImpression, wxOK | wxICON_EXCLAMATION, this, GetTitre());
      return;
  }
}
