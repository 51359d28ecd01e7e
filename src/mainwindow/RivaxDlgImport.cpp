// The main window's import commands: the maker's site, the television feed, XML and CSV
// files, and the re-import of one contest. The run itself is CImportConcours.
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/Config.h"
#include "database/CleConcours.h"
#include "database/ConcList.h"
#include "mainwindow/DemandesFenetre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxDlg.h"
#include "net/ImportConcours.h"
#include "net/PageWeb.h"
#include "net/ServiceTL.h"
#include "ui/ClavierDialogues.h"
#include "ui/DossierDepart.h"
#include "ui/ImportVisuDlg.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

namespace {

std::string ChoisirCSV(wxWindow* parent, const std::string& cheminInitial) {
  const wxFileName initial(ToWx(cheminInitial));
  wxFileDialog dlg(parent, ToWx("Selectionnez un fichier .CSV contenant des concours \xE0 importer"),
                   rivax::DossierDepart(initial.GetPath()),
                   initial.GetFullName(),
                   // GTK's patterns tell cases apart: both spellings of the extension.
                   ToWx("Fichier concours (*.CSV)|*.CSV;*.csv"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  return rivax::ChoisirSurProprietaire(dlg) == wxID_OK ? FromWx(dlg.GetPath()) : std::string();
}

std::vector<std::string> ChoisirXML(wxWindow* parent) {
  wxFileDialog dlg(parent, ToWx("Selectionnez un fichier .XML contenant des concours \xE0 importer"),
                   rivax::DossierDepart(), wxEmptyString,
                   ToWx("Fichier concours (*.xml)|*.xml;*.XML"),
                   wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
  std::vector<std::string> chemins;
  if (rivax::ChoisirSurProprietaire(dlg) != wxID_OK) return chemins;
  wxArrayString choisis;
  dlg.GetPaths(choisis);
  for (const wxString& c : choisis) chemins.push_back(FromWx(c));
  return chemins;
}

bool ChargerPage(const std::string& url, std::string& page) {
  CPageWeb chargeur(url);
  std::string erreur;
  return chargeur.GetPage(page, erreur);
}

}  // namespace

void CRivaxDlg::BrancherImport() {
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnImportTirelune(); }, IDC_IMPORTER);
  // Bound after the window's own close handler, so it is asked first: an import holds
  // the base and the window until it is over.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (m_importEnCours && event.CanVeto()) {
      g_config.Log(13, "fermeture refus\xE9""e : import en cours");
      event.Veto();
      return;
    }
    event.Skip();
  });
}

void CRivaxDlg::Importer() {
  if (m_importEnCours) return;
  m_importEnCours = true;
  const long style = GetWindowStyleFlag();
  SetWindowStyleFlag(style & ~wxMINIMIZE_BOX);
  ImporterConcours();
  SetWindowStyleFlag(GetWindowStyleFlag() | (style & wxMINIMIZE_BOX));
  m_importEnCours = false;
  Refresh(true);
  Update();
}

void CRivaxDlg::ImporterConcours() {
  // Where the keyboard was ("Importer", or the control whose menu chose the source): it goes
  // back there when nothing was integrated.
  const wxWeakRef<wxWindow> clavierAvant = rivax::ControleAuClavier(this);
  auto choisirCSV = m_choisirFichierCSV ? m_choisirFichierCSV
                                        : [this](const std::string& initial) { return ChoisirCSV(this, initial); };
  auto choisirXML = m_choisirFichiersXML ? m_choisirFichiersXML : [this] { return ChoisirXML(this); };
  CImportConcours import(g_config, *g_pConcList, *m_demandes,
                         SourcesImport(g_config, *m_demandes, choisirCSV, choisirXML, ChargerPage),
                         [this](CConcList& temp) {
                           CImportVisuDlg dlg(&g_config, &temp, this);
                           return dlg.ShowModal() == wxID_OK;
                         });
  // While the contests go in, the window takes no input.
  bool integre = false;
  import.m_surFusion = [this, &integre](bool debut) {
    integre = integre || debut;
    Enable(!debut);
  };
  // The new-contest count starts again from the base's new last import number; a run
  // that only moved that number (every contest read had ended) restarts it too.
  const int32_t dernierAvant = g_pConcList->GetDernierIdImport();
  bool relance = false;
  import.m_relancerCompteurNouveaux = [this, &relance] {
    relance = true;
    RedemarrerDernierConcours();
  };
  import.ImporterConcours();
  if (!relance && g_pConcList->GetDernierIdImport() != dernierAvant) RedemarrerDernierConcours();
  Enable(true);
  // The contests integrated are read in the list; an import given up (the file chooser, the
  // question or the preview cancelled, nothing new) leaves the keyboard where it was.
  if (integre) m_liste->SetFocus();
  else rivax::RendreClavier(clavierAvant);
}

void CRivaxDlg::OnImportTirelune() {
  if (m_importEnCours) return;
  CImportConcours import(g_config, *g_pConcList, *m_demandes, {}, nullptr);
  const bool nouveaux = import.PreparerImportTirelune([this](int32_t dernierId) {
    g_config.Log(13, "    d\xE9""but daemon dernier concours Tirelune");
    const CServiceTL service = CServiceTL::DepuisConfig(g_config);
    int32_t n = 0;
    bool lu = false;
    // Off the window's thread, behind the wait window and its "Annuler".
    const bool fait =
        m_demandes->AttendreReseau("  Connexion \xE0 Tirelune ...", [&] { lu = service.NbNew(dernierId, n); });
    g_config.Log(13, "    fin daemon dernier concours Tirelune");
    if (!fait) return -1;
    return lu ? n : CImportConcours::NB_NOUVEAUX_INJOIGNABLE;
  });
  if (nouveaux) Importer();
}

void CRivaxDlg::OnImportSource(int32_t source) {
  if (m_importEnCours) return;
  g_config.m_sourceImport = source;
  Importer();
}

void CRivaxDlg::OnReimporterConcours() {
  if (m_importEnCours) return;
  const int32_t ligne = m_liste->LigneSelectionnee();
  if (ligne < 0) return;
  const CCleConcours cle = CleDeListe(m_liste->CleDeLigne(ligne));
  m_importEnCours = true;
  CImportConcours import(g_config, *g_pConcList, *m_demandes,
                         SourcesImport(g_config, *m_demandes, nullptr, nullptr, nullptr), [this](CConcList& temp) {
                           CImportVisuDlg dlg(&g_config, &temp, this);
                           return dlg.ShowModal() == wxID_OK;
                         });
  CConcours c;
  const bool modifie = import.Reimporter(cle, c);
  m_importEnCours = false;
  if (!modifie) return;
  m_liste->MiseAJourLigne(c, true);
  // The panel shows the contest as it now is; a selection that moved to another row follows.
  m_pDetail->AfficherDetail(c);
  MajCompteurs();
  m_pDetail->OnItemchangedListe();
}
