/*
 * Edits the personal filters or, in search mode, a single search filter; callers take the result
 * back only after wxID_OK. Controls and model exchange values through ChampsFiltre: LireChamps and
 * the model's Sauver one way, ChampsDepuisFiltre and EcrireChamps the other. Adding, deleting,
 * selecting and validating all start with SauverFiltre, because that is when the model receives
 * the criteria typed. Search mode builds the same controls and then removes or hides some, which
 * leaves m_liste null. BrancherFiltresEvolues connects both modes to the filter controller.
 */
#include "mainwindow/FiltresEvoluesDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/ControleurFiltre.h"
#include "ui/BoutonsDialogue.h"
#include "ui/HyperLink.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace {

// Follows the order of CritereFiltre: the same index picks the label, the control ids, the combo's
// items and the slot in ChampsFiltre.
const char* const kLibellesCriteres[NB_CRITERES_COMBO] = {
    "type de concours",     "support du concours",  "statut du concours", "concours termin\xE9",
    "concours journalier",  "concours prioritaire", "concours sp\xE9" "cial", "concours automatis\xE9",
    "nouveau concours",     "avec une QS",          "v\xE9rif. IP par le site",
};

const char* const kExplicationFiltres =
    "Cette fonction vous permet de cr\xE9" "er vos propres filtres d'affichage : chaque filtre porte un nom et "
    "un ou plusieurs crit\xE8res \xE0 v\xE9rifier (un crit\xE8re non coch\xE9 signifie qu'il ne sera pas "
    "utilis\xE9). Vos filtres apparaissent ensuite dans la liste des filtres, pr\xE9" "c\xE9" "d\xE9s de \"+\".";
const char* const kExplicationRecherche =
    "Cette fonction vous permet de faire des recherches plus complexes que de simples recherches de texte en "
    "pr\xE9" "cisant un ou plusieurs crit\xE8res \xE0 v\xE9rifier (un crit\xE8re non coch\xE9 signifie qu'il ne "
    "sera pas utilis\xE9).";

}  // namespace

