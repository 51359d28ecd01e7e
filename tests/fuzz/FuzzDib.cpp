// The bitmap written from a screen picture: any picture (size, depth, row stride, pixels)
// gives a bitmap whose header, colour table and pixels, decoded here with the run-length
// rules of the format when it is compressed, give back every pixel of the picture.
// Input: depth (4, 8, 16, 24 or 32 by its value modulo 5), width, height, extra stride,
// compression wanted, then the pixels, the missing ones zero.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "net/DibData.h"

namespace {

uint32_t Lire32(const std::vector<uint8_t>& b, size_t p) {
  FUZZ_CHECK(p + 4 <= b.size());
  return b[p] | b[p + 1] << 8 | b[p + 2] << 16 | static_cast<uint32_t>(b[p + 3]) << 24;
}

// Pixel x of row y (top-down) of the picture, as an index or the bytes of one pixel.
uint32_t Pixel(const ImageEcran& im, int x, int y) {
  const uint8_t* ligne = im.pixels.data() + static_cast<size_t>(y) * im.stride;
  if (im.bitsParPixel == 4) return (x & 1) ? (ligne[x / 2] & 15) : (ligne[x / 2] >> 4);
  const int octets = im.bitsParPixel / 8;
  uint32_t v = 0;
  for (int i = 0; i < octets; ++i) v |= static_cast<uint32_t>(ligne[x * octets + i]) << (8 * i);
  return v;
}

// Decodes run-length data into indices, rows bottom-up; false on a malformed stream.
bool DecoderRle(const uint8_t* d, size_t n, int bits, int largeur, int hauteur, std::vector<int>& sortie) {
  sortie.assign(static_cast<size_t>(largeur) * hauteur, -1);
  int x = 0, y = 0;
  size_t p = 0;
  const auto poser = [&](int v) {
    if (x >= largeur || y >= hauteur) return false;
    sortie[static_cast<size_t>(y) * largeur + x++] = v;
    return true;
  };
  while (p + 2 <= n) {
    const uint8_t a = d[p], b = d[p + 1];
    p += 2;
    if (a > 0) {
      for (int i = 0; i < a; ++i)
        if (!poser(bits == 8 ? b : ((i & 1) ? (b & 15) : (b >> 4)))) return false;
    } else if (b == 0) {
      if (x != largeur) return false;  // every row is written whole
      x = 0, ++y;
    } else if (b == 1) {
      return x == largeur && y == hauteur - 1 && p == n;
    } else if (b == 2) {
      return false;  // the writer never moves
    } else {
      const size_t octets = bits == 8 ? b : (b + 1u) / 2;
      if (p + octets > n) return false;
      for (int i = 0; i < b; ++i) {
        const uint8_t o = d[p + (bits == 8 ? i : i / 2)];
        if (!poser(bits == 8 ? o : ((i & 1) ? (o & 15) : (o >> 4)))) return false;
      }
      p += octets + (octets & 1);
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5 || size > 65536) return 0;
  static const int kProfondeurs[] = {4, 8, 16, 24, 32};
  ImageEcran im;
  im.bitsParPixel = kProfondeurs[data[0] % 5];
  im.largeur = data[1] % 80 + 1;
  im.hauteur = data[2] % 40 + 1;
  im.stride = CDibData::Stride(im.bitsParPixel, im.largeur) + data[3] % 8;
  const bool compresser = data[4] & 1;
  im.pixels.assign(static_cast<size_t>(im.stride) * im.hauteur, 0);
  std::memcpy(im.pixels.data(), data + 5, std::min(size - 5, im.pixels.size()));
  if (im.bitsParPixel <= 8)
    for (int i = 0; i < (1 << im.bitsParPixel); ++i) im.palette.push_back(0x01010203u * i);  // the top byte is not written

  CDibData dib;
  FUZZ_CHECK(dib.CreateFromImage(im, compresser));
  const std::vector<uint8_t>& b = dib.Bloc();
  FUZZ_CHECK(Lire32(b, 0) == 40);
  FUZZ_CHECK(static_cast<int>(Lire32(b, 4)) == im.largeur && static_cast<int>(Lire32(b, 8)) == im.hauteur);
  FUZZ_CHECK((b[14] | b[15] << 8) == im.bitsParPixel);
  const uint32_t compression = Lire32(b, 16);
  const size_t couleurs = im.bitsParPixel <= 8 ? 1u << im.bitsParPixel : 0;
  FUZZ_CHECK(Lire32(b, 32) == couleurs);
  const size_t debutCouleurs = 40 + (compression == 3 ? 12 : 0);
  for (size_t i = 0; i < couleurs; ++i) FUZZ_CHECK(Lire32(b, debutCouleurs + 4 * i) == (im.palette[i] & 0xFFFFFF));
  const size_t debut = debutCouleurs + 4 * couleurs;
  FUZZ_CHECK(debut <= b.size() && Lire32(b, 20) == b.size() - debut);

  if (compression == 1 || compression == 2) {
    FUZZ_CHECK(compresser && im.bitsParPixel == (compression == 1 ? 8 : 4));
    std::vector<int> indices;
    FUZZ_CHECK(DecoderRle(b.data() + debut, b.size() - debut, im.bitsParPixel, im.largeur, im.hauteur, indices));
    for (int y = 0; y < im.hauteur; ++y)
      for (int x = 0; x < im.largeur; ++x)
        FUZZ_CHECK(indices[static_cast<size_t>(im.hauteur - 1 - y) * im.largeur + x] ==
                   static_cast<int>(Pixel(im, x, y)));
  } else {
    FUZZ_CHECK(compression == ((im.bitsParPixel == 16 || im.bitsParPixel == 32) ? 3u : 0u));
    const size_t stride = CDibData::Stride(im.bitsParPixel, im.largeur);
    FUZZ_CHECK(b.size() - debut == stride * im.hauteur);
    const size_t utiles = (static_cast<size_t>(im.bitsParPixel) * im.largeur + 7) / 8;
    for (int y = 0; y < im.hauteur; ++y) {
      const uint8_t* ligne = dib.Ligne(y);
      FUZZ_CHECK(ligne == b.data() + debut + stride * (im.hauteur - 1 - y));
      FUZZ_CHECK(std::memcmp(ligne, im.pixels.data() + static_cast<size_t>(y) * im.stride, utiles) == 0);
    }
  }

  // The file: its 14-byte header, then the block.
  const std::string chemin = fuzz::Dossier() + "/copie.bmp";
  FUZZ_CHECK(dib.SaveDIB(chemin));
  const std::string fichier = fuzz::Lire(chemin);
  FUZZ_CHECK(fichier.size() == 14 + b.size() && fichier.compare(0, 2, "BM") == 0);
  const std::vector<uint8_t> entete(fichier.begin(), fichier.begin() + 14);
  FUZZ_CHECK(Lire32(entete, 2) == fichier.size() && Lire32(entete, 10) == 14 + debut);
  FUZZ_CHECK(std::memcmp(fichier.data() + 14, b.data(), b.size()) == 0);
  return 0;
}
