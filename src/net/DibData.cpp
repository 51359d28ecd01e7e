/*
 * Builds a bitmap block from a screen image, indexes it and writes it as a BMP file.
 * CreateFromImage checks the image, tries run-length encoding, lays out header, masks, palette and
 * pixels in one vector and passes it to Attacher. Attacher reads the header back and derives the
 * masks, shifts and row offsets before it takes the block. SaveDIB puts the file header in front
 * of that block. A failure returns false and leaves its reason in a variable of the thread, and an
 * object keeps its picture until Reset.
 */
#include "net/DibData.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include "platform/FileIO.h"

namespace {

// Attacher clears this on success but a successful SaveDIB does not, so the value is meaningful
// only right after a call that returned false.
thread_local CDibData::Erreur t_erreur = CDibData::kAucune;

bool Echec(CDibData::Erreur e) {
  t_erreur = e;
  return false;
}

// Bytes go out lowest first, as BMP wants, whatever the order of the machine. The caller
// guarantees that pos and the bytes after it lie inside the vector.
void Ecrire16(std::vector<uint8_t>& b, size_t pos, uint32_t v) {
  b[pos] = static_cast<uint8_t>(v);
  b[pos + 1] = static_cast<uint8_t>(v >> 8);
}
void Ecrire32(std::vector<uint8_t>& b, size_t pos, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[pos + i] = static_cast<uint8_t>(v >> (8 * i));
}
// The top byte is made unsigned before its shift, since 0x80 or more would reach the sign bit of
// an int.
uint32_t Lire32(const std::vector<uint8_t>& b, size_t pos) {
  return b[pos] | (b[pos + 1] << 8) | (b[pos + 2] << 16) | (static_cast<uint32_t>(b[pos + 3]) << 24);
}

// 16 bits default to five bits per channel. Palette depths get zero masks, because their pixels
// are indexes and not colours.
void MasquesParDefaut(int bits, uint32_t m[3]) {
  if (bits == 16) {
    m[0] = 0x7C00, m[1] = 0x03E0, m[2] = 0x001F;
  } else if (bits == 24 || bits == 32) {
    m[0] = 0xFF0000, m[1] = 0x00FF00, m[2] = 0x0000FF;
  } else {
    m[0] = m[1] = m[2] = 0;
  }
}

// Pixel x of a 4-bit row.
uint8_t Quartet(const uint8_t* ligne, int x) { return (x & 1) ? (ligne[x / 2] & 15) : (ligne[x / 2] >> 4); }

// These values go unchanged into the header's compression field, so they must keep the numbering
// of the BMP format.
enum { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

}  // namespace

CDibData::Erreur CDibData::LastError() { return t_erreur; }

// Needed before an object is filled again, as CreateFromImage refuses one that holds a picture.
void CDibData::Reset() {
  m_bloc.clear();
  m_bloc.shrink_to_fit();
  m_pLignes.clear();
  m_offsetBits = m_offsetCouleurs = 0;
  m_nBits = 0;
  m_nCouleurs = 0;
  for (int i = 0; i < 3; ++i) m_masques[i] = 0, m_decalDroite[i] = 0, m_decalGauche[i] = 0;
}

uint32_t CDibData::Compression() const { return m_bloc.size() >= 40 ? Lire32(m_bloc, 16) : 0; }

const uint8_t* CDibData::Ligne(int r) const {
  // A run-length encoded picture has no row offsets, so every r ends here.
  if (r < 0 || static_cast<size_t>(r) >= m_pLignes.size()) return nullptr;
  // Offsets are stored rather than addresses, so a copied object finds the rows in its own block.
  return m_bloc.data() + m_pLignes[r];
}

// Each row becomes runs (count, value) and literal stretches (0, count, bytes), from the bottom
// row up. A single row 5 5 5 1 2 3 3 gives 03 05, then 01 01 01 02 for the two lone pixels, 02 03,
// and 00 01 as the end.
std::vector<uint8_t> EncodeRle8(const std::vector<uint8_t>& pixels, int largeur, int hauteur, int stride) {
  std::vector<uint8_t> out;
  for (int y = hauteur - 1; y >= 0; --y) {
    const uint8_t* ligne = pixels.data() + static_cast<size_t>(y) * stride;
    int x = 0;
    while (x < largeur) {
      int n = 1;
      while (x + n < largeur && n < 255 && ligne[x + n] == ligne[x]) ++n;
      if (n >= 2) {
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(ligne[x]);
        x += n;
        continue;
      }
      // Literal pixels up to the next pair of equal ones.
      int l = 1;
      while (x + l < largeur && l < 255 && !(x + l + 1 < largeur && ligne[x + l] == ligne[x + l + 1])) ++l;
      // After a zero byte, 0, 1 and 2 mean end of line, end of bitmap and a move, so a literal
      // stretch needs at least three pixels. Shorter ones are written as runs of one.
      if (l < 3) {
        for (int i = 0; i < l; ++i) out.push_back(1), out.push_back(ligne[x + i]);
      } else {
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(l));
        out.insert(out.end(), ligne + x, ligne + x + l);
        // A literal stretch must fill whole 16-bit words; the count leaves out the padding byte.
        if (l & 1) out.push_back(0);
      }
      x += l;
    }
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);  // end of line, or end of bitmap after the top row
  }
  if (hauteur <= 0) out = {0, 1};
  return out;
}

