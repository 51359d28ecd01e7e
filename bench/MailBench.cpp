// What a user waits for in the screen copy and the mails: the BMP of a full-HD 32-bit screen
// built and written, and an 8 MB attachment sent to a local SMTP server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "net/DibData.h"
#include "net/SxSMTPWrapper.h"

namespace {

// An unset or empty TMPDIR falls back to /tmp. The process id in the name keeps two benchmark runs
// started at once from writing to the same file.
std::string Temporaire(const char* nom) {
  const char* dossier = std::getenv("TMPDIR");
  return std::string(dossier && *dossier ? dossier : "/tmp") + "/rivax-bench-" + std::to_string(getpid()) + "-" + nom;
}

void BM_BmpPleinEcran32(benchmark::State& state) {
  ImageEcran image;
  // Rows carry no padding: 1920 * 4 = 7680 bytes each, so the pixel buffer sized below holds 7680
  // * 1080 = 8,294,400 bytes.
  image.largeur = 1920, image.hauteur = 1080, image.bitsParPixel = 32, image.stride = 1920 * 4;
  image.pixels.resize(static_cast<size_t>(image.stride) * image.hauteur);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 7);
  const std::string chemin = Temporaire("ecran.bmp");
  for (auto _ : state) {
    CDibData dib;
    if (!dib.CreateFromImage(image, true) || !dib.SaveDIB(chemin)) state.SkipWithError("save failed");
  }
  std::remove(chemin.c_str());
}
BENCHMARK(BM_BmpPleinEcran32)->Unit(benchmark::kMillisecond);

// A local server that takes every command and message.
class Puits {
 public:
  // The port is left at 0 so the kernel picks a free one, and getsockname reads it back for
  // Port(). Listening starts before the thread does, so a client may connect as soon as the
  // constructor returns: its connection waits in the queue until Servir accepts it.
  Puits() {
    ecoute_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(ecoute_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(ecoute_, 8);
    socklen_t t = sizeof a;
    getsockname(ecoute_, reinterpret_cast<sockaddr*>(&a), &t);
    port_ = ntohs(a.sin_port);
    fil_ = std::thread([this] { Servir(); });
  }
  // The order matters: the thread polls ecoute_ until it sees the flag, so the socket is closed
  // only after the join. The join also waits for a session in progress, which ends when its client
  // disconnects.
  ~Puits() {
    arret_ = true;
    fil_.join();
    close(ecoute_);
  }
  int Port() const { return port_; }

 private:
  // With MSG_NOSIGNAL, writing to a client that has already gone returns an error instead of
  // raising SIGPIPE, which would end the whole benchmark.
  static void Dire(int fd, const char* s) { send(fd, s, strlen(s), MSG_NOSIGNAL); }
  void Servir() {
    while (!arret_) {
      pollfd p{ecoute_, POLLIN, 0};
      // The 100 ms limit brings the loop back to arret_ even when nobody connects.
      if (poll(&p, 1, 100) <= 0) continue;
      const int fd = accept(ecoute_, nullptr, nullptr);
      Dire(fd, "220 ok\r\n");
      std::string tampon;
      bool donnees = false;
      char buf[65536];
      ssize_t n;
      while ((n = recv(fd, buf, sizeof buf, 0)) > 0) {
        tampon.append(buf, static_cast<size_t>(n));
        // One read may bring several commands or only part of one. This loop consumes whatever is
        // complete and leaves the rest in tampon for the next read.
        for (;;) {
          if (donnees) {
            const size_t fin = tampon.find("\r\n.\r\n");
            if (fin == std::string::npos) {
              // Message text is dropped as it arrives, so the buffer does not grow with the
              // attachment. The tail is kept because the five-byte end mark can be split between
              // reads: if one ends in "\r\n." and the next starts with "\r\n", the mark is still
              // found.
              if (tampon.size() > 8) tampon.erase(0, tampon.size() - 8);
              break;
            }
            tampon.erase(0, fin + 5);
            donnees = false;
            Dire(fd, "250 pris\r\n");
            continue;
          }
          const size_t fin = tampon.find("\r\n");
          if (fin == std::string::npos) break;
          const std::string commande = tampon.substr(0, fin);
          tampon.erase(0, fin + 2);
          if (commande == "DATA") {
            donnees = true;
            Dire(fd, "354 vas-y\r\n");
          } else if (commande == "QUIT") {
            // The socket stays open after this answer; the session ends when recv reports that the
            // client has closed.
            Dire(fd, "221 bye\r\n");
          } else {
            Dire(fd, "250 ok\r\n");
          }
        }
      }
      close(fd);
    }
  }
  int ecoute_ = -1;
  int port_ = 0;
  std::atomic<bool> arret_{false};
  std::thread fil_;
};

void BM_Envoi8Mo(benchmark::State& state) {
  const std::string chemin = Temporaire("piece.bin");
  {
    // The inner block closes the stream, so all 8 * 1,048,576 = 8,388,608 bytes are flushed before
    // the first send reads the file.
    std::ofstream f(chemin, std::ios::binary);
    std::string bloc(1 << 20, '\0');
    for (size_t i = 0; i < bloc.size(); ++i) bloc[i] = static_cast<char>(i * 31);
    for (int i = 0; i < 8; ++i) f << bloc;
  }
  Puits puits;
  for (auto _ : state) {
    // A new client for each iteration puts the connection and the whole SMTP dialogue in the
    // measured time, while the server is shared by them all.
    CSxSMTPWrapper client("127.0.0.1:" + std::to_string(puits.Port()));
    client.SetSender("moi@ici.fr");
    client.SetRecipients({"a@la.fr"});
    CPieceJointe piece;
    piece.m_chemin = chemin;
    client.AddAttachment(piece);
    if (!client.Send("copie", "texte")) state.SkipWithError("send failed");
  }
  std::remove(chemin.c_str());
}
BENCHMARK(BM_Envoi8Mo)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
