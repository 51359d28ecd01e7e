/*
 * Reads the time of day from the first web page that yields one and measures how far the local
 * clock is from it. GetHeureInternet loads the pages in turn, LireHeurePage picks out the digits
 * and InstantLePlusProche supplies the missing date. A page's index selects both its address and
 * its entry in kFormats, so the two orders must match.
 */
#include "net/HeureInternet.h"

#include <cstdlib>
#include <ctime>

#include "platform/Jours.h"

namespace {

// Negative offsets point before the marker: in "12:34:56 UTC" the marker is at 9, so the hour is
// read at 0, the minute at 3 and the second at 6.
struct CFormatPage {
  const char* marqueur;
  int decalageHeure, decalageMinute, decalageSeconde;  // from the marker's start
};

// The offsets the pages were read with; the third page is "hh:mm:ss UTC".
constexpr CFormatPage kFormats[3] = {
    {"new Date(", 15, 19, 23},
    {"clock-time", 12, 15, 18},
    {"UTC", -9, -6, -3},
};

// Two characters at `pos` read as a number: one or two leading digits.
std::optional<int> LireDeuxChiffres(std::string_view texte, long pos) {
  if (pos < 0 || static_cast<size_t>(pos) >= texte.size()) return std::nullopt;
  const std::string_view s = texte.substr(static_cast<size_t>(pos), 2);
  if (s.empty() || s[0] < '0' || s[0] > '9') return std::nullopt;
  int v = s[0] - '0';
  // "7:" gives 7, so a number without its leading zero is still read.
  if (s.size() == 2 && s[1] >= '0' && s[1] <= '9') v = v * 10 + (s[1] - '0');
  return v;
}

}  // namespace

std::optional<CHeureJour> LireHeurePage(int page, std::string_view texte) {
  if (page < 0 || page > 2) return std::nullopt;
  const CFormatPage& f = kFormats[page];
  const size_t m = texte.find(f.marqueur);
  if (m == std::string_view::npos) return std::nullopt;
  const long base = static_cast<long>(m);
  const auto h = LireDeuxChiffres(texte, base + f.decalageHeure);
  const auto mi = LireDeuxChiffres(texte, base + f.decalageMinute);
  const auto s = LireDeuxChiffres(texte, base + f.decalageSeconde);
  if (!h || !mi || !s) return std::nullopt;
  if (*h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  // A time exactly on the hour, such as 14:00:00, counts as not read, and the next page is tried.
  if (*mi + *s == 0) return std::nullopt;
  return CHeureJour{*h, *mi, *s};
}

int64_t InstantLePlusProche(const CHeureJour& h, bool utc, int64_t maintenant) {
  if (!utc) return rivax::InstantHeureDeParis(h.heure, h.minute, h.seconde, maintenant);
  const rivax::Jour aujourdhui = rivax::JourAffiche(maintenant);
  int64_t meilleur = 0;
  // The two clocks may stand on either side of midnight. With 23:59:50 on the page and 00:00:10
  // here, the previous day is 20 seconds away and the current one 86380, so the previous day wins.
  for (int d = -1; d <= 1; ++d) {
    const int64_t v = rivax::DebutAffiche(aujourdhui + d) + h.heure * 3600 + h.minute * 60 + h.seconde;
    if (d == -1 || std::llabs(v - maintenant) < std::llabs(meilleur - maintenant)) meilleur = v;
  }
  return meilleur;
}

bool GetHeureInternet(const std::array<std::string, 3>& urls, const ChargeurPage& charger,
                      const HorlogeLocale& horloge, CHeureInternet& resultat) {
  for (int i = 0; i < 3; ++i) {
    if (urls[static_cast<size_t>(i)].empty()) continue;
    std::string page;
    if (!charger || !charger(urls[static_cast<size_t>(i)], page)) continue;
    const auto h = LireHeurePage(i, page);
    if (!h) continue;
    // The clock is read after the page has loaded, so the loading time does not count as a lag of
    // the clock. A positive offset means the local clock is slow.
    const int64_t maintenant = horloge ? horloge() : static_cast<int64_t>(std::time(nullptr));
    resultat.instant = InstantLePlusProche(*h, PageHeureUTC(i), maintenant);
    resultat.decalage = resultat.instant - maintenant;
    resultat.page = i;
    return true;
  }
  return false;
}

std::array<std::string, 3> PagesHeureIntegrees() {
  std::array<std::string, 3> pages = {
      "https://www.heure.fr/heure-fr.php?timezon=1&size=12",
      "https://www.horlogeparlante.com/france/paris",
      "https://www.timeanddate.com/timer.html",
  };
  const char* noms[3] = {"RIVAX_URL_HEURE1", "RIVAX_URL_HEURE2", "RIVAX_URL_HEURE3"};
  // A variable set to nothing empties the address, and GetHeureInternet then skips that page.
  for (size_t i = 0; i < 3; ++i)
    if (const char* v = std::getenv(noms[i])) pages[i] = v;
  return pages;
}
