// The detail panel's save as one sequence: the stored contest, its row, the row selected
// next and what the panel holds afterwards, with the questions, messages and feedback in
// their order. The list is the real row model behind a "to do" filter.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ConcoursEgaux.h"
#include "TempsTest.h"
#include "database/ConcList.h"
#include "fakes/DemandesUtilisateurFake.h"
#include "mainwindow/ListeConcoursModel.h"
#include "mainwindow/SauvegardeDetail.h"

using testliste::Utc;

namespace {

const std::string kRacine = "https://www.tirelune.fr";
const int64_t kMaintenant = Utc(2026, 6, 10, 13);

// The list as the save sees it: rows of the real model, and a selection that goes to the
// row taking the place of a removed one, as the list control does.
class ListeDeTest : public CListeSauvegarde {
 public:
  ListeDeTest(CConcList& base, std::vector<std::string>& journal) : m_journal(journal) {
    modele.SetBase(&base);
    modele.SetMaintenant(kMaintenant);
    modele.SetFiltre([](int32_t, const CConcours& c, int64_t) { return !(c.m_flags & (CONC_FAIT | CONC_IGNORE)); });
  }
  std::vector<uint32_t> ClesSelectionnees() const override { return selection; }
  bool MiseAJourLigne(const CConcours& c) override {
    m_journal.push_back("ligne " + std::to_string(c.m_ident));
    int32_t ligne = -1;
    const bool retire = modele.MiseAJour(c, &ligne);
    if (retire) {
      selection.clear();
      const int32_t place = std::min(ligne, modele.NbLignes() - 1);
      if (place >= 0) selection.push_back(modele.Ligne(place).m_cle);
    }
    return retire;
  }
  void MajCompteurs() override { m_journal.push_back("compteurs"); }

  CListeConcoursModel modele;
  std::vector<uint32_t> selection;

 private:
  std::vector<std::string>& m_journal;
};

// The user's answers, noted in the same journal as the list's calls and the feedback.
class DemandesDeTest : public testsupport::DemandesUtilisateurFake {
 public:
  explicit DemandesDeTest(std::vector<std::string>& journal) : m_journal(journal) {}
  void Message(const std::string& titre, const std::string& texte, IconeMessage icone) override {
    m_journal.push_back("message " + texte.substr(0, texte.find('\n')));
    DemandesUtilisateurFake::Message(titre, texte, icone);
  }
  bool Question(const std::string& titre, const std::string& texte, bool nonParDefaut) override {
    m_journal.push_back("question");
    return DemandesUtilisateurFake::Question(titre, texte, nonParDefaut);
  }

 private:
  std::vector<std::string>& m_journal;
};

CConcours Concours(int32_t ident, const std::string& site, int64_t debut, int64_t fin) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_url = "https://jeu.example/" + std::to_string(ident);
  c.m_lots = "lot " + std::to_string(ident);
  c.m_reponses = "-";
  c.m_type = 1;
  c.m_support = 2;
  c.m_debut = debut;
  c.m_fin = fin;
  return c;
}

using testsupport::AttendreEgaux;

struct SauvegardeDetail : testing::Test {
  CConcList base;
  std::vector<std::string> journal;
  DemandesDeTest demandes{journal};
  ListeDeTest liste{base, journal};
  COptionsSauvegarde options;
  CDetailConcours detail;

  void SetUp() override {
    g_bRemplissageEnCours = false;
    // Listed by end date: 1, 2, 3. Contest 2 has its answers on the maker's forum (shown
    // as a placeholder) and times that are not 00:00:01: what a save of the wrong contest
    // would overwrite.
    base.AddConcours(Concours(1, "Alpha", Utc(2026, 6, 1, 9, 30), Utc(2026, 6, 30, 18)), false);
    CConcours forum = Concours(2, "Beta", Utc(2026, 6, 2, 13, 37), Utc(2026, 7, 15, 20, 5));
    forum.m_reponses = "sur tirelune.fr/forum :\r\nhttps://www.tirelune.fr/forum/sujet-2";
    forum.m_regl = "https://jeu.example/reglement.pdf";
    forum.m_rating = 3;
    base.AddConcours(forum, false);
    base.AddConcours(Concours(3, "Gamma", Utc(2026, 6, 3, 7), Utc(2026, 8, 1, 22)), false);
    liste.modele.Remplir();
    ASSERT_EQ(liste.modele.Cles(), (std::vector<uint32_t>{CleListe(16, 1), CleListe(16, 2), CleListe(16, 3)}));
  }

