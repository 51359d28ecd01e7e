/*
 * Gives the display tests their means of driving and observing real windows. Waits rest on one
 * polling loop, which pumps events before it tests its condition, so handlers, layout and painting
 * advance while a test waits. A click sent with the default pumping first waits for its target to
 * stop moving, then goes through the simulated pointer. The layout reports walk the window tree
 * recursively and return text that is empty when there is nothing to report. Error output is
 * captured by swapping the process's descriptor for a temporary file until the capture ends.
 */
#include "GuiTest.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/evtloop.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include "support/Chemins.h"
#include "support/X11Windows.h"
#include "ui/NewLabel.h"

namespace guitest {

// Idle handlers run after the queued events, so the work wxWidgets puts off until idle time is
// done too. With no active loop, only that idle pass happens.
void Pump() {
  if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
    loop->YieldFor(wxEVT_CATEGORY_ALL);
  }
  if (wxTheApp) wxTheApp->ProcessIdle();
}

// Under the sanitizers the program runs two to three times slower: what a test waits for
// gets as much more time (a wait that is met returns as soon as it is).
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLenteur = 3;
#else
constexpr int kLenteur = 1;
#endif

int Borne(int ms) { return ms * kLenteur; }

// The condition is tested after a pump and before the deadline, so it gets at least one try even
// with a bound of 0, and success on the last turn still counts.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Borne(timeoutMs));
  for (;;) {
    Pump();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    wxMilliSleep(5);  // a short pause between polls of the condition, never a wait for a result
  }
}

namespace {

// Waits until `valeur()` has kept one value over more than five polls and at least
// `dureeMs` milliseconds.
template <typename Valeur>
bool AttendreStable(const Valeur& valeur, int dureeMs, int timeoutMs) {
  auto avant = valeur();
  int tours = 0;
  auto depuis = std::chrono::steady_clock::now();
  return WaitFor([&] {
    const auto maintenant = valeur();
    if (maintenant != avant) {
      avant = maintenant;
      tours = 0;
      depuis = std::chrono::steady_clock::now();
    }
    // The current poll is counted too, and a change resets the count to 0 just above, so the sixth
    // equal poll in a row is the first that can pass. With 5 ms between polls that takes at least
    // 25 ms, even when `dureeMs` is 0. Unlike the timeout, `dureeMs` is not stretched under the
    // sanitizers.
    return ++tours > 5 && std::chrono::steady_clock::now() - depuis >= std::chrono::milliseconds(dureeMs);
  }, timeoutMs);
}

}  // namespace

bool WaitForSteadySize(const wxWindow* w, int timeoutMs) {
  return AttendreStable([w] { return w->GetSize(); }, 0, timeoutMs);
}

namespace {

std::string SaveScreenshotIn(const std::string& folder, const std::string& name) {
  const std::string dir = std::string(RIVAX_BINARY_DIR) + "/test-screenshots/" + folder;
  std::filesystem::create_directories(dir);
  std::string safe = name;
  for (char& c : safe) {
    // A slash would name a subfolder that has not been created: "Suite/Cas.Nom/0" becomes
    // "Suite_Cas.Nom_0".
    if (c == '/' || c == ' ') c = '_';
  }
  const std::string path = dir + "/" + safe + ".png";
  SaveScreenshotAs(path);
  return path;
}

}  // namespace

std::string SaveScreenshot(const std::string& name) { return SaveScreenshotIn("views", name); }

std::string SaveFailureScreenshot(const std::string& name) { return SaveScreenshotIn("failed", name); }

bool SaveScreenshotAs(const std::string& path) {
  // Read from the X server itself: the toolkit's copy of the screen showed some dialogs
  // black inside their frame.
  testsupport::X11Session x;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  if (!x.ReadScreen(width, height, rgb)) return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
  // The last argument leaves the pixels owned by `rgb`: the image neither copies nor frees them,
  // so the vector must outlive it.
  wxImage image(width, height, rgb.data(), true);
  return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}

