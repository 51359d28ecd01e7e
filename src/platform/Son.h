#pragma once
// Short tones made by the program itself (the alarm's beeps): the sound is synthesised
// here as a WAV and played through a player of the system that reaches the desktop's
// sound server or the sound card. Without one, the caller rings the display's bell.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ProcessLauncher.h"

namespace rivax {

struct Tonalite {
  int32_t frequenceHz = 0;
  int32_t dureeMs = 0;
};

// The alarm's three beeps: 400, 500 and 600 Hz, 100 ms each.
const std::vector<Tonalite>& BipsAlarme();

constexpr int32_t kEchantillonsParSeconde = 22050;

// A mono 16-bit PCM WAV file of the tones one after the other, each a sine with a short
// fade at both ends so that the speaker does not click between them.
std::string WavTonalites(const std::vector<Tonalite>& tonalites, int32_t echantillonsParSeconde = kEchantillonsParSeconde);

// What the system offers for playing a sound.
struct SystemeSon {
  std::function<bool(const std::string& programme)> programmePresent;  // found in PATH
  std::function<bool(const std::string& chemin)> existe;               // a file or socket
  std::string dossierRuntime;  // XDG_RUNTIME_DIR, where the sound servers put their sockets
  bool serveurPulseNomme = false;  // PULSE_SERVER is set

  // This machine's.
  static SystemeSon Local();
};

// The player to use, as the argv before the file's path; empty when none can reach a
// sound output (no server socket and no sound card).
std::vector<std::string> ChoisirLecteur(const SystemeSon& systeme);

// Plays the tones through the chosen player and waits up to `attenteMs` for it: false
// when there was no player or it failed, so that the caller rings the bell instead. The
// WAV goes through a private temporary file, removed afterwards. Blocks: call it off the
// GUI thread.
bool JouerTonalites(const std::vector<Tonalite>& tonalites, IProcessLauncher& lanceur, const SystemeSon& systeme,
                    int attenteMs = 3000);

}  // namespace rivax
