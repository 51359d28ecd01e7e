#pragma once
// A web page inside a window (the About box, the smileys, the bulletin's tips page).
// The engine behind it, wxWebView over WebKitGTK, brings about a hundred shared libraries:
// it lives in a module of its own, librivax-vueweb.so beside the program, loaded the first
// time a window asks for a page, so that the start-up loads none of it. Without the module
// or without an engine on the system, a window does without its page.
//
// This header is shared with the module: the interface stays inline, so that the module
// needs nothing of the program.
#include <functional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

class wxWindow;

class CVueWeb {
 public:
  CVueWeb() = default;
  CVueWeb(const CVueWeb&) = delete;
  CVueWeb& operator=(const CVueWeb&) = delete;
  virtual ~CVueWeb() = default;

  // The control, a child of the window it was made in. It owns this object: both go
  // together.
  virtual wxWindow* Fenetre() = 0;
  virtual void Charger(const wxString& adresse) = 0;
  // Shows the given HTML in place of the page.
  virtual void AfficherHtml(const wxString& html) = 0;

  // What the page does, each with the page's address: the engine went to it, it has
  // loaded, or it failed (`annule`: given up because another page was asked meanwhile).
  std::function<void(const wxString& adresse)> m_surNavigation;
  std::function<void(const wxString& adresse)> m_surChargement;
  std::function<void(const wxString& adresse, bool annule, const wxString& message)> m_surErreur;
};

// What the module gives: a web view as a child of `parent`, showing `adresse` (an empty
// one: the engine's blank page), or null when the system has no engine. The name carries
// the interface's version: a module of another version is not taken.
using FabriqueVueWeb = CVueWeb* (*)(wxWindow* parent, int id, const wxString& adresse, const wxSize& taille);
#define RIVAX_FABRIQUE_VUE_WEB "rivax_creer_vue_web_1"
constexpr const char* kModuleVueWeb = "librivax-vueweb.so";

// A web view made through the module, loaded on the first call; null when the module or
// the engine is missing (logged once).
CVueWeb* CreerVueWeb(wxWindow* parent, int id, const wxString& adresse = wxString(),
                     const wxSize& taille = wxDefaultSize);

namespace vueweb {
// The module's maker found in `chemin` (a path, or a bare name for the loader's own
// search), or null with the reason in `raison`. CreerVueWeb tries the program's folder,
// then the loader's search.
FabriqueVueWeb ChargerModule(const std::string& chemin, std::string* raison);
}  // namespace vueweb
