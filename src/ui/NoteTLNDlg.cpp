/*
 * Shows one note in two text controls that share the same space, one visible at a time. Both are
 * filled once, as the window first shows, so the text must be set before then. A check box swaps
 * them. The button and Escape go through OnCancel, which stores the window's size, while the
 * window's own close goes through OnClose; both end in Terminer. A one-shot timer and a flag hold
 * those ways out back while reading is forced.
 */
#include "ui/NoteTLNDlg.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "app/Config.h"
#include "ui/BoutonsDialogue.h"
#include "ui/NoteMarkup.h"
#include "ui/WxText.h"

namespace {

wxFont PoliceNote(bool gras) {
  return wxFontInfo(9).Family(wxFONTFAMILY_SWISS).FaceName("Arial").Bold(gras);
}

// Gives the edit control plain "\n" breaks: "a\r\nb" becomes "a\nb", and a lone "\r" becomes "\n"
// too.
wxString SansRetourChariot(const std::string& texte) {
  std::string t;
  t.reserve(texte.size());
  for (size_t i = 0; i < texte.size(); ++i) {
    if (texte[i] == '\r') {
      if (i + 1 < texte.size() && texte[i + 1] == '\n') continue;
      t += '\n';
    } else {
      t += texte[i];
    }
  }
  return ToWx(t);
}

}  // namespace

// The options are kept by pointer and written to when the window closes, so they must outlive it.
CNoteTLNDlg::CNoteTLNDlg(const std::string& strTitre, CConfig* pConfig, int nSecondesLecture,
                         wxWindow* pParent)
    : CDialogueModal(pParent, wxID_ANY, ToWx(strTitre), wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW),
      m_pConfig(pConfig ? pConfig : &g_config),
      m_strTitre(strTitre),
      m_nSecondesLecture(nSecondesLecture),
      m_timer(this, ID_TIMER_LECTURE) {
  m_pRichEdit = new wxTextCtrl(this, IDC_RICHEDIT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxTE_NOHIDESEL | wxVSCROLL);
  m_pTexteBrut = new wxTextCtrl(this, IDC_TEXTE_BRUT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxVSCROLL);
  m_pMiseEnForme = new wxCheckBox(this, IDC_MISE_EN_FORME, "activer la mise en forme");
  m_pFermer = new wxButton(this, IDC_FERMER, "Fermer");
  m_pFermer->SetDefault();

  // The text fills the window; the check box follows the bottom edge, the button the
  // bottom-right corner.
  auto* bas = new wxBoxSizer(wxHORIZONTAL);
  bas->Add(m_pMiseEnForme, wxSizerFlags().CentreVertical());
  bas->AddStretchSpacer();
  bas->Add(m_pFermer, wxSizerFlags().CentreVertical());
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_pRichEdit, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));
  sizer->Add(m_pTexteBrut, wxSizerFlags(1).Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8));
  sizer->Add(bas, wxSizerFlags().Expand().Border(wxALL, 8));
  SetSizer(sizer);
  // A sizer gives no room to a hidden control, so the visible text takes the whole area although
  // both have the same proportion.
  m_pTexteBrut->Hide();
  SetClientSize(ConvertDialogToPixels(wxSize(204, 177)));
  SetMinSize(wxSize(kLargeurMin, kHauteurMin));

  // Escape and the window's close are ours: during forced reading they do nothing.
  Bind(wxEVT_CLOSE_WINDOW, &CNoteTLNDlg::OnClose, this);
  Bind(wxEVT_TIMER, &CNoteTLNDlg::OnTimer, this, ID_TIMER_LECTURE);
  m_pFermer->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCancel(); });
  m_pMiseEnForme->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnMiseEnForme(); });
  // Escape stays this window's own (refused while the note is read): "Fermer" is its cancel.
  rivax::RangeeBoutons(this, {m_pFermer}, m_pFermer);
  Bind(wxEVT_CHAR_HOOK, &CNoteTLNDlg::OnCharHook, this);
}

CNoteTLNDlg::~CNoteTLNDlg() { m_timer.Stop(); }

// Whatever the base class returns is dropped. Should showing the window reach Show as well, the
// flag in OnInitDialog makes the second preparation do nothing.
int CNoteTLNDlg::ShowModal() {
  OnInitDialog();
  CDialogueModal::ShowModal();
  return wxID_CANCEL;
}

