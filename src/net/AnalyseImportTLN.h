#pragma once
// Turning the new-contest list of the maker's web service into contest records of a
// temporary base: field mapping, dates, rating flags and the day filter.
#include <cstdint>
#include <string_view>

#include "database/Concours.h"
#include "net/ElementsTL.h"
#include "platform/Jours.h"

class CConcList;
class CConfig;

// Rating thresholds of the options: the rating from which an imported contest becomes a
// priority (index 0 to 3, 0 never) and, per entry channel, the rating up to which it is
// ignored (index 0 to 5, 0 never).
struct CSeuilsImportTLN {
  int32_t m_ratingprioTL = 0;
  int32_t m_ratingignosite = 0;
  int32_t m_ratingignoblog = 0;
  int32_t m_ratingignofb = 0;
  int32_t m_ratingignotw = 0;

  static CSeuilsImportTLN DepuisConfig(const CConfig& config);
};

// The maker site's address as text, written at the end of an imported contest's comment.
extern const char* const kAdresseSiteTL;

// The first moment (local midnight) of the day a "year/month/day" text names. False (and
// `t` untouched) when the text is not a valid calendar date.
bool LireDateTLN(std::string_view texte, int64_t& t);

// The contest a record describes (source 16, marked new). A kind outside 1..6 gives 0 (a
// draw) and a channel of 0 or less gives 6 (other); a start or end that is not a valid
// date stays 0.
CConcours ConcoursDepuisTLN(const CEnregistrementTLN& e, const CSeuilsImportTLN& seuils);

// Adds the contests of a new-contest answer to `liste` (never replacing one it holds)
// and returns how many were added. A record whose kind is outside 1..6, whose channel is
// 0 or less, or whose start or end is not a date is dropped with a log line. Unless
// `reimport`, a contest is kept only when its end shows as `aujourdhui` (the user's today)
// or later and its id is at most `maxId`. The base's last import number takes the
// largest import number added, or dropped as ended or unreadable.
int32_t AnalyserReponseTLN(std::string_view reponse, const CSeuilsImportTLN& seuils, bool reimport, int32_t maxId,
                           rivax::Jour aujourdhui, CConcList& liste);
