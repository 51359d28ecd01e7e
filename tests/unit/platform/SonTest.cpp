// The alarm's beeps: the WAV the program makes, the player it picks, and the bell when
// there is none.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/Son.h"
#include "support/TempDir.h"

namespace {

// Builds a little-endian number whatever the host's byte order: the loop starts at the highest
// byte and shifts it up, so 10 00 00 00 gives 16. Without the cast, a byte from 0x80 up could be
// sign-extended over the bits above it.
uint32_t Lire32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s[at + static_cast<size_t>(i)]);
  return v;
}

uint16_t Lire16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8));
}

// Takes what follows the 44-byte header as 16-bit samples in the host's own byte order. The WAV
// must hold at least 44 bytes, since the unsigned subtraction would wrap on a shorter one.
std::vector<int16_t> Echantillons(const std::string& wav) {
  std::vector<int16_t> e((wav.size() - 44) / 2);
  std::memcpy(e.data(), wav.data() + 44, e.size() * 2);
  return e;
}

// Sign changes between two samples of a stretch: twice the cycles for a sine.
int PassagesParZero(const std::vector<int16_t>& e, size_t debut, size_t fin) {
  int n = 0;
  int precedent = 0;
  for (size_t i = debut; i < fin; ++i) {
    const int signe = e[i] > 0 ? 1 : (e[i] < 0 ? -1 : 0);
    // A zero has no sign and leaves the previous one in place: 5, 0, -5 counts one crossing, 5, 0,
    // 5 none.
    if (signe == 0) continue;
    if (precedent != 0 && signe != precedent) ++n;
    precedent = signe;
  }
  return n;
}

}  // namespace

TEST(Son, AlarmWavHoldsThreeTonesOfATenthOfASecondRising) {
  const std::string wav = rivax::WavTonalites(rivax::BipsAlarme());
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
  EXPECT_EQ(Lire32(wav, 4), wav.size() - 8);
  EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Lire32(wav, 16), 16u);
  EXPECT_EQ(Lire16(wav, 20), 1) << "PCM";
  EXPECT_EQ(Lire16(wav, 22), 1) << "mono";
  const uint32_t taux = Lire32(wav, 24);
  EXPECT_EQ(taux, static_cast<uint32_t>(rivax::kEchantillonsParSeconde));
  // One channel of two-byte samples: the bytes per second are twice the rate.
  EXPECT_EQ(Lire32(wav, 28), taux * 2);
  EXPECT_EQ(Lire16(wav, 32), 2);
  EXPECT_EQ(Lire16(wav, 34), 16);
  EXPECT_EQ(wav.substr(36, 4), "data");
  EXPECT_EQ(Lire32(wav, 40), wav.size() - 44);

  // 300 ms in all, 100 ms per tone.
  const std::vector<int16_t> e = Echantillons(wav);
  const size_t parTon = taux / 10;
  // Fatal on a mismatch, because the loop below indexes three whole tones.
  ASSERT_EQ(e.size(), 3 * parTon);
  const int attendus[] = {400, 500, 600};
  for (size_t t = 0; t < 3; ++t) {
    // A tenth of a second of f Hz crosses zero 2 * f / 10 times.
    const int passages = PassagesParZero(e, t * parTon, (t + 1) * parTon);
    // The expected counts are 80, 100 and 120. A margin of 2 absorbs a crossing gained or lost at
    // a tone's edges and still keeps the three pitches apart.
    EXPECT_NEAR(passages, attendus[t] / 5, 2) << "tone " << t;
  }
}

TEST(Son, TonesFadeInAndOutAndStayLoud) {
  const std::vector<int16_t> e = Echantillons(rivax::WavTonalites(rivax::BipsAlarme()));
  const size_t parTon = static_cast<size_t>(rivax::kEchantillonsParSeconde) / 10;
  int crete = 0;
  // Measured as int, so that a sample of -32768 counts as 32768 and fails the clipping check.
  for (int16_t v : e) crete = std::max(crete, std::abs(static_cast<int>(v)));
  EXPECT_GT(crete, 8000) << "inaudible";
  EXPECT_LT(crete, 32767) << "clipped";
  // Each tone starts and ends near silence: no click at the joins.
  for (size_t t = 0; t < 3; ++t) {
    EXPECT_LT(std::abs(e[t * parTon]), 200) << "tone " << t << " start";
    EXPECT_LT(std::abs(e[t * parTon + parTon - 1]), 200) << "tone " << t << " end";
    // A sine begun at phase zero has a silent first sample even without a fade, so the second one
    // is bounded too.
    EXPECT_LT(std::abs(e[t * parTon + 1]), 1000) << "tone " << t << " starts abruptly";
  }
}