// Works as EncodeRle8 does, but counts are in pixels while a byte holds two of them. A single row
// 7 7 7 1 2 gives 03 77, 02 12 and the end mark 00 01.
std::vector<uint8_t> EncodeRle4(const std::vector<uint8_t>& pixels, int largeur, int hauteur, int stride) {
  std::vector<uint8_t> out;
  for (int y = hauteur - 1; y >= 0; --y) {
    const uint8_t* ligne = pixels.data() + static_cast<size_t>(y) * stride;
    int x = 0;
    while (x < largeur) {
      const uint8_t v = Quartet(ligne, x);
      int n = 1;
      while (x + n < largeur && n < 255 && Quartet(ligne, x + n) == v) ++n;
      // A mere pair is left to the literal branch, which already packs two pixels in a byte.
      if (n >= 3) {
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(v << 4 | v));
        x += n;
        continue;
      }
      int l = 1;
      // The stretch stops only where three equal pixels begin, the shortest run the test above
      // accepts.
      while (x + l < largeur && l < 255 &&
             !(x + l + 2 < largeur && Quartet(ligne, x + l) == Quartet(ligne, x + l + 1) &&
               Quartet(ligne, x + l) == Quartet(ligne, x + l + 2)))
        ++l;
      if (l < 3) {
        // One or two pixels: an encoded run alternating the two values.
        const uint8_t b = l == 2 ? Quartet(ligne, x + 1) : 0;
        out.push_back(static_cast<uint8_t>(l));
        out.push_back(static_cast<uint8_t>(Quartet(ligne, x) << 4 | b));
      } else {
        out.push_back(0);
        out.push_back(static_cast<uint8_t>(l));
        // Five pixels 1 2 3 4 5 take three bytes, 12 34 50, and one zero byte then completes the
        // 16-bit word.
        const int octets = (l + 1) / 2;
        for (int i = 0; i < octets; ++i) {
          const uint8_t haut = Quartet(ligne, x + 2 * i);
          const uint8_t bas = 2 * i + 1 < l ? Quartet(ligne, x + 2 * i + 1) : 0;
          out.push_back(static_cast<uint8_t>(haut << 4 | bas));
        }
        if (octets & 1) out.push_back(0);
      }
      x += l;
    }
    out.push_back(0);
    out.push_back(y == 0 ? 1 : 0);
  }
  if (hauteur <= 0) out = {0, 1};
  return out;
}

