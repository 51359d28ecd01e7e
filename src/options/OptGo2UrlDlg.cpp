/*
 * Builds the page of options on the contest list and the contest window. Its check boxes are
 * created through m_cases, which ties each one to an int of the model, so that both transfers come
 * down to one call on that collection. Only the middle-position box depends on another: the
 * handler on m_posInterm refreshes the model, then AppliquerActivations() enables or greys it.
 */
#include "options/OptGo2UrlDlg.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "options/OptConcoursIds.h"

COptGo2UrlDlg::COptGo2UrlDlg(wxWindow* parent, COptGo2UrlModele& modele) : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags titre = wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  const wxSizerFlags section = wxSizerFlags().Border(wxLEFT | wxRIGHT, 24);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxTOP, 4);

  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("Liste des concours : ")), titre);
  auto* liste = new wxBoxSizer(wxVERTICAL);
  // The literal is cut after \xE9 because a hexadecimal escape takes in every hex digit that
  // follows: the "b" of "but" would become part of the character code. The adjacent pieces are
  // joined only after the escapes are read. The other cut captions here follow the same rule.
  liste->Add(m_cases.Ajouter(this, IDC_GO2URL_PAS_DEBUT_FUTUR,
                             "ne pas afficher les concours dont la date de d\xE9"
                             "but est dans le futur",
                             m_m.m_pasAffDebutFutur),
             ligne);
  liste->Add(m_cases.Ajouter(this, IDC_GO2URL_JOURN_DLP, "tri par date : mettre les journaliers en premier",
                             m_m.m_journPremiersDLP),
             ligne);
  liste->Add(m_cases.Ajouter(this, IDC_GO2URL_JOURN_F2, "tri intelligent (F2) : mettre les journaliers en premier",
                             m_m.m_journPremiersF2),
             ligne);

  racine->Add(liste, section);

  racine->AddSpacer(8);
  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("Fen\xEAtre 'concours' : ")), titre);
  auto* fenetre = new wxBoxSizer(wxVERTICAL);
  fenetre->Add(m_cases.Ajouter(this, IDC_GO2URL_RECAP_DROITE,
                               "l'ouvrir \xE0 droite de l'\xE9"
                               "cran (par d\xE9"
                               "faut : \xE0 gauche)",
                               m_m.m_recapDroite),
               ligne);
  fenetre->Add(m_cases.Ajouter(this, IDC_GO2URL_RECAP_ONTOP, "toujours afficher cette fen\xEAtre au-dessus des autres",
                               m_m.m_recapOnTop),
               ligne);
  // Kept in a member, unlike most boxes here, because its clicks are watched and it governs the
  // next box.
  m_posInterm = m_cases.Ajouter(this, IDC_GO2URL_POS_INTERM, "redimensionnement possible sur 3 tailles au lieu de 2",
                                m_m.m_posInterm);
  fenetre->Add(m_posInterm, ligne);
  m_posIntermDefaut = m_cases.Ajouter(this, IDC_GO2URL_POS_INTERM_DEFAUT,
                                      "afficher par d\xE9"
                                      "faut en position interm\xE9"
                                      "diaire",
                                      m_m.m_posIntermDefaut);
  // The indent shows that this box depends on the one above.
  fenetre->Add(EnRetrait(m_posIntermDefaut), ligne);
  fenetre->Add(m_cases.Ajouter(this, IDC_GO2URL_RECAP_DECAL,
                               "d\xE9"
                               "caler les fen\xEAtres verticalement ",
                               m_m.m_recapDecal),
               ligne);
  // This caption has 107 characters, past the limit of 90, so ReplierLibelle() folds it: the blank
  // after "pour" is the 91st character and becomes the line break, leaving a first line of exactly
  // 90.
  fenetre->Add(m_cases.Ajouter(this, IDC_GO2URL_LOCK_QS,
                               "verrouiller les QS une fois saisies (clic droit en haut de la fen\xEAtre / "
                               "d\xE9verrouiller pour en modifier une)",
                               m_m.m_lockQS),
               ligne);
  fenetre->Add(m_cases.Ajouter(this, IDC_GO2URL_PAS_LOGINS, "ne pas afficher la liste des logins", m_m.m_pasViewLogins),
               ligne);
  racine->Add(fenetre, section);
  SetSizer(racine);

  // PosIntermDefautActif() looks at the model, so the click has to be copied there before the
  // states are worked out.
  m_posInterm->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    TransferDataFromWindow();
    AppliquerActivations();
  });
}

// Greys the box without clearing it; Ecrire() ignores its tick when the three sizes are off.
void COptGo2UrlDlg::AppliquerActivations() { m_posIntermDefaut->Enable(m_m.PosIntermDefautActif()); }

// Montrer() comes from code and triggers no check box event, hence the explicit refresh of the
// dependent box.
bool COptGo2UrlDlg::TransferDataToWindow() {
  m_cases.Montrer();
  AppliquerActivations();
  return true;
}

// Reads greyed boxes as well and has nothing to refuse.
bool COptGo2UrlDlg::TransferDataFromWindow() {
  m_cases.Lire();
  return true;
}