namespace {

// Records the player's argv and what the file it was given held while it played.
struct LanceurSon : rivax::IProcessLauncher {
  bool reussit = true;
  std::vector<std::vector<std::string>> appels;
  std::string contenu;
  // Reads the file during the call, since JouerTonalites has removed it by the time it returns.
  // The path is taken from the last argument, which suits both "paplay FILE" and "aplay -q FILE";
  // argv must not be empty. A file that cannot be opened leaves contenu as it was.
  bool Launch(const std::vector<std::string>& argv, std::string*) override {
    appels.push_back(argv);
    std::FILE* f = std::fopen(argv.back().c_str(), "rb");
    if (f) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) contenu.append(buf, n);
      std::fclose(f);
    }
    return reussit;
  }
};

// Describes a machine by two sets, so that the choice of player does not depend on the one running
// the test. The lambdas hold copies of the sets and stay valid after this returns.
rivax::SystemeSon Systeme(std::set<std::string> programmes, std::set<std::string> fichiers,
                          const std::string& runtime, bool pulseNomme = false) {
  rivax::SystemeSon s;
  s.programmePresent = [programmes](const std::string& p) { return programmes.count(p) > 0; };
  s.existe = [fichiers](const std::string& c) { return fichiers.count(c) > 0; };
  s.dossierRuntime = runtime;
  s.serveurPulseNomme = pulseNomme;
  return s;
}

}  // namespace

TEST(Son, PlayerIsTheOneThatReachesASoundOutput) {
  using V = std::vector<std::string>;
  const std::string r = "/run/user/1000";
  struct Cas {
    const char* pourquoi;
    rivax::SystemeSon systeme;
    V lecteur;
  };
  // A player needs both its program and its output: paplay a pulse/native socket or a named
  // server, pw-play a pipewire-0 socket, aplay /dev/snd. Where several would do, as in the first
  // row, paplay comes first. The row without a runtime folder lists the very paths that joining an
  // empty folder would give, so looking for them would wrongly find a server.
  const Cas cas[] = {
      {"desktop sound server", Systeme({"paplay", "pw-play", "aplay"}, {r + "/pulse/native", "/dev/snd"}, r), V{"paplay"}},
      {"a named server is enough for paplay", Systeme({"paplay"}, {}, "", true), V{"paplay"}},
      {"PipeWire without its PulseAudio face", Systeme({"paplay", "pw-play"}, {r + "/pipewire-0"}, r), V{"pw-play"}},
      {"no server: the sound card", Systeme({"paplay", "pw-play", "aplay"}, {"/dev/snd"}, r), V{"aplay", "-q"}},
      {"a server socket but no program for it", Systeme({"aplay"}, {r + "/pulse/native"}, r), V{}},
      {"no runtime folder: no server socket looked for", Systeme({"paplay", "pw-play"}, {"/pulse/native", "/pipewire-0"}, ""), V{}},
      {"nothing at all", Systeme({}, {}, r), V{}},
  };
  for (const Cas& c : cas) EXPECT_EQ(rivax::ChoisirLecteur(c.systeme), c.lecteur) << c.pourquoi;
}

TEST(Son, PlaysTheWavThroughThePlayerAndRemovesIt) {
  testsupport::TempDir runtime;
  LanceurSon lanceur;
  // The socket exists only in the fake's set, but the folder must be real because the WAV is
  // written there.
  const auto s = Systeme({"paplay"}, {runtime.Path() + "/pulse/native"}, runtime.Path());
  EXPECT_TRUE(rivax::JouerTonalites(rivax::BipsAlarme(), lanceur, s));
  ASSERT_EQ(lanceur.appels.size(), 1u);
  ASSERT_EQ(lanceur.appels[0].size(), 2u);
  EXPECT_EQ(lanceur.appels[0][0], "paplay");
  const std::string fichier = lanceur.appels[0][1];
  // Searching backwards from position 0 can match only at the start, so 0 means that the path
  // begins with the folder.
  EXPECT_EQ(fichier.rfind(runtime.Path() + "/", 0), 0u) << "the sound goes through the private runtime folder";
  EXPECT_EQ(lanceur.contenu, rivax::WavTonalites(rivax::BipsAlarme()));
  EXPECT_FALSE(testsupport::FileExists(fichier)) << "the temporary WAV was left behind";
}

TEST(Son, WithoutPlayerOrWhenItFailsTheCallerRingsTheBell) {
  testsupport::TempDir runtime;
  {
    LanceurSon lanceur;
    EXPECT_FALSE(rivax::JouerTonalites(rivax::BipsAlarme(), lanceur, Systeme({}, {}, runtime.Path())));
    EXPECT_TRUE(lanceur.appels.empty()) << "nothing is started when no player can sound";
  }
  {
    LanceurSon lanceur;
    lanceur.reussit = false;
    EXPECT_FALSE(rivax::JouerTonalites(rivax::BipsAlarme(), lanceur,
                                       Systeme({"aplay"}, {"/dev/snd"}, runtime.Path())));
    ASSERT_EQ(lanceur.appels.size(), 1u);
    // The WAV is removed after a failed launch as well. Its path is the last argument, after "-q".
    EXPECT_FALSE(testsupport::FileExists(lanceur.appels[0].back()));
  }
}
