#include <gtest/gtest.h>

#include <optional>

#include <wx/defs.h>

#include "mainwindow/CommandesDynamiques.h"
#include "ui/DynamicIds.h"

namespace {

using A = ActionDynamique;

// Each range at its two ends: the index and sub-index there, and the number they give.
struct Limite {
  A action;
  int index, sous, id;
};
const Limite kLimites[] = {
    {A::QuickbarPrendre, 0, 0, 4100},  {A::QuickbarPrendre, 15, 0, 4115},
    {A::QuickbarLancer, 0, 0, 4120},   {A::QuickbarLancer, 15, 0, 4135},
    {A::ExporterLogins, 0, 0, 4200},
    {A::InfoLogin, 0, 1, 4201},        {A::InfoLogin, 0, 19, 4219},
    {A::InfoLogin, 1, 1, 4221},        {A::InfoLogin, 34, 19, 4899},
    {A::CookiesFlash, 0, 0, 5190},     {A::CookiesClassiques, 0, 0, 5198},
    {A::FichiersTemporaires, 0, 0, 5199},
    {A::ExporterNotesSites, 0, 0, 5200}, {A::ImporterNotesSites, 0, 0, 5201},
    {A::Colonne, 0, 0, 5300},          {A::Colonne, 16, 0, 5316},
    {A::ColonnesParDefaut, 0, 0, 5317},
    {A::TrierColonne, 0, 0, 5320},     {A::TrierColonne, 16, 0, 5336},
    {A::AjouterVue, 0, 0, 5350},       {A::SupprimerVue, 0, 0, 5351},
    {A::RenommerVue, 0, 0, 5355},      {A::RenommerVue, 9, 0, 5364},
    {A::AccederReglement, 0, 0, 5397}, {A::CopierReglement, 0, 0, 5398},
    {A::CopierSite, 0, 0, 5399},       {A::CopierReference, 0, 0, 5400},
    {A::VoirSurSource, 0, 0, 5401},    {A::BasculerLancement, 0, 0, 5402},
    {A::LibresJoue, 0, 0, 5600},       {A::LibresDesactive, 0, 0, 5601},
    {A::EtatLogin, 0, 0, 5603},        {A::EtatLogin, 0, 2, 5605},
    {A::EtatLogin, 1, 0, 5606},        {A::EtatLogin, 65, 2, 5800},
    {A::UrlNommee, 0, 0, 5900},        {A::UrlNommee, 99, 0, 5999},
    {A::PageOptions, 0, 0, 6000},      {A::PageOptions, 20, 0, 6020},
};

}  // namespace

// Every limit encodes to its number and decodes back; the toolkit's id of the number
// leaves the toolkit's own range and maps back to the number.
TEST(CommandesDynamiques, RangesRoundTripAtTheirLimits) {
  for (const Limite& l : kLimites) {
    SCOPED_TRACE(l.id);
    EXPECT_EQ(IdCommandeDynamique(l.action, l.index, l.sous), l.id);
    EXPECT_EQ(DecoderCommandeDynamique(l.id), (CommandeDynamique{l.action, l.index, l.sous}));
    const int wxId = WxIdDeCommande(l.id);
    ASSERT_GE(wxId, 0);
    EXPECT_FALSE(wxId >= 4999 && wxId <= wxID_HIGHEST);
    EXPECT_EQ(CommandeDeWxId(wxId), l.id);
  }
}

