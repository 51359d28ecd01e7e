// The reference of the load benchmark: a bare reader of a file's bytes, none of the
// program's code linked, run as a fresh process of its own.
//   rivax-lecture-brute FILE
// Takes the file's size, memory for it from the allocator (never touched before), asks for
// large pages over it as the program's own reader does (madvise MADV_HUGEPAGE over every
// whole aligned 2 MiB stretch), and reads the file into it, one read after another: the same
// read with the same advice as the program's. Prints one line of "name=value" pairs: the
// time of that (seconds), the processor time it took (seconds, the system's share included),
// the bytes read, and the resident set (kB) before, after it and at its peak.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

double TempsProcesseur() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A field of /proc/self/status, in kB.
long Statut(const char* champ) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char ligne[256];
  long valeur = -1;
  const size_t n = std::strlen(champ);
  while (std::fgets(ligne, sizeof ligne, f)) {
    if (std::strncmp(ligne, champ, n) == 0 && ligne[n] == ':') {
      valeur = std::strtol(ligne + n + 1, nullptr, 10);
      break;
    }
  }
  std::fclose(f);
  return valeur;
}

// Large pages over every whole aligned 2 MiB stretch of the block: one fault per 2 MiB
// instead of one per 4 KiB.
void GrandesPages(char* p, size_t n) {
#if defined(MADV_HUGEPAGE)
  constexpr uintptr_t kGrande = uintptr_t{1} << 21;
  const uintptr_t debut = (reinterpret_cast<uintptr_t>(p) + kGrande - 1) & ~(kGrande - 1);
  const uintptr_t fin = (reinterpret_cast<uintptr_t>(p) + n) & ~(kGrande - 1);
  if (fin > debut) ::madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  const long avant = Statut("VmRSS");
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = TempsProcesseur();
  const int fd = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) return 1;
  const auto n = static_cast<size_t>(st.st_size);
  // One byte more, as the program takes.
  auto octets = std::make_unique_for_overwrite<char[]>(n + 1);
  GrandesPages(octets.get(), n + 1);
  size_t lus = 0;
  while (lus < n) {
    const ssize_t r = ::read(fd, octets.get() + lus, n - lus);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return 1;
    lus += static_cast<size_t>(r);
  }
  const double lecture = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = TempsProcesseur() - cpu0;
  ::close(fd);
  std::printf("lecture=%.6f cpu=%.6f octets=%zu rss_avant=%ld rss_lu=%ld pic=%ld\n", lecture, cpu, lus, avant,
              Statut("VmRSS"), Statut("VmHWM"));
  return 0;
}
