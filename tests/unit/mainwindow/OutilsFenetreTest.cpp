// The tool and contest commands' work without a window: backup copy name, folder
// comparison, archive counts, the copy of a contest and the welcome text.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "database/ConcList.h"
#include "app/Vocabulaire.h"
#include "mainwindow/OutilsFenetre.h"
#include "platform/Jours.h"
#include "support/Dates.h"
#include "support/TempDir.h"

namespace {

// 2026-03-01 23:30:00 UTC: 2026-03-02 00:30:00 in Paris.
constexpr int64_t kMaintenant = 1772407800;

// An open contest around kMaintenant: begun ten days before and ending five days after. Source and
// ident together tell contests apart, so callers only vary the ident.
CConcours Concours(int32_t ident) {
  CConcours c;
  c.m_source = 3;
  c.m_ident = ident;
  c.m_site = "site";
  c.m_debut = kMaintenant - 10 * 86400;
  c.m_fin = kMaintenant + 5 * 86400;
  return c;
}

// Idents always run from 1 to n, so two bases written this way overlap on their first contests.
// The tests rely on that when an archive meets a base.
void EcrireBase(const std::string& dossier, const std::string& nom, int n) {
  CConcList base;
  base.m_nomFichier = nom;
  for (int i = 1; i <= n; ++i) base.AddConcours(Concours(i), false);
  ASSERT_TRUE(base.Write(dossier, "", SVG_TOUT));
}

}  // namespace

TEST(OutilsFenetre, BackupCopyNameHasTheVersionWithoutDotsAndTheLocalTime) {
  // The dot leaves the version, v3.4 giving v34, and the stamp is the Paris time 00:30:00 of the
  // 2nd, not 23:30 of the 1st.
  EXPECT_EQ(NomCopieSauvegarde("/d/", "v3.4", kMaintenant), "/d/Rivax_v34_20260302-003000.DBsvg");
}

TEST(OutilsFenetre, TwoCopiesInTheSameSecondMakeOneFile) {
  testsupport::TempDir dir;
  const std::string dossier = dir.Path() + "/";
  EcrireBase(dossier, "Rivax.DB", 2);
  std::string cible;
  ASSERT_TRUE(CopierBaseHorodatee(dossier, "v3.4", kMaintenant, &cible));
  // The base grows from two contests to three between the copies, so the count read back tells
  // which copy the file holds.
  EcrireBase(dossier, "Rivax.DB", 3);
  ASSERT_TRUE(CopierBaseHorodatee(dossier, "v3.4", kMaintenant, &cible));
  int copies = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().extension() == ".DBsvg") ++copies;
  // The name is precise to the second, so the same instant gives the same name and a single file
  // remains.
  EXPECT_EQ(copies, 1);
  CConcList relue;
  ASSERT_TRUE(relue.Read(dossier, "Rivax_v34_20260302-003000.DBsvg", false));
  EXPECT_EQ(relue.GetNbConcours(), 3);  // the second replaced the first
  // No base: no copy, and the caller hears of it.
  testsupport::TempDir vide;
  EXPECT_FALSE(CopierBaseHorodatee(vide.Path() + "/", "v3.4", kMaintenant));
}

TEST(OutilsFenetre, FoldersAreComparedAsFolders) {
  testsupport::TempDir dir;
  const std::string d = dir.Path();
  std::filesystem::create_directory(d + "/Rivax");
  // Two names that differ only in case need a file system that tells them apart; elsewhere this
  // call would find the first folder again and the case row below could not hold.
  std::filesystem::create_directory(d + "/rivax");
  ASSERT_EQ(::symlink((d + "/Rivax").c_str(), (d + "/lien").c_str()), 0);
  struct Cas {
    const char* quoi;
    std::string a, b;
    bool meme;
  };
  // Folders that exist match by what they are on disk, so a link or a doubled slash changes
  // nothing. When neither exists only the text can decide, and a last slash does not count.
  const Cas cas[] = {
      {"same text", d + "/Rivax/", d + "/Rivax/", true},
      {"another spelling", d + "/Rivax/", d + "/./Rivax//", true},
      {"through a link", d + "/Rivax/", d + "/lien/", true},
      {"letters case makes another folder", d + "/Rivax/", d + "/rivax/", false},
      {"a folder not made yet", d + "/Rivax/", d + "/nouveau/", false},
      {"both missing, same text but the last slash", d + "/x/", d + "/x", true},
  };
  for (const Cas& c : cas) EXPECT_EQ(MemeDossier(c.a, c.b), c.meme) << c.quoi;
}

