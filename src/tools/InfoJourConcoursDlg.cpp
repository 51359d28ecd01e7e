#include "tools/InfoJourConcoursDlg.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "platform/Cp1252.h"
#include "ui/WxText.h"

namespace {

// Lines of the plain text appended at a time within a slice.
constexpr int kLignesParAjout = 100;
// The time each slice of the rest takes at most while the program is idle, before the
// toolkit lays it out and the user's input is handled again.
constexpr auto kDureeTranche = std::chrono::milliseconds(8);

// GTK reached through the loaded library, as elsewhere in the program: appending through
// the control moves its insertion point to the end and scrolls there, which would take
// the user's selection and the lines they read away while the rest arrives.
struct FonctionsTexteGtk {
  using EstDeType = int (*)(void*, unsigned long);
  using Type = unsigned long (*)();
  using Tampon = void* (*)(void*);
  using Fin = void (*)(void*, void*);
  using Inserer = void (*)(void*, void*, const char*, int);
  using CreerTag = void* (*)(void*, const char*, const char*, ...);
  using InsererAvecTag = void (*)(void*, void*, const char*, int, void*, ...);
  EstDeType estDeType = reinterpret_cast<EstDeType>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  Type typeVue = reinterpret_cast<Type>(dlsym(RTLD_DEFAULT, "gtk_text_view_get_type"));
  Tampon tampon = reinterpret_cast<Tampon>(dlsym(RTLD_DEFAULT, "gtk_text_view_get_buffer"));
  Fin fin = reinterpret_cast<Fin>(dlsym(RTLD_DEFAULT, "gtk_text_buffer_get_end_iter"));
  Inserer inserer = reinterpret_cast<Inserer>(dlsym(RTLD_DEFAULT, "gtk_text_buffer_insert"));
  CreerTag creerTag = reinterpret_cast<CreerTag>(dlsym(RTLD_DEFAULT, "gtk_text_buffer_create_tag"));
  InsererAvecTag insererAvecTag =
      reinterpret_cast<InsererAvecTag>(dlsym(RTLD_DEFAULT, "gtk_text_buffer_insert_with_tags"));
};

const FonctionsTexteGtk& Gtk() {
  static const FonctionsTexteGtk f;
  return f;
}

// The GTK text buffer a multi-line control shows; null when GTK's functions are not there.
void* TamponGtk(wxTextCtrl* t) {
  const FonctionsTexteGtk& f = Gtk();
  if (!f.estDeType || !f.typeVue || !f.tampon || !f.fin || !f.inserer) return nullptr;
  void* vue = t->GetConnectWidget();
  return vue && f.estDeType(vue, f.typeVue()) ? f.tampon(vue) : nullptr;
}

bool InsertionEnFin(wxTextCtrl* t) { return TamponGtk(t) != nullptr; }

// Appends `texte` at the end of the buffer: the insertion point, the selection and the
// lines shown stay where they are.
void AjouterEnFin(wxTextCtrl* t, const wxString& texte) {
  void* tampon = TamponGtk(t);
  if (!tampon) return;
  // Room for a GtkTextIter (80 bytes), which GTK fills.
  alignas(16) unsigned char iter[256];
  Gtk().fin(tampon, iter);
  const wxScopedCharBuffer utf8 = texte.utf8_str();
  Gtk().inserer(tampon, iter, utf8.data(), static_cast<int>(utf8.length()));
}

// Appends UTF-8 `texte` at the end of `tampon` with the style `tag`.
void AjouterEnFinAvecStyle(void* tampon, const std::string& texte, void* tag) {
  alignas(16) unsigned char iter[256];
  Gtk().fin(tampon, iter);
  Gtk().insererAvecTag(tampon, iter, texte.data(), static_cast<int>(texte.size()), tag, nullptr);
}

// Lines a view gets before it shows: as many as the tallest monitor holds in the bulletin's
// font, and some more (a line may be lower than the font's height).
int LignesPremiersEcrans(const wxWindow* w, const wxFont& police) {
  int hauteurEcran = 0;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i)
    hauteurEcran = std::max(hauteurEcran, wxDisplay(i).GetGeometry().height);
  int hauteurLigne = 0;
  w->GetTextExtent("Xg", nullptr, &hauteurLigne, nullptr, nullptr, &police);
  if (hauteurEcran <= 0 || hauteurLigne <= 0) return 300;
  return hauteurEcran * 5 / (4 * hauteurLigne) + 10;
}

int IndiceStyle(const BulletinRun& run) { return (run.gras ? 1 : 0) | (run.souligne ? 2 : 0) | (run.italique ? 4 : 0); }

wxFont PoliceBulletin(const BulletinRun& run) {
  wxFont police = wxFontInfo(9).Family(wxFONTFAMILY_SWISS).FaceName("Arial").Bold(run.gras).Italic(run.italique);
  police.SetUnderlined(run.souligne);
  return police;
}

// The end of the line `n` lines after `debut` (past its line break), or the text's end.
size_t ApresLignes(const std::string& texte, size_t debut, int n) {
  size_t pos = debut;
  for (int i = 0; i < n && pos < texte.size(); ++i) {
    const size_t fin = texte.find('\n', pos);
    pos = fin == std::string::npos ? texte.size() : fin + 1;
  }
  return pos;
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
  m_strTexte = std::move(m_bulletin.texte);

  m_pMiseEnForme->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    m_m.m_bMiseEnForme = m_pMiseEnForme->GetValue();
    ChoisirVue();
  });
}

