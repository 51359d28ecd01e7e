#pragma once
// A picture taken from the screen, before it is stored as a bitmap.
#include <cstdint>
#include <vector>

// A captured picture: rows top-down, `stride` bytes each, pixels of `bitsParPixel` bits
// (32, 24, 16, 8 or 4; 4-bit pixels high nibble first). Masks for 16 and 32 bits (all zero:
// the defaults); the palette (0x00RRGGBB) for 8 bits or fewer.
struct ImageEcran {
  int largeur = 0;
  int hauteur = 0;
  int bitsParPixel = 0;
  int stride = 0;
  std::vector<uint8_t> pixels;
  uint32_t masques[3] = {0, 0, 0};
  std::vector<uint32_t> palette;
};