CFiltresEvoluesDlg::CFiltresEvoluesDlg(const CConcList* base, const std::vector<CFiltre>& filtres,
                                       const CFiltre& recherche, bool modeRecherche, wxWindow* parent)
    : CDialogueModal(parent, IDD_FILTRES_EVOLUES, ToWx("Filtres \xE9volu\xE9s"), wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_modele(filtres, modeRecherche, recherche) {
  // Filled before CreerControles, which copies these entries into the identity combo. Without a
  // base only the entry for all logins remains, under id 0.
  if (base) m_logins = EntreesLogins(*base);
  else m_logins = {{0, "(tous pseudos)"}};
  CreerControles();
  // Search mode destroys the list, so the names are added only in the other mode.
  if (modeRecherche) PasserEnModeRecherche();
  else
    for (const CFiltre& f : m_modele.Filtres()) m_liste->Append(ToWx(f.m_nom));
  // Comes after the change of mode, so that the minimum size is computed from the controls that
  // remain visible.
  GetSizer()->SetSizeHints(this);
  // Also right for an empty list: the model then reports a negative index and the controls are
  // blanked.
  AfficherFiltre(0);
}

// Creates the controls of both modes; PasserEnModeRecherche then adapts them. Order matters in the
// grid, which fills its two columns in the order of the Add calls.
void CFiltresEvoluesDlg::CreerControles() {
  auto* haut = new wxBoxSizer(wxVERTICAL);
  auto* explication = new wxStaticText(this, IDC_FE_EXPLICATION, ToWx(kExplicationFiltres));
  // The width is in dialog units, so the wrapping follows the font size.
  ReplierEnFrancais(explication, ConvertDialogToPixels(wxSize(330, 0)).x);
  haut->Add(explication, wxSizerFlags().Expand().Border(wxALL, 8));

  auto* milieu = new wxBoxSizer(wxHORIZONTAL);
  // The list of the filters, its buttons and the help link (filter mode only).
  auto* gauche = new wxBoxSizer(wxVERTICAL);
  m_liste = new wxListBox(this, IDC_FE_LISTE, wxDefaultPosition, ConvertDialogToPixels(wxSize(90, 120)));
  gauche->Add(m_liste, wxSizerFlags(1).Expand());
  auto* ajouter = new wxButton(this, IDC_FE_AJOUTER, "ajouter un filtre");
  gauche->Add(ajouter, wxSizerFlags().Expand().Border(wxTOP, 4));
  auto* supprimer = new wxButton(this, IDC_FE_SUPPRIMER, "supprimer un filtre");
  gauche->Add(supprimer, wxSizerFlags().Expand().Border(wxTOP, 4));
  // The link's target is entry 6 of m_extref; a shorter list gives an empty target instead of a
  // read past its end.
  auto* aide = new CHyperLink(this, IDC_FE_AIDE, "comment cr\xE9" "er ses filtres personnels dans Rivax ?",
                              g_config.m_extref.size() > 6 ? g_config.m_extref[6] : std::string());
  aide->SetUnderline(true);
  aide->SetVisited(false);
  gauche->Add(aide, wxSizerFlags().Border(wxTOP, 6));
  milieu->Add(gauche, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 8));

  // The criteria of the filter shown.
  auto* cadre = new wxStaticBoxSizer(new wxStaticBox(this, IDC_FE_CADRE, wxString()), wxVERTICAL);
  // The controls in the frame are children of the box itself, as wxStaticBoxSizer expects, and not
  // of the dialog.
  wxWindow* boite = cadre->GetStaticBox();
  auto* ligneNom = new wxBoxSizer(wxHORIZONTAL);
  ligneNom->Add(new wxStaticText(boite, wxID_ANY, "nom du filtre :"), wxSizerFlags().CentreVertical());
  m_nom = new wxTextCtrl(boite, IDC_FE_NOM, wxString());
  ligneNom->Add(m_nom, wxSizerFlags(1).Border(wxLEFT, 6));
  cadre->Add(ligneNom, wxSizerFlags().Expand().Border(wxALL, 4));
  cadre->Add(new wxStaticText(boite, IDC_FE_CRITERES, ToWx(" crit\xE8res du filtre : ")),
             wxSizerFlags().Border(wxLEFT | wxTOP, 4));

  auto* grille = new wxFlexGridSizer(2, wxSize(8, 3));
  grille->AddGrowableCol(1);
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i) {
    m_coches[i] = new wxCheckBox(boite, kIdsCriteres[i].first, ToWx(kLibellesCriteres[i]));
    m_combos[i] = new wxChoice(boite, kIdsCriteres[i].second);
    for (const std::string& item : ItemsCritere(static_cast<CritereFiltre>(i))) m_combos[i]->Append(ToWx(item));
    grille->Add(m_coches[i], wxSizerFlags().CentreVertical());
    // Two combos share this row. They go into one sizer because a third item would shift every
    // later row of the two-column grid.
    if (static_cast<CritereFiltre>(i) == CritereFiltre::Statut) {
      // The status box drives the identity combo as well.
      auto* ligne = new wxBoxSizer(wxHORIZONTAL);
      ligne->Add(m_combos[i], wxSizerFlags(1));
      m_login = new wxChoice(boite, IDC_FE_LOGIN);
      for (const auto& [id, texte] : m_logins) m_login->Append(ToWx(texte));
      ligne->Add(m_login, wxSizerFlags(1).Border(wxLEFT, 4));
      grille->Add(ligne, wxSizerFlags().Expand());
    } else {
      grille->Add(m_combos[i], wxSizerFlags().Expand());
    }
  }
  m_cocheDate = new wxCheckBox(boite, IDC_FE_COCHE_DATE, "DLP dans maximum");
  auto* ligneJours = new wxBoxSizer(wxHORIZONTAL);
  // The validator keeps letters and signs from being typed, but the field can still be empty; its
  // content travels as text in ChampsFiltre.
  m_jours = new wxTextCtrl(boite, IDC_FE_JOURS, wxString(), wxDefaultPosition,
                           ConvertDialogToPixels(wxSize(30, -1)), 0, wxTextValidator(wxFILTER_DIGITS));
  m_libelleJours = new wxStaticText(boite, IDC_FE_LIBELLE_JOURS, "jour(s)");
  ligneJours->Add(m_jours);
  ligneJours->Add(m_libelleJours, wxSizerFlags().CentreVertical().Border(wxLEFT, 4));
  grille->Add(m_cocheDate, wxSizerFlags().CentreVertical());
  grille->Add(ligneJours);
  m_cocheTexte = new wxCheckBox(boite, IDC_FE_COCHE_TEXTE, "contenant le texte");
  m_texte = new wxTextCtrl(boite, IDC_FE_TEXTE, wxString());
  grille->Add(m_cocheTexte, wxSizerFlags().CentreVertical());
  grille->Add(m_texte, wxSizerFlags().Expand());
  cadre->Add(grille, wxSizerFlags().Expand().Border(wxALL, 4));
  m_archive = new wxCheckBox(boite, IDC_FE_ARCHIVES, "inclure les archives");
  m_exclureIP = new wxCheckBox(boite, IDC_FE_EXCLURE_IP, "exclure ceux faits avec IP courante");
  cadre->Add(m_archive, wxSizerFlags().Border(wxLEFT | wxTOP, 4));
  cadre->Add(m_exclureIP, wxSizerFlags().Border(wxALL, 4));
  milieu->Add(cadre, wxSizerFlags(1).Expand().Border(wxRIGHT, 8));
  haut->Add(milieu, wxSizerFlags(1).Expand());

  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  boutons->AddStretchSpacer();
  // Created hidden; only search mode shows it.
  auto* ajouterAuxFiltres = new wxButton(this, IDC_FE_AJOUTER_AUX_FILTRES, "Ajouter aux filtres");
  ajouterAuxFiltres->Hide();
  boutons->Add(ajouterAuxFiltres, wxSizerFlags().Border(wxRIGHT, 6));
  auto* valider = new wxButton(this, wxID_OK, "Valider");
  boutons->Add(valider, wxSizerFlags().Border(wxRIGHT, 6));
  auto* annuler = new wxButton(this, wxID_CANCEL, "Annuler");
  // Enter therefore cancels by default instead of validating.
  annuler->SetDefault();
  boutons->Add(annuler);
  haut->Add(boutons, wxSizerFlags().Expand().Border(wxALL, 8));
  SetSizer(haut);
  rivax::RangeeBoutons(this, {valider, annuler, ajouterAuxFiltres, ajouter, supprimer}, annuler);

  for (wxCheckBox* c : m_coches) c->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ActiverControles(); });
  m_cocheDate->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ActiverControles(); });
  m_cocheTexte->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ActiverControles(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAjouterFiltre(); }, IDC_FE_AJOUTER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSupprimerFiltre(); }, IDC_FE_SUPPRIMER);
  m_liste->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelchangeFiltres(); });
  // Bound as a method, not a lambda, so that the destructor can name the same handler to Unbind.
  m_nom->Bind(wxEVT_KILL_FOCUS, &CFiltresEvoluesDlg::OnKillfocusNom, this);
  // The flag is set before OnOK ends the modal loop, since the caller reads it once ShowModal has
  // returned.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_bAjoutAuxFiltres = true;
    OnOK();
  }, IDC_FE_AJOUTER_AUX_FILTRES);
  // Not skipping the event replaces the standard wxID_OK handling, so the dialog cannot close
  // before the fields are saved.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); }, wxID_OK);
}

