#pragma once
// The options record: every option of the settings file, the settings text and the
// debug log. One instance, g_config, lives for the whole process.
//
// This is the first cut of the record: the log call and the few options the other
// layers already read. The settings store fills in the rest.
#include <cstdint>
#include <string>

#if defined(__GNUC__)
#define RIVAX_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define RIVAX_PRINTF(fmt, args)
#endif

class CConfig {
 public:
  // Writes one line to the debug log when `categorie` equals the level or the level is -9.
  // The format is always a fixed text: variable texts go through "%s".
  void Log(int categorie, const char* format, ...) const RIVAX_PRINTF(3, 4);

  int32_t m_niveauLog = 0;
  std::string m_repSvg;  // folder of the bases and their copies, with its trailing '/'
  int32_t m_nbsvg = 666;
  bool m_firsttime = false;
  bool m_mergeDB = false;
};

extern CConfig g_config;
