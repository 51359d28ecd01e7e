// How long a stop request takes to end the pollers: all seven in their pauses or waits
// for the busy flag, and one inside a transfer that a slow server keeps open. The goal is
// under a second in every case.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/Pollers.h"

namespace {

using Horloge = std::chrono::steady_clock;

// A local server that answers every connection with headers and a few bytes, then waits
// without sending the rest.
class ServeurLent {
 public:
  ServeurLent() {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t l = sizeof a;
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &l);
    m_port = ntohs(a.sin_port);
    listen(m_fd, 16);
    m_fil = std::thread([this] {
      for (;;) {
        const int c = accept(m_fd, nullptr, nullptr);
        if (c < 0) return;
        const std::string debut = "HTTP/1.0 200 OK\r\nContent-Length: 100000\r\n\r\ndebut";
        char tampon[2048];
        (void)!recv(c, tampon, sizeof tampon, 0);
        (void)!send(c, debut.data(), debut.size(), MSG_NOSIGNAL);
        m_clients.push_back(c);
      }
    });
  }
  ~ServeurLent() {
    shutdown(m_fd, SHUT_RDWR);
    close(m_fd);
    m_fil.join();
    for (int c : m_clients) close(c);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

 private:
  int m_fd = -1;
  int m_port = 0;
  std::thread m_fil;
  std::vector<int> m_clients;
};

CReglagesPollers Reglages(const std::string& racine) {
  CReglagesPollers r;
  r.racineTL = racine;
  r.urlNews = racine + "news.xml";
  r.connexion.delaiConnexionS = 5;
  return r;
}

// Every poller started against a service that refuses connections: they sit in their
// pauses, or wait for the flag, when the stop comes.
void BM_ArretPollersAuRepos(benchmark::State& state) {
  for (auto _ : state) {
    CPollers pollers([](CMessagePoller) {}, Reglages("http://127.0.0.1:9/"));
    for (int i = 0; i < kNbPollers; ++i) pollers.Demarrer(static_cast<GenrePoller>(i));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto debut = Horloge::now();
    pollers.ArreterTout();
    state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
  }
}
BENCHMARK(BM_ArretPollersAuRepos)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The new-contest poller inside a transfer the server never finishes.
void BM_ArretPendantTransfertLent(benchmark::State& state) {
  ServeurLent serveur;
  for (auto _ : state) {
    CPollers pollers([](CMessagePoller) {}, Reglages(serveur.Url()));
    pollers.Demarrer(GenrePoller::DernierConcours);
    while (!pollers.Occupe().Occupe()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // well inside the transfer
    const auto debut = Horloge::now();
    pollers.ArreterTout();
    state.SetIterationTime(std::chrono::duration<double>(Horloge::now() - debut).count());
  }
}
BENCHMARK(BM_ArretPendantTransfertLent)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