// One step past a limit is refused, so no menu can offer a number that another command
// owns.
TEST(CommandesDynamiques, IndexesPastTheirRangeHaveNoNumber) {
  struct Cas {
    A action;
    int index, sous;
  } cas[] = {
      {A::QuickbarPrendre, 16, 0},  // would be 4116, no command
      {A::QuickbarPrendre, -1, 0},
      {A::QuickbarLancer, 16, 0},
      {A::InfoLogin, 35, 1},   // 4901: beyond 4900
      {A::InfoLogin, 0, 0},    // 4200 is the export
      {A::InfoLogin, 0, 20},   // would be the next identity's
      {A::Colonne, 17, 0},     // 5317 is the default layout
      {A::TrierColonne, 17, 0},  // 5337: the list has no such column
      {A::RenommerVue, 10, 0},
      {A::EtatLogin, 66, 0},   // 5801: beyond 5800
      {A::EtatLogin, 0, 3},    // would be the next identity's
      {A::UrlNommee, 100, 0},  // 6000 is the first options page
      {A::PageOptions, 21, 0},
      {A::CopierSite, 1, 0},
      {A::Aucune, 0, 0},
  };
  for (const Cas& c : cas) EXPECT_EQ(IdCommandeDynamique(c.action, c.index, c.sous), -1) << c.index << "," << c.sous;
}

// Numbers between the ranges are no dynamic command.
TEST(CommandesDynamiques, NumbersBetweenRangesDecodeToNothing) {
  for (int id : {1020, 4099, 4116, 4119, 4136, 4199, 4220, 4240, 4880, 4900, 5189, 5191, 5197, 5202, 5299, 5318,
                 5319, 5337, 5349, 5352, 5354, 5365, 5396, 5403, 5599, 5602, 5801, 5899, 6021, 32771})
    EXPECT_EQ(DecoderCommandeDynamique(id).action, A::Aucune) << id;
}

// Whatever number decodes to an action encodes back to itself: no two ranges share one.
TEST(CommandesDynamiques, EveryDecodedNumberEncodesBack) {
  int nb = 0;
  for (int id = 4000; id <= 6100; ++id) {
    const CommandeDynamique c = DecoderCommandeDynamique(id);
    if (c.action == A::Aucune) continue;
    ++nb;
    EXPECT_EQ(IdCommandeDynamique(c), id);
  }
  // 16 + 16 + 1 + 35 x 19 + 3 + 2 + 18 + 17 + 2 + 10 + 6 + 2 + 66 x 3 + 100 + 21
  EXPECT_EQ(nb, 16 + 16 + 1 + 35 * 19 + 3 + 2 + 18 + 17 + 2 + 10 + 6 + 2 + 66 * 3 + 100 + 21);
}

// ---- work of the commands ------------------------------------------------------------

TEST(CommandesDynamiques, QuickbarSlotTakesTheContest) {
  std::vector<QuickbarSlot> slots(16);
  slots[3].m_url = "https://ancien.example";
  slots[3].m_anticookies = true;
  CConcours c;
  c.m_source = 14;
  c.m_ident = 8812;
  c.m_site = "Caf\xE9 & Co";
  PrendreDansQuickbar(slots, 3, c);
  QuickbarSlot attendu;
  attendu.m_nom = "Caf\xE9 & Co";
  attendu.m_source = 14;
  attendu.m_idconc = 8812;
  attendu.m_withtips = true;
  EXPECT_EQ(slots[3], attendu);
  EXPECT_EQ(slots[2], QuickbarSlot{});

  // A short list grows to hold the slot; a slot out of range changes nothing.
  std::vector<QuickbarSlot> court;
  PrendreDansQuickbar(court, 15, c);
  ASSERT_EQ(court.size(), 16u);
  EXPECT_EQ(court[15], attendu);
  PrendreDansQuickbar(court, 16, c);
  EXPECT_EQ(court.size(), 16u);
}