wxColour ScreenPixel(const wxPoint& at) {
  // The inner block ends the memory DC before the conversion, because a bitmap should not be read
  // while it is still selected into a DC.
  wxBitmap bitmap(1, 1, 24);
  {
    wxScreenDC screenDc;
    wxMemoryDC dc(bitmap);
    dc.Blit(0, 0, 1, 1, &screenDc, at.x, at.y);
  }
  const wxImage image = bitmap.ConvertToImage();
  return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

// Returned by reference so that a test can assign it and the application object reads the same
// one. It lasts as long as the program: a handler stays in force until it is replaced or emptied.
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
  // Under a window manager, a dialog can still be moved into its place just after it took the
  // focus (the manager answers the toolkit's request when it gets to it): the click goes
  // where the control stays, not where it was shown first.
  if (clic.pompe == Pompe::Apres) AttendreStable([w] { return w->GetScreenRect(); }, 100, kAttenteMs);
  const wxRect r = w->GetScreenRect();
  // An 80x24 control is clicked at (40, 12) by default. The rectangle is read after the wait
  // above, so the point belongs to the settled position.
  const wxPoint dedans = clic.dedans == wxDefaultPosition ? wxPoint(r.width / 2, r.height / 2) : clic.dedans;
  CliquerEn(r.GetPosition() + dedans, clic);
}

namespace {

// A hidden window ends the descent, and so does a recognised control, whose inner parts are not
// measured. Anything else, a multi-line edit included, is treated as a container.
void Ecrases(wxWindow* w, std::string& rapport) {
  if (!w->IsShown()) return;
  const char* genre = nullptr;
  bool hauteurSeule = false;
  if (dynamic_cast<wxButton*>(w) || dynamic_cast<wxBitmapButton*>(w) || dynamic_cast<wxToggleButton*>(w))
    genre = "button";
  else if (dynamic_cast<wxCheckBox*>(w))
    genre = "check box";
  else if (dynamic_cast<wxRadioButton*>(w))
    genre = "radio button";
  else if (dynamic_cast<wxStaticText*>(w) || dynamic_cast<CNewLabel*>(w))
    genre = "label";
  else if (dynamic_cast<wxChoice*>(w) || dynamic_cast<wxComboBox*>(w))
    genre = "choice";
  else if (dynamic_cast<wxSpinButton*>(w) || dynamic_cast<wxSpinCtrl*>(w))
    genre = "spin";
  else if (auto* t = dynamic_cast<wxTextCtrl*>(w); t && !t->IsMultiLine()) {
    genre = "edit";
    hauteurSeule = true;  // an edit scrolls its text sideways
  }
  if (genre) {
    const wxSize vu = w->GetSize(), besoin = w->GetBestSize();
    // A button shown at 60x20 that needs 75x24 is reported as "60x20<75x24". A single-line edit is
    // held to its height alone, so 60x24 passes there.
    if ((!hauteurSeule && vu.x < besoin.x) || vu.y < besoin.y)
      rapport += std::string(genre) + " '" + w->GetLabel().utf8_string() + "' " + std::to_string(vu.x) + "x" +
                 std::to_string(vu.y) + "<" + std::to_string(besoin.x) + "x" + std::to_string(besoin.y) + "; ";
    return;
  }
  for (wxWindow* enfant : w->GetChildren())
    if (!enfant->IsTopLevel()) Ecrases(enfant, rapport);
}

}  // namespace

CaptureErreurs::CaptureErreurs() {
  char modele[] = "/tmp/rivax-stderr.XXXXXX";
  const int fd = ::mkstemp(modele);
  if (fd < 0) return;
  m_fichier = modele;
  // Text already buffered must leave before the switch, or it would land in the capture file.
  std::fflush(stderr);
  // This copy is what Fin() puts back. Redirecting the descriptor itself also catches what C
  // libraries write, not just this program's streams.
  m_ancien = ::dup(STDERR_FILENO);
  ::dup2(fd, STDERR_FILENO);
  ::close(fd);
}

CaptureErreurs::~CaptureErreurs() {
  Fin();
  if (!m_fichier.empty()) std::remove(m_fichier.c_str());
}

// Reads through a stream of its own, so the position where the capture writes does not move. The
// result is empty if the temporary file could not be made.
std::string CaptureErreurs::Lu() const {
  std::fflush(stderr);
  std::ifstream in(m_fichier, std::ios::binary);
  std::ostringstream tout;
  tout << in.rdbuf();
  return tout.str();
}