  // A click on the row of a contest: selected and shown.
  void Choisir(int32_t ident) {
    liste.selection = {CleListe(16, ident)};
    detail.Afficher(base.GetConcoursCle({16, ident}), kRacine);
  }

  CResultatSauvegarde Sauver() {
    CSauvegardeDetail s(base, liste, demandes, options);
    s.m_racineSite = kRacine;
    s.m_envoyerFeedback = [this](int32_t, int32_t ident) { journal.push_back("feedback " + std::to_string(ident)); };
    s.m_champsModifies = [this] { journal.push_back("champs " + detail.m_strSite); };
    return s.Sauver(detail, kMaintenant);
  }
};

}  // namespace

TEST_F(SauvegardeDetail, ARowLeavingTheListHandsThePanelToTheContestTakingItsPlace) {
  const CConcours suivant = base.GetConcoursCle({16, 2});
  Choisir(1);
  detail.m_bFait = 1;
  CResultatSauvegarde r = Sauver();

  EXPECT_EQ(base.GetConcoursCle({16, 1}).m_flags, CONC_FAIT);
  EXPECT_EQ(liste.modele.Trouver(CleListe(16, 1)), -1);
  EXPECT_EQ(r.apres, ApresSauvegarde::Suivant);
  EXPECT_EQ(r.cleSelectionnee, CleListe(16, 2));
  EXPECT_EQ(liste.selection, (std::vector<uint32_t>{CleListe(16, 2)}));
  ASSERT_TRUE(r.affiche.has_value());
  EXPECT_TRUE(r.affiche->GetCle() == (CCleConcours{16, 2}));
  // The panel holds the contest now selected, as shown: nothing of the saved one.
  EXPECT_TRUE(detail.m_cleAffichee == (CCleConcours{16, 2}));
  EXPECT_EQ(detail.m_strSite, "Beta");
  EXPECT_EQ(detail.m_strReponses, kTexteReponsesForum);
  EXPECT_EQ(detail.m_bFait, 0);

  // "Modifier" then "Sauver" on it without a change: it stays as it was stored.
  r = Sauver();
  EXPECT_EQ(r.apres, ApresSauvegarde::Sauve);
  AttendreEgaux(base.GetConcoursCle({16, 2}), suivant);
  EXPECT_EQ(base.GetConcoursCle({16, 2}).m_reponses, suivant.m_reponses);
}

TEST_F(SauvegardeDetail, ARowThatStaysKeepsThePanelOnTheContestAsStored) {
  Choisir(3);
  detail.m_dateFin = {2026, 5, 1};  // before the start: moved to tomorrow
  CResultatSauvegarde r = Sauver();

  const CConcours stocke = base.GetConcoursCle({16, 3});
  EXPECT_EQ(stocke.m_fin, kMaintenant + 86400);
  EXPECT_EQ(r.apres, ApresSauvegarde::Sauve);
  EXPECT_EQ(r.cleSelectionnee, CleListe(16, 3));
  ASSERT_TRUE(r.affiche.has_value());
  EXPECT_EQ(r.affiche->m_fin, stocke.m_fin);
  EXPECT_TRUE(detail.m_dateFin == DateUTC(stocke.m_fin)) << "the panel shows the end that was stored";
  EXPECT_EQ(liste.selection, (std::vector<uint32_t>{CleListe(16, 3)}));

  // Saved again as shown: no second message, the end stays.
  journal.clear();
  r = Sauver();
  EXPECT_EQ(journal, (std::vector<std::string>{"ligne 3", "compteurs"}));
  EXPECT_EQ(base.GetConcoursCle({16, 3}).m_fin, stocke.m_fin);
}

