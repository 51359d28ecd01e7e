#pragma once
// When the pixels of an X server's screen settle, as a user sees it: the X server tells,
// through its DAMAGE extension, of every drawing into the screen (as a VNC server learns
// what to send), and the watcher keeps the time of the last one.
//
//   GuetteurPixels guetteur(display);           // before the action: from now on
//   ... start the program, send the key ...
//   const auto calme = guetteur.AttendreCalme();  // the moment of the last change
//
// Only X libraries (Xlib, libXdamage); the events are read on a thread of the watcher's own
// with its own connection, so the caller may wait for other things meanwhile.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace benchsupport {

class GuetteurPixels {
 public:
  using Horloge = std::chrono::steady_clock;

  // Watches the screen of `display` from the moment the constructor returns. A change of at
  // most `pixelsIgnores` pixels alone (a text caret blinking, 2 x 20 pixels) is not counted.
  explicit GuetteurPixels(const std::string& display, int pixelsIgnores = 0);
  ~GuetteurPixels();
  GuetteurPixels(const GuetteurPixels&) = delete;
  GuetteurPixels& operator=(const GuetteurPixels&) = delete;

  // False when the server could not be reached or has no DAMAGE extension.
  bool Actif() const { return m_actif; }

  struct Calme {
    Horloge::time_point derniere;  // the last change counted (the watch's start when none came)
    int changements = 0;           // changes counted since the watch started
    bool atteint = false;          // false: the limit came first
  };

  // Waits until no pixel has changed for `calme` and `condition` (when given, asked every few
  // milliseconds) holds, or until `limite` from the call; then says when the screen last changed.
  Calme AttendreCalme(std::chrono::milliseconds calme = std::chrono::milliseconds(300),
                      std::chrono::milliseconds limite = std::chrono::milliseconds(120000),
                      const std::function<bool()>& condition = {});

  // The watch so far, without waiting.
  Calme Etat() const;

  // Starts the count again from now: the changes before are forgotten.
  void Repartir();

 private:
  void Lire();

  struct Connexion;
  Connexion* m_x = nullptr;
  bool m_actif = false;
  int m_pixelsIgnores = 0;
  mutable std::mutex m_verrou;
  std::condition_variable m_signal;
  Horloge::time_point m_debut, m_derniere;
  int m_changements = 0;
  bool m_fin = false;
  std::thread m_lecteur;
};

}  // namespace benchsupport
