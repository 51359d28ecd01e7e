#pragma once
// Browser cookie stores built by a test in a temporary home folder: Firefox profiles
// named in a profiles.ini (current and older moz_cookies schemas) and Chromium profiles.
#include <string>
#include <vector>

namespace testsupport {

enum class SchemaTest { FirefoxActuel, FirefoxAncien, Chromium };

// A Firefox profile folder with an empty cookies.sqlite, listed in the profiles.ini of
// `base` (relative to home; appended to the file). Returns the database's path.
std::string CreerProfilFirefox(const std::string& home, const std::string& profil, bool ancien = false,
                               const std::string& base = ".mozilla/firefox");
// A Chromium profile with an empty Cookies database, in Network/ or not. Returns its path.
std::string CreerProfilChromium(const std::string& home, const std::string& profil = "Default",
                                bool dansNetwork = true, const std::string& base = ".config/chromium");

// Adds one cookie row.
void AjouterCookie(const std::string& db, SchemaTest schema, const std::string& host, const std::string& path,
                   const std::string& nom = "id", const std::string& valeur = "v");
// Every row of the cookie table, each column as text, in row order.
std::vector<std::string> LignesCookies(const std::string& db, SchemaTest schema);

}  // namespace testsupport
