// Returns of the contest windows through the real receiver over a real base: what is
// stored (flags, identity states, site notes, IP history) and what the window is asked.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/Config.h"
#include "app/MessagesFenetres.h"
#include "database/ConcList.h"
#include "mainwindow/RetourConcours.h"

namespace {

using M = CopyDataMessage;
using Etats = std::map<int32_t, int32_t>;
// Source 16 and ident 11, the contest that the fixture stores and that most messages are about.
const CCleConcours kCle{16, 11};
// The same key as one number, 16 x 16777216 + 11. The messages written out by hand below contain
// it as digits, so changing kCle means changing them too.
const int32_t kListe = static_cast<int32_t>(CleListe(kCle));  // 268435467

// Stands in for the main window: each request from the receiver becomes one line of text, so a
// test can compare both what was asked and in which order.
struct FenetreDeTest : IFenetreRetour {
  std::vector<std::string> journal;
  void ConcoursRetourne(const CConcours& c) override { journal.push_back("ligne " + std::to_string(c.m_ident)); }
  void EnvoyerFeedback(int32_t source, int32_t ident) override {
    journal.push_back("feedback " + std::to_string(source) + "/" + std::to_string(ident));
  }
  void OuvrirConcours(int32_t source, int32_t ident, bool avecFenetre) override {
    journal.push_back("ouvrir " + std::to_string(source) + "/" + std::to_string(ident) +
                      (avecFenetre ? " avec fen\xEAtre" : " sans fen\xEAtre"));
  }
  void NettoyerCookiesFlash() override { journal.push_back("cookies flash"); }
};

// Holds one base with one contest, and a receiver wired to the recording window. The receiver is
// declared last because it is built from the members above it, and members are constructed in
// declaration order.
class RetourConcours : public ::testing::Test {
 protected:
  void SetUp() override {
    // The option lives in a global shared with other tests, so its value is kept here and put back
    // by TearDown.
    alertIP = g_config.m_alertIP;
    CConcours c;
    c.SetCle(kCle);
    c.m_site = "site.fr";
    c.m_flags = CONC_SPECIAL | CONC_NOUVEAU | CONC_PRIO;
    // Identity id to state. Both of these states count as marked, so the contest starts with a
    // count of 2.
    c.m_etatsLogins = {{1, 5}, {2, -2}};
    // The states were assigned directly, so the stored count has to be worked out again before the
    // contest goes into the base.
    c.RecompterLoginsMarques();
    base.AddConcours(c, false);
  }
  void TearDown() override { g_config.m_alertIP = alertIP; }

  void Recevoir(const std::vector<std::string>& messages) {
    for (const auto& m : messages) recepteur.RecevoirMessage(m);
  }
  // Builds a message for the fixture's contest unless another list key is given, as the test with
  // two windows does.
  std::string Msg(int32_t commande, const std::string& payload, int32_t cle = kListe) {
    return M::VersPrincipale(commande, cle, payload);
  }
  // Returns a copy of what the base holds now, so a test must call it again after further
  // messages.
  CConcours Stocke() const { return base.GetConcoursCle(kCle); }

