#pragma once
// The first message box that shows while it watches: its labels read (each followed by a
// line break), its place on screen, and the box answered with OK.

#include <functional>
#include <string>

#include <wx/msgdlg.h>
// The generic box needs the toolkit's message box declarations first.
#include <wx/generic/msgdlgg.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include "ui/WxText.h"

namespace guitest {

class BoiteMessageLue {
 public:
  BoiteMessageLue() {
    m_guetteur.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Regarder(); });
    m_guetteur.Start(50);
  }

  bool Vue() const { return m_vue; }
  const std::string& Texte() const { return m_texte; }
  const wxRect& Rect() const { return m_rect; }
  // Runs while the box shows, just before it is answered.
  void PendantLaBoite(std::function<void()> f) { m_pendant = std::move(f); }

 private:
  void Regarder() {
    for (wxWindow* w : wxTopLevelWindows) {
      auto* boite = dynamic_cast<wxGenericMessageDialog*>(w);
      if (!boite || !boite->IsShownOnScreen() || m_vue) continue;
      m_vue = true;
      m_guetteur.Stop();
      m_rect = boite->GetScreenRect();
      std::function<void(wxWindow*)> lire = [&](wxWindow* p) {
        for (wxWindow* c : p->GetChildren()) {
          if (auto* t = dynamic_cast<wxStaticText*>(c)) m_texte += FromWx(t->GetLabel()) + "\n";
          lire(c);
        }
      };
      lire(boite);
      if (m_pendant) m_pendant();
      boite->EndModal(wxID_OK);
    }
  }

  wxTimer m_guetteur;
  std::function<void()> m_pendant;
  bool m_vue = false;
  std::string m_texte;
  wxRect m_rect;
};

}  // namespace guitest