TEST(OutilsFenetre, ArchiveCountsWithAndWithoutArchive) {
  testsupport::TempDir dir;
  const std::string dossier = dir.Path() + "/";
  CConcList base;
  for (int i = 1; i <= 3; ++i) base.AddConcours(Concours(i), false);
  // The deleted contest is stored but not counted: the base holds four entries and the count below
  // is 3. It still reaches the merged base at the end of the test.
  CConcours supprime = Concours(9);
  supprime.m_bSupprime = true;
  base.AddConcours(supprime, false);
  // There is no archive file yet, and that reads as zero archived contests rather than as a
  // failure.
  ComptesArchives c = CompterArchives(base, dossier);
  EXPECT_EQ(c.base, 3);
  EXPECT_EQ(c.archives, 0);
  EXPECT_EQ(TexteInfosArchives(c),
            "Il y a actuellement 3 concours r\xE9" "f\xE9renc\xE9s :\n\n3 concours dans la base et\n"
            "0 concours dans les archives.");
  // The archive gets idents 1 and 2, which the base has too, so the merge must recognise them: 2 +
  // 4 entries give 4, not 6.
  EcrireBase(dossier, "ArcRivax.DB", 2);
  c = CompterArchives(base, dossier);
  EXPECT_EQ(c.archives, 2);
  // The archive's 3/1 and 3/2 stay; the base's 3/3 and 3/9 join them.
  EXPECT_EQ(BaseSynthese(base, dossier).GetNbConcours(), 4);
}

TEST(OutilsFenetre, ContestCopy) {
  CConcList base;
  // Only login 1 is active. The copy is expected to mark the disabled ones, 2 and 5, with -2 and
  // to have no entry for login 1.
  for (int32_t id : {1, 2, 5}) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = "id" + std::to_string(id);
    l.m_flags = id == 1 ? LOGIN_ACTIF : 0;  // 2 and 5 disabled
    base.AddLogin(l);
  }
  // Ident 7 is the only one in the base, so the copy takes 8. The source contest, 42, is never
  // added and does not influence the number.
  base.AddConcours(Concours(7), false);
  struct Cas {
    const char* quoi;
    int32_t source;
    int64_t fin;
    int32_t flags;
    int64_t finAttendue;
    int32_t flagsAttendus;
  };
  // The copy starts on the user's today, as the list shows it: 2 March in Paris at 00:30,
  // whose UTC date is still the 1st.
  testsupport::FuseauHoraire paris("Europe/Paris");
  // This is kMaintenant + 1801 seconds: one second past midnight UTC on the date that Paris shows,
  // so the copy's start lies slightly after now.
  const int64_t debut = 1772409601;  // 2026-03-02 00:00:01 UTC
  // The done and ignored flags are dropped, while priority, QS and daily ones stay. For the ends,
  // debut + 86398 is 23:59:59 UTC on the 2nd and is replaced, while debut + 86399 is midnight UTC
  // on the 3rd and is kept. The day of an end thus changes at midnight UTC, although Paris is
  // already on the 3rd an hour earlier.
  const Cas cas[] = {
      {"open contest keeps its end", 16, kMaintenant + 2 * 86400, CONC_FAIT | CONC_PRIO | CONC_QS,
       kMaintenant + 2 * 86400, CONC_PRIO | CONC_QS},
      {"ended contest ends a day after today's start", 0, kMaintenant - 86400, CONC_IGNORE | CONC_JOURNALIER,
       debut + 86400, CONC_JOURNALIER},
      {"ending at the new start exactly", 3, debut, 0, debut + 86400, 0},
      // Ends are days: one shown today, at any time of it, is not after the new start.
      {"ending later today", 3, debut + 86398, 0, debut + 86400, 0},
      {"ending tomorrow at its first second", 3, debut + 86399, 0, debut + 86399, 0},
  };
  for (const Cas& c : cas) {
    CConcours src = Concours(42);
    src.m_source = c.source;
    src.m_fin = c.fin;
    src.m_flags = c.flags;
    src.m_comm = "mes notes";
    // These states must not pass to the copy: the 3 of login 1 disappears and the 0 of login 2
    // becomes -2.
    src.m_etatsLogins = {{1, 3}, {2, 0}};
    src.RecompterLoginsMarques();
    const CConcours copie = CopieConcours(src, base, kMaintenant);
    // The copy is of source 3 whatever the source of the original, which is why the rows use 16, 0
    // and 3.
    EXPECT_EQ(copie.m_source, 3) << c.quoi;
    EXPECT_EQ(copie.m_ident, 8) << c.quoi;
    EXPECT_EQ(copie.m_debut, debut) << c.quoi;
    EXPECT_EQ(copie.m_fin, c.finAttendue) << c.quoi;
    EXPECT_EQ(copie.m_flags, c.flagsAttendus) << c.quoi;
    // The comment of the original is replaced, not extended. The prefix is that of the original's
    // source, so the copy still tells where it came from.
    EXPECT_EQ(copie.m_comm.str(), std::string("copie de ") + SourceSitePrefix(c.source) + "[42]") << c.quoi;
    EXPECT_EQ(copie.m_etatsLogins, (std::map<int32_t, int32_t>{{2, -2}, {5, -2}})) << c.quoi;
    EXPECT_EQ(copie.m_nbLoginsMarques, 2) << c.quoi;
    EXPECT_EQ(copie.m_site, src.m_site) << c.quoi;
  }
}