CFiltresEvoluesDlg::~CFiltresEvoluesDlg() {
  // The edit may lose the focus while the children go: the list is gone by then.
  m_nom->Unbind(wxEVT_KILL_FOCUS, &CFiltresEvoluesDlg::OnKillfocusNom, this);
}

void CFiltresEvoluesDlg::OnKillfocusNom(wxFocusEvent& e) {
  // Focus events must be passed on, or the native edit misses its own handling of the loss of
  // focus.
  e.Skip();
  Renommer();
}

void CFiltresEvoluesDlg::PasserEnModeRecherche() {
  // One search filter: no list, no name, no help on the personal filters. The list goes
  // rather than hides: a screen reader reads a hidden list's rows too, and GTK, asked where
  // a row of a list never shown stands, complains.
  m_liste->Destroy();
  // From here on null means search mode; AfficherFiltre and Renommer test it. The add and delete
  // handlers do not, and rely on their buttons being hidden.
  m_liste = nullptr;
  for (int id : {IDC_FE_AJOUTER, IDC_FE_SUPPRIMER, IDC_FE_AIDE}) FindWindow(id)->Hide();
  // Hides the whole row, label and edit. The edit still exists, so LireChamps and EcrireChamps can
  // go on using it.
  m_nom->GetContainingSizer()->ShowItems(false);
  FindWindow(IDC_FE_AJOUTER_AUX_FILTRES)->Show();
  FindWindow(IDC_FE_CRITERES)->SetLabel(ToWx(" crit\xE8res de recherche : "));
  rivax::RenommerBouton(static_cast<wxButton*>(FindWindow(wxID_OK)), "Chercher");
  auto* explication = static_cast<wxStaticText*>(FindWindow(IDC_FE_EXPLICATION));
  ReplierEnFrancais(explication, ToWx(kExplicationRecherche), ConvertDialogToPixels(wxSize(230, 0)).x);
  SetTitle(ToWx("Recherche avanc\xE9" "e"));
}

