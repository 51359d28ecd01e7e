#include "GuiTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace guitest {

void Pump() {
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_ALL);
  }
  if (wxTheApp) wxTheApp->ProcessIdle();
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Pump();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    wxMilliSleep(5);  // a short pause between polls of the condition, never a wait for a result
  }
}

std::string SaveScreenshot(const std::string& name) {
  const std::string dir = std::string(RIVAX_BINARY_DIR) + "/test-screenshots";
  std::filesystem::create_directories(dir);
  const wxRect screen = wxDisplay(0u).GetGeometry();
  wxBitmap bitmap(screen.width, screen.height, 24);
  {
    wxScreenDC screenDc;
    wxMemoryDC dc(bitmap);
    dc.Blit(0, 0, screen.width, screen.height, &screenDc, 0, 0);
  }
  std::string safe = name;
  for (char& c : safe) {
    if (c == '/' || c == ' ') c = '_';
  }
  const std::string path = dir + "/" + safe + ".png";
  bitmap.SaveFile(path, wxBITMAP_TYPE_PNG);
  return path;
}

wxColour ScreenPixel(const wxPoint& at) {
  wxBitmap bitmap(1, 1, 24);
  {
    wxScreenDC screenDc;
    wxMemoryDC dc(bitmap);
    dc.Blit(0, 0, 1, 1, &screenDc, at.x, at.y);
  }
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

std::function<bool()>& ExceptionBoucle() {
  static std::function<bool()> gestion;
  return gestion;
}

void CliquerEn(const wxPoint& ecran, const Clic& clic) {
  wxUIActionSimulator sim;
  sim.MouseMove(ecran);
  if (clic.pompe == Pompe::Apres) Pump();
  if (clic.double_) sim.MouseDblClick(clic.bouton);
  else sim.MouseClick(clic.bouton);
  if (clic.pompe == Pompe::Apres) Pump();
}

void Cliquer(wxWindow* w, const Clic& clic) {
  if (!w) {
    ADD_FAILURE() << "no window to click";
    return;
  }
  const wxRect r = w->GetScreenRect();
  const wxPoint dedans = clic.dedans == wxDefaultPosition ? wxPoint(r.width / 2, r.height / 2) : clic.dedans;
  CliquerEn(r.GetPosition() + dedans, clic);
}

}  // namespace guitest
