#include "tools/InfoJourConcoursDlg.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ui/WxText.h"

namespace {

wxFont PoliceBulletin(const BulletinRun& run) {
  wxFont police = wxFontInfo(9).Family(wxFONTFAMILY_SWISS).FaceName("Arial").Bold(run.gras).Italic(run.italique);
  police.SetUnderlined(run.souligne);
  return police;
}

// The plain text as an edit shows it: CR LF as one line break.
std::string SansRetourChariot(const std::string& texte) {
  std::string t;
  t.reserve(texte.size());
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '\r' && i + 1 < texte.size() && texte[i + 1] == '\n') continue;
    t += texte[i];
  }
  return t;
}

}  // namespace

CInfoJourConcoursDlg::CInfoJourConcoursDlg(wxWindow* parent, CInfoJourConcours& modele)
    : COptPageDlg(parent, modele), m_m(modele) {
  const long style = wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL;
  m_pTexte = new wxTextCtrl(this, IDC_INFOJOUR_TEXTE, wxEmptyString, wxDefaultPosition, wxDefaultSize, style);
  m_pRichEdit = new wxTextCtrl(this, IDC_INFOJOUR_RICHEDIT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               style | wxTE_RICH2);
  // Room for a few lines and both scroll bars, even before the sheet gives the page its size.
  for (wxTextCtrl* t : {m_pTexte, m_pRichEdit}) t->SetMinSize(ConvertDialogToPixels(wxSize(200, 80)));
  m_pMiseEnForme = new wxCheckBox(this, IDC_INFOJOUR_MISE_EN_FORME, ToWx("activer la mise en forme"));
  m_pNePlusAfficher =
      new wxCheckBox(this, IDC_INFOJOUR_NE_PLUS_AFFICHER, ToWx("ne plus afficher au d\xE9marrage aujourd'hui"));

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(m_pTexte, wxSizerFlags(1).Expand().Border(wxALL, 6));
  racine->Add(m_pRichEdit, wxSizerFlags(1).Expand().Border(wxALL, 6));
  racine->Add(m_pMiseEnForme, wxSizerFlags().Border(wxLEFT | wxRIGHT, 6));
  racine->Add(m_pNePlusAfficher, wxSizerFlags().Border(wxALL, 6));
  SetSizer(racine);

  // Each view is filled when it first shows: over a large base, the toolkit lays out the
  // whole text of a filled view, and most users never switch views.
  m_bulletin = m_m.Construire();
  m_strTexte = m_bulletin.texte;

  m_pMiseEnForme->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_m.m_bMiseEnForme = m_pMiseEnForme->GetValue();
    ChoisirVue();
  });
}

void CInfoJourConcoursDlg::RemplirMiseEnForme() {
  // One style per combination of bold, underline and italic, made once: a bulletin over a
  // large base has tens of thousands of runs.
  wxTextAttr styles[8];
  for (int i = 0; i < 8; ++i) styles[i].SetFont(PoliceBulletin({{}, (i & 1) != 0, (i & 2) != 0, (i & 4) != 0}));
  auto indice = [](const BulletinRun& run) { return (run.gras ? 1 : 0) | (run.souligne ? 2 : 0) | (run.italique ? 4 : 0); };
  m_pRichEdit->SetDefaultStyle(styles[0]);
  // Frozen, the control fills a buffer no view shows: each run then costs no layout of the
  // text around the moving insertion point.
  m_pRichEdit->Freeze();
  for (const BulletinRun& run : m_bulletin.runs) {
    const long debut = m_pRichEdit->GetLastPosition();
    m_pRichEdit->AppendText(ToWx(run.texte));
    if (indice(run) != 0) m_pRichEdit->SetStyle(debut, m_pRichEdit->GetLastPosition(), styles[indice(run)]);
  }
  m_pRichEdit->Thaw();
  m_pRichEdit->SetInsertionPoint(0);
  m_pRichEdit->ShowPosition(0);
}

void CInfoJourConcoursDlg::ChoisirVue() {
  if (m_m.m_bMiseEnForme && !m_richeRempli) {
    RemplirMiseEnForme();
    m_richeRempli = true;
  }
  if (!m_m.m_bMiseEnForme && !m_texteRempli) {
    m_pTexte->ChangeValue(ToWx(SansRetourChariot(m_strTexte)));
    m_texteRempli = true;
  }
  m_pRichEdit->Show(m_m.m_bMiseEnForme);
  m_pTexte->Show(!m_m.m_bMiseEnForme);
  Layout();
}

bool CInfoJourConcoursDlg::TransferDataToWindow() {
  m_pMiseEnForme->SetValue(m_m.m_bMiseEnForme);
  m_pNePlusAfficher->SetValue(m_m.m_bNePlusAfficher);
  ChoisirVue();
  return true;
}

bool CInfoJourConcoursDlg::TransferDataFromWindow() {
  m_m.m_bMiseEnForme = m_pMiseEnForme->GetValue();
  m_m.m_bNePlusAfficher = m_pNePlusAfficher->GetValue();
  return true;
}

COptPageDlg* CreerInfoJourConcoursDlg(wxWindow* parent, COptPage& modele) {
  auto* m = dynamic_cast<CInfoJourConcours*>(&modele);
  return m ? new CInfoJourConcoursDlg(parent, *m) : nullptr;
}
