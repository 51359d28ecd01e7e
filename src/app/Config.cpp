#include "app/Config.h"

#include <cstdarg>
#include <cstdio>

CConfig g_config;

void CConfig::Log(int categorie, const char* format, ...) const {
  if (categorie != m_niveauLog && m_niveauLog != -9) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", line);
}
