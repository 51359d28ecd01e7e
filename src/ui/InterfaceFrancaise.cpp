#include "ui/InterfaceFrancaise.h"

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/strconv.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "ui/WxText.h"

namespace rivax {

namespace {

// The toolkit's own catalogue, as its file loader finds it: the first of the folders it
// searches holding <langue>/LC_MESSAGES/<domaine>.mo or <langue>/<domaine>.mo. Empty when
// there is none.
wxString CheminCatalogue(const wxString& domaine, const wxString& langue) {
  wxArrayString prefixes;
  auto ajouter = [&prefixes](const wxString& p) {
    if (!p.empty() && prefixes.Index(p) == wxNOT_FOUND) prefixes.Add(p);
  };
  ajouter(wxStandardPaths::Get().GetResourcesDir());
  ajouter(wxStandardPaths::Get().GetInstallPrefix() + "/share/locale");
  if (const char* lcPath = std::getenv("LC_PATH")) ajouter(wxString(lcPath));
  if (const wxString installe = wxGetInstallPrefix(); !installe.empty()) ajouter(installe + "/share/locale");
  for (const wxString& p : prefixes)
    for (const wxString& dossier : {p + "/" + langue + "/LC_MESSAGES", p + "/" + langue})
      if (const wxFileName f(dossier, domaine, "mo"); f.FileExists()) return f.GetFullPath();
  return {};
}

// The catalogue in `fichier`, read off the GUI thread: the file is read here and the toolkit
// converts its texts. Null for a file that cannot be read or is no catalogue: the toolkit's
// own loader then reads it on the GUI thread, quietly, as before (the toolkit's logging is
// not for a thread of ours).
wxMsgCatalog* LireCatalogue(const std::string& fichier, const wxString& domaine) {
  std::ifstream f(fichier, std::ios::binary);
  if (!f) return nullptr;
  const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The toolkit reports a file no longer than its header of seven numbers, or without the
  // catalogue's mark, in its log: never reached from here.
  constexpr uint32_t kMagique = 0x950412de, kMagiqueInverse = 0xde120495;
  constexpr size_t kEntete = 7 * sizeof(uint32_t);
  if (octets.size() <= kEntete) return nullptr;
  uint32_t magique = 0;
  std::memcpy(&magique, octets.data(), sizeof magique);
  if (magique != kMagique && magique != kMagiqueInverse) return nullptr;
  return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(octets.data(), octets.size()), domaine);
}

// A catalogue can only be freed by the toolkit's translations that loaded it: one read for
// nothing is handed to translations of its own, which free it as they end.
void Jeter(wxMsgCatalog* catalogue) {
  if (!catalogue) return;
  class Remise : public wxTranslationsLoader {
   public:
    explicit Remise(wxMsgCatalog* c) : catalogue_(c) {}
    wxMsgCatalog* LoadCatalog(const wxString&, const wxString&) override { return std::exchange(catalogue_, nullptr); }
    wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(1, "fr"); }

   private:
    wxMsgCatalog* catalogue_;
  };
  wxTranslations jetables;
  jetables.SetLoader(new Remise(catalogue));
  jetables.SetLanguage("fr");
  jetables.AddCatalog("jete");
}

// Hands the toolkit the catalogue read on a worker when it asks for that file; any other
// catalogue it reads itself. Reading the toolkit's French catalogue converts each of its
// thousands of texts one by one: done on the GUI thread, the start waited for it.
class ChargeurCatalogueLu : public wxFileTranslationsLoader {
 public:
  ChargeurCatalogueLu(wxString domaine, wxString chemin, std::future<wxMsgCatalog*> lu)
      : domaine_(std::move(domaine)), chemin_(std::move(chemin)), lu_(std::move(lu)) {}
  ~ChargeurCatalogueLu() override { Oublier(); }

  // Once the toolkit has taken its catalogue: one it did not ask for is freed.
  void Oublier() {
    if (lu_.valid()) Jeter(lu_.get());
  }