bool CNoteTLNDlg::Show(bool show) {
  if (show) OnInitDialog();
  return wxDialog::Show(show);
}

void CNoteTLNDlg::OnInitDialog() {
  // Later showings keep the text, the size and any typing in the plain view, and do not start the
  // countdown again.
  if (m_bInitialise) return;
  m_bInitialise = true;
  SetTitle(ToWx(m_strTitre));
  // A stored size below the minimum is raised: a width of 0 opens at 314, one of 500 stays 500.
  SetSize(std::max<int>(m_pConfig->m_notecx, kLargeurMin), std::max<int>(m_pConfig->m_notecy, kHauteurMin));

  m_strTexteBrut = TexteBrutNote(m_strTexte);
  m_pTexteBrut->ChangeValue(SansRetourChariot(m_strTexteBrut));
  RemplirMiseEnForme();

  m_pMiseEnForme->SetValue(m_bMiseEnForme != 0);
  // Setting the check box from code sends no event, so the matching view is chosen here by hand.
  OnMiseEnForme();

  if (m_nSecondesLecture > 0) {
    m_pFermer->Disable();
    // The timer counts in milliseconds: 5 seconds give 5000. The flag is needed beside the
    // disabled button because Escape and the window's close do not pass through it.
    m_timer.StartOnce(m_nSecondesLecture * 1000);
    m_bFermetureAutorisee = false;
  }
}

void CNoteTLNDlg::RemplirMiseEnForme() {
  m_pRichEdit->Clear();
  wxTextAttr normal;
  normal.SetFont(PoliceNote(false));
  m_pRichEdit->SetDefaultStyle(normal);
  for (const NoteRun& run : RunsNote(m_strTexte)) {
    // The run's range is taken from the control's own positions before and after the append, not
    // from the length of the string, which is converted on the way.
    const long debut = m_pRichEdit->GetLastPosition();
    m_pRichEdit->AppendText(ToWx(run.texte));
    wxFont police = PoliceNote(run.gras);
    police.SetUnderlined(run.souligne);
    wxTextAttr attr;
    attr.SetFont(police);
    m_pRichEdit->SetStyle(debut, m_pRichEdit->GetLastPosition(), attr);
  }
  // Appending leaves the caret at the end; the note must open at its top.
  m_pRichEdit->SetInsertionPoint(0);
  m_pRichEdit->ShowPosition(0);
}

void CNoteTLNDlg::OnMiseEnForme() {
  m_bMiseEnForme = m_pMiseEnForme->GetValue() ? 1 : 0;
  m_pRichEdit->Show(m_bMiseEnForme != 0);
  m_pTexteBrut->Show(m_bMiseEnForme == 0);
  // The sizer has to share out the space again, as the control just shown may have had none.
  Layout();
}

void CNoteTLNDlg::OnTimer(wxTimerEvent&) {
  m_timer.Stop();
  m_pFermer->Enable();
  m_bFermetureAutorisee = true;
}

void CNoteTLNDlg::OnCancel() {
  if (!m_bFermetureAutorisee) return;
  const wxSize taille = GetSize();
  // This is the outer size, the same measure OnInitDialog passes to SetSize, so the window reopens
  // as large as it was left.
  m_pConfig->m_notecx = taille.x;
  m_pConfig->m_notecy = taille.y;
  Terminer();
}

void CNoteTLNDlg::OnClose(wxCloseEvent& event) {
  // A close that cannot be vetoed goes through even during forced reading.
  if (!m_bFermetureAutorisee && event.CanVeto()) {
    event.Veto();
    return;
  }
  Terminer();  // the window's own close keeps the size stored before
}

void CNoteTLNDlg::OnCharHook(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    OnCancel();
    return;
  }
  // Other keys must go on to the focused control, or typing in the plain view would stop working.
  event.Skip();
}

void CNoteTLNDlg::Terminer() {
  m_timer.Stop();
  // EndModal is valid only while a modal loop runs. Shown without one, the window is just hidden,
  // and destroying it is left to its owner.
  if (IsModal()) {
    EndModal(wxID_CANCEL);
  } else {
    SetReturnCode(wxID_CANCEL);
    Hide();
  }
}
