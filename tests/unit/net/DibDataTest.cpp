/*
 * Checks the BMP files and in-memory pictures that CDibData makes from an ImageEcran. Image builds
 * a picture from a pixel function, Enregistre saves it and returns the file's bytes, and U16, U32
 * and DecodeRle read those bytes back without using CDibData's own code. Source rows run from the
 * top while BMP rows are stored from the bottom, so many expected offsets depend on that reversal.
 * Later tests cover failed saves and the reason left in CDibData::LastError, which is shared by
 * the whole class and must be read right after the failing call.
 */
#include "net/DibData.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "support/TempDir.h"

namespace {

using testsupport::TempDir;

// Reads a little-endian value. The bytes go through uint8_t because a signed char would spread its
// sign bit over the higher bytes, and the top byte is widened to unsigned before the shift so that
// it cannot overflow an int.
uint32_t U32(const std::string& f, size_t pos) {
  return static_cast<uint8_t>(f[pos]) | static_cast<uint8_t>(f[pos + 1]) << 8 | static_cast<uint8_t>(f[pos + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(f[pos + 3])) << 24;
}
uint16_t U16(const std::string& f, size_t pos) {
  return static_cast<uint16_t>(static_cast<uint8_t>(f[pos]) | static_cast<uint8_t>(f[pos + 1]) << 8);
}

// Rows are stored top first and pixel bytes lowest first. At 4 bits an even x takes the high half
// of the byte and an odd x is OR-ed into the low half, which relies on the zero fill. Palette
// entry i is i * 0x010203, so entry 5 is 0x050A0F and a misplaced entry shows up.
ImageEcran Image(int largeur, int hauteur, int bits, const std::function<int(int, int)>& pixel) {
  ImageEcran im;
  im.largeur = largeur;
  im.hauteur = hauteur;
  im.bitsParPixel = bits;
  im.stride = CDibData::Stride(bits, largeur);
  im.pixels.assign(static_cast<size_t>(im.stride) * hauteur, 0);
  for (int y = 0; y < hauteur; ++y)
    for (int x = 0; x < largeur; ++x) {
      const uint32_t v = static_cast<uint32_t>(pixel(x, y));
      uint8_t* ligne = im.pixels.data() + static_cast<size_t>(y) * im.stride;
      if (bits == 4)
        ligne[x / 2] |= static_cast<uint8_t>((x & 1) ? v : v << 4);
      else
        for (int o = 0; o < bits / 8; ++o) ligne[x * bits / 8 + o] = static_cast<uint8_t>(v >> (8 * o));
    }
  if (bits <= 8)
    for (int i = 0; i < (1 << bits); ++i) im.palette.push_back(static_cast<uint32_t>(i * 0x010203));
  return im;
}

// An independent reader of RLE8 and RLE4 data: the top-down pixel indices.
std::vector<std::vector<int>> DecodeRle(const std::string& d, size_t pos, int largeur, int hauteur, bool quatre) {
  // -1 marks a pixel the data never set, so a gap in the encoding cannot match an expected index.
  std::vector<std::vector<int>> lignes(hauteur, std::vector<int>(largeur, -1));
  int x = 0, y = hauteur - 1;
  auto pose = [&](int v) {
    if (y >= 0 && x < largeur) lignes[y][x] = v;
    ++x;
  };
  while (pos + 1 < d.size()) {
    const int n = static_cast<uint8_t>(d[pos]), v = static_cast<uint8_t>(d[pos + 1]);
    pos += 2;
    if (n > 0) {
      // In a 4-bit run the two halves of the byte alternate, high half first: count 3 with 0x5A
      // gives 5, 10, 5.
      for (int i = 0; i < n; ++i) pose(quatre ? ((i & 1) ? (v & 15) : (v >> 4)) : v);
    } else if (v == 0) {
      x = 0, --y;
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      ADD_FAILURE() << "delta not expected";
      break;
    } else {
      // Literal pixels are padded to an even number of bytes. Three pixels take 3 bytes plus 1 of
      // padding at 8 bits, but exactly 2 bytes at 4 bits.
      const int octets = quatre ? (v + 1) / 2 : v;
      for (int i = 0; i < v; ++i) {
        const int b = static_cast<uint8_t>(d[pos + (quatre ? i / 2 : i)]);
        pose(quatre ? ((i & 1) ? (b & 15) : (b >> 4)) : b);
      }
      pos += octets + (octets & 1);
    }
  }
  return lignes;
}

std::string Enregistre(const ImageEcran& im, bool compress, TempDir& dossier) {
  CDibData dib;
  EXPECT_TRUE(dib.SaveDIB(dossier.File("e.bmp"), &im, compress));
  return testsupport::ReadFile(dossier.File("e.bmp"));
}

TEST(DibData, ThirtyTwoBitsUseBitFieldsAndOffset66) {
  TempDir dossier;
  const auto im = Image(3, 2, 32, [](int x, int y) { return 0x00102030 + x + 16 * y; });
  const std::string f = Enregistre(im, true, dossier);
  ASSERT_EQ(f.size(), 14u + 40 + 12 + 4 * 3 * 2);
  EXPECT_EQ(f.substr(0, 2), "BM");
  EXPECT_EQ(U32(f, 2), f.size());
  EXPECT_EQ(U32(f, 6), 0u);
  EXPECT_EQ(U32(f, 10), 66u);
  EXPECT_EQ(U32(f, 14), 40u);
  EXPECT_EQ(U32(f, 18), 3u);
  EXPECT_EQ(U32(f, 22), 2u);  // positive: bottom-up
  EXPECT_EQ(U16(f, 26), 1);
  EXPECT_EQ(U16(f, 28), 32);
  EXPECT_EQ(U32(f, 30), 3u);
  EXPECT_EQ(U32(f, 54), 0xFF0000u);
  EXPECT_EQ(U32(f, 58), 0x00FF00u);
  EXPECT_EQ(U32(f, 62), 0x0000FFu);
  EXPECT_EQ(U32(f, 66), 0x00102030u + 16) << "the bottom row comes first";
  // The stored second row is the picture's top row: 12 bytes skip the bottom row and 8 more reach
  // x = 2, whose value is 0x00102030 + 2.
  EXPECT_EQ(U32(f, 66 + 12 + 8), 0x00102032u);
}

TEST(DibData, TwentyFourBitsWidthThreeHasStrideTwelve) {
  TempDir dossier;
  EXPECT_EQ(CDibData::Stride(24, 3), 12);
  const auto im = Image(3, 2, 24, [](int x, int y) { return 0xA00000 + x * 0x10 + y; });
  const std::string f = Enregistre(im, true, dossier);
  ASSERT_EQ(f.size(), 14u + 40 + 12 * 2);
  EXPECT_EQ(U32(f, 10), 54u);
  EXPECT_EQ(U32(f, 30), 0u);
  EXPECT_EQ(U32(f, 34), 24u);
  // Three pixels fill 9 of the row's 12 bytes, and the last 3 must be zero.
  EXPECT_EQ(f.substr(54 + 9, 3), std::string(3, '\0')) << "padding";
  EXPECT_EQ(static_cast<uint8_t>(f[54]), 0x01);  // bottom row, first pixel, blue byte first
  EXPECT_EQ(static_cast<uint8_t>(f[54 + 12 + 3]), 0x10);
}

TEST(DibData, MasksAndShifts) {
  CDibData seize;
  ASSERT_TRUE(seize.CreateFromImage(Image(2, 2, 16, [](int, int) { return 0; }), true));
  // With no masks set, 16 bits are read as 5-5-5: red starts at bit 10, and 5-bit green needs 3
  // more bits to reach 8. With the 5-6-5 masks below, red starts at bit 11 and 6-bit green needs
  // 2.
  EXPECT_EQ(seize.Masque(0), 0x7C00u);
  EXPECT_EQ(seize.DecalDroite(0), 10);
  EXPECT_EQ(seize.DecalGauche(1), 3);
  auto im = Image(2, 2, 16, [](int, int) { return 0; });
  im.masques[0] = 0xF800, im.masques[1] = 0x07E0, im.masques[2] = 0x001F;
  CDibData rgb565;
  ASSERT_TRUE(rgb565.CreateFromImage(im, true));
  EXPECT_EQ(rgb565.DecalDroite(0), 11);
  EXPECT_EQ(rgb565.DecalGauche(1), 2);
  im.masques[0] = 0, im.masques[1] = 0;  // only the last one given: kept as it is
  CDibData partiel;
  ASSERT_TRUE(partiel.CreateFromImage(im, true));
  EXPECT_EQ(partiel.Masque(0), 0u);
  EXPECT_EQ(partiel.Masque(2), 0x1Fu);
}

TEST(DibData, RowsAreReachedTopFirst) {
  CDibData dib;
  ASSERT_TRUE(dib.CreateFromImage(Image(2, 3, 8, [](int x, int y) { return 10 * y + x; }), false));
  for (int r = 0; r < 3; ++r) EXPECT_EQ(dib.Ligne(r)[1], 10 * r + 1);
  EXPECT_EQ(dib.Ligne(3), nullptr);
}

TEST(DibData, EightBitsAreRunLengthEncodedOnlyWhenSmaller) {
  TempDir dossier;
  const int w = 37, h = 5;
  // The first pattern has runs of 20 and 17 pixels and must shrink. In the last, neighbours differ
  // by 7, so there are no runs to gain from.
  const std::function<int(int, int)> motifs[] = {
      [](int x, int) { return x < 20 ? 7 : 200; },
      [](int x, int y) { return (x / 3 + y) % 4 == 0 ? x : 9; },
      [](int x, int y) { return (x * 7 + y * 13) % 256; },
  };
  for (const auto& motif : motifs) {
    const auto im = Image(w, h, 8, motif);
    const std::string f = Enregistre(im, true, dossier);
    EXPECT_EQ(U32(f, 10), 14u + 40 + 1024);
    EXPECT_EQ(U32(f, 46), 256u);
    EXPECT_EQ(U32(f, 54 + 4 * 5), 5u * 0x010203);
    const uint32_t compression = U32(f, 30);
    // The middle pattern may be stored either way: encoded data must decode to the same pixels and
    // not exceed the raw size, and raw data must have the exact raw length. The checks after the
    // loop settle the choice for the other two.
    if (compression == 1) {
      EXPECT_LE(U32(f, 34), static_cast<uint32_t>(CDibData::Stride(8, w) * h));
      const auto lignes = DecodeRle(f, U32(f, 10), w, h, false);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(lignes[y][x], motif(x, y)) << x << "," << y;
    } else {
      EXPECT_EQ(compression, 0u);
      EXPECT_EQ(f.size(), 14u + 40 + 1024 + 40 * h);
    }
  }
  EXPECT_EQ(U32(Enregistre(Image(w, h, 8, motifs[0]), true, dossier), 30), 1u);
  EXPECT_EQ(U32(Enregistre(Image(w, h, 8, motifs[2]), true, dossier), 30), 0u) << "RLE would be larger";
  EXPECT_EQ(U32(Enregistre(Image(w, h, 8, motifs[0]), false, dossier), 30), 0u);
}

TEST(DibData, FourBitsRunLengthEncodingReadsBack) {
  TempDir dossier;
  const int w = 41, h = 6;
  const std::function<int(int, int)> motifs[] = {
      [](int x, int) { return x < 30 ? 3 : 12; },
      [](int x, int y) { return x % 20 < 15 ? 1 : (x + y) % 16; },
  };
  for (const auto& motif : motifs) {
    // The odd width of 41 makes a run or literal block end on half a byte.
    const std::string f = Enregistre(Image(w, h, 4, motif), true, dossier);
    ASSERT_EQ(U32(f, 30), 2u);
    EXPECT_EQ(U32(f, 10), 14u + 40 + 64);
    const auto lignes = DecodeRle(f, U32(f, 10), w, h, true);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_EQ(lignes[y][x], motif(x, y)) << x << "," << y;
  }
}

// A disk that fills up while the screen copy is saved: the old picture stays whole, and no
// partial file is left beside it.
TEST(DibData, AFullDiskKeepsTheOldPicture) {
  TempDir dossier;
  const std::string chemin = dossier.File("copie.bmp");
  ASSERT_TRUE(testsupport::WriteFile(chemin, "ancienne copie"));
  CDibData dib;
  ASSERT_TRUE(dib.CreateFromImage(Image(64, 64, 32, [](int x, int y) { return x * 7 + y * 13; }), false));
  // A write past the file size limit raises SIGXFSZ, which by default ends the process. Once
  // ignored, the write fails with an error that SaveDIB can report.
  const auto ancienSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit avant {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &avant), 0);
  rlimit petite = avant;
  // Only the soft limit is lowered, so the old value can be restored without privileges. The 64 x
  // 64 picture needs 16384 bytes of pixels, far more than 1000.
  petite.rlim_cur = 1000;  // the disk "fills up" after 1000 bytes
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &petite), 0);
  // The result is kept and checked later because the limit holds for the whole process and must be
  // lifted before other files are written.
  const bool ecrit = dib.SaveDIB(chemin);
  setrlimit(RLIMIT_FSIZE, &avant);
  std::signal(SIGXFSZ, ancienSignal);
  EXPECT_FALSE(ecrit);
  EXPECT_EQ(CDibData::LastError(), CDibData::kFichier);
  EXPECT_EQ(testsupport::ReadFile(chemin), "ancienne copie");
  size_t fichiers = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dossier.Path())) ++fichiers;
  EXPECT_EQ(fichiers, 1u) << "a partial file was left";
  ASSERT_TRUE(dib.SaveDIB(chemin));
  EXPECT_EQ(testsupport::ReadFile(chemin).substr(0, 2), "BM");
}