  bool alertIP = false;
  CConcList base;
  // The receiver's function reads this pointer when it is called, so a test can switch the current
  // base between two messages.
  CConcList* courante = &base;
  FenetreDeTest fenetre;
  rivax::CHistoriqueIP histo;
  CRetourConcours recepteur{fenetre, histo, [this] { return courante; }};
};

TEST_F(RetourConcours, ScenariosDeRetour) {
  // etats, marques and flags describe the contest after the messages, and journal what the window
  // was asked, in order.
  struct Cas {
    const char* quoi;
    std::vector<std::string> messages;
    std::map<int32_t, int32_t> etats;
    int32_t marques;
    int32_t flags;
    std::vector<std::string> journal;
  };
  // The two bits no return here may touch. CONC_PRIO is left out because the end of a return sets
  // or clears it according to the letter P.
  const int32_t garde = CONC_SPECIAL | CONC_NOUVEAU;
  // Opens a return for kListe. States, notes and an end have an effect only after it.
  const std::string d = "04|   268435467|";
  // A message is a two-digit command, the key padded to twelve characters, then the payload; a
  // state is an eight-digit id and a twelve-character value. In the first case id 7 joins ids 1
  // and 2 with state 42, which makes three marked, Q and J set their bits, and the missing P
  // clears the priority. In a quickbar launch the key field holds the source, 16, and the payload
  // starts with the ident, 00000011, then 0 to open the window or 1 for the page only.
  const Cas cas[] = {
      {"done with daily and tie-breaker; priority cleared, own bits kept",
       {d, "03|   268435467|00000007|000000000042", "01|   268435467|QJ"},
       {{1, 5}, {2, -2}, {7, 42}}, 3, garde | CONC_FAIT | CONC_JOURNALIER | CONC_QS,
       {"feedback 16/11", "ligne 11"}},
      {"close keeps done and ignored as they were and clears the letters' bits",
       {d, "00|   268435467|"}, {{1, 5}, {2, -2}}, 2, garde, {"ligne 11"}},
      {"ignored", {d, "02|   268435467|P"}, {{1, 5}, {2, -2}}, 2, garde | CONC_IGNORE | CONC_PRIO,
       {"feedback 16/11", "ligne 11"}},
      {"a free line replaces a played state and is not counted",
       {d, "03|   268435467|00000001|-00000000001", "00|   268435467|P"},
       {{1, -1}, {2, -2}}, 1, garde | CONC_PRIO, {"ligne 11"}},
      {"a window without identities wipes no state",
       {d, "00|   268435467|P"}, {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {"ligne 11"}},
      {"an id repeated in one return keeps its first state",
       {d, "03|   268435467|00000003|000000000001", "03|   268435467|00000003|-00000000002",
        "00|   268435467|P"},
       {{1, 5}, {2, -2}, {3, 1}}, 3, garde | CONC_PRIO, {"ligne 11"}},
      {"a shifted nine-digit id is never read as a played state",
       {d, "03|   268435467|123456789|-00000000001", "00|   268435467|P"},
       {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {"ligne 11"}},
      {"closing without a beginning changes nothing",
       {"01|   268435467|QJ"}, {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {}},
      {"states without a beginning are dropped",
       {"03|   268435467|00000007|000000000042", d, "00|   268435467|P"},
       {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {"ligne 11"}},
      {"a second beginning starts afresh",
       {d, "03|   268435467|00000007|000000000042", d, "00|   268435467|P"},
       {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {"ligne 11"}},
      {"unknown commands do nothing",
       {"08|   268435467|", "-1|   268435467|", d, "09|   268435467|QJP", "00|   268435467|P"},
       {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {"ligne 11"}},
      {"quickbar launch with its window", {"06|          16|00000011|0launch"},
       {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {"ouvrir 16/11 avec fen\xEAtre"}},
      {"quickbar launch of the page only", {"06|          16|00000011|1launch"},
       {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO, {"ouvrir 16/11 sans fen\xEAtre"}},
      {"quickbar cookie cleaning", {M::CookiesFlashQuickbar()}, {{1, 5}, {2, -2}}, 2, garde | CONC_PRIO,
       {"cookies flash"}},
  };
  for (const auto& c : cas) {
    // The recording window is shared by all the cases, so lines from the previous one must go
    // first.
    fenetre.journal.clear();
    // Each case starts from the fixture's contest.
    CConcours depart = Stocke();
    depart.m_flags = CONC_SPECIAL | CONC_NOUVEAU | CONC_PRIO;
    depart.m_etatsLogins = {{1, 5}, {2, -2}};
    depart.RecompterLoginsMarques();
    base.UpdateConcours(depart);

    Recevoir(c.messages);
    const CConcours s = Stocke();
    // Converted to a std::map so that the comparison is on id and state pairs.
    EXPECT_EQ(Etats(s.m_etatsLogins), c.etats) << c.quoi;
    EXPECT_EQ(s.m_nbLoginsMarques, c.marques) << c.quoi;
    EXPECT_EQ(s.m_flags, c.flags) << c.quoi;
    EXPECT_EQ(fenetre.journal, c.journal) << c.quoi;
    // No case may leave a return open, not even the one with two beginnings: the second replaces
    // the first instead of adding to it.
    EXPECT_EQ(recepteur.NbRetoursOuverts(), 0u) << c.quoi;
  }
}

TEST_F(RetourConcours, DeuxFenetresEntrelaceesNeSeMelangentPas) {
  CConcours autre;
  autre.SetCle({16, 12});
  autre.m_site = "autre.fr";
  base.AddConcours(autre, false);
  // The second key differs from the first only by its ident, 12 instead of 11, so returns have to
  // be told apart by the whole key.
  const int32_t k2 = static_cast<int32_t>(CleListe(16, 12));
  // The second window's return arrives between the first one's states and its end.
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_STATUT_LOGIN, "00000007|000000000004"),
            Msg(MWC_DEBUT, "", k2), Msg(MWC_STATUT_LOGIN, "00000008|000000000009", k2),
            Msg(MWC_FAIT, "", k2),
            Msg(MWC_STATUT_LOGIN, "00000009|-00000000002"), Msg(MWC_FERMER, "")});
  // The first return keeps id 7, received before the other window's messages, and id 9, received
  // after them. Id 8 must appear in the other contest alone.
  EXPECT_EQ(Etats(Stocke().m_etatsLogins), (Etats{{1, 5}, {2, -2}, {7, 4}, {9, -2}}));
  EXPECT_EQ(Etats(base.GetConcoursCle({16, 12}).m_etatsLogins), (Etats{{8, 9}}));
  EXPECT_TRUE(base.GetConcoursCle({16, 12}).m_flags & CONC_FAIT);
  EXPECT_FALSE(Stocke().m_flags & CONC_FAIT);
}

TEST_F(RetourConcours, RetourAppliqueSurLeConcoursTelQuIlEstALaFin) {
  // The state waits in the receiver until the end message. Had the receiver kept a copy of the
  // contest from this point and stored it at the end, the answers edited below would be lost.
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_STATUT_LOGIN, "00000007|000000000001")});
  // Meanwhile the user edits the contest in the main window.
  CConcours c = Stocke();
  c.m_reponses = "nouvelles r\xE9ponses";
  base.UpdateConcours(c);
  Recevoir({Msg(MWC_FERMER, "")});
  EXPECT_EQ(Stocke().m_reponses.str(), "nouvelles r\xE9ponses");
  EXPECT_EQ(Stocke().m_etatsLogins.count(7), 1u);
}

TEST_F(RetourConcours, NotesOuQSansFicheCreentLaFicheDuSite) {
  // Adding a contest makes no site record: what the window sends must not be lost for it.
  struct Cas {
    const char* comment;
    std::vector<std::pair<int32_t, std::string>> retour;
    bool fiche;
    std::string notes;
    // A small q marks the site while a capital Q marks the contest, so "QJ" creates no site
    // record. The notes lose their outer blanks but keep the line break inside: " a\r\nb " becomes
    // "a\r\nb".
    bool qs;
  } cas[] = {
      {"neither notes nor q", {{MWC_FERMER, "QJ"}}, false, "", false},
      {"notes", {{MWC_NOTES_SITE, "mes notes"}, {MWC_FAIT, ""}}, true, "mes notes", false},
      {"q", {{MWC_IGNORE, "q"}}, true, "", true},
      {"notes and q", {{MWC_NOTES_SITE, " a\r\nb "}, {MWC_FERMER, "qP"}}, true, "a\r\nb", true},
      {"notes of a return that never ends", {{MWC_NOTES_SITE, "perdues"}}, false, "", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.comment);
    // A new base for each case, since a site record created by one would hide a failure to create
    // it in the next.
    CConcList b;
    b.AddConcours(Stocke(), false);
    ASSERT_FALSE(b.ExistsSite("site.fr"));
    // The fixture's receiver works on another base, so each case needs its own. It is declared
    // after b and therefore goes away before it.
    CRetourConcours r{fenetre, histo, [&b] { return &b; }};
    r.RecevoirMessage(Msg(MWC_DEBUT, ""));
    for (const auto& [commande, texte] : c.retour) r.RecevoirMessage(Msg(commande, texte));
    ASSERT_EQ(b.ExistsSite("site.fr"), c.fiche);
    if (!c.fiche) continue;
    EXPECT_EQ(b.GetSite("site.fr").m_nom, "site.fr");
    EXPECT_EQ(b.GetSite("site.fr").m_notes, c.notes);
    EXPECT_EQ(b.GetSite("site.fr").m_bQS, c.qs);
    // Notes and q together must end up in a single record.
    EXPECT_EQ(b.GetNbSites(), 1);
  }
}

TEST_F(RetourConcours, NotesDuSiteSeulementEnvoyeesRemplacentCellesDeLaFiche) {
  CDonneesSite s("site.fr");
  s.m_notes = "anciennes";
  // The record exists beforehand here, so this test covers replacing notes rather than creating
  // the record.
  base.SetSite(s);
  // A return without notes (the window did not edit them) leaves newer notes alone.
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_FERMER, "")});
  EXPECT_EQ(base.GetSite("site.fr").m_notes, "anciennes");
  // Sent notes replace them whole, up to the longest a return carries.
  const std::string longues(M::kNotesSiteMax, 'n');
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_NOTES_SITE, longues), Msg(MWC_FERMER, "q")});
  EXPECT_EQ(base.GetSite("site.fr").m_notes, longues);
  EXPECT_TRUE(base.GetSite("site.fr").m_bQS);
  // Empty notes sent clear them; notes of a return that never ends are not stored.
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_NOTES_SITE, ""), Msg(MWC_FERMER, "")});
  EXPECT_EQ(base.GetSite("site.fr").m_notes, "");
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_NOTES_SITE, "perdues")});
  EXPECT_EQ(base.GetSite("site.fr").m_notes, "");
}

