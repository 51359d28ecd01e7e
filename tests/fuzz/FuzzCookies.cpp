// The browsers' cookie stores as found below a home folder: the input is a Firefox
// profiles.ini, then "\n--\n", then the bytes of a cookie database put both as a Firefox
// profile's cookies.sqlite and as a Chromium profile's Cookies. Every store found reads or
// fails cleanly; its entries are sorted and distinct; asking for
// some hosts gives exactly their entries; deleting entries removes no other entry. The
// settings folder's Firefox folder is a link to the older one: each store is found once.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "platform/CookieStore.h"

namespace fs = std::filesystem;
using rivax::EntreeCookie;

namespace {

bool Avant(const EntreeCookie& a, const EntreeCookie& b) {
  return a.host != b.host ? a.host < b.host : a.path < b.path;
}

void VerifierListe(const std::vector<EntreeCookie>& entrees) {
  for (size_t i = 1; i < entrees.size(); ++i) FUZZ_CHECK(Avant(entrees[i - 1], entrees[i]));
}

bool Contient(const std::vector<EntreeCookie>& v, const EntreeCookie& e) {
  return std::find(v.begin(), v.end(), e) != v.end();
}

void Essayer(rivax::ICookieStore& magasin) {
  std::vector<EntreeCookie> toutes;
  std::string erreur;
  if (!magasin.Lire(toutes, &erreur)) return;
  VerifierListe(toutes);

  // A few hosts of the store, one that it may not hold, and a parent domain.
  std::vector<std::string> hotes;
  for (size_t i = 0; i < toutes.size() && hotes.size() < 3; i += 2) hotes.push_back(toutes[i].host);
  hotes.push_back("absent.example");
  if (!toutes.empty()) {
    const size_t point = toutes.back().host.find('.');
    if (point != std::string::npos) hotes.push_back(toutes.back().host.substr(point + 1));
  }
  std::vector<EntreeCookie> choisies;
  // A damaged database may fail one query and not another: a failure is clean, not wrong.
  if (!magasin.LireHotes(hotes, choisies, &erreur)) return;
  // Exactly the entries of those hosts, whatever their rows hold (NULL, numbers, blobs).
  std::vector<EntreeCookie> attendues;
  for (const EntreeCookie& e : toutes)
    if (std::find(hotes.begin(), hotes.end(), e.host) != hotes.end()) attendues.push_back(e);
  FUZZ_CHECK(choisies == attendues);

  std::vector<EntreeCookie> aSupprimer;
  for (size_t i = 0; i < toutes.size() && aSupprimer.size() < 2; i += 3) aSupprimer.push_back(toutes[i]);
  aSupprimer.push_back({"absent.example", "/"});
  const int n = magasin.Supprimer(aSupprimer, &erreur);
  if (n < 0) return;
  FUZZ_CHECK(n <= std::count_if(aSupprimer.begin(), aSupprimer.end(), [&](const EntreeCookie& e) { return Contient(toutes, e); }));
  std::vector<EntreeCookie> restantes;
  if (!magasin.Lire(restantes, &erreur)) return;
  VerifierListe(restantes);
  for (const EntreeCookie& e : toutes)
    if (!Contient(aSupprimer, e)) FUZZ_CHECK(Contient(restantes, e));
  for (const EntreeCookie& e : restantes) FUZZ_CHECK(Contient(toutes, e));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 262144) return 0;
  const auto [ini, base] = fuzz::Couper(std::string_view(reinterpret_cast<const char*>(data), size), "\n--\n");
  fuzz::Vider();
  const fs::path home = fuzz::Dossier();
  const fs::path firefox = home / ".mozilla/firefox";
  const fs::path chromium = home / ".config/chromium/Default";
  std::error_code ec;
  fs::create_directories(firefox / "p", ec);
  fs::create_directories(chromium, ec);
  fuzz::Ecrire((firefox / "profiles.ini").string(), ini);
  const std::vector<fs::path> ecrites = {firefox / "p/cookies.sqlite", chromium / "Cookies"};
  for (const fs::path& f : ecrites) fuzz::Ecrire(f.string(), base);
  static const bool configDansHome = [] { return unsetenv("XDG_CONFIG_HOME") == 0; }();
  (void)configDansHome;
  fs::create_directories(home / ".config/mozilla", ec);
  fs::create_symlink(firefox, home / ".config/mozilla/firefox", ec);

  const auto magasins = rivax::TrouverMagasinsCookies(home.string());
  for (size_t i = 0; i < magasins.size(); ++i)
    for (size_t j = 0; j < i; ++j) {
      std::error_code e;
      FUZZ_CHECK(!fs::equivalent(magasins[i]->Fichier(), magasins[j]->Fichier(), e));
    }
  for (const auto& magasin : magasins) {
    // A profiles.ini may name any folder: only the databases written here are touched.
    const bool ici = std::any_of(ecrites.begin(), ecrites.end(), [&](const fs::path& f) {
      std::error_code e;
      return fs::equivalent(f, magasin->Fichier(), e);
    });
    if (ici) Essayer(*magasin);
  }
  return 0;
}