TEST(DibData, FailuresGiveFalseAndAReason) {
  TempDir dossier;
  CDibData dib;
  EXPECT_FALSE(dib.SaveDIB(dossier.File("x.bmp")));
  EXPECT_EQ(CDibData::LastError(), CDibData::kHandleInvalide);
  // The object is still empty here, yet the reason is the bad parameter, so the empty path is
  // reported ahead of the missing picture.
  EXPECT_FALSE(dib.SaveDIB(""));
  EXPECT_EQ(CDibData::LastError(), CDibData::kParametreInvalide);
  ASSERT_TRUE(dib.CreateFromImage(Image(2, 2, 32, [](int, int) { return 1; }), true));
  // The refused picture is filled with 2 and the held one with 1, so the byte read below tells
  // which one remains.
  EXPECT_FALSE(dib.CreateFromImage(Image(4, 4, 32, [](int, int) { return 2; }), true));
  EXPECT_EQ(CDibData::LastError(), CDibData::kDejaInitialise);
  EXPECT_EQ(dib.Ligne(1)[0], 1) << "the held picture stays";
  EXPECT_FALSE(dib.SaveDIB(dossier.File("absent/x.bmp")));
  EXPECT_EQ(CDibData::LastError(), CDibData::kFichier);
  EXPECT_FALSE(testsupport::FileExists(dossier.File("absent/x.bmp")));
  dib.Reset();
  EXPECT_TRUE(dib.Vide());
  EXPECT_TRUE(dib.CreateFromImage(Image(4, 4, 32, [](int, int) { return 2; }), true));
  ImageEcran tronquee = Image(4, 4, 32, [](int, int) { return 2; });
  // A 4 x 4 picture at 32 bits needs 64 bytes, so 10 cannot cover even its first row of 16.
  tronquee.pixels.resize(10);
  CDibData autre;
  EXPECT_FALSE(autre.CreateFromImage(tronquee, true));
  EXPECT_EQ(CDibData::LastError(), CDibData::kPasDeBits);
}

}  // namespace