// Takes the controls as they are, without checking: a combo with no choice gives -1, and the
// number of days stays text.
ChampsFiltre CFiltresEvoluesDlg::LireChamps() const {
  ChampsFiltre ch;
  ch.nom = FromWx(m_nom->GetValue());
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i) {
    ch.coches[i] = m_coches[i]->GetValue();
    ch.combos[i] = m_combos[i]->GetSelection();
  }
  ch.login = m_login->GetSelection();
  ch.cocheDate = m_cocheDate->GetValue();
  ch.jours = FromWx(m_jours->GetValue());
  ch.cocheTexte = m_cocheTexte->GetValue();
  ch.texte = FromWx(m_texte->GetValue());
  ch.archive = m_archive->GetValue();
  ch.exclureIPCourante = m_exclureIP->GetValue();
  return ch;
}

// Counterpart of LireChamps. The setters used here send no events, so ActiverControles is not
// called in return and callers must refresh the enabled state themselves.
void CFiltresEvoluesDlg::EcrireChamps(const ChampsFiltre& ch) {
  m_nom->ChangeValue(ToWx(ch.nom));
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i) {
    m_coches[i]->SetValue(ch.coches[i]);
    m_combos[i]->SetSelection(ch.combos[i]);
  }
  m_login->SetSelection(ch.login);
  m_cocheDate->SetValue(ch.cocheDate);
  m_jours->ChangeValue(ToWx(ch.jours));
  m_cocheTexte->SetValue(ch.cocheTexte);
  m_texte->ChangeValue(ToWx(ch.texte));
  m_archive->SetValue(ch.archive);
  m_exclureIP->SetValue(ch.exclureIPCourante);
}

// Replaces the content of the controls without saving it, so callers save first. The index is read
// back from the model, which is negative when there is nothing to show.
void CFiltresEvoluesDlg::AfficherFiltre(int32_t index) {
  m_modele.Afficher(index);
  const int32_t shown = m_modele.IndexAffiche();
  // Every control is cleared first, so that a criterion the filter does not use shows no
  // value left by the previous one.
  ChampsFiltre ch;
  ch.jours = "0";
  if (shown >= 0) ch = ChampsDepuisFiltre(m_modele.Filtres()[static_cast<size_t>(shown)], m_logins);
  EcrireChamps(ch);
  // No row is selected when no filter is shown, and search mode has no list at all.
  if (m_liste) m_liste->SetSelection(shown >= 0 ? shown : wxNOT_FOUND);
  FindWindow(IDC_FE_SUPPRIMER)->Enable(shown >= 0);
  // Runs last, since it derives the enabled state from the boxes just written.
  ActiverControles();
}

void CFiltresEvoluesDlg::SauverFiltre() {
  // Renaming goes first: if the name is taken, the old one is put back in the edit, and LireChamps
  // then reads that one.
  Renommer();
  m_modele.Sauver(LireChamps(), m_logins);
}

// Enables each field according to its box. Runs after every click on a criterion box and after
// every display of a filter.
void CFiltresEvoluesDlg::ActiverControles() {
  ChampsFiltre ch = LireChamps();
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i) m_combos[i]->Enable(ch.coches[i]);
  // The identity combo has no box of its own and follows the status criterion.
  m_login->Enable(ch.coches[static_cast<size_t>(CritereFiltre::Statut)]);
  m_jours->Enable(ch.cocheDate);
  m_libelleJours->Enable(ch.cocheDate);
  m_texte->Enable(ch.cocheTexte);
  // The copy shows whether CompleterCriteresCoches changed anything; if not, the controls are left
  // alone and the edits are not rewritten for nothing.
  const ChampsFiltre avant = ch;
  CompleterCriteresCoches(ch);
  if (!(ch == avant)) EcrireChamps(ch);
}

