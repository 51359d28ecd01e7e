/*
 * Adds up clock readings between Start and Stop, and converts durations and window positions to
 * text; repeated calls to Start or Stop change nothing.
 */
#include "tools/Chrono.h"

#include <cstdio>

void CChrono::Start() {
  if (m_enMarche) return;
  m_aZero = false;
  m_debutMs = m_horloge();
  m_enMarche = true;
}

void CChrono::Stop() {
  if (!m_enMarche) return;
  m_cumulMs += m_horloge() - m_debutMs;
  m_enMarche = false;
}

void CChrono::Zero() {
  if (m_enMarche) return;
  m_aZero = true;
  m_cumulMs = 0;
}

int64_t CChrono::EcouleMs() const {
  // m_aZero holds only while stopped with nothing accumulated.
  if (m_aZero) return 0;
  return m_cumulMs + (m_enMarche ? m_horloge() - m_debutMs : 0);
}

std::string CChrono::Texte() const {
  const int64_t s = EcouleMs() / 1000;
  char texte[16];
  // 3725 seconds give 01:02:05.
  std::snprintf(texte, sizeof texte, "%02d:%02d:%02d", static_cast<int>((s / 3600) % 24),
                static_cast<int>((s / 60) % 60), static_cast<int>(s % 60));
  return texte;
}

bool PositionChrono(const std::string& coord, int largeurEcran, int hauteurEcran, int& x, int& y) {
  if (coord.empty() || std::sscanf(coord.c_str(), "%d;%d", &x, &y) != 2) return false;
  // On a screen 1920 wide, 1880 is kept and 1881 becomes 0; each axis is corrected on its own.
  if (x < 0 || x > largeurEcran - 40) x = 0;
  if (y < 0 || y > hauteurEcran - 40) y = 0;
  return true;
}

std::string TexteCoordChrono(int x, int y) {
  char texte[32];
  std::snprintf(texte, sizeof texte, "%ld;%ld", static_cast<long>(x), static_cast<long>(y));
  return texte;
}
