/*
 * Shows the time of day and a stopwatch, each label refreshed by its own timer, and compares the
 * computer's clock with internet time on a detached thread. The thread's answer returns to the
 * interface thread through CallAfter. The m_arret flag, shared with the thread, is set when the
 * window closes, so a late answer never touches a destroyed window. The buttons follow the state
 * of CChrono, and g_config gives the position and the on-top choice at opening and takes them back
 * at closing.
 */
#include "tools/ChronoDlg.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/Config.h"
#include "net/HeureInternet.h"
#include "net/PageWeb.h"
#include "ui/BoutonsDialogue.h"
#include "ui/PolicePixels.h"
#include "ui/WxText.h"

namespace {

constexpr int kTimerHeure = 15;
constexpr int kTimerChrono = 16;

// A steady clock does not jump when the system time is set, so the stopwatch keeps counting
// correctly.
int64_t HorlogeMonotone() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::string HeureCourante() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char texte[16];
  std::strftime(texte, sizeof texte, "%H:%M:%S", &tm);
  return texte;
}

}  // namespace

// Without a parent the window does not depend on the main one; an empty `horloge` falls back to
// HorlogeMonotone.
CChronoDlg::CChronoDlg(CChrono::Horloge horloge)
    : wxDialog(nullptr, wxID_ANY, "Chrono", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX | (g_config.m_chronoontop ? wxSTAY_ON_TOP : 0)),
      m_chrono(horloge ? std::move(horloge) : CChrono::Horloge(HorlogeMonotone)),
      m_timerHeure(this, kTimerHeure),
      m_timerChrono(this, kTimerChrono) {
  wxFont gras = rivax::PolicePixels(GetFont(), 32);
  gras.SetWeight(wxFONTWEIGHT_BOLD);

  auto* racine = new wxBoxSizer(wxVERTICAL);
  racine->Add(new wxStaticText(this, wxID_ANY, "Heure"), wxSizerFlags().Border(wxLEFT | wxTOP | wxRIGHT));
  // The placeholder has the width of a real time, so the fitted window has room for it before
  // MajAffichage fills it in.
  m_heure = new wxStaticText(this, IDC_HEURE, "00:00:00");
  m_heure->SetFont(gras);
  racine->Add(m_heure, wxSizerFlags().Border(wxLEFT | wxRIGHT));
  m_synchro = new wxButton(this, IDC_SYNCHRO, "Synchro horloge atomique");
  racine->Add(m_synchro, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP));
  m_resultat = new wxStaticText(this, IDC_RESULTAT_SYNCHRO, wxString());
  racine->Add(m_resultat, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT));
  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("Chronom\xE8tre")), wxSizerFlags().Border(wxLEFT | wxTOP | wxRIGHT));
  m_texteChrono = new wxStaticText(this, IDC_CHRONO, "00:00:00");
  m_texteChrono->SetFont(gras);
  racine->Add(m_texteChrono, wxSizerFlags().Border(wxLEFT | wxRIGHT));
  auto* boutons = new wxBoxSizer(wxHORIZONTAL);
  m_start = new wxButton(this, IDC_START, "Start");
  m_stop = new wxButton(this, IDC_STOP, "Stop");
  m_zero = new wxButton(this, IDC_ZERO, ToWx("Z\xE9ro"));
  for (wxButton* b : {m_start, m_stop, m_zero}) boutons->Add(b, wxSizerFlags(1).Border(wxRIGHT, 4));
  racine->Add(boutons, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP));
  m_premierPlan = new wxCheckBox(this, IDC_PREMIER_PLAN, "rester au premier plan");
  m_premierPlan->SetValue(g_config.m_chronoontop);
  racine->Add(m_premierPlan, wxSizerFlags().Border());
  auto* fermer = new wxButton(this, wxID_CANCEL, "Fermer");
  fermer->SetDefault();
  racine->Add(fermer, wxSizerFlags().Right().Border());
  SetSizerAndFit(racine);
  rivax::RangeeBoutons(this, {m_start, m_stop, m_zero, m_synchro, fermer}, fermer);

  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStart(); }, IDC_START);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnStop(); }, IDC_STOP);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnZero(); }, IDC_ZERO);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnSynchro(); }, IDC_SYNCHRO);
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnPremierPlan(); }, IDC_PREMIER_PLAN);
  // The Fermer button, Escape and the close box all lead to Fermer. The default handling would
  // only hide a modeless dialog, without saving its position or destroying it.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Fermer(); }, wxID_CANCEL);
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Fermer(); });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_heure->SetLabel(HeureCourante()); }, kTimerHeure);
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_texteChrono->SetLabel(m_chrono.Texte()); }, kTimerChrono);

  MajAffichage();
  // Under half a second, so that each new second shows promptly despite timer delays.
  m_timerHeure.Start(400);
  int x = 0, y = 0;
  const wxRect ecran = wxDisplay(0u).GetGeometry();
  // Without a usable saved position the window stays where the system placed it.
  if (PositionChrono(g_config.m_chronocoord, ecran.width, ecran.height, x, y)) Move(x, y);
}

