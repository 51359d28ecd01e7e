/*
 * Reads a rectangle of the root window over an X connection of its own and repacks it into rows
 * whose stride is a multiple of four bytes. Each refusal comes before `image` is reset, so a
 * failed call leaves the caller's image as it was. The depth then selects one of three layouts:
 * 32-bit pixels, 16-bit pixels, or 8-bit indices with a palette. Two small guards release the
 * connection and the fetched image on every return.
 */
#include "platform/CaptureEcran.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>

namespace {

struct Connexion {
  Display* d;
  ~Connexion() {
    if (d != nullptr) XCloseDisplay(d);
  }
};

struct ImageX {
  XImage* im;
  ~ImageX() {
    if (im != nullptr) XDestroyImage(im);
  }
};

}  // namespace

bool CaptureEcran(int x, int y, int largeur, int hauteur, ImageEcran& image, const std::string& affichage) {
  if (largeur <= 0 || hauteur <= 0) return false;
  Connexion c{XOpenDisplay(affichage.empty() ? nullptr : affichage.c_str())};
  if (c.d == nullptr) return false;
  const Window racine = DefaultRootWindow(c.d);
  XWindowAttributes attributs;
  if (!XGetWindowAttributes(c.d, racine, &attributs)) return false;
  // Must come before XGetImage: a rectangle reaching off the screen raises an X error there, and
  // Xlib's default handler ends the process.
  if (x < 0 || y < 0 || x + largeur > attributs.width || y + hauteur > attributs.height) return false;
  const int profondeur = attributs.depth;
  if (profondeur != 24 && profondeur != 32 && profondeur != 16 && profondeur != 15 && profondeur != 8) return false;
  ImageX ix{XGetImage(c.d, racine, x, y, static_cast<unsigned>(largeur), static_cast<unsigned>(hauteur), AllPlanes, ZPixmap)};
  if (ix.im == nullptr) return false;
  XImage* im = ix.im;

  image = ImageEcran{};
  image.largeur = largeur;
  image.hauteur = hauteur;
  const Visual* visuel = attributs.visual;
  if (profondeur >= 24) {
    image.bitsParPixel = 32;
    image.stride = largeur * 4;
    image.masques[0] = 0xFF0000, image.masques[1] = 0x00FF00, image.masques[2] = 0x0000FF;
    image.pixels.resize(static_cast<size_t>(image.stride) * hauteur);
    // Rows can be copied whole only when the fetched bytes already lie as blue, green, red, spare;
    // otherwise each pixel is rebuilt from the visual's masks.
    const bool direct = im->bits_per_pixel == 32 && im->byte_order == LSBFirst && visuel->red_mask == 0xFF0000 &&
                        visuel->green_mask == 0x00FF00 && visuel->blue_mask == 0x0000FF;
    for (int r = 0; r < hauteur; ++r) {
      uint8_t* dest = image.pixels.data() + static_cast<size_t>(r) * image.stride;
      if (direct) {
        std::memcpy(dest, im->data + static_cast<size_t>(r) * im->bytes_per_line, static_cast<size_t>(image.stride));
        // The spare byte may hold anything after the copy; clearing it gives the same result as
        // the slow path.
        for (int i = 0; i < largeur; ++i) dest[4 * i + 3] = 0;
        continue;
      }
      for (int i = 0; i < largeur; ++i) {
        const unsigned long p = XGetPixel(im, i, r);
        // Shifts the mask down to bit 0, then scales the channel so that its full value gives 255.
        // With mask 0x00FF00 and pixel 0x123456, decal is 8, masque becomes 0xFF and the result is
        // 0x34. An empty mask gives 0.
        auto canal = [p](unsigned long masque) {
          int decal = 0;
          while (masque != 0 && !(masque & 1)) masque >>= 1, ++decal;
          return static_cast<uint8_t>(masque ? ((p >> decal) & masque) * 255 / masque : 0);
        };
        dest[4 * i] = canal(visuel->blue_mask);
        dest[4 * i + 1] = canal(visuel->green_mask);
        dest[4 * i + 2] = canal(visuel->red_mask);
        dest[4 * i + 3] = 0;
      }
    }
  } else if (profondeur >= 15) {
    image.bitsParPixel = 16;
    // Rounds the row up to four bytes: 3 pixels take 6 bytes, so the stride is 8, and the padding
    // stays zero.
    image.stride = (largeur * 2 + 3) / 4 * 4;
    image.masques[0] = static_cast<uint32_t>(visuel->red_mask);
    image.masques[1] = static_cast<uint32_t>(visuel->green_mask);
    image.masques[2] = static_cast<uint32_t>(visuel->blue_mask);
    image.pixels.assign(static_cast<size_t>(image.stride) * hauteur, 0);
    for (int r = 0; r < hauteur; ++r)
      for (int i = 0; i < largeur; ++i) {
        const unsigned long p = XGetPixel(im, i, r);
        uint8_t* dest = image.pixels.data() + static_cast<size_t>(r) * image.stride + 2 * i;
        // XGetPixel has already undone the image's byte order, so the low byte is written first
        // whatever the server uses.
        dest[0] = static_cast<uint8_t>(p), dest[1] = static_cast<uint8_t>(p >> 8);
      }
  } else {
    image.bitsParPixel = 8;
    image.stride = (largeur + 3) / 4 * 4;
    image.pixels.assign(static_cast<size_t>(image.stride) * hauteur, 0);
    for (int r = 0; r < hauteur; ++r)
      for (int i = 0; i < largeur; ++i)
        image.pixels[static_cast<size_t>(r) * image.stride + i] = static_cast<uint8_t>(XGetPixel(im, i, r));
    XColor couleurs[256];
    for (int i = 0; i < 256; ++i) couleurs[i].pixel = static_cast<unsigned long>(i), couleurs[i].flags = DoRed | DoGreen | DoBlue;
    XQueryColors(c.d, attributs.colormap, couleurs, 256);
    for (const XColor& couleur : couleurs)
      image.palette.push_back(static_cast<uint32_t>((couleur.red >> 8) << 16 | (couleur.green >> 8) << 8 | (couleur.blue >> 8)));
  }
  return true;
}
