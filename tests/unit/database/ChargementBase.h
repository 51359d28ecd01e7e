#pragma once
// A base written to bytes and read back through the program's own archive, for the tests
// that feed the reader hand-made or damaged files.
#include <string>
#include <string_view>

#include "app/Config.h"
#include "database/Archive.h"
#include "database/ConcList.h"
#include "support/TempDir.h"

namespace chargement {

inline std::string Stocker(CConcList base) {
  CArchive ar;
  base.Serialize(ar);
  return ar.Buffer();
}

// True when loaded whole; false when the archive raised its error.
inline bool Charger(CConcList& base, const std::string& octets) {
  CArchive ar{std::string_view(octets)};
  try {
    base.Serialize(ar);
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

// The same, with the log of the load (level 1) in `log`.
inline bool ChargerAvecLog(CConcList& base, const std::string& octets, std::string& log) {
  testsupport::TempDir dossier;
  const int32_t niveau = g_config.m_debug;
  g_config.m_debug = 1;
  g_config.InitLog(dossier.Path());
  const bool charge = Charger(base, octets);
  log = testsupport::ReadFile(g_config.m_cheminLog);
  g_config.m_debug = niveau;
  g_config.m_cheminLog.clear();
  return charge;
}

}  // namespace chargement