// In every zone the copy starts on the user's today and an ended one ends on the user's
// tomorrow, whatever the UTC date of now.
TEST(OutilsFenetre, ContestCopyStartsOnTheUsersToday) {
  // The local date is ahead of the UTC date in the first row, equal in the second and behind in
  // the third, so using the UTC date would fail at both ends.
  struct Cas {
    const char* zone;
    int64_t maintenant;
    const char* aujourdhui;
    const char* demain;
  } const cas[] = {
      {"Pacific/Kiritimati", 1772407800 - 12 * 3600, "2026.03.02", "2026.03.03"},  // 01:30 on the 2nd
      {"Pacific/Pago_Pago", 1772407800, "2026.03.01", "2026.03.02"},              // 12:30 on the 1st
      {"America/Martinique", 1772407800 + 4 * 3600, "2026.03.01", "2026.03.02"},  // 23:30 on the 1st
  };
  // This base has neither contest nor login, so the copy must also work with nothing to number
  // after or to mark.
  CConcList base;
  for (const Cas& c : cas) {
    // The zone object lives to the end of the iteration, so the copy and the day texts below are
    // both worked out in the row's zone.
    testsupport::FuseauHoraire fuseau(c.zone);
    CConcours src = Concours(42);
    // Forty days back is over in every zone, so each row takes the path that moves the end to the
    // next day.
    src.m_fin = c.maintenant - 40 * 86400;
    const CConcours copie = CopieConcours(src, base, c.maintenant);
    EXPECT_EQ(rivax::JourAffiche(copie.m_debut).Texte(), c.aujourdhui) << c.zone;
    EXPECT_EQ(rivax::JourAffiche(copie.m_fin).Texte(), c.demain) << c.zone;
  }
}

TEST(OutilsFenetre, WelcomeTextLines) {
  const std::string tout = TexteModeEmploi(true, true, true, true);
  // Searching backwards from position 0 can only match at the very start, so this checks a prefix.
  EXPECT_EQ(tout.rfind("Si c'est votre premi\xE8re utilisation de Rivax, bienvenue !! \n\n", 0), 0u);
  EXPECT_NE(tout.find("* renseigner vos acc\xE8s \xE0 Tirelune dans les options (onglet 'Tirelune')\n"), std::string::npos);
  EXPECT_NE(tout.find("* cr\xE9" "er votre premier pseudo dans les options (onglet 'logins')\n"), std::string::npos);
  EXPECT_NE(tout.find("* lancer votre premier import de concours"), std::string::npos);
  const std::string rien = TexteModeEmploi(false, false, false, false);
  EXPECT_EQ(rien.rfind("Bonjour !\n\nPour pouvoir commencer", 0), 0u);
  EXPECT_EQ(rien.find("* "), std::string::npos);
  // The closing sentence is 38 bytes long because each accented letter is one byte in cp1252; in
  // UTF-8 the cut would fall elsewhere.
  EXPECT_EQ(rien.substr(rien.size() - 38), "Bonne chance et \xE0 bient\xF4t sur Tirelune");
}