void CInfoJourConcoursDlg::RemplirTexte() {
  std::string texte = SansRetourChariot(m_strTexte);
  // The first screens, or the whole text when it cannot be appended later without moving
  // the view.
  const size_t coupe = InsertionEnFin(m_pTexte)
                           ? ApresLignes(texte, 0, LignesPremiersEcrans(m_pTexte, m_pTexte->GetFont()))
                           : texte.size();
  m_pTexte->ChangeValue(ToWx(texte.substr(0, coupe)));
  if (coupe == texte.size()) return;
  m_resteTexte = std::move(texte);
  m_posTexte = coupe;
  Bind(wxEVT_IDLE, &CInfoJourConcoursDlg::SuiteTexte, this);
}

// The rest of the plain view, a slice each time the program is idle with the page on the
// screen: the toolkit lays out what a view holds for the width it has, and a sheet made
// before it shows (the start-up's) gets that width only then.
void CInfoJourConcoursDlg::SuiteTexte(wxIdleEvent& event) {
  event.Skip();
  if (!IsShownOnScreen()) return;
  const auto fin = std::chrono::steady_clock::now() + kDureeTranche;
  while (m_posTexte < m_resteTexte.size() && std::chrono::steady_clock::now() < fin) {
    const size_t suite = ApresLignes(m_resteTexte, m_posTexte, kLignesParAjout);
    AjouterEnFin(m_pTexte, ToWx(m_resteTexte.substr(m_posTexte, suite - m_posTexte)));
    m_posTexte = suite;
  }
  if (m_posTexte < m_resteTexte.size()) {
    event.RequestMore();
  } else {
    Unbind(wxEVT_IDLE, &CInfoJourConcoursDlg::SuiteTexte, this);
    std::string().swap(m_resteTexte);
  }
}

void CInfoJourConcoursDlg::AjouterRun(const BulletinRun& run) {
  if (m_tamponRiche) {
    AjouterEnFinAvecStyle(m_tamponRiche, rivax::Cp1252ToUtf8(run.texte), m_tags[IndiceStyle(run)]);
    return;
  }
  const long debut = m_pRichEdit->GetLastPosition();
  m_pRichEdit->AppendText(ToWx(run.texte));
  wxTextAttr style;
  style.SetFont(PoliceBulletin(run));
  m_pRichEdit->SetStyle(debut, m_pRichEdit->GetLastPosition(), style);
}

void CInfoJourConcoursDlg::RemplirMiseEnForme() {
  // One style per combination of bold, underline and italic, made once in the buffer (a
  // bulletin over a large base has tens of thousands of runs), each run inserted with its
  // own: through the control, each would get the control's default style and then its own.
  // The control's own buffer: a frozen control shows another one meanwhile.
  void* tampon = m_pRichEdit->IsFrozen() ? nullptr : TamponGtk(m_pRichEdit);
  if (tampon && Gtk().creerTag && Gtk().insererAvecTag) {
    for (int i = 0; i < 8; ++i) {
      const wxFont police = PoliceBulletin({{}, (i & 1) != 0, (i & 2) != 0, (i & 4) != 0});
      m_tags[i] = Gtk().creerTag(tampon, nullptr, "font", police.GetNativeFontInfoDesc().utf8_str().data(),
                                 "underline", (i & 2) != 0 ? 1 : 0, nullptr);
    }
    m_tamponRiche = tampon;
  }
  // The first screens, or the whole text when it cannot be appended later without moving
  // the view. Frozen, the control shows a buffer of its own while this one fills: each run
  // then costs no layout of the text around the moving insertion point.
  const int premiers =
      m_tamponRiche ? LignesPremiersEcrans(m_pRichEdit, PoliceBulletin({})) : std::numeric_limits<int>::max();
  m_pRichEdit->Freeze();
  for (int lignes = 0; m_runSuivant < m_bulletin.runs.size() && lignes < premiers;) {
    const BulletinRun& run = m_bulletin.runs[m_runSuivant++];
    AjouterRun(run);
    lignes += static_cast<int>(std::count(run.texte.begin(), run.texte.end(), '\n'));
  }
  m_pRichEdit->Thaw();
  m_pRichEdit->SetInsertionPoint(0);
  m_pRichEdit->ShowPosition(0);
  if (m_runSuivant < m_bulletin.runs.size()) Bind(wxEVT_IDLE, &CInfoJourConcoursDlg::SuiteMiseEnForme, this);
}

// The rest of the formatted view, a slice each time the program is idle with the page on
// the screen: the user reads, scrolls and closes the window meanwhile.
void CInfoJourConcoursDlg::SuiteMiseEnForme(wxIdleEvent& event) {
  event.Skip();
  if (!IsShownOnScreen()) return;
  const auto fin = std::chrono::steady_clock::now() + kDureeTranche;
  while (m_runSuivant < m_bulletin.runs.size() && std::chrono::steady_clock::now() < fin)
    AjouterRun(m_bulletin.runs[m_runSuivant++]);
  if (m_runSuivant < m_bulletin.runs.size())
    event.RequestMore();
  else
    Unbind(wxEVT_IDLE, &CInfoJourConcoursDlg::SuiteMiseEnForme, this);
}

void CInfoJourConcoursDlg::ChoisirVue() {
  if (m_m.m_bMiseEnForme && !m_richeRempli) {
    RemplirMiseEnForme();
    m_richeRempli = true;
  }
  if (!m_m.m_bMiseEnForme && !m_texteRempli) {
    RemplirTexte();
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