  wxMsgCatalog* LoadCatalog(const wxString& domaine, const wxString& langue) override {
    if (lu_.valid() && domaine == domaine_ && CheminCatalogue(domaine, langue) == chemin_)
      if (wxMsgCatalog* lu = lu_.get()) return lu;
    return wxFileTranslationsLoader::LoadCatalog(domaine, langue);
  }

 private:
  wxString domaine_, chemin_;
  std::future<wxMsgCatalog*> lu_;
};

// The toolkit's standard catalogue, as its translations ask for it first.
const wxString kDomaineToolkit = "wxstd-" wxSTRINGIZE(wxMAJOR_VERSION) "." wxSTRINGIZE(wxMINOR_VERSION);

ChargeurCatalogueLu* g_chargeur = nullptr;
bool g_catalogueAttendu = false;

}  // namespace

bool CommencerInterfaceFrancaise() {
  // Kept for the whole run: the locale object owns the loaded catalogues.
  static wxLocale* locale = nullptr;
  static bool francaise = false;
  if (!locale) {
    const char* avant = std::setlocale(LC_ALL, nullptr);
    const std::string precedente = avant ? avant : "C";
    // The toolkit reports a locale it cannot set in a box of its own: a system without
    // a French locale is no fault of the user, the texts are French anyway.
    wxLogNull silence;
    locale = new wxLocale();
    francaise = locale->Init(wxLANGUAGE_FRENCH, wxLOCALE_DONT_LOAD_DEFAULT);
    // Without French the user's own locale stays rather than the bare "C" left behind.
    if (!francaise) std::setlocale(LC_ALL, precedente.c_str());
    if (wxTranslations* traductions = wxTranslations::Get()) {
      wxString chemin;
      for (const wxString& langue : {wxString("fr_FR"), wxString("fr")})
        if (chemin.empty()) chemin = CheminCatalogue(kDomaineToolkit, langue);
      if (!chemin.empty()) {
        // The conversion the reading uses finds the wide character set once, in a static of
        // the toolkit: found here, the worker only reads it.
        wxCSConv("UTF-8").IsOk();
        g_chargeur = new ChargeurCatalogueLu(kDomaineToolkit, chemin,
                                             std::async(std::launch::async, [fichier = std::string(chemin.utf8_str()),
                                                                             domaine = kDomaineToolkit] {
                                               return LireCatalogue(fichier, domaine);
                                             }));
        traductions->SetLoader(g_chargeur);
      }
      g_catalogueAttendu = true;
    }
  }
  // Numbers in files, logs and texts keep their decimal point.
  std::setlocale(LC_NUMERIC, "C");
  return francaise;
}

void TerminerInterfaceFrancaise() {
  if (!g_catalogueAttendu) return;
  g_catalogueAttendu = false;
  wxLogNull silence;
  if (wxTranslations* traductions = wxTranslations::Get()) traductions->AddStdCatalog();
  if (g_chargeur) g_chargeur->Oublier();
  g_chargeur = nullptr;
}

bool InstallerInterfaceFrancaise() {
  const bool francaise = CommencerInterfaceFrancaise();
  TerminerInterfaceFrancaise();
  return francaise;
}

namespace {

const struct {
  int id;
  const char* libelle;  // cp1252
} kLibelles[] = {
    {wxID_OK, "OK"},          {wxID_CANCEL, "&Annuler"},   {wxID_YES, "&Oui"},  {wxID_NO, "&Non"},
    {wxID_CLOSE, "&Fermer"},  {wxID_APPLY, "A&ppliquer"}, {wxID_HELP, "&Aide"},
};

}  // namespace

wxString LibelleBoutonFrancais(int id) {
  for (const auto& l : kLibelles)
    if (l.id == id) return ToWx(l.libelle);
  return {};
}

void LibellesBoutonsFrancais(wxWindow* dialogue) {
  if (!dialogue) return;
  for (const auto& l : kLibelles)
    if (auto* bouton = dynamic_cast<wxButton*>(dialogue->FindWindow(l.id))) bouton->SetLabel(ToWx(l.libelle));
}

}  // namespace rivax
