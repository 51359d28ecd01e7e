/*
 * Plays short tones by writing them to a temporary WAV file and handing that to a command-line
 * player found on the machine. JouerTonalites joins the steps: ChoisirLecteur picks the player,
 * WavTonalites computes the sound, and the launcher runs the command. What is known of the machine
 * comes in through SystemeSon, which Local fills from the real system, so the choice can also be
 * made for an invented one.
 */
#include "platform/Son.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileIO.h"

namespace rivax {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kAmplitude = 0.5 * 32767;  // loud enough, far from clipping
// Length of the ramp at each end of a tone; an abrupt start or stop would be heard as a click.
constexpr int32_t kFonduMs = 5;

// Low byte first, as WAV requires, whatever the byte order of the machine.
void Ajouter16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}

void Ajouter32(std::string& s, uint32_t v) {
  Ajouter16(s, static_cast<uint16_t>(v & 0xFFFF));
  Ajouter16(s, static_cast<uint16_t>(v >> 16));
}

bool ProgrammeDansPath(const std::string& programme) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string reste = path;
  size_t debut = 0;
  // For "a:b" the parts start at 0 and 2, and the next start, 4, lies past the length 3 and ends
  // the loop. Empty parts, which a shell takes as the current folder, are skipped.
  while (debut <= reste.size()) {
    size_t fin = reste.find(':', debut);
    if (fin == std::string::npos) fin = reste.size();
    const std::string dossier = reste.substr(debut, fin - debut);
    if (!dossier.empty() && ::access((dossier + "/" + programme).c_str(), X_OK) == 0) return true;
    debut = fin + 1;
  }
  return false;
}

}  // namespace

const std::vector<Tonalite>& BipsAlarme() {
  static const std::vector<Tonalite> bips{{400, 100}, {500, 100}, {600, 100}};
  return bips;
}

std::string WavTonalites(const std::vector<Tonalite>& tonalites, int32_t echantillonsParSeconde) {
  std::string pcm;
  for (const Tonalite& t : tonalites) {
    // Computed in 64 bits so that the product cannot overflow. At 44100 samples per second, 100 ms
    // give 4410 samples; a negative duration gives none.
    const int64_t n = static_cast<int64_t>(std::max(t.dureeMs, 0)) * echantillonsParSeconde / 1000;
    // At 44100 this is 220 samples. The limit of half the tone keeps the two ramps of a very short
    // tone from overlapping.
    const int64_t fondu = std::min<int64_t>(n / 2, static_cast<int64_t>(kFonduMs) * echantillonsParSeconde / 1000);
    for (int64_t i = 0; i < n; ++i) {
      double gain = 1.0;
      if (fondu > 0 && i < fondu) gain = static_cast<double>(i) / fondu;
      else if (fondu > 0 && i >= n - fondu) gain = static_cast<double>(n - 1 - i) / fondu;
      // Each tone starts at phase zero, and the ramps bring both its ends to silence, so tones
      // join without a jump. The peak of about 16384 fits a 16-bit sample.
      const double v = kAmplitude * gain * std::sin(2 * kPi * t.frequenceHz * static_cast<double>(i) / echantillonsParSeconde);
      Ajouter16(pcm, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
  }
  std::string wav;
  wav.reserve(44 + pcm.size());
  wav += "RIFF";
  // Counts what follows this field: 4 bytes for "WAVE", 24 for the format block with its header, 8
  // for the data header, then the samples.
  Ajouter32(wav, static_cast<uint32_t>(36 + pcm.size()));
  wav += "WAVEfmt ";
  Ajouter32(wav, 16);  // size of the format block
  Ajouter16(wav, 1);   // PCM
  Ajouter16(wav, 1);   // mono
  Ajouter32(wav, static_cast<uint32_t>(echantillonsParSeconde));
  Ajouter32(wav, static_cast<uint32_t>(echantillonsParSeconde) * 2);  // bytes per second
  Ajouter16(wav, 2);   // bytes per frame
  Ajouter16(wav, 16);  // bits per sample
  wav += "data";
  Ajouter32(wav, static_cast<uint32_t>(pcm.size()));
  wav += pcm;
  return wav;
}

SystemeSon SystemeSon::Local() {
  SystemeSon s;
  s.programmePresent = ProgrammeDansPath;
  s.existe = [](const std::string& chemin) {
    struct stat st {};
    return ::stat(chemin.c_str(), &st) == 0;
  };
  if (const char* d = std::getenv("XDG_RUNTIME_DIR")) s.dossierRuntime = d;
  const char* pulse = std::getenv("PULSE_SERVER");
  // A variable that is set but empty counts as not set.
  s.serveurPulseNomme = pulse && *pulse;
  return s;
}

std::vector<std::string> ChoisirLecteur(const SystemeSon& s) {
  // Without this test an empty folder would turn the socket paths below into paths at the root.
  const bool runtime = !s.dossierRuntime.empty();
  // The desktop's sound server first: it mixes our beeps with the other programs' sounds.
  if (s.programmePresent("paplay") && (s.serveurPulseNomme || (runtime && s.existe(s.dossierRuntime + "/pulse/native"))))
    return {"paplay"};
  if (s.programmePresent("pw-play") && runtime && s.existe(s.dossierRuntime + "/pipewire-0")) return {"pw-play"};
  // Then the sound card itself.
  if (s.programmePresent("aplay") && s.existe("/dev/snd")) return {"aplay", "-q"};
  return {};
}

bool JouerTonalites(const std::vector<Tonalite>& tonalites, IProcessLauncher& lanceur, const SystemeSon& systeme,
                    int attenteMs) {
  std::vector<std::string> argv = ChoisirLecteur(systeme);
  if (argv.empty()) return false;
  std::string dossier = systeme.dossierRuntime;
  if (dossier.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    dossier = tmp && *tmp ? tmp : "/tmp";
  }
  std::string chemin = dossier + "/rivax-son-XXXXXX.wav";
  // Replaces the X's in `chemin` itself, so it names the real file afterwards; 4 is the length of
  // ".wav", which has to stay.
  const int fd = ::mkstemps(chemin.data(), 4);
  if (fd < 0) return false;
  const bool ecrit = WriteAll(fd, WavTonalites(tonalites));
  ::close(fd);
  bool joue = false;
  if (ecrit) {
    argv.push_back(chemin);
    // Waits up to `attenteMs`. A failed write skips the player but still reaches the removal
    // below.
    joue = lanceur.LaunchChecked(argv, nullptr, attenteMs);
  }
  // A player still running has the file open already; the name can go.
  ::unlink(chemin.c_str());
  return joue;
}

}  // namespace rivax
