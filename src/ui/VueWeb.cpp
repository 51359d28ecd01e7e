#include "ui/VueWeb.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "app/Config.h"

namespace vueweb {

FabriqueVueWeb ChargerModule(const std::string& chemin, std::string* raison) {
  dlerror();
  // Local: the module's names stay its own; now: a library missing from the system shows
  // here rather than at the first page.
  void* module = dlopen(chemin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    if (raison) {
      const char* e = dlerror();
      *raison = e ? e : "dlopen";
    }
    return nullptr;
  }
  auto fabrique = reinterpret_cast<FabriqueVueWeb>(dlsym(module, RIVAX_FABRIQUE_VUE_WEB));
  if (!fabrique) {
    if (raison) *raison = chemin + ": pas de " RIVAX_FABRIQUE_VUE_WEB;
    dlclose(module);
  }
  // Once loaded, the module stays: the views it made hold its code.
  return fabrique;
}

}  // namespace vueweb

namespace {

// The module beside the program, else wherever the loader finds it (the program's run
// path: the build folder, for the test programs).
FabriqueVueWeb Fabrique() {
  static const FabriqueVueWeb fabrique = [] {
    std::string raison;
    std::error_code ec;
    const std::filesystem::path programme = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      const std::filesystem::path voisin = programme.parent_path() / kModuleVueWeb;
      if (std::filesystem::exists(voisin, ec))
        if (FabriqueVueWeb f = vueweb::ChargerModule(voisin.string(), &raison)) return f;
    }
    FabriqueVueWeb f = vueweb::ChargerModule(kModuleVueWeb, raison.empty() ? &raison : nullptr);
    if (!f) g_config.Log(13, "vue web indisponible : %s", raison.c_str());
    return f;
  }();
  return fabrique;
}

}  // namespace

CVueWeb* CreerVueWeb(wxWindow* parent, int id, const wxString& adresse, const wxSize& taille) {
  const FabriqueVueWeb fabrique = Fabrique();
  return fabrique ? fabrique(parent, id, adresse, taille) : nullptr;
}
