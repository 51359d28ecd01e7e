#pragma once
// One device-independent bitmap in a single byte block (info header, masks, colour table,
// pixels, as a BMP file holds them after its 14-byte header), built from a screen image and
// written as a BMP file. Images of 4 and 8 bits are run-length encoded when that is smaller.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ImageEcran.h"

class CDibData {
 public:
  // Reasons of the last failure on this thread.
  enum Erreur { kAucune = 0, kHandleInvalide, kParametreInvalide, kDejaInitialise, kMemoire, kPasDeBits, kFichier };
  static constexpr int kTailleEntete = 40;
  static constexpr int kTailleEnteteFichier = 14;

  CDibData() = default;
  ~CDibData() = default;
  void Reset();

  bool CreateFromImage(const ImageEcran& image, bool compress);
  // Writes the BMP file of the held picture, or of `source` when given.
  bool SaveDIB(const std::string& chemin, const ImageEcran* source = nullptr, bool compress = true);

  static Erreur LastError();

  bool Vide() const { return m_bloc.empty(); }
  const std::vector<uint8_t>& Bloc() const { return m_bloc; }
  uint16_t NbBits() const { return m_nBits; }
  int NbCouleurs() const { return m_nCouleurs; }
  uint32_t Compression() const;
  uint32_t Masque(int i) const { return m_masques[i]; }
  int DecalDroite(int i) const { return m_decalDroite[i]; }
  int DecalGauche(int i) const { return m_decalGauche[i]; }
  // Row r (0 = top) of an uncompressed picture; nullptr for a compressed one.
  const uint8_t* Ligne(int r) const;

  static int Stride(int bitsParPixel, int largeur) { return ((bitsParPixel * largeur + 31) / 32) * 4; }

 private:
  bool Attacher(std::vector<uint8_t> bloc);

  std::vector<uint8_t> m_bloc;
  size_t m_offsetBits = 0;
  size_t m_offsetCouleurs = 0;
  std::vector<size_t> m_pLignes;  // offset of each row, top row first
  uint16_t m_nBits = 0;
  int m_nCouleurs = 0;
  uint32_t m_masques[3] = {0, 0, 0};
  int m_decalDroite[3] = {0, 0, 0};
  int m_decalGauche[3] = {0, 0, 0};
};

// Run-length encodings of bottom-up rows (`lignes` top-down as stored in an ImageEcran).
std::vector<uint8_t> EncodeRle8(const std::vector<uint8_t>& pixels, int largeur, int hauteur, int stride);
std::vector<uint8_t> EncodeRle4(const std::vector<uint8_t>& pixels, int largeur, int hauteur, int stride);