TEST_F(RetourConcours, ConcoursDisparuOuAutreBase) {
  CConcList autreBase;
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_STATUT_LOGIN, "00000007|000000000001")});
  // The base is looked up when the return ends. The contest is not in this one, so the whole
  // return is dropped, and switching back does not bring it out again.
  courante = &autreBase;  // the other base made current since the launch
  Recevoir({Msg(MWC_FAIT, "")});
  courante = &base;
  EXPECT_EQ(Stocke().m_etatsLogins.count(7), 0u);
  EXPECT_FALSE(Stocke().m_flags & CONC_FAIT);

  // A return for a deleted contest must not create it again, and the window must get neither a
  // feedback request nor a row update.
  base.DeleteConcours(kCle);
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_FAIT, "")});
  EXPECT_FALSE(base.ExistsConcours(kCle));
  EXPECT_TRUE(fenetre.journal.empty());
}

TEST_F(RetourConcours, HistoriqueIP) {
  g_config.m_alertIP = true;
  // Gives the history its current address, the one stored with the contest further down.
  histo.ChangementIP("1.1.1.1");
  // No identity changed its count: nothing stored.
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_FERMER, "")});
  EXPECT_TRUE(histo.m_map.empty());
  // One identity went from free to played.
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_STATUT_LOGIN, "00000007|000000000000"), Msg(MWC_FERMER, "")});
  ASSERT_EQ(histo.m_map.count(kCle), 1u);
  EXPECT_EQ(histo.m_map.at(kCle), "1.1.1.1");
  // A later return from another address keeps the first entry; a new address purges it.
  histo.m_derniere = "2.2.2.2";
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_STATUT_LOGIN, "00000008|000000000000"), Msg(MWC_FERMER, "")});
  EXPECT_EQ(histo.m_map.at(kCle), "1.1.1.1");
  histo.ChangementIP("3.3.3.3");
  EXPECT_TRUE(histo.m_map.empty());
  // Option off: nothing stored.
  g_config.m_alertIP = false;
  // Id 9 is new to the contest, so the return does bring a change, and the option is what keeps
  // the map empty.
  Recevoir({Msg(MWC_DEBUT, ""), Msg(MWC_STATUT_LOGIN, "00000009|000000000000"), Msg(MWC_FERMER, "")});
  EXPECT_TRUE(histo.m_map.empty());
}

