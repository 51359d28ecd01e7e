#pragma once
// The chronometer's stopwatch and placement rules, apart from its window: the stopwatch
// adds up running periods read from an injected clock, and the saved position is brought
// back onto the screen.
#include <cstdint>
#include <functional>
#include <string>

class CChrono {
 public:
  // Milliseconds of a monotonic clock.
  using Horloge = std::function<int64_t()>;
  explicit CChrono(Horloge horloge) : m_horloge(std::move(horloge)) {}

  void Start();
  void Stop();
  void Zero();

  bool EnMarche() const { return m_enMarche; }
  bool AZero() const { return m_aZero; }
  // Buttons "Start", "Stop" and "Zéro".
  bool StartPossible() const { return !m_enMarche; }
  bool StopPossible() const { return m_enMarche; }
  bool ZeroPossible() const { return !m_enMarche && !m_aZero; }

  // Elapsed milliseconds: the stopped periods plus the running one.
  int64_t EcouleMs() const;
  // "hh:mm:ss"; hours of the day part, so 24 hours or more wrap.
  std::string Texte() const;

 private:
  Horloge m_horloge;
  bool m_enMarche = false;
  bool m_aZero = true;
  int64_t m_debutMs = 0;
  int64_t m_cumulMs = 0;
};

// The window's saved position "x;y", brought back to 0 on an axis where it lies below 0
// or beyond the screen's size minus 40. False when the text holds no position.
bool PositionChrono(const std::string& coord, int largeurEcran, int hauteurEcran, int& x, int& y);
// The position as it is saved.
std::string TexteCoordChrono(int x, int y);
