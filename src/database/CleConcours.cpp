#include "database/CleConcours.h"

uint32_t CleListe(int32_t source, int32_t ident) {
  return (static_cast<uint32_t>(source) << 24) | (static_cast<uint32_t>(ident) & 0xFFFFFFu);
}

CCleConcours CleDeListe(uint32_t valeur) {
  // Arithmetic shift of the signed value keeps the source's sign.
  const int32_t source = static_cast<int32_t>(valeur) >> 24;
  const int32_t ident = static_cast<int32_t>(valeur & 0xFFFFFFu);
  return {source, ident};
}
