/*
 * Pins down, byte for byte, the texts that windows of the program send each other: builders are
 * compared with literal strings, readers are fed literal strings, and round trips join the two. A
 * text starts with a command number and a bar; those for the main window add a twelve-column key
 * and a payload. Columns are found by position, so an id too wide for its column has to be
 * refused, not written shifted. The last test follows a whole contest result to its ordered list
 * of messages.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MessagesFenetres.h"
#include "database/DonneesLogin.h"

namespace {

using M = CopyDataMessage;

// Key of source 16, ident 11.
constexpr int32_t kCle = (16 << 24) | 11;

// The key is 16 * 2^24 + 11 = 268435467, nine digits, so three blanks precede it. A negative state
// spends one of its twelve columns on the sign: -1 gives a minus and eleven digits, 42 gives
// twelve digits.
TEST(MessagesFenetres, TextesConstruitsAuOctetPres) {
  struct Cas {
    const char* quoi;
    std::string obtenu;
    std::string attendu;
  };
  // Some literals are split after \xE9 because a hex escape takes in all the hex digits that
  // follow, and the f and a of the next word are hex digits.
  const Cas cas[] = {
      {"head of a contest-window command", M::VersConcours(CWC_CLE, "268435467"), "01|268435467"},
      {"closing command written with its sign", M::VersConcours(CWC_FIN, ""), "-1|"},
      {"two-digit command", M::VersConcours(CWC_ALERTE_IP, "R"), "11|R"},
      {"key right-aligned in twelve columns", M::VersPrincipale(MWC_DEBUT, kCle, ""), "04|   268435467|"},
      {"flags after the key", M::VersPrincipale(MWC_FAIT, kCle, "QJ"), "01|   268435467|QJ"},
      {"quickbar launch with its window", M::LancementQuickbar(16, 11, false),
       "06|          16|00000011|0launch"},
      {"quickbar launch without window", M::LancementQuickbar(16, 11, true),
       "06|          16|00000011|1launch"},
      {"quickbar cookie cleaning", M::CookiesFlashQuickbar(), "07|           0|00000000|1launch"},
      {"free login state", *M::TexteStatutLogin(7, -1), "00000007|-00000000001"},
      {"played login state", *M::TexteStatutLogin(7, 42), "00000007|000000000042"},
      {"page opened by the window", M::TextePage({'e', false, "http://a.fr/x", "(par d\xE9""faut)"}),
       "e http://a.fr/x|(par d\xE9""faut)"},
      {"page not opened", M::TextePage({'e', true, "http://a.fr", "firefox"}), "eXhttp://a.fr|firefox"},
      {"options: tie-breaker without histogram, daily", M::TexteOptions({2, true, false, 1}), "2101"},
      {"answers and prizes", M::TexteTextes("r1", "un v\xE9lo"), "r1||un v\xE9lo"},
  };
  for (const auto& c : cas) EXPECT_EQ(c.obtenu, c.attendu) << c.quoi;
}

// The cut applies to the free text alone, behind a head of 3 bytes, or 16 with the twelve-column
// key and its bar. With INT32_MIN twice the head grows to 11 + 1 + 12 + 1 = 25 bytes, and the
// total must still fit.
TEST(MessagesFenetres, TexteLibreCoupeA8000EtTexteA8191) {
  const std::string long9000(9000, 'a');
  std::string vers = M::VersConcours(CWC_TEXTES, long9000);
  EXPECT_EQ(vers.size(), 3u + 8000u);
  std::string retour = M::VersPrincipale(MWC_NOTES_SITE, kCle, long9000);
  EXPECT_EQ(retour.size(), 16u + 8000u);
  // A command number beyond two digits still never exceeds what a receiver takes.
  EXPECT_LE(M::VersPrincipale(INT32_MIN, INT32_MIN, long9000).size(), M::kTailleMax);
  // The text keeps bytes a C string would stop at.
  EXPECT_EQ(M::VersConcours(CWC_SITE, std::string("a\0b", 3)), std::string("02|a\0b", 6));
}

TEST(MessagesFenetres, LectureDesColonnesFixes) {
  struct Cas {
    const char* texte;
    int32_t commande, a, b, c;
    const char* payload;
  };
  // The payload begins right after the key's bar and still holds the columns b and c are read
  // from: 00000007|-00000000001 gives 7 and -1 and is also returned whole. QJ has no digits and
  // reads as 0; 1launch reads as 1.
  const Cas cas[] = {
      {"04|   268435467|", 4, kCle, 0, 0, ""},
      {"03|   268435467|00000007|-00000000001", 3, kCle, 7, -1, "00000007|-00000000001"},
      {"06|          16|00000011|1launch", 6, 16, 11, 1, "00000011|1launch"},
      {"01|   268435467|QJ", 1, kCle, 0, 0, "QJ"},
      {"5", 5, 0, 0, 0, ""},   // columns beyond the end read 0
      {"", 0, 0, 0, 0, ""},
      {"-1|", -1, 0, 0, 0, ""},
      {"03|999999999999|", 3, INT32_MAX, 0, 0, ""},  // saturates instead of wrapping
  };
  for (const auto& c : cas) {
    auto m = M::LireVersPrincipale(c.texte);
    ASSERT_TRUE(m) << c.texte;
    EXPECT_EQ(m->commande, c.commande) << c.texte;
    EXPECT_EQ(m->a, c.a) << c.texte;
    EXPECT_EQ(m->b, c.b) << c.texte;
    EXPECT_EQ(m->c, c.c) << c.texte;
    EXPECT_EQ(m->payload, c.payload) << c.texte;
  }
}

TEST(MessagesFenetres, TexteDe8191OctetsLuEntierAuDelaRefuse) {
  // 16 bytes of head, 8174 letters and the Z make 8191. The Z read back last shows that the end
  // was not dropped; one byte more is refused outright rather than cut.
  std::string t = "05|   268435467|" + std::string(8191 - 17, 'n') + "Z";
  ASSERT_EQ(t.size(), 8191u);
  auto m = M::LireVersPrincipale(t);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->payload.back(), 'Z');
  EXPECT_FALSE(M::LireVersPrincipale(t + "x"));
  EXPECT_TRUE(M::LireVersConcours(std::string(8191, '1')));
  EXPECT_FALSE(M::LireVersConcours(std::string(8192, '1')));
}

TEST(MessagesFenetres, StatutLoginAllerRetourEtColonnesDecalees) {
  for (int32_t etat : {-3, -2, -1, 0, 42, INT32_MAX}) {
    auto t = M::TexteStatutLogin(12345678, etat);
    ASSERT_TRUE(t);
    auto lu = M::LireStatutLogin(*t);
    ASSERT_TRUE(lu) << *t;
    EXPECT_EQ(lu->first, 12345678);
    EXPECT_EQ(lu->second, etat);
  }
  // Nine digits would push the state one column right: refused both ways.
  EXPECT_FALSE(M::TexteStatutLogin(123456789, -1));
  EXPECT_FALSE(M::TexteStatutLogin(-5, -1));
  EXPECT_FALSE(M::LireStatutLogin("123456789|-00000000001"));
  // The reader wants eight id digits, a bar, then a complete number: an empty state, a lone sign,
  // a seven-digit id and a trailing letter all fail.
  EXPECT_FALSE(M::LireStatutLogin("00000007|"));
  EXPECT_FALSE(M::LireStatutLogin("00000007|-"));
  EXPECT_FALSE(M::LireStatutLogin("0000007|-00000000001"));
  EXPECT_FALSE(M::LireStatutLogin("00000007|12x"));
}

TEST(MessagesFenetres, PageCoupeeALaDerniereBarre) {
  // Two characters come first, the second being a blank or an X for a page not to open. The rest
  // is cut at its last bar, since an address may hold bars itself.
  auto p = M::LirePage("e http://a.fr/?x=1|2|/usr/bin/firefox");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->url, "http://a.fr/?x=1|2");
  EXPECT_EQ(p->navigateur, "/usr/bin/firefox");
  EXPECT_FALSE(p->nePasOuvrir);
  auto sansBarre = M::LirePage("eXfirefox");
  ASSERT_TRUE(sansBarre);
  EXPECT_TRUE(sansBarre->url.empty());
  EXPECT_EQ(sansBarre->navigateur, "firefox");
  EXPECT_TRUE(sansBarre->nePasOuvrir);
  EXPECT_FALSE(M::LirePage("e"));
  PageConcours aller{'e', true, "https://b.fr/a|b", "(par d\xE9""faut)"};
  EXPECT_EQ(M::LirePage(M::TextePage(aller)), aller);
}

TEST(MessagesFenetres, OptionsTextesEtDrapeauxAllerRetour) {
  for (const OptionsConcours& o : {OptionsConcours{0, false, false, 0}, OptionsConcours{1, true, true, 2},
                                   OptionsConcours{2, false, true, 1}})
    EXPECT_EQ(M::LireOptions(M::TexteOptions(o)), o);
  // Here the first double bar cuts, unlike the last bar of a page, so further ones stay in the
  // second text.
  EXPECT_EQ(M::LireTextes("a||b||c"), (std::pair<std::string, std::string>{"a", "b||c"}));
  EXPECT_EQ(M::LireTextes("seul"), (std::pair<std::string, std::string>{"seul", ""}));

  struct Cas {
    DrapeauxRetour d;
    const char* texte;
  };
  // The first member writes Q and the second turns it into a small q; the third adds J, the fourth
  // P. No flag at all gives an empty text.
  const Cas cas[] = {{{true, false, true, true}, "QJP"}, {{true, true, false, true}, "qP"},
                     {{false, false, false, false}, ""}, {{false, false, true, false}, "J"}};
  for (const auto& c : cas) {
    EXPECT_EQ(M::TexteDrapeaux(c.d), c.texte);
    EXPECT_EQ(M::LireDrapeaux(c.texte), c.d) << c.texte;
  }
}

// The values all differ, so two swapped lines would show. The extras are given with taille first
// but are expected in key order, club first.
CDonneesLogin LoginExemple() {
  CDonneesLogin l;
  l.m_id = 7;
  l.m_login = "jdupont";
  l.m_nom = "Dupont";
  l.m_prenom = "Jean";
  l.m_adresse = "1 rue Haute";
  l.m_cp = "75001";
  l.m_ville = "Paris";
  l.m_datenaiss = "01/02/1970";
  l.m_email = "j@d.fr";
  l.m_telfixe = "0102030405";
  l.m_telport = "0607080910";
  l.m_infosSuppl = {{"taille", "M"}, {"club", "A"}};
  return l;
}

TEST(MessagesFenetres, LignesDUnLoginAuOctetPres) {
  auto lignes = M::LignesLogin(LoginExemple(), 42, true);
  ASSERT_TRUE(lignes);
  // The first line holds the state in its second column, the others a field number behind eleven
  // zeros: 1 to 9 fill twelve columns, while 10 and 11 take thirteen and push the bar one byte
  // right.
  const std::vector<std::string> attendu = {
      "00000007|000000000042|#jdupont||\\",
      "00000007|000000000001|Dupont",
      "00000007|000000000002|Jean",
      "00000007|000000000003|1 rue Haute",
      "00000007|000000000004|75001",
      "00000007|000000000005|Paris",
      "00000007|000000000006|01/02/1970",
      "00000007|000000000007|j@d.fr",
      "00000007|000000000008|0102030405",
      "00000007|000000000009|0607080910",
      "00000007|0000000000010|Dupont Jean\r\n1 rue Haute\r\n75001 Paris",
      "00000007|0000000000011|club#A~taille#M~",
  };
  EXPECT_EQ(*lignes, attendu);
}

TEST(MessagesFenetres, LignesDUnLoginRelues) {
  CDonneesLogin login = LoginExemple();
  auto lignes = M::LignesLogin(login, -1, false);
  ASSERT_TRUE(lignes);
  auto premiere = M::LireLigneLogin((*lignes)[0]);
  ASSERT_TRUE(premiere);
  EXPECT_EQ(premiere->id, 7);
  EXPECT_EQ(premiere->valeur, -1);
  auto p = M::LirePremiereLigne(premiere->texte);
  EXPECT_EQ(p.nom, "jdupont");
  EXPECT_FALSE(p.automatise);
  const std::string champs[] = {"Dupont", "Jean", "1 rue Haute", "75001", "Paris", "01/02/1970",
                                "j@d.fr", "0102030405", "0607080910",
                                "Dupont Jean\r\n1 rue Haute\r\n75001 Paris", "club#A~taille#M~"};
  for (int n = 1; n <= 11; ++n) {
    auto l = M::LireLigneLogin((*lignes)[n]);
    ASSERT_TRUE(l);
    EXPECT_EQ(l->id, 7);
    EXPECT_EQ(l->valeur, n);
    EXPECT_EQ(M::LireChampLogin(l->valeur, l->texte), champs[n - 1]) << n;
  }
  // A field that itself starts with "|" keeps it, in the short and the long columns.
  login.m_nom = "|x";
  login.m_infosSuppl = {{"|y", "1"}};
  auto avecBarres = *M::LignesLogin(login, -1, false);
  auto l1 = M::LireLigneLogin(avecBarres[1]);
  EXPECT_EQ(M::LireChampLogin(l1->valeur, l1->texte), "|x");
  auto l11 = M::LireLigneLogin(avecBarres[11]);
  EXPECT_EQ(M::LireChampLogin(l11->valeur, l11->texte), "|y#1~");
}

TEST(MessagesFenetres, LoginTropLongPourSaColonneRefuse) {
  CDonneesLogin l = LoginExemple();
  // The smallest nine-digit id; 99999999 below is the largest that fits. The login is refused as a
  // whole, so no shifted line is produced.
  l.m_id = 100000000;
  EXPECT_FALSE(M::LignesLogin(l, -1, false));
  l.m_id = 99999999;
  EXPECT_TRUE(M::LignesLogin(l, -1, false));
  EXPECT_FALSE(M::LireLigneLogin("100000000|-00000000001|nom||\\"));
}

TEST(MessagesFenetres, ChampsSupplementairesSansPaireCoupee) {
  CDonneesLogin l;
  // With # and ~ the first pair takes 1003 bytes; the second would bring the text to 1036, the
  // third only to 1007. A pair that does not fit is skipped whole, and a later, shorter one still
  // gets in.
  l.m_infosSuppl = {{"a", std::string(1000, 'x')}, {"b", std::string(30, 'y')}, {"c", "z"}};
  std::string t = M::TexteInfosSuppl(l);
  EXPECT_LE(t.size(), M::kChamp11Max);
  EXPECT_EQ(t, "a#" + std::string(1000, 'x') + "~c#z~");
}

// The order is part of the contract: 04 opens, one 03 follows per state, then come the notes, and
// the verdict with its flags closes the list.
TEST(MessagesFenetres, RetourEntierEnMessages) {
  RetourConcours r;
  r.cle = kCle;
  r.etats = {{7, 42}, {123456789, 0}, {8, -1}};
  r.notesSite = "notes";
  r.verdict = MWC_FAIT;
  r.drapeaux = {true, false, true, false};
  const std::vector<std::string> attendu = {
      "04|   268435467|",
      "03|   268435467|00000007|000000000042",
      "03|   268435467|00000008|-00000000001",  // the nine-digit id is left out, not shifted
      "05|   268435467|notes",
      "01|   268435467|QJ",
  };
  EXPECT_EQ(M::MessagesRetour(r), attendu);

  r.notesSite.reset();  // unedited notes are not sent
  r.etats.clear();
  EXPECT_EQ(M::MessagesRetour(r), (std::vector<std::string>{"04|   268435467|", "01|   268435467|QJ"}));

  r.notesSite = std::string(M::kNotesSiteMax + 1, 'n');  // never cut: left out
  EXPECT_EQ(M::MessagesRetour(r).size(), 2u);
  r.notesSite = std::string(M::kNotesSiteMax, 'n');
  // With no states left, the notes are the second message, behind their 16-byte head.
  EXPECT_EQ(M::MessagesRetour(r)[1].size(), 16u + M::kNotesSiteMax);
}

}  // namespace