CChronoDlg::~CChronoDlg() {
  // Covers a destruction that did not go through Fermer.
  m_arret->store(true);
  m_timerHeure.Stop();
  m_timerChrono.Stop();
}

void CChronoDlg::MajAffichage() {
  m_heure->SetLabel(HeureCourante());
  m_texteChrono->SetLabel(m_chrono.Texte());
  MajBoutons();
}

void CChronoDlg::MajBoutons() {
  m_start->Enable(m_chrono.StartPossible());
  m_stop->Enable(m_chrono.StopPossible());
  m_zero->Enable(m_chrono.ZeroPossible());
}

void CChronoDlg::OnStart() {
  m_chrono.Start();
  // The timer only refreshes the label; the elapsed time comes from the clock, so late ticks lose
  // nothing.
  m_timerChrono.Start(500);
  MajBoutons();
}

void CChronoDlg::OnStop() {
  m_chrono.Stop();
  m_timerChrono.Stop();
  // The last tick may be half a second old, so the exact stopped value is written here.
  m_texteChrono->SetLabel(m_chrono.Texte());
  MajBoutons();
}

void CChronoDlg::OnZero() {
  m_chrono.Zero();
  m_texteChrono->SetLabel(m_chrono.Texte());
  MajBoutons();
}

void CChronoDlg::OnSynchro() {
  // Disabled until the answer is shown, so one window runs one request at a time.
  m_synchro->Disable();
  AfficherResultat(ToWx(" Synchronisation en cours - interrogation de l'horloge atomique ..."));
  const std::array<std::string, 3> pages = PagesHeureIntegrees();
  // The settings are read here, on the interface thread, and the worker gets its own copy. The raw
  // flag pointer passed along stays valid because the thread also holds `arret`, a shared owner.
  const CParamsConnexion params = CParamsConnexion::DepuisConfig(g_config, m_arret.get());
  std::thread([this, pages, params, arret = m_arret] {
    CHeureInternet heure;
    const ChargeurPage charger = [&](const std::string& url, std::string& page) {
      std::string erreur;
      // Once the window is closing no further page is requested.
      return !arret->load() && CPageWeb(url, params).GetPage(page, erreur);
    };
    const bool ok = GetHeureInternet(pages, charger, {}, heure);
    if (arret->load() || !wxTheApp) return;
    // Controls may be touched only on the interface thread, so the result is queued for it.
    wxTheApp->CallAfter([this, arret, ok, heure] {
      // The window may have closed while this call was queued. Closing happens on this same
      // thread, so after the test `this` stays valid for the rest of the call.
      if (arret->load()) return;
      char texte[160];
      if (ok) {
        // The literal is split after \xE9 because the following "c" would be read as another
        // hexadecimal digit.
        g_config.Log(13, "heure internet : d\xE9" "calage de %lld s", static_cast<long long>(heure.decalage));
        // A positive offset means the computer is behind. The sign goes into the verb and the
        // number is made positive: -90 gives "avance de 90 s".
        std::snprintf(texte, sizeof texte, "Votre horloge %s de %lld s (elle n'est pas modifi\xE9" "e)",
                      heure.decalage > 0 ? "retarde" : "avance",
                      static_cast<long long>(heure.decalage < 0 ? -heure.decalage : heure.decalage));
        if (heure.decalage == 0) std::snprintf(texte, sizeof texte, "Votre horloge est \xE0 l'heure");
      } else {
        std::snprintf(texte, sizeof texte, "Heure internet indisponible");
      }
      AfficherResultat(ToWx(texte));
      m_synchro->Enable();
      // Restarts the running timer with a longer period, one second instead of 400 ms.
      m_timerHeure.Start(1000);
    });
  }).detach();
}

void CChronoDlg::AfficherResultat(const wxString& texte) {
  m_resultat->SetLabel(texte);
  // Wider than the buttons, the text would be cut at the window's edge: the window grows
  // (never shrinks, so it does not jump from one text to the next).
  const wxSize voulue = GetSizer()->ComputeFittingWindowSize(this);
  const wxSize actuelle = GetSize();
  // Each dimension grows separately: a window of 300 by 260 whose content needs 340 by 250 becomes
  // 340 by 260.
  if (voulue.x > actuelle.x || voulue.y > actuelle.y)
    SetSize(std::max(voulue.x, actuelle.x), std::max(voulue.y, actuelle.y));
  Layout();
}

void CChronoDlg::OnPremierPlan() {
  const long style = GetWindowStyleFlag();
  // Takes effect at once, but is stored in g_config only by Fermer.
  SetWindowStyleFlag(m_premierPlan->GetValue() ? (style | wxSTAY_ON_TOP) : (style & ~wxSTAY_ON_TOP));
}

void CChronoDlg::Fermer() {
  const wxPoint p = GetScreenPosition();
  // With several chronometers open, the last one closed decides what is kept.
  g_config.m_chronocoord = TexteCoordChrono(p.x, p.y);
  g_config.m_chronoontop = m_premierPlan->GetValue();
  // Destroy deletes a top-level window later, so the flag is set first to drop an answer that
  // arrives in between.
  m_arret->store(true);
  Destroy();
}
