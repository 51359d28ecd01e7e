/*
 * Draws a known picture on a private X server, captures it with CaptureEcran and compares pixels,
 * depth, masks and palette at depths 24, 16 and 8. Xvfb starts the server and learns its display
 * name, Motif paints a window of two flat colours there, and the capture reaches the same screen
 * through that name. The image then goes through CDibData::SaveDIB, and bytes of the written BMP
 * header are compared too. The server must be up before the window is drawn, and both must live
 * until the capture is done.
 */
#include "platform/CaptureEcran.h"

// gtest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "net/DibData.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

// A private X server of the given depth for one test.
class Xvfb {
 public:
  // Gives the child the pipe's write end as descriptor 3, where -displayfd makes the server write
  // the display number it picked, followed by a newline. An answer of "99\n" turns nom_ into
  // ":99". After a failed start or a timeout nom_ stays empty, which the tests assert on before
  // going further.
  explicit Xvfb(int profondeur) {
    int tube[2];
    if (pipe(tube) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, tube[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string ecran = "320x240x" + std::to_string(profondeur);
    const char* argv[] = {"Xvfb", "-displayfd", "3", "-screen", "0", ecran.c_str(), "-nolisten", "tcp", nullptr};
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy closed, read returns 0 if the server exits early, so the loop ends
    // without waiting out the 20 seconds.
    close(tube[1]);
    std::string lu;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (pid_ > 0 && lu.find('\n') == std::string::npos && std::chrono::steady_clock::now() < limite) {
      pollfd p{tube[0], POLLIN, 0};
      if (poll(&p, 1, 200) <= 0) continue;
      char buf[32];
      const ssize_t n = read(tube[0], buf, sizeof buf);
      if (n <= 0) break;
      lu.append(buf, static_cast<size_t>(n));
    }
    close(tube[0]);
    if (lu.find('\n') != std::string::npos) nom_ = ":" + lu.substr(0, lu.find('\n'));
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Nom() const { return nom_; }

 private:
  pid_t pid_ = -1;
  std::string nom_;
};

unsigned long Couleur(Display* d, unsigned short r, unsigned short g, unsigned short b) {
  XColor c{};
  c.red = r, c.green = g, c.blue = b;
  XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &c);
  return c.pixel;
}

// A window at (10, 20), 40 x 30: red on its left half, blue on its right half.
struct Motif {
  Display* d = nullptr;
  explicit Motif(const std::string& nom) {
    d = XOpenDisplay(nom.c_str());
    if (d == nullptr) return;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = Couleur(d, 0, 0, 0xFFFF);
    const Window w = XCreateWindow(d, DefaultRootWindow(d), 10, 20, 40, 30, 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XSelectInput(d, w, ExposureMask);
    XMapWindow(d, w);
    XEvent e;
    // Drawing sent before the window is visible would be lost. The event mask is selected before
    // mapping, or the Expose could go unreported and this wait would not end.
    XWindowEvent(d, w, ExposureMask, &e);
    GC gc = XCreateGC(d, w, 0, nullptr);
    XSetForeground(d, gc, Couleur(d, 0xFFFF, 0, 0));
    XFillRectangle(d, w, gc, 0, 0, 20, 30);
    XFreeGC(d, gc);
    // Waits until the server has carried out the drawing: the capture gets a display name, not
    // this connection, so requests still queued here would be missing from the picture.
    XSync(d, False);
  }
  ~Motif() {
    if (d != nullptr) XCloseDisplay(d);
  }
};

TEST(CaptureEcran, KeepsTheDepthAndReadsThePixels) {
  for (int profondeur : {24, 16, 8}) {
    SCOPED_TRACE(profondeur);
    Xvfb serveur(profondeur);
    ASSERT_FALSE(serveur.Nom().empty());
    Motif motif(serveur.Nom());
    ASSERT_NE(motif.d, nullptr);
    ImageEcran image;
    ASSERT_TRUE(CaptureEcran(10, 20, 40, 30, image, serveur.Nom()));
    ASSERT_EQ(image.largeur, 40);
    // Reduces a pixel to 0xRRGGBB. At 16 bits a channel counts as full when one bit of its mask is
    // set, so 0xF800 reads as 0xFF0000; that is enough for pure red and blue.
    auto rgb = [&](int x, int y) -> uint32_t {
      const uint8_t* p = image.pixels.data() + static_cast<size_t>(y) * image.stride;
      if (image.bitsParPixel == 32) return static_cast<uint32_t>(p[4 * x + 2] << 16 | p[4 * x + 1] << 8 | p[4 * x]);
      if (image.bitsParPixel == 16) {
        const uint32_t v = static_cast<uint32_t>(p[2 * x] | p[2 * x + 1] << 8);
        return (v & image.masques[0] ? 0xFF0000u : 0) | (v & image.masques[1] ? 0xFF00u : 0) |
               (v & image.masques[2] ? 0xFFu : 0);
      }
      return image.palette[p[x]];
    };
    EXPECT_EQ(rgb(0, 0), 0xFF0000u);
    EXPECT_EQ(rgb(19, 29), 0xFF0000u);
    EXPECT_EQ(rgb(20, 0), 0x0000FFu);
    EXPECT_EQ(rgb(39, 29), 0x0000FFu);
    const int attendu = profondeur == 24 ? 32 : profondeur;
    EXPECT_EQ(image.bitsParPixel, attendu);
    if (profondeur == 24) {
      EXPECT_EQ(image.pixels[3], 0) << "spare byte";
    } else if (profondeur == 16) {
      EXPECT_EQ(image.masques[0], 0xF800u);
    } else {
      EXPECT_EQ(image.palette.size(), 256u);
    }

    // The BMP keeps the depth; the 8-bit picture of two flat halves is run-length encoded.
    testsupport::TempDir dossier;
    CDibData dib;
    ASSERT_TRUE(dib.SaveDIB(dossier.File("e.bmp"), &image, true));
    const std::string f = testsupport::ReadFile(dossier.File("e.bmp"));
    ASSERT_GT(f.size(), 54u);
    EXPECT_EQ(static_cast<uint8_t>(f[28]), attendu);
    EXPECT_EQ(static_cast<uint8_t>(f[30]), profondeur == 8 ? 1 : 3);
  }
}

TEST(CaptureEcran, ARectangleOffTheScreenOrNoDisplayGivesFalse) {
  Xvfb serveur(24);
  ASSERT_FALSE(serveur.Nom().empty());
  ImageEcran image;
  // 300 + 40 passes the screen width of 320 and 200 + 50 passes its height of 240. The next call
  // fails on a width of zero.
  EXPECT_FALSE(CaptureEcran(300, 200, 40, 50, image, serveur.Nom()));
  EXPECT_FALSE(CaptureEcran(0, 0, 0, 10, image, serveur.Nom()));
  EXPECT_FALSE(CaptureEcran(0, 0, 10, 10, image, ":987"));
}

}  // namespace