TEST_F(SauvegardeDetail, SavingEveryRowOutOfTheListLeavesThePanelHoldingNothing) {
  Choisir(1);
  detail.m_bFait = 1;
  EXPECT_EQ(Sauver().apres, ApresSauvegarde::Suivant);
  detail.m_bIgnore = 1;
  EXPECT_EQ(Sauver().apres, ApresSauvegarde::Suivant);
  EXPECT_TRUE(detail.m_cleAffichee == (CCleConcours{16, 3}));
  detail.m_bFait = 1;
  const CResultatSauvegarde r = Sauver();
  EXPECT_EQ(r.apres, ApresSauvegarde::Rien);
  EXPECT_EQ(r.cleSelectionnee, 0u);
  EXPECT_FALSE(r.affiche.has_value());
  EXPECT_EQ(liste.modele.NbLignes(), 0);
  EXPECT_TRUE(detail.m_cleAffichee == (CCleConcours{-1, -1}));
  EXPECT_EQ(base.GetConcoursCle({16, 2}).m_flags, CONC_IGNORE);
  EXPECT_EQ(base.GetConcoursCle({16, 3}).m_flags, CONC_FAIT);

  // Nothing selected: nothing saved, nothing asked.
  journal.clear();
  const std::vector<CConcours> avant = {base.GetConcoursCle({16, 1}), base.GetConcoursCle({16, 2}),
                                        base.GetConcoursCle({16, 3})};
  EXPECT_EQ(Sauver().apres, ApresSauvegarde::RienSauve);
  EXPECT_TRUE(journal.empty());
  for (const CConcours& c : avant) AttendreEgaux(base.GetConcoursCle(c.GetCle()), c);
}

TEST_F(SauvegardeDetail, QuestionsMessagesFeedbackAndRowComeInTheirOrder) {
  // A contest whose save finds it twice over (its duplicate 4), a site typed in another
  // spelling of a known site, "Fait" newly ticked and an end before the start.
  base.AddSite("Caf\xE9 & Co");
  CConcours doublon = base.GetConcoursCle({16, 3});
  doublon.m_ident = 4;
  doublon.m_site = "Caf\xE9 & Co";
  base.AddConcours(doublon, false);
  options.alertDoublons = true;
  options.doublonRech = true;
  options.doublonSensib = 5;  // the same site and address score 8
  for (const bool alerte : {true, false}) {
    SCOPED_TRACE(alerte ? "duplicates shown" : "duplicates searched only");
    CConcours c = base.GetConcoursCle({16, 3});
    c.m_flags = 0;
    c.m_site = "Gamma";
    base.UpdateConcours(c);
    liste.modele.Remplir();
    options.doublonAlerte = alerte;
    journal.clear();
    demandes.reponsesQuestions = {true};
    Choisir(3);
    detail.m_strSite = "cafe & co";
    detail.m_bFait = 1;
    detail.m_dateFin = {2026, 5, 1};
    const CResultatSauvegarde r = Sauver();

    std::vector<std::string> attendu = {"question", "champs Caf\xE9 & Co", "feedback 3",
                                        "message Erreur probable sur ce concours :"};
    if (alerte) attendu.push_back("message Attention : ce concours fait peut-\xEAtre doublon avec");
    attendu.insert(attendu.end(), {"ligne 3", "compteurs"});
    EXPECT_EQ(journal, attendu);
    EXPECT_EQ(base.GetConcoursCle({16, 3}).m_site, "Caf\xE9 & Co");
    EXPECT_TRUE(r.siteNouveau.empty());
    EXPECT_EQ(r.apres, ApresSauvegarde::Suivant) << "done: out of the \"to do\" list";
  }
}

TEST_F(SauvegardeDetail, SiteSpellingTakenOrNewSiteReported) {
  base.AddSite("Le Bon Coin");
  options.alertDoublons = true;
  options.chgtAutoSiDoublon = true;
  Choisir(2);
  detail.m_strSite = "le bon-coin";
  CResultatSauvegarde r = Sauver();
  EXPECT_EQ(journal.front(), "champs Le Bon Coin") << "taken without a question";
  EXPECT_EQ(base.GetConcoursCle({16, 2}).m_site, "Le Bon Coin");
  EXPECT_EQ(detail.m_strSite, "Le Bon Coin");
  EXPECT_TRUE(r.siteNouveau.empty());

  detail.m_strSite = "Tout Nouveau";
  r = Sauver();
  EXPECT_EQ(r.siteNouveau, "Tout Nouveau");
  EXPECT_EQ(base.GetConcoursCle({16, 2}).m_site, "Tout Nouveau");
}