namespace {

// The exact pieces of the welcome text.
const std::string kFin =
    "\nVous pourrez alors d\xE9" "couvrir Rivax et ses nombreuses fonctions, afin de faire vos concours le plus "
    "efficacement possible. Gagner du temps, c'est pouvoir en faire plus et gagner plus !\n\n"
    "En cas de probl\xE8me ou de question, n'h\xE9sitez pas \xE0 venir sur le forum de Tirelune ... il y aura "
    "toujours quelqu'un pour vous r\xE9pondre !\n\n"
    "Bonne chance et \xE0 bient\xF4t sur Tirelune";
// This sentence is expected even when no to-do line follows it.
const std::string kReste =
    "Pour pouvoir commencer \xE0 faire des concours et gagner de nombreux cadeaux, il vous reste \xE0 :\n";
const std::string kBienvenue = "Si c'est votre premi\xE8re utilisation de Rivax, bienvenue !! \n\n";
const std::string kBonjour = "Bonjour !\n\n";
const std::string kCompte = "* renseigner vos acc\xE8s \xE0 Tirelune dans les options (onglet 'Tirelune')\n";
// The literal is cut after the accent because a hex escape swallows every hex digit that follows,
// and the next letter, e, is one.
const std::string kPseudo = "* cr\xE9" "er votre premier pseudo dans les options (onglet 'logins')\n";
const std::string kImport = "* lancer votre premier import de concours, trier ceux qui vous int\xE9ressent\n";

}  // namespace

// Equality on the whole text also fixes the order of the lines and the blank lines between the
// parts, which the searches of the previous test leave open.
TEST(OutilsFenetre, WelcomeTextAsATable) {
  struct Cas {
    const char* nom;
    bool premiereFois, sansCompte, sansLogin, sansConcours;
    std::string attendu;
  };
  const Cas cas[] = {
      // A first start on an empty base without account: every line, in their order.
      {"premier depart", true, true, true, true, kBienvenue + kReste + kCompte + kPseudo + kImport + kFin},
      // Everything done: the greeting of a later start and no to-do line.
      {"tout fait", false, false, false, false, kBonjour + kReste + kFin},
      // Each line stands alone: one condition never brings another's line.
      {"compte seul", false, true, false, false, kBonjour + kReste + kCompte + kFin},
      {"pseudo seul", false, false, true, false, kBonjour + kReste + kPseudo + kFin},
      {"import seul", false, false, false, true, kBonjour + kReste + kImport + kFin},
      // The greeting depends on the first start only.
      {"premier depart, tout fait", true, false, false, false, kBienvenue + kReste + kFin},
      // The account filled in: its line alone goes.
      {"compte rempli", false, false, true, true, kBonjour + kReste + kPseudo + kImport + kFin},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TexteModeEmploi(c.premiereFois, c.sansCompte, c.sansLogin, c.sansConcours), c.attendu) << c.nom;
}

TEST(OutilsFenetre, TemporaryFileIsNewEmptyAndPrivate) {
  testsupport::TempDir dir;
  const std::string a = GetFichierTemporaire(dir.Path() + "/");
  const std::string b = GetFichierTemporaire(dir.Path() + "/");
  ASSERT_FALSE(a.empty());
  // The first file still exists when the second is asked for, so the second call must find another
  // name.
  EXPECT_NE(a, b);
  struct stat st{};
  // The call creates the file as well as naming it, so stat finds it at once, empty and open to
  // its owner only.
  ASSERT_EQ(::stat(a.c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A folder that cannot take the file gives an empty name, which callers have to test before use.
  EXPECT_EQ(GetFichierTemporaire("/nonexistent/"), "");
}

TEST(OutilsFenetre, MakerSiteAddresses) {
  setenv("RIVAX_URL_SITE", "http://127.0.0.1:9/site", 1);
  EXPECT_EQ(AdresseTelechargementRivax(), "http://127.0.0.1:9/site/Rivax/download/");
  // The variable is read at each call: once it is removed, the same process gets the default
  // address. The value set above had no final slash, and one was added before the path.
  unsetenv("RIVAX_URL_SITE");
  EXPECT_EQ(AdresseSiteRivax(), "https://www.tirelune.fr/");
}
