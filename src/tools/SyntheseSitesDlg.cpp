/*
 * Shows three rankings of sites in a modal window, each as a heading above a column of names and a
 * column of figures. OuvrirSyntheseSites first merges the archive with the current base, then
 * hands the result to the dialog, whose constructor computes the rankings and lays them out. The
 * base is read only during construction; afterwards the copy button works from the text kept in
 * m_strCopie.
 */
#include "tools/SyntheseSitesDlg.h"

#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/RivaxDlg.h"
#include "tools/FenetresStats.h"
#include "ui/Utilitaires.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

CSyntheseSitesDlg::CSyntheseSitesDlg(wxWindow* parent, const CConcList& base, int nbLogins)
    : CDialogueModal(parent, IDD_SYNTHESE_SITES, ToWx("Statistiques sur les principaux sites")) {
  AfficherFenetreAttente(parent);
  // The literal is cut after \xE9 because a hex escape takes in every hex digit that follows, and
  // the "e" of "es" is one.
  SetTexteFenetreAttente("  Analyse des donn\xE9" "es en cours ...");
  const rivax::lots::SyntheseSites s = rivax::lots::CalculerSynthese(base, nbLogins);
  FermerFenetreAttente();
  for (int i = 0; i < 6; ++i) m_strTexte[i] = s.textes[i];
  m_strCopie = s.copie;

  wxFont titres = GetFont();
  titres.SetWeight(wxFONTWEIGHT_SEMIBOLD);
  const char* const kTitres[3] = {"plus gros organisateurs de concours :", "plus nombreux gains :",
                                  "meilleurs taux de r\xE9ussite :"};
  auto* listes = new wxBoxSizer(wxVERTICAL);
  for (int i = 0; i < 3; ++i) {
    auto* titre = new wxStaticText(this, IDC_SYNTHESE_TITRE1 + i, ToWx(kTitres[i]));
    titre->SetFont(titres);
    listes->Add(titre, wxSizerFlags().Border(wxTOP, i == 0 ? 0 : 10));
    auto* ligne = new wxBoxSizer(wxHORIZONTAL);
    // Texts go in pairs, names at 2 * i and figures at 2 * i + 1, and the control ids follow them:
    // for i = 1, texts 2 and 3 go to ids 1049 and 1050.
    ligne->Add(new wxStaticText(this, IDC_SYNTHESE_TEXTE1 + 2 * i, TexteEtiquette(m_strTexte[2 * i])),
               wxSizerFlags(1).Border(wxLEFT, 16));
    wxStaticText* chiffres = CreerColonneChiffres(this, IDC_SYNTHESE_TEXTE1 + 2 * i + 1, 70, 4);
    chiffres->SetLabel(TexteEtiquette(m_strTexte[2 * i + 1]));
    ligne->Add(chiffres);
    listes->Add(ligne, wxSizerFlags().Expand().Border(wxTOP, 4));
  }
  auto* corps = new wxBoxSizer(wxHORIZONTAL);
  corps->Add(new wxStaticBitmap(this, IDI_STATISTIQUES, DessinerIconeStatistiques(32)),
             wxSizerFlags().Top().Border(wxRIGHT, 12));
  corps->Add(listes, wxSizerFlags(1).Expand());
  corps->SetMinSize(wxSize(300, -1));

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(corps, wxSizerFlags(1).Expand().Border(wxALL, 10));
  racine->Add(new wxStaticLine(this), wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT, 10));
  racine->Add(CreerBoutonsCopierFermer(this), wxSizerFlags().Expand().Border(wxALL, 10));
  SetSizerAndFit(racine);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // With no text to copy, the clipboard keeps what it held.
    if (!m_strCopie.empty()) CopierDansPressePapiers(m_strCopie);
  }, IDC_STATS_COPIER);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_OK); }, wxID_OK);
  CentreOnParent();
}

void OuvrirSyntheseSites(CRivaxDlg& fenetre) {
  AfficherFenetreAttente(&fenetre);
  SetTexteFenetreAttente("  Analyse des donn\xE9" "es en cours ...");
  const CConcList base = rivax::lots::BaseArchiveEtCourante(*g_pConcList, g_config.m_repSvg, true);
  FermerFenetreAttente();
  // The identities are counted in the current base, since the merged one also holds the archive's
  // logins.
  CSyntheseSitesDlg dlg(&fenetre, base, g_pConcList->GetNbLogins());
  dlg.ShowModal();
}
