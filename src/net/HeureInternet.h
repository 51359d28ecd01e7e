#pragma once
// The internet time: the time of day read from three public clock pages, tried in order.
// Only the time of day comes from the web; the date is the one that puts that time nearest
// the local clock (around midnight the web may already be on the next day, or still on the
// previous one). The first two pages show Paris's time, whatever the user's zone. The program reports the difference with the local clock and never sets
// the clock itself.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct CHeureJour {
  int heure = 0, minute = 0, seconde = 0;
  friend bool operator==(const CHeureJour&, const CHeureJour&) = default;
};

// The time of day clock page `page` (0, 1 or 2) shows. Nothing when its marker is missing,
// a piece is not a number, a value is out of range (hour 0-23, minute and second 0-59),
// or the time is exactly on the hour (hh:00:00, which the pages show when they fail).
std::optional<CHeureJour> LireHeurePage(int page, std::string_view texte);
// Page 2 gives a UTC time, the others the local time of Paris.
constexpr bool PageHeureUTC(int page) { return page == 2; }

// The moment (seconds since 1970) nearest `maintenant` whose time of day is `h`, in Paris's
// time, or in UTC when `utc` is set.
int64_t InstantLePlusProche(const CHeureJour& h, bool utc, int64_t maintenant);

struct CHeureInternet {
  int64_t instant = 0;   // the web's time
  int64_t decalage = 0;  // web minus local clock, seconds
  int page = -1;         // the page that gave it (0 to 2)
};

// Fetches a page; false on failure.
using ChargeurPage = std::function<bool(const std::string& url, std::string& page)>;

// The local clock, seconds since 1970.
using HorlogeLocale = std::function<int64_t()>;

// The first page in order that gives a usable time; false when none does. The local clock
// is read right after the page that gave the time, so a slow fetch does not count.
bool GetHeureInternet(const std::array<std::string, 3>& urls, const ChargeurPage& charger,
                      const HorlogeLocale& horloge, CHeureInternet& resultat);

// The built-in clock pages; RIVAX_URL_HEURE1 to RIVAX_URL_HEURE3 replace them.
std::array<std::string, 3> PagesHeureIntegrees();
