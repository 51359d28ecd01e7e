#include "mainwindow/ControleTaille.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/DataFolder.h"
#include "platform/FileIO.h"

namespace rivax {

int64_t TailleFichierBase(const std::string& dossier, const std::string& nomFichier) {
  // Only a regular file has a size that means something (a folder's is its own business).
  const UniqueFd fd = OpenRegularFile(FsPath(dossier + nomFichier));
  struct stat st {};
  if (!fd.Ok() || ::fstat(fd.Get(), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

std::string MessageBaseVolumineuse(int64_t taille) {
  // One decimal, rounded, with a point whatever the locale.
  const int64_t dixiemes = (taille * 10 + 524288) / 1048576;
  char mo[32];
  std::snprintf(mo, sizeof mo, "%lld.%lld", static_cast<long long>(dixiemes / 10),
                static_cast<long long>(dixiemes % 10));
  return std::string("La base des concours est TRES volumineuse (plus de ") + mo +
         "Mo), ce qui p\xE9nalise les performances de Rivax et augmente les risques de base "
         "d\xE9" "fectueuse.\n\nIl est fortement conseill\xE9 d'ARCHIVER les anciens concours pour "
         "revenir \xE0 un volume plus raisonnable. Vous pourrez toujours acc\xE9" "der aux concours "
         "archiv\xE9s si besoin.";
}

}  // namespace rivax