bool CDibData::CreateFromImage(const ImageEcran& image, bool compress) {
  if (!Vide()) return Echec(kDejaInitialise);
  const int bits = image.bitsParPixel;
  if (image.largeur <= 0 || image.hauteur <= 0 ||
      (bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
    return Echec(kParametreInvalide);
  // Rows are rounded up to four bytes: 3 pixels of 24 bits use 9 bytes and occupy 12. A source
  // stride of zero or less means the image is laid out the same way.
  const int stride = Stride(bits, image.largeur);
  const int strideSource = image.stride > 0 ? image.stride : stride;
  if (strideSource < stride ||
      image.pixels.size() < static_cast<size_t>(strideSource) * static_cast<size_t>(image.hauteur))
    return Echec(kPasDeBits);
  // 16 and 32 bits are stored with explicit masks, so the file itself tells where each channel
  // lies.
  const bool champs = bits == 16 || bits == 32;
  const int couleurs = bits <= 8 ? (1 << bits) : 0;
  uint32_t compression = champs ? kBitFields : kRgb;

  std::vector<uint8_t> bits_;
  const size_t tailleBrute = static_cast<size_t>(stride) * image.hauteur;
  if (compress && (bits == 8 || bits == 4)) {
    std::vector<uint8_t> rle = bits == 8 ? EncodeRle8(image.pixels, image.largeur, image.hauteur, strideSource)
                                         : EncodeRle4(image.pixels, image.largeur, image.hauteur, strideSource);
    // Noisy images can grow when encoded; beyond the raw size the encoding is dropped and the rows
    // are stored plain.
    if (rle.size() <= tailleBrute) {
      bits_ = std::move(rle);
      compression = bits == 8 ? kRle8 : kRle4;
    }
  }
  const bool brut = compression != kRle8 && compression != kRle4;

  const size_t tailleMasques = compression == kBitFields ? 12 : 0;
  const size_t tailleImage = brut ? tailleBrute : bits_.size();
  // The zero fill matters: header fields not set below, row padding and colours missing from a
  // short palette all rely on it. With 8 bits the pixels start at 40 + 4 * 256 = 1064.
  std::vector<uint8_t> bloc(kTailleEntete + tailleMasques + 4 * couleurs + tailleImage, 0);
  Ecrire32(bloc, 0, kTailleEntete);
  Ecrire32(bloc, 4, static_cast<uint32_t>(image.largeur));
  // A positive height declares the rows bottom-up, which both the encoders and the plain copy
  // below follow.
  Ecrire32(bloc, 8, static_cast<uint32_t>(image.hauteur));
  Ecrire16(bloc, 12, 1);
  Ecrire16(bloc, 14, static_cast<uint32_t>(bits));
  Ecrire32(bloc, 16, compression);
  Ecrire32(bloc, 20, static_cast<uint32_t>(tailleImage));
  Ecrire32(bloc, 32, static_cast<uint32_t>(couleurs));
  if (tailleMasques) {
    for (int i = 0; i < 3; ++i) Ecrire32(bloc, 40 + 4 * i, image.masques[i]);  // zeros: defaults at attach
  }
  for (int i = 0; i < couleurs && static_cast<size_t>(i) < image.palette.size(); ++i)
    Ecrire32(bloc, kTailleEntete + tailleMasques + 4 * i, image.palette[i] & 0xFFFFFF);
  uint8_t* debut = bloc.data() + kTailleEntete + tailleMasques + 4 * couleurs;
  if (brut) {
    // Stored bottom-up, each row padded to its stride.
    const size_t utiles = (static_cast<size_t>(bits) * image.largeur + 7) / 8;
    for (int y = 0; y < image.hauteur; ++y)
      std::memcpy(debut + static_cast<size_t>(image.hauteur - 1 - y) * stride,
                  image.pixels.data() + static_cast<size_t>(y) * strideSource, utiles);
  } else {
    std::memcpy(debut, bits_.data(), bits_.size());
  }
  return Attacher(std::move(bloc));
}

// m_bloc is filled last, so when a check fails the object still counts as empty and can be tried
// again.
bool CDibData::Attacher(std::vector<uint8_t> bloc) {
  if (bloc.size() < kTailleEntete || Lire32(bloc, 0) != kTailleEntete) return Echec(kParametreInvalide);
  const int largeur = static_cast<int32_t>(Lire32(bloc, 4));
  const int hauteur = static_cast<int32_t>(Lire32(bloc, 8));
  const int bits = bloc[14] | (bloc[15] << 8);
  const uint32_t compression = Lire32(bloc, 16);
  // A colour count of zero stands for the full palette, 256 entries at 8 bits.
  const int couleurs = Lire32(bloc, 32) != 0 ? static_cast<int>(Lire32(bloc, 32)) : (bits <= 8 ? 1 << bits : 0);
  const size_t tailleMasques = compression == kBitFields ? 12 : 0;
  const int nbLignes = hauteur < 0 ? -hauteur : hauteur;

  uint32_t m[3] = {0, 0, 0};
  if (tailleMasques) {
    for (int i = 0; i < 3; ++i) m[i] = Lire32(bloc, 40 + 4 * i);
    // All three at zero means the image gave no masks. The defaults are written back into the
    // block so that the saved file carries them too.
    if (m[0] == 0 && m[1] == 0 && m[2] == 0) {
      MasquesParDefaut(bits, m);
      for (int i = 0; i < 3; ++i) Ecrire32(bloc, 40 + 4 * i, m[i]);
    }
  } else {
    MasquesParDefaut(bits, m);
  }
  for (int i = 0; i < 3; ++i) {
    m_masques[i] = m[i];
    if (m[i] == 0) {
      m_decalDroite[i] = m_decalGauche[i] = 0;
      continue;
    }
    // The right shift brings a channel down to bit 0 and the left one widens it to 8 bits. For
    // 0x7C00 they are 10 and 3, so a full channel of 31 becomes 248.
    m_decalDroite[i] = std::countr_zero(m[i]);
    m_decalGauche[i] = 8 - std::countr_one(m[i] >> m_decalDroite[i]);
  }
  m_offsetCouleurs = kTailleEntete + tailleMasques;
  m_offsetBits = m_offsetCouleurs + 4 * static_cast<size_t>(couleurs);
  m_nBits = static_cast<uint16_t>(bits);
  m_nCouleurs = couleurs;
  m_pLignes.clear();
  // Encoded rows vary in length, so only plain ones can be indexed. In a bottom-up block of 3
  // rows, row 0 lies two strides after the first pixel.
  if (compression == kRgb || compression == kBitFields) {
    const size_t stride = static_cast<size_t>(Stride(bits, largeur));
    if (m_offsetBits + stride * nbLignes > bloc.size()) return Echec(kParametreInvalide);
    m_pLignes.resize(nbLignes);
    for (int r = 0; r < nbLignes; ++r)
      m_pLignes[r] = m_offsetBits + stride * static_cast<size_t>(hauteur > 0 ? nbLignes - 1 - r : r);
  }
  m_bloc = std::move(bloc);
  t_erreur = kAucune;
  return true;
}

bool CDibData::SaveDIB(const std::string& chemin, const ImageEcran* source, bool compress) {
  if (chemin.empty()) return Echec(kParametreInvalide);
  // The source goes through an object of its own, so the picture held here is neither needed nor
  // changed.
  if (source != nullptr) {
    CDibData temporaire;
    if (!temporaire.CreateFromImage(*source, compress)) return false;
    return temporaire.SaveDIB(chemin, nullptr, compress);
  }
  if (Vide()) return Echec(kHandleInvalide);
  std::vector<uint8_t> entete(kTailleEnteteFichier, 0);
  entete[0] = 'B';
  entete[1] = 'M';
  Ecrire32(entete, 2, static_cast<uint32_t>(m_bloc.size() + kTailleEnteteFichier));
  // Counted from the start of the file: 14 + 1064 = 1078 for a picture of 8 bits.
  Ecrire32(entete, 10, static_cast<uint32_t>(kTailleEnteteFichier + m_offsetBits));
  std::string octets(entete.begin(), entete.end());
  octets.append(m_bloc.begin(), m_bloc.end());
  // Written beside and renamed over: a full disk leaves the old picture whole and no
  // partial one. A file replaced keeps its permissions.
  struct stat st {};
  const mode_t mode = ::stat(chemin.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  return rivax::ReplaceFileSafely(chemin, octets, mode) ? true : Echec(kFichier);
}
