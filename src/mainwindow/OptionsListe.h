#pragma once
// The options the contest list reads while it builds, draws and sorts its rows, copied
// from the options record by the main window (at start and after the options sheet), so
// the list logic runs without the whole record and tests set exactly what they need.
// Defaults are those of a first start.
#include <cstdint>

struct COptionsListe {
  int32_t m_offsetDLP = 3;            // days before the end from which a contest ends soon
  int32_t m_secuDLPapprox = 5;        // days of grace of an approximate end date
  bool m_warningdernierjour = true;   // red warning on the real last day
  bool m_DLPdernierjour = false;      // an approximate end date always shows as last day
  int32_t m_nbaffichmax = 1000;       // most rows a fill shows
  bool m_logoSupport = true;          // site column shows the entry channel's logo
  bool m_ratingTXT = false;           // rating column as a number instead of stars
  bool m_triDLPpuisNom = true;        // equal end dates ordered by site
  bool m_journPremiersDLP = false;    // daily contests first in the end-date sort
  bool m_journPremiersF2 = true;      // daily contests first in the smart sort
};