// The current filter is saved before Ajouter, after which the model's shown index designates the
// new one. The name is appended at the end, as in the model, so that rows and indexes still match.
void CFiltresEvoluesDlg::OnAjouterFiltre() {
  SauverFiltre();
  m_modele.Ajouter();
  m_liste->Append(ToWx(m_modele.Filtres().back().m_nom));
  AfficherFiltre(m_modele.IndexAffiche());
  // The new filter is named first: its made-up name selected, so that typing replaces it.
  m_nom->SetFocus();
  m_nom->SelectAll();
}

void CFiltresEvoluesDlg::OnSupprimerFiltre() {
  SauverFiltre();
  // Read before Supprimer, which changes the shown index; afterwards the row to remove would no
  // longer be known.
  const int32_t index = m_modele.IndexAffiche();
  if (!m_modele.Supprimer()) return;
  m_liste->Delete(static_cast<unsigned>(index));
  AfficherFiltre(m_modele.IndexAffiche());
}

void CFiltresEvoluesDlg::OnSelchangeFiltres() {
  // The model still designates the filter being left, so the fields are stored in that one and not
  // in the newly chosen row.
  SauverFiltre();
  AfficherFiltre(m_liste->GetSelection());
}

// Returns false only when another filter has the name. No filter shown, or a result that needs no
// change on screen, counts as success.
bool CFiltresEvoluesDlg::Renommer() {
  const int32_t index = m_modele.IndexAffiche();
  if (index < 0) return true;
  const std::string nom = FromWx(m_nom->GetValue());
  switch (m_modele.Renommer(nom)) {
    case CFiltresEvoluesModele::Renommage::Accepte:
      if (m_liste) {
        m_liste->SetString(static_cast<unsigned>(index), ToWx(nom));
        m_liste->SetSelection(index);
      }
      return true;
    case CFiltresEvoluesModele::Renommage::NomPris:
      // The old name is back before the message opens: the box takes the focus, which can call
      // Renommer again, and the refused name would then raise a second message.
      m_nom->ChangeValue(ToWx(m_modele.Filtres()[static_cast<size_t>(index)].m_nom));
      MessageRivax("Ce nom est d\xE9j\xE0 utilis\xE9 par un autre filtre !", wxOK | wxICON_EXCLAMATION, this);
      // Postponed until the current event is over, because the focus must not be moved from inside
      // a loss-of-focus handler.
      CallAfter([this] { m_nom->SetFocus(); });
      return false;
    default:
      return true;
  }
}

// A refused name does not keep the dialog open: SauverFiltre has restored the previous one, and
// the filter is saved under it.
void CFiltresEvoluesDlg::OnOK() {
  SauverFiltre();
  EndModal(wxID_OK);
}

// `base` points to the caller's pointer, which is read at each opening, so a base switched
// meanwhile is followed. That pointer and `parent` must outlive the callbacks; the base itself may
// be null.
void BrancherFiltresEvolues(CControleurFiltre& filtres, const CConcList* const* base, wxWindow* parent) {
  filtres.m_ouvrirFiltresPersonnels = [base, parent](std::vector<CFiltre>& liste) {
    CFiltresEvoluesDlg dlg(*base, liste, CFiltre(), false, parent);
    // On cancel the caller's list is left untouched, deletions made in the dialog included.
    if (dlg.ShowModal() != wxID_OK) return false;
    liste = dlg.Filtres();
    return true;
  };
  filtres.m_ouvrirRechercheAvancee = [base, parent](CFiltre& recherche, bool& ajouter) {
    // The list of filters is empty here: only the search filter is edited. On cancel `recherche`
    // and `ajouter` keep their values.
    CFiltresEvoluesDlg dlg(*base, {}, recherche, true, parent);
    if (dlg.ShowModal() != wxID_OK) return false;
    recherche = dlg.FiltreRecherche();
    ajouter = dlg.IsAjoutAuxFiltres();
    return true;
  };
}
