/*
 * Builds names, texts, file copies and contest lists for window commands from their arguments,
 * keeping no state between calls. The current time is passed in rather than read here. Folders are
 * joined to file names by plain concatenation, so a caller's folder must already end with its
 * separator. The archive functions load ArcRivax.DB into a list of their own, which leaves the
 * caller's base unchanged.
 */
#include "mainwindow/OutilsFenetre.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "app/Vocabulaire.h"
#include "database/Sauvegarde.h"
#include "database/SauvegardeBase.h"
#include "net/MailSupport.h"
#include "platform/Cp1252.h"
#include "platform/DataFolder.h"
#include "platform/Jours.h"

std::string AdresseSiteRivax() { return mailsupport::AdresseSite(); }

std::string AdresseTelechargementRivax() { return AdresseSiteRivax() + "Rivax/download/"; }

std::string NomCopieSauvegarde(const std::string& dossier, const std::string& version, int64_t maintenant) {
  std::string v;
  // Dropping the dots makes "1.2.3" and "12.3" both read "123"; the date that follows tells such
  // copies apart.
  for (char c : version)
    if (c != '.') v += c;
  const std::time_t t = static_cast<std::time_t>(maintenant);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[32];
  std::strftime(date, sizeof date, "%Y%m%d-%H%M%S", &tm);
  return dossier + "Rivax_" + v + "_" + date + ".DBsvg";
}

bool CopierBaseHorodatee(const std::string& dossier, const std::string& version, int64_t maintenant,
                         std::string* cible) {
  const std::string nom = NomCopieSauvegarde(dossier, version, maintenant);
  // Set before the copy is tried, so the caller can name the target in a failure message too.
  if (cible) *cible = nom;
  return rivax::CopierFichier(dossier + "Rivax.DB", nom);
}

bool MemeDossier(const std::string& a, const std::string& b) {
  if (a == b) return true;
  struct stat sa{}, sb{};
  const std::string fa = rivax::Cp1252ToUtf8(a), fb = rivax::Cp1252ToUtf8(b);
  // An inode number is unique only within its device, hence both comparisons. If either folder
  // cannot be read, the spelling decides.
  if (!fa.empty() && !fb.empty() && ::stat(fa.c_str(), &sa) == 0 && ::stat(fb.c_str(), &sb) == 0)
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  // A folder that does not exist (yet) is another folder unless spelled the same.
  auto sansFin = [](std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  // "/tmp/x//" and "/tmp/x" compare equal; the size test in the lambda keeps the root "/" from
  // becoming empty.
  return sansFin(a) == sansFin(b);
}

std::string GetFichierTemporaire(const std::string& dossier) {
  std::string chemin = rivax::FsPath(dossier + "XXXXXX");
  // mkostemp writes the chosen letters over the six X in place and creates the file, which
  // reserves the name. The file stays after the close, so the caller has to delete it.
  const int fd = ::mkostemp(chemin.data(), O_CLOEXEC);
  if (fd < 0) return {};
  ::close(fd);
  // Only the six generated characters are taken from the converted path; the folder keeps the
  // caller's own encoding.
  return dossier + chemin.substr(chemin.size() - 6);
}

ComptesArchives CompterArchives(const CConcList& base, const std::string& dossier) {
  ComptesArchives c;
  c.base = base.GetNbConcoursActifs();
  CConcList archive;
  if (LireBaseAnnexe(archive, dossier, "ArcRivax.DB")) c.archives = archive.GetNbConcours();
  return c;
}

std::string TexteInfosArchives(const ComptesArchives& c) {
  // Widened before adding: two counts of 2,000,000,000 would overflow 32 bits. The literals below
  // are split after \xE9 because a following "f" would be read as another hex digit.
  return "Il y a actuellement " + std::to_string(static_cast<int64_t>(c.base) + c.archives) +
         " concours r\xE9" "f\xE9renc\xE9s :\n\n" + std::to_string(c.base) + " concours dans la base et\n" +
         std::to_string(c.archives) + " concours dans les archives.";
}

CConcList BaseSynthese(const CConcList& base, const std::string& dossier) {
  CConcList synthese;
  LireBaseAnnexe(synthese, dossier, "ArcRivax.DB");
  for (int32_t i = 0; i < base.GetNbConcours(); ++i)
    if (const CConcours* c = base.GetPtrConcours(i)) synthese.AddConcours(*c, false);
  // The current prizes join the archive's with new numbers, as the prize manager adds them.
  for (int32_t i = 0; i < base.GetNbLots(); ++i) synthese.AddLot(base.GetLot(i), true);
  return synthese;
}

CConcours CopieConcours(const CConcours& c, const CConcList& base, int64_t maintenant) {
  CConcours copie = c;
  copie.m_source = 3;
  copie.m_ident = base.GetIdentSuivant(3);
  copie.m_comm = std::string("copie de ") + SourceSitePrefix(c.m_source) + "[" + std::to_string(c.m_ident) + "]";
  // Keeps bits 2 to 10 and clears the others: 0x807 becomes 0x004.
  copie.m_flags = c.m_flags & 0x7FC;
  copie.m_bSupprime = false;
  // Starts today, as the list shows it, at 00:00:01 UTC; an end not after that day, at
  // whatever time of day, becomes tomorrow.
  const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
  copie.m_debut = rivax::DebutAffiche(aujourdhui) + 1;
  if (rivax::JourAffiche(copie.m_fin) <= aujourdhui) copie.m_fin = rivax::DebutAffiche(aujourdhui + 1) + 1;
  // Emptied first, since emplace would leave an existing entry at its old value. With five
  // identities, two of them inactive, the map ends with two entries and the count below is 2.
  copie.m_etatsLogins.clear();
  for (const auto& [id, login] : base.GetLogins())
    if (!login.EstActif()) copie.m_etatsLogins.emplace(id, -2);
  copie.m_nbLoginsMarques = static_cast<int32_t>(copie.m_etatsLogins.size());
  return copie;
}

std::string TexteModeEmploi(bool premiereFois, bool sansCompte, bool sansLogin, bool sansConcours) {
  std::string t = premiereFois ? "Si c'est votre premi\xE8re utilisation de Rivax, bienvenue !! \n\n" : "Bonjour !\n\n";
  t += "Pour pouvoir commencer \xE0 faire des concours et gagner de nombreux cadeaux, il vous reste \xE0 :\n";
  // Each step depends on its own flag, so several can appear, in this order.
  if (sansCompte) t += "* renseigner vos acc\xE8s \xE0 Tirelune dans les options (onglet 'Tirelune')\n";
  if (sansLogin) t += "* cr\xE9" "er votre premier pseudo dans les options (onglet 'logins')\n";
  if (sansConcours) t += "* lancer votre premier import de concours, trier ceux qui vous int\xE9ressent\n";
  t += "\nVous pourrez alors d\xE9" "couvrir Rivax et ses nombreuses fonctions, afin de faire vos concours le plus "
       "efficacement possible. Gagner du temps, c'est pouvoir en faire plus et gagner plus !\n\n";
  t += "En cas de probl\xE8me ou de question, n'h\xE9sitez pas \xE0 venir sur le forum de Tirelune ... il y aura "
       "toujours quelqu'un pour vous r\xE9pondre !\n\n";
  t += "Bonne chance et \xE0 bient\xF4t sur Tirelune";
  return t;
}