// Running a slot: a contest opens, an address opens, anything else asks for an address,
// which turns the slot into an address shortcut only when both texts are given.
TEST(CommandesDynamiques, RunningAQuickbarSlot) {
  struct Cas {
    int32_t idconc;
    LancementSlot attendu;
  } cas[] = {{1, LancementSlot::OuvrirConcours},   {4567, LancementSlot::OuvrirConcours},
             {-1, LancementSlot::OuvrirAdresse},   {0, LancementSlot::DemanderAdresse},
             {-2, LancementSlot::DemanderAdresse}};
  for (const Cas& k : cas) {
    QuickbarSlot s;
    s.m_idconc = k.idconc;
    EXPECT_EQ(LancementDuSlot(s), k.attendu) << k.idconc;
  }

  QuickbarSlot s{"ancien", 14, 0, "", false, true};
  const QuickbarSlot avant = s;
  EXPECT_FALSE(DefinirAdresseSlot(s, "", "https://a.example"));
  EXPECT_FALSE(DefinirAdresseSlot(s, "A", ""));
  EXPECT_EQ(s, avant);
  EXPECT_TRUE(DefinirAdresseSlot(s, "A & B", "https://a.example"));
  EXPECT_EQ(s, (QuickbarSlot{"A & B", 3, -1, "https://a.example", true, false}));
  EXPECT_EQ(LancementDuSlot(s), LancementSlot::OuvrirAdresse);
}

TEST(CommandesDynamiques, ContestOnItsSourceSite) {
  EXPECT_EQ(AdresseSurSource(14, 12), "https://www.jeux-concours.net");
  EXPECT_EQ(AdresseSurSource(16, 4321), "https://www.tirelune.fr/index.php?p=concours&id=4321");
  EXPECT_EQ(AdresseSurSource(3, 12), "");
  EXPECT_EQ(AdresseSurSource(99, 12), "");
}

namespace {

CDonneesLogin Login(int32_t id, std::string login, std::string nom, std::string prenom) {
  CDonneesLogin l;
  l.m_id = id;
  l.m_login = std::move(login);
  l.m_nom = std::move(nom);
  l.m_prenom = std::move(prenom);
  l.m_adresse = "1 rue " + l.m_nom;
  l.m_cp = "6900" + std::to_string(id);
  l.m_ville = "Lyon";
  l.m_email = l.m_login + "@exemple.fr";
  l.m_datenaiss = "01/02/1980";
  l.m_telfixe = "0401";
  l.m_telport = "0601";
  return l;
}

}  // namespace

TEST(CommandesDynamiques, ExportOfEveryIdentity) {
  std::map<int32_t, CDonneesLogin> logins{{3, Login(3, "zoe", "Martin", "Zo\xE9")},
                                          {1, Login(1, "jean", "Dupont", "Jean")}};
  EXPECT_EQ(TexteListeLogins(logins),
            "Dupont Jean\r\n1 rue Dupont\r\n69001 Lyon\r\njean@exemple.fr\r\n01/02/1980\r\nfixe : 0401\r\n"
            "port : 0601\r\n__________\r\n\r\n"
            "Martin Zo\xE9\r\n1 rue Martin\r\n69003 Lyon\r\nzoe@exemple.fr\r\n01/02/1980\r\nfixe : 0401\r\n"
            "port : 0601\r\n__________\r\n\r\n");
  EXPECT_EQ(TexteListeLogins({}), "");
  EXPECT_EQ(AdresseComplete(logins[3]), "Martin Zo\xE9\r\n1 rue Martin\r\n69003 Lyon");
}

// Free identities (no entry or -1) become played or disabled; the others keep their
// state; the count of marked identities follows the entries that stop being free.
TEST(CommandesDynamiques, FreeIdentitiesChangeTogether) {
  std::map<int32_t, CDonneesLogin> logins;
  for (int32_t id : {1, 2, 3, 4, 5}) logins[id] = Login(id, "l" + std::to_string(id), "N", "P");
  for (bool joue : {true, false}) {
    CConcours c;
    c.m_etatsLogins = {{1, -1}, {2, -2}, {3, 7}, {4, -3}, {9, -1}};  // 5 has none; 9 is no identity
    c.RecompterLoginsMarques();
    ASSERT_EQ(c.m_nbLoginsMarques, 3);
    MarquerLibres(c, logins, joue);
    const int32_t e = joue ? 0 : -2;
    EXPECT_EQ(c.m_etatsLogins, (std::map<int32_t, int32_t>{{1, e}, {2, -2}, {3, 7}, {4, -3}, {5, e}, {9, -1}}));
    EXPECT_EQ(c.m_nbLoginsMarques, 5);
    EXPECT_EQ(c.m_nbLoginsMarques, c.CompterLoginsMarques());
  }
}

