/*
 * Runs CFusionArchive against real base files in a temporary folder: merging MergeRivax.DB into a
 * base in memory, merging at start-up, and moving selected contests to ArcRivax.DB. A test fills
 * bases in memory, writes the ones that must exist on disk, queues its answers to questions in the
 * fake, then calls the operation through Ops(). It then checks the base, the files read back, and
 * the messages and list calls the fake recorded. The folder is set in the process-wide g_config,
 * so SetUp must run before a helper builds a path.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Config.h"
#include "database/ConcList.h"
#include "database/FusionArchive.h"
#include "database/SauvegardeBase.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "support/TempDir.h"

using namespace testsupport;

namespace {

// The site is the text that tells two contests of the same key apart, so tests where keys collide
// pass a different one on each side.
CConcours Conc(int32_t source, int32_t ident, std::map<int32_t, int32_t> etats = {}, const std::string& site = "S") {
  CConcours c;
  c.m_source = source;
  c.m_ident = ident;
  c.m_site = site;
  c.m_lots = "lots " + std::to_string(ident);
  c.m_debut = 1700000000;
  c.m_fin = 1800000000;
  c.m_etatsLogins = std::move(etats);
  // The states were assigned straight to the map, so the count kept beside them has to be brought
  // up to date by hand.
  c.RecompterLoginsMarques();
  return c;
}

void Logins(CConcList& b, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = "login" + std::to_string(id);
    b.AddLogin(l);
  }
}

class FusionArchive : public ::testing::Test {
 protected:
  void SetUp() override {
    g_config.m_repSvg = dir_.Path() + "/";
    g_config.m_svgincompress = 0;
    // This base was never read from a file, so its name and folder are set here for the operations
    // that write it.
    base_.m_nomFichier = "Rivax.DB";
    base_.m_repertoire = g_config.m_repSvg;
    base_.SetNbSvg(3);
  }
  std::string F() const { return g_config.m_repSvg; }
  // Renames the base it is given. The ASSERT needs a void function, and a failure leaves only this
  // helper: the calling test goes on.
  void EcrireFichier(CConcList& b, const std::string& nom) {
    b.m_nomFichier = nom;
    ASSERT_TRUE(b.Write(F(), nom, SVG_TOUT));
  }
  // Returns a value, so it can only use EXPECT: after a failed read the caller still gets a base,
  // and its own checks run on that.
  CConcList Lire(const std::string& nom) {
    CConcList b;
    b.m_nomFichier = nom;
    EXPECT_EQ(LireBase(b, F(), nom, false), LectureBase::Ok) << nom;
    return b;
  }
  CFusionArchive Ops() { return CFusionArchive(g_config, demandes_); }

  TempDir dir_;
  CConcList base_;
  DemandesUtilisateurFake demandes_;
};

// Contest 16/1 has states {1:0, 3:12} in the base and {2:4, 3:-3, 7:1} in the file. Identity 2 is
// added, 3 takes the file's value, and 7 is left out, as the base has no such identity. Contest
// 16/2 is the same on both sides and counts as neither added nor modified.
TEST_F(FusionArchive, MergeAddsNewContestsAndCarriesStatesOverTwiceChangesNothing) {
  Logins(base_, {1, 2, 3});
  base_.AddConcours(Conc(16, 1, {{1, 0}, {3, 12}}), false);
  base_.AddConcours(Conc(16, 2, {{1, 0}}), false);
  CConcList fusion;
  fusion.AddConcours(Conc(16, 1, {{2, 4}, {3, -3}, {7, 1}}, "autre site"), false);
  fusion.AddConcours(Conc(16, 2, {{1, 0}}), false);
  fusion.AddConcours(Conc(3, 9, {{1, 5}}), false);
  EcrireFichier(fusion, "MergeRivax.DB");

  EXPECT_TRUE(Ops().MergeDB(base_));
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].texte, "concours ajout\xE9s : 1\nconcours modifi\xE9s : 1");
  EXPECT_EQ(demandes_.appels, (std::vector<std::string>{"RemplirListe"}));
  const CConcours s = base_.GetConcoursCle({16, 1});
  EXPECT_EQ(s.m_etatsLogins, (std::map<int32_t, int32_t>{{1, 0}, {2, 4}, {3, -3}}));
  EXPECT_EQ(s.m_nbLoginsMarques, 3);
  EXPECT_EQ(s.m_site, "S") << "no other field changes";
  EXPECT_EQ(base_.GetConcoursCle({3, 9}).m_etatsLogins, (std::map<int32_t, int32_t>{{1, 5}}));

  // A fresh fake drops the first run's records, so vus[0] is the second message. The merge file is
  // still in place for this run, and with nothing changed the list is not refilled.
  demandes_ = DemandesUtilisateurFake();
  EXPECT_TRUE(Ops().MergeDB(base_));
  EXPECT_EQ(demandes_.vus[0].texte, "concours ajout\xE9s : 0\nconcours modifi\xE9s : 0");
  EXPECT_TRUE(demandes_.appels.empty());
}

TEST_F(FusionArchive, MergeWithoutTheFileChangesNothing) {
  base_.AddConcours(Conc(16, 1), false);
  EXPECT_FALSE(Ops().MergeDB(base_));
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].texte, "Impossible de trouver le fichier MergeRivax.DB");
  EXPECT_EQ(demandes_.vus[0].icone, static_cast<int>(IconeMessage::Exclamation));
  EXPECT_EQ(base_.GetNbConcours(), 1);
}

// On a shared key the file's contest replaces the base's, unlike MergeDB, which carries over only
// the states. For a note on the same day the base's text stays. Identities are united, {1, 3} with
// {1, 2, 5}, and the next id follows the highest: 6.
TEST_F(FusionArchive, StartUpMergeLosesNoIdentity) {
  CConcList fusion;
  Logins(fusion, {1, 2, 5});
  fusion.AddConcours(Conc(16, 1, {}, "de la fusion"), false);
  fusion.AddConcours(Conc(16, 3), false);
  fusion.AddPenseBete(1700006400, "note fusion");
  fusion.AddPenseBete(1700092800, "seulement fusion");
  EcrireFichier(fusion, "MergeRivax.DB");

  Logins(base_, {1, 3});
  base_.AddConcours(Conc(16, 1, {}, "de la base"), false);
  base_.AddConcours(Conc(16, 2), false);
  base_.AddPenseBete(1700006400, "note base");
  CFusionArchive::FusionDemarrage(base_, F());

  EXPECT_EQ(base_.GetIdsLogins(), (std::vector<int32_t>{1, 2, 3, 5}));
  EXPECT_EQ(base_.GetLogin(1).m_login, "login1");
  EXPECT_EQ(base_.GetIdLoginSuivant(), 6);
  EXPECT_EQ(base_.GetConcoursCle({16, 1}).m_site, "de la fusion");
  EXPECT_TRUE(base_.ExistsConcours({16, 2}));
  EXPECT_TRUE(base_.ExistsConcours({16, 3}));
  EXPECT_EQ(base_.GetPenseBete(1700006400), "note base");
  EXPECT_EQ(base_.GetPenseBete(1700092800), "seulement fusion");
}

TEST_F(FusionArchive, ArchiveMovesTheSelectionAndSavesBothFiles) {
  for (int32_t i = 1; i <= 4; ++i) base_.AddConcours(Conc(16, i), false);
  CConcours copie = Conc(0, 50);
  copie.m_bSupprime = true;  // an archive copy shown in the base is never moved
  base_.AddConcours(copie, false);
  demandes_.reponsesQuestions = {true};
  const std::vector<uint32_t> selection = {CleListe(16, 2), CleListe(16, 4), CleListe(0, 50)};
  EXPECT_EQ(Ops().OnArchiverConcours(base_, true, selection, 1), 2);

  EXPECT_FALSE(base_.ExistsConcours({16, 2}));
  EXPECT_FALSE(base_.ExistsConcours({16, 4}));
  EXPECT_TRUE(base_.ExistsConcours({0, 50}));
  CConcList archive = Lire("ArcRivax.DB");
  EXPECT_EQ(archive.GetNbConcours(), 2);
  // Five contests less the two moved leaves three in memory, but the file holds two: the archive
  // copy is not written to it, nor counted in the message below.
  EXPECT_EQ(Lire("Rivax.DB").GetNbConcours(), 2);
  ASSERT_EQ(demandes_.vus.size(), 2u);
  EXPECT_EQ(demandes_.vus[0].texte,
            "Attention, cette action ne peut pas \xEAtre annul\xE9" "e !\nConfirmez-vous le d\xE9placement de ce(s) "
            "concours dans l'archive ?");
  EXPECT_EQ(demandes_.vus[1].texte,
            "2 concours s\xE9lectionn\xE9s viennent d'\xEAtre d\xE9plac\xE9s\nvers l'archive.\n\nIl reste actuellement 2 "
            "concours en base,\nl'archive contenant maintenant 2 concours.");
  // Rows are removed between the two Redessiner calls, and the row passed as the last argument is
  // selected once the counters are updated.
  EXPECT_EQ(demandes_.appels,
            (std::vector<std::string>{"Redessiner 0", "SupprimerLigne " + std::to_string(CleListe(16, 2)),
                                      "SupprimerLigne " + std::to_string(CleListe(16, 4)), "Redessiner 1", "MajCompteurs",
                                      "SelectionnerLigne 1"}));
  EXPECT_EQ(demandes_.attentes, (std::vector<std::string>{"  Mise \xE0 jour de la liste des concours ..."}));
  EXPECT_FALSE(demandes_.attenteOuverte);

  // One more: the singular, and an archive that grows.
  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  EXPECT_EQ(Ops().OnArchiverConcours(base_, true, {CleListe(16, 1)}, 0), 1);
  EXPECT_EQ(demandes_.vus[1].texte,
            "1 concours s\xE9lectionn\xE9 vient d'\xEAtre d\xE9plac\xE9\nvers l'archive.\n\nIl reste actuellement 1 "
            "concours en base,\nl'archive contenant maintenant 3 concours.");
}

// The refusals come in order: a base that is not the main one is turned away before the question
// is asked, and a "no" stops before the archive file is created.
TEST_F(FusionArchive, ArchiveRefusalsAndAnEmptySelection) {
  base_.AddConcours(Conc(16, 1), false);
  EXPECT_EQ(Ops().OnArchiverConcours(base_, false, {CleListe(16, 1)}, 0), 0);
  ASSERT_EQ(demandes_.vus.size(), 1u);
  EXPECT_EQ(demandes_.vus[0].texte, "Seule la base principale peut \xEAtre archiv\xE9" "e !");

  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {false};
  EXPECT_EQ(Ops().OnArchiverConcours(base_, true, {CleListe(16, 1)}, 0), 0);
  EXPECT_TRUE(base_.ExistsConcours({16, 1}));
  EXPECT_FALSE(FileExists(F() + "ArcRivax.DB"));

  demandes_ = DemandesUtilisateurFake();
  demandes_.reponsesQuestions = {true};
  // After a "yes", an empty selection moves nothing, yet both files are still written.
  EXPECT_EQ(Ops().OnArchiverConcours(base_, true, {}, -1), 0);
  EXPECT_EQ(demandes_.vus.back().texte, "Aucun concours s\xE9lectionn\xE9");
  EXPECT_TRUE(FileExists(F() + "ArcRivax.DB"));
  EXPECT_TRUE(FileExists(F() + "Rivax.DB"));
}

// Key 3/7 exists on both sides with different sites. Neither contest overwrites the other, and
// only 3/8 moves, hence the result of 1.
TEST_F(FusionArchive, AKeyTheArchiveHoldsKeepsTheContestInTheBase) {
  CConcList archive;
  archive.AddConcours(Conc(3, 7, {}, "ancien concours 7"), false);
  EcrireFichier(archive, "ArcRivax.DB");
  base_.AddConcours(Conc(3, 7, {}, "nouveau concours 7"), false);
  base_.AddConcours(Conc(3, 8), false);
  demandes_.reponsesQuestions = {true};
  EXPECT_EQ(Ops().OnArchiverConcours(base_, true, {CleListe(3, 7), CleListe(3, 8)}, 0), 1);
  EXPECT_EQ(base_.GetConcoursCle({3, 7}).m_site, "nouveau concours 7");
  CConcList relue = Lire("ArcRivax.DB");
  EXPECT_EQ(relue.GetConcoursCle({3, 7}).m_site, "ancien concours 7");
  EXPECT_TRUE(relue.ExistsConcours({3, 8}));
}

TEST_F(FusionArchive, AnUnreadableArchiveStopsTheMoveWithoutChange) {
  // The length is given because the text holds NUL bytes, at the first of which a plain literal
  // would end.
  const std::string abimee = std::string("\x18\0\0\0abc", 7);
  WriteFile(F() + "ArcRivax.DB", abimee);
  base_.AddConcours(Conc(16, 1), false);
  demandes_.reponsesQuestions = {true};
  EXPECT_EQ(Ops().OnArchiverConcours(base_, true, {CleListe(16, 1)}, 0), 0);
  EXPECT_TRUE(base_.ExistsConcours({16, 1}));
  // The unreadable archive keeps its bytes and the base file is not written, so a failed read
  // leaves the disk as it was.
  EXPECT_EQ(ReadFile(F() + "ArcRivax.DB"), abimee);
  EXPECT_FALSE(FileExists(F() + "Rivax.DB"));
  EXPECT_EQ(demandes_.vus.back().icone, static_cast<int>(IconeMessage::Attention));
  EXPECT_FALSE(demandes_.attenteOuverte);
}

}  // namespace
