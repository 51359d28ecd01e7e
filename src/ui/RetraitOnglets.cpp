#include "ui/RetraitOnglets.h"

#include <cstring>

#include <wx/notebook.h>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

// GLib's types, from the toolkit already loaded: this build has no GTK headers.
using FonctionLog = void (*)(const char* domaine, int niveau, const char* message, void* donnees);
constexpr int kCritique = 1 << 3;  // G_LOG_LEVEL_CRITICAL

void FiltrerPlainte(const char* domaine, int niveau, const char* message, void* donnees) {
  if (message && std::strstr(message, "gtk_notebook_get_tab_label") && std::strstr(message, "list != NULL")) return;
  static const auto parDefaut = FonctionToolkit<FonctionLog>("g_log_default_handler");
  if (parDefaut) parDefaut(domaine, niveau, message, donnees);
}

// While it lives, GTK's complaint about a removed page's tab is left out; every other
// message of the toolkit goes where it went.
class SansPlainteOnglet {
 public:
  SansPlainteOnglet() {
    if (poser && oter) m_id = poser("Gtk", kCritique, &FiltrerPlainte, nullptr);
  }
  ~SansPlainteOnglet() {
    if (m_id) oter("Gtk", m_id);
  }
  SansPlainteOnglet(const SansPlainteOnglet&) = delete;
  SansPlainteOnglet& operator=(const SansPlainteOnglet&) = delete;

 private:
  using Poser = unsigned (*)(const char* domaine, int niveaux, FonctionLog f, void* donnees);
  using Oter = void (*)(const char* domaine, unsigned id);
  static inline const Poser poser = FonctionToolkit<Poser>("g_log_set_handler");
  static inline const Oter oter = FonctionToolkit<Oter>("g_log_remove_handler");
  unsigned m_id = 0;
};

}  // namespace

void SupprimerPageOnglet(wxNotebook* onglets, size_t page) {
  SansPlainteOnglet garde;
  onglets->DeletePage(page);
}

void SupprimerPagesOnglets(wxNotebook* onglets) {
  if (!onglets) return;
  SansPlainteOnglet garde;
  onglets->DeleteAllPages();
}

}  // namespace rivax