// One identity's state: free (-1), played (0) or disabled (-2, the stored value of the
// menu's "désactivé"), whatever it was; the count stays the count of entries not free.
TEST(CommandesDynamiques, OneIdentityChangesState) {
  struct Cas {
    std::optional<int32_t> ancien;  // none: no entry
    int action;
    int32_t nouveau;
  } cas[] = {
      {std::nullopt, 0, -1}, {std::nullopt, 1, 0}, {std::nullopt, 2, -2},
      {-1, 0, -1},           {-1, 1, 0},           {-1, 2, -2},
      {0, 0, -1},            {0, 1, 0},            {0, 2, -2},
      {-2, 0, -1},           {-2, 1, 0},           {-3, 2, -2},
      {12, 0, -1},           {12, 1, 0},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(testing::Message() << (k.ancien ? *k.ancien : 99) << " action " << k.action);
    CConcours c;
    c.m_etatsLogins = {{2, 0}};
    if (k.ancien) c.m_etatsLogins[5] = *k.ancien;
    c.RecompterLoginsMarques();
    ASSERT_TRUE(ChangerEtatLogin(c, 5, k.action));
    EXPECT_EQ(c.m_etatsLogins.at(5), k.nouveau);
    EXPECT_EQ(c.m_etatsLogins.at(2), 0);
    EXPECT_EQ(c.m_nbLoginsMarques, c.CompterLoginsMarques());
  }
  CConcours c;
  EXPECT_FALSE(ChangerEtatLogin(c, 5, 3));
  EXPECT_TRUE(c.m_etatsLogins.empty());
}

// A named address takes the contest's values percent-encoded where they land: a site
// name with "&" or "#" stays one value, identity fields and the user's own text stay as
// written, line breaks of a value are encoded once.
TEST(CommandesDynamiques, NamedAddressEncodesTheContestValues) {
  CConcours c;
  c.m_site = "Caf\xE9 & Co #1";
  c.m_url = "http://jeu.example/?a=1&b=2";
  c.m_reponses = "rouge\r\nvert";
  const int64_t maintenant = 1'800'000'000;
  const struct {
    const char* modele;
    std::string attendu;
  } cas[] = {
      {"https://www.google.fr/search?q=[[concours.nom]]&hl=fr", "https://www.google.fr/search?q=Caf%E9%20%26%20Co%20%231&hl=fr"},
      {"https://x.example/?u=<|concours.adresse|>", "https://x.example/?u=http%3A%2F%2Fjeu.example%2F%3Fa%3D1%26b%3D2"},
      {"https://x.example/?r=[[concours.reponses]]", "https://x.example/?r=rouge%0D%0Avert"},
      {"https://x.example/?n=[[login.nom]]&s=[[concours.nom]]", "https://x.example/?n=[[login.nom]]&s=Caf%E9%20%26%20Co%20%231"},
      {"https://x.example/[[pas un champ", "https://x.example/[[pas un champ"},
      {"", ""},
  };
  for (const auto& k : cas) EXPECT_EQ(AdresseUrlNommee(k.modele, c, maintenant), k.attendu) << k.modele;
}

// Only web addresses leave through a menu.
TEST(CommandesDynamiques, OnlyWebAddressesAreOpened) {
  const struct {
    const char* adresse;
    bool ouvrable;
  } cas[] = {
      {"http://a.example", true},      {"HTTPS://a.example/x?y=1", true}, {"https://", false},
      {"https:///etc/passwd", false},  {"file:///etc/passwd", false},     {"javascript:alert(1)", false},
      {"mailto:a@b.example", false},   {"-https://a.example", false},     {"https://a.example/\nx", false},
      {"", false},                     {"ftp://a.example", false},
  };
  for (const auto& k : cas) EXPECT_EQ(AdresseOuvrable(k.adresse), k.ouvrable) << k.adresse;
}