TEST_F(RetourConcours, TexteTropLongIgnore) {
  std::string t = Msg(MWC_DEBUT, "");
  CDonneesSite s("site.fr");
  // The literal is split because e is a hexadecimal digit and would otherwise be read as part of
  // the \xE9 escape.
  s.m_notes = "gard\xE9" "es";
  base.SetSite(s);
  // The header "05|   268435467|" takes 16 characters, so the whole message is 8192 long. It is
  // dropped on its own: the return stays open and the end that follows still applies.
  const std::string notesTropLongues = "05|   268435467|" + std::string(8192 - 16, 'x');
  Recevoir({t, notesTropLongues, Msg(MWC_FAIT, "")});
  EXPECT_EQ(base.GetSite("site.fr").m_notes, "gard\xE9" "es");
  EXPECT_TRUE(Stocke().m_flags & CONC_FAIT);
  // 16 + 8175 + 1 = 8192 characters again, this time for the end message itself.
  std::string trop = "01|   268435467|" + std::string(8191 - 16, 'J') + "J";
  ASSERT_EQ(trop.size(), 8192u);
  Recevoir({t, trop});
  // The first return was closed by its MWC_FAIT, so the one still open is the second, whose J was
  // never applied.
  EXPECT_EQ(recepteur.NbRetoursOuverts(), 1u);  // the too-long end was not read
  EXPECT_FALSE(Stocke().m_flags & CONC_JOURNALIER);
}

}  // namespace