std::string CaptureErreurs::Fin() {
  // Flushed before the descriptor is restored, so the last buffered text still reaches the file.
  // The -1 makes later calls, the destructor's included, simply read the file again.
  if (m_ancien >= 0) {
    std::fflush(stderr);
    ::dup2(m_ancien, STDERR_FILENO);
    ::close(m_ancien);
    m_ancien = -1;
  }
  return Lu();
}

std::string PlaintesGtk(const std::string& sortie) {
  std::istringstream in(sortie);
  std::string ligne, plaintes;
  while (std::getline(in, ligne))
    if (ligne.find("Gtk-CRITICAL") != std::string::npos || ligne.find("Gtk-WARNING") != std::string::npos ||
        ligne.find("GLib-GObject-CRITICAL") != std::string::npos || ligne.find("Atk-CRITICAL") != std::string::npos)
      plaintes += ligne + "\n";
  return plaintes;
}

namespace {

// `visible` is in screen coordinates and shrinks at each container on the way down.
void Controles(wxWindow* w, const wxRect& visible, std::vector<ControleVu>& out) {
  for (wxWindow* enfant : w->GetChildren()) {
    if (!enfant->IsShown() || enfant->IsTopLevel()) continue;
    // A static box is itself a wxControl, so it has to be skipped before the test below.
    if (dynamic_cast<wxStaticBox*>(enfant)) continue;
    const wxRect r = enfant->GetScreenRect();
    if (dynamic_cast<wxControl*>(enfant)) {
      // A control scrolled wholly out of view is still listed, with an empty rectangle.
      out.push_back({enfant, r.Intersect(visible)});
      continue;
    }
    // A container: what it holds shows only within its own client area.
    const wxRect client(enfant->ClientToScreen(wxPoint(0, 0)), enfant->GetClientSize());
    Controles(enfant, client.Intersect(visible), out);
  }
}

}  // namespace

std::vector<ControleVu> ControlesVus(wxWindow* racine) {
  std::vector<ControleVu> controles;
  if (racine) Controles(racine, wxRect(racine->ClientToScreen(wxPoint(0, 0)), racine->GetClientSize()), controles);
  return controles;
}

std::string Chevauchements(wxWindow* racine) {
  std::string rapport;
  const std::vector<ControleVu> controles = ControlesVus(racine);
  // `j` starts after `i`, so a pair is reported once and no control is compared with itself.
  // Controls that only touch, one ending at x 49 and the next starting at 50, do not meet.
  for (size_t i = 0; i < controles.size(); ++i)
    for (size_t j = i + 1; j < controles.size(); ++j) {
      const ControleVu &a = controles[i], &b = controles[j];
      if (!a.ecran.IsEmpty() && !b.ecran.IsEmpty() && a.ecran.Intersects(b.ecran))
        rapport += "chevauchement : " + NomControle(a.w) + " / " + NomControle(b.w) + "\n";
    }
  return rapport;
}

std::string NomControle(wxWindow* w) {
  std::string nom = std::to_string(w->GetId()) + " " + wxString(w->GetClassInfo()->GetClassName()).ToStdString();
  const wxString label = w->GetLabel();
  if (!label.empty()) nom += " \"" + std::string(label.utf8_str()) + "\"";
  return nom;
}

std::string ControlesEcrases(wxWindow* racine) {
  std::string rapport;
  if (racine) Ecrases(racine, rapport);
  return rapport;
}

wxString TextePressePapiers() {
  wxString texte;
  if (wxTheClipboard->Open()) {
    // X11 also has a primary selection, filled by selecting text with the mouse; this picks the
    // clipboard of copy and paste instead.
    wxTheClipboard->UsePrimarySelection(false);
    wxTextDataObject donnees;
    if (wxTheClipboard->GetData(donnees)) texte = donnees.GetText();
    wxTheClipboard->Close();
  }
  return texte;
}

void EcrirePressePapiers(const wxString& texte) {
  if (wxTheClipboard->Open()) {
    wxTheClipboard->UsePrimarySelection(false);
    // The clipboard takes ownership of the data object, so it must not be deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(texte));
    wxTheClipboard->Close();
  }
}

}  // namespace guitest
