#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "mainwindow/CommandesDynamiques.h"
#include "mainwindow/MenusContextuels.h"

namespace {

using Lignes = std::vector<std::string>;

// A menu as a table: "id text" with flags in brackets (g greyed, c ticked, d default,
// n new column), "-" for a separator, "> text" for a sub-popup followed by its items
// indented.
void Tabuler(const ModeleMenu& m, const std::string& retrait, Lignes& t) {
  for (const ElementMenu& e : m) {
    std::string drapeaux;
    if (!e.actif) drapeaux += 'g';
    if (e.coche) drapeaux += 'c';
    if (e.parDefaut) drapeaux += 'd';
    if (e.nouvelleColonne) drapeaux += 'n';
    const std::string suffixe = drapeaux.empty() ? "" : " [" + drapeaux + "]";
    if (e.EstSeparateur()) {
      t.push_back(retrait + "-");
    } else if (e.EstSousMenu()) {
      t.push_back(retrait + "> " + e.texte + suffixe);
      Tabuler(e.elements, retrait + "  ", t);
    } else {
      t.push_back(retrait + std::to_string(e.id) + " " + e.texte + suffixe);
    }
  }
}

Lignes Table(const ModeleMenu& m) {
  Lignes t;
  Tabuler(m, "", t);
  return t;
}

// The top level only, sub-popups by their title.
Lignes Haut(const ModeleMenu& m) {
  Lignes t;
  for (const ElementMenu& e : m) {
    ModeleMenu seul{e};
    seul[0].elements.clear();
    Tabuler(seul, "", t);
  }
  return t;
}

CDonneesLogin Login(int32_t id, std::string login, int32_t flags = LOGIN_ACTIF) {
  CDonneesLogin l;
  l.m_id = id;
  l.m_login = std::move(login);
  l.m_flags = flags;
  return l;
}

bool Actif(const ModeleMenu& m, int id) {
  const ElementMenu* e = TrouverCommande(m, id);
  EXPECT_NE(e, nullptr) << id;
  return e && e->actif;
}

const ElementMenu& SousMenu(const ModeleMenu& m, const std::string& texte) {
  const ElementMenu* e = TrouverSousMenu(m, texte);
  if (!e) throw std::runtime_error("no sub-popup " + texte);
  return *e;
}

}  // namespace

// ---- list menu --------------------------------------------------------------------------

struct MenuListeTest : testing::Test {
  void SetUp() override {
    logins = {{1, Login(1, "jean")}, {2, Login(2, "alice")}};
    quickbar.resize(16);
    c.m_source = 14;
    c.m_ident = 77;
    c.m_site = "Site";
    urls = {{"Google", "https://www.google.fr/search?q=[site]"}, {"Prix & lots", "https://x.example/[ident]"}};
  }
  EtatMenuListe Etat(int nbSelection) { return {&c, nbSelection, &logins, &quickbar, &urls}; }

  CConcours c;
  std::map<int32_t, CDonneesLogin> logins;
  std::vector<QuickbarSlot> quickbar;
  std::vector<CDynUrl> urls;
};

TEST_F(MenuListeTest, OneRowSelected) {
  const ModeleMenu m = MenuListe(Etat(1));
  EXPECT_EQ(Haut(m), (Lignes{
                         "32783 Marquer comme prioritaire\tCtrl+P",
                         "32771 Marquer comme fait\tCtrl+F",
                         "32772 Marquer comme ignor\xE9\tCtrl+I",
                         "-",
                         "32775 Lancer le(s) concours",
                         "> Avancement du concours",
                         "> Ajouter ce concours \xE0 la quickbar",
                         "-",
                         "32773 Modifier ce(s) concours",
                         "32774 D\xE9truire ce(s) concours\tCtrl+D",
                         "32811 Faire une copie de ce(s) concours\tCtrl+2",
                         "32820 Archiver ce(s) concours",
                         "-",
                         "32902 Imprimer",
                         "32821 Exporter vers Excel",
                         "32900 Exporter vers un fichier XML",
                         "-",
                         "32882 Configurer ce site",
                         "32816 Voir tous les concours de ce site",
                         "32912 Voir les concours \xE0 faire de ce site",
                         "32815 Voir tous les doublons potentiels",
                         "-",
                         "32923 Tri intelligent (par date et par site)",
                         "-",
                         "5900 Google",
                         "5901 Prix && lots",
                     }));
  // The page source is reached by Ctrl+H only.
  EXPECT_EQ(TrouverCommande(m, IDM_VOIR_CODE_SOURCE), nullptr);
}

// Two rows: the commands for one contest are greyed and the named addresses are gone;
// the marks, launch, delete, copy, archive and exports stay.
TEST_F(MenuListeTest, TwoRowsSelected) {
  const ModeleMenu m = MenuListe(Etat(2));
  for (int id : {IDM_MODIFIER_CES_CONCOURS, IDM_CONFIGURER_SITE, IDM_VOIR_CONCOURS_SITE, IDM_VOIR_A_FAIRE_SITE,
                 IDM_VOIR_DOUBLONS})
    EXPECT_FALSE(Actif(m, id)) << id;
  for (int id : {IDM_MARQUER_PRIORITAIRE, IDM_MARQUER_FAIT, IDM_MARQUER_IGNORE, IDM_LANCER_CONCOURS,
                 IDM_DETRUIRE_CONCOURS, IDM_COPIER_CONCOURS, IDM_ARCHIVER_CES_CONCOURS, IDM_IMPRIMER,
                 IDM_EXPORTER_EXCEL, IDM_EXPORTER_XML, IDM_TRI_INTELLIGENT})
    EXPECT_TRUE(Actif(m, id)) << id;
  EXPECT_FALSE(SousMenu(m, kSousMenuAvancement).actif);
  EXPECT_FALSE(SousMenu(m, kSousMenuQuickbar).actif);
  EXPECT_EQ(Table(m).back(), "32923 Tri intelligent (par date et par site)");

  // One row without named addresses ends at the smart sort too.
  urls.clear();
  EXPECT_EQ(Table(MenuListe(Etat(1))).back(), "32923 Tri intelligent (par date et par site)");
}

// A contest of the archive is listed only: no mark, no edit, no delete, no quickbar.
TEST_F(MenuListeTest, DeletedContestGetsReducedMenu) {
  c.m_bSupprime = true;
  const ModeleMenu m = MenuListe(Etat(1));
  for (int id : {IDM_MARQUER_PRIORITAIRE, IDM_MARQUER_FAIT, IDM_MARQUER_IGNORE, IDM_MODIFIER_CES_CONCOURS,
                 IDM_DETRUIRE_CONCOURS})
    EXPECT_FALSE(Actif(m, id)) << id;
  EXPECT_FALSE(SousMenu(m, kSousMenuQuickbar).actif);
  EXPECT_TRUE(SousMenu(m, kSousMenuAvancement).actif);
  for (int id : {IDM_LANCER_CONCOURS, IDM_COPIER_CONCOURS, IDM_CONFIGURER_SITE, IDM_VOIR_DOUBLONS})
    EXPECT_TRUE(Actif(m, id)) << id;
}

// Sixteen slots, numbered 1 to 8 twice with a separator between; an empty slot, an
// address shortcut and a contest each read their own way.
TEST_F(MenuListeTest, QuickbarSubPopupShowsSixteenSlots) {
  quickbar[0] = {"Jeux & Cie", 14, 1234, "", true, false};
  quickbar[1] = {"Mon site", 3, -1, "https://a.example", false, false};
  quickbar[9] = {"Radio\tFM", 16, 5, "", false, false};
  const ModeleMenu m = MenuListe(Etat(1));
  EXPECT_EQ(Table(SousMenu(m, kSousMenuQuickbar).elements),
            (Lignes{"4100 1. Jeux && Cie - JCN  [1234]", "4101 2. Mon site", "4102 3. ...", "4103 4. ...",
                    "4104 5. ...", "4105 6. ...", "4106 7. ...", "4107 8. ...", "-", "4108 1. ...",
                    "4109 2. Radio FM - Tirelune  [5]", "4110 3. ...", "4111 4. ...", "4112 5. ...", "4113 6. ...",
                    "4114 7. ...", "4115 8. ..."}));

  // The quickbar button offers the same slots with their own numbers, then its options page.
  const Lignes bouton = Table(MenuQuickbar(quickbar));
  ASSERT_EQ(bouton.size(), 19u);
  EXPECT_EQ(bouton[0], "4120 1. Jeux && Cie - JCN  [1234]");
  EXPECT_EQ(bouton[8], "-");
  EXPECT_EQ(bouton[16], "4135 8. ...");
  EXPECT_EQ(bouton[17], "-");
  EXPECT_EQ(bouton[18], "6008 Options - Quickbar");  // the page with the quickbar options
}

// ---- state sub-popup --------------------------------------------------------------------

// Each identity's text tells its state in the contest; the item that would change
// nothing is greyed.
TEST(MenuAvancement, StateTextsAndGreying) {
  struct Cas {
    std::optional<int32_t> etat;  // none: no entry
    int32_t flagsConcours, flagsLogin;
    const char* texte;
    bool libre, joue, desactive;  // which items are offered
  } cas[] = {
      {std::nullopt, 0, LOGIN_ACTIF, "-", false, true, true},
      {-1, 0, LOGIN_ACTIF, "-", false, true, true},
      {0, 0, LOGIN_ACTIF, "a jou\xE9", true, false, true},
      {42, 0, LOGIN_ACTIF, "42", true, true, true},
      {-2, 0, LOGIN_ACTIF, "ignor\xE9", true, true, false},
      {-2, CONC_JOURNALIER, LOGIN_ACTIF, "ignor\xE9 (ajd)", true, true, false},
      // -3 is not what the menu stores: all three items stay offered.
      {-3, 0, LOGIN_ACTIF, "d\xE9sactiv\xE9", true, true, true},
      {0, CONC_AUTOMATISE, LOGIN_AUTOMATISE, "automatis\xE9", true, false, true},
      {3, CONC_AUTOMATISE, LOGIN_AUTOMATISE, "?", true, true, true},
      {0, CONC_AUTOMATISE, LOGIN_ACTIF, "a jou\xE9", true, false, true},  // only automated for both
      // A tie-breaker answer is typed in the contest window, never marked from here.
      {std::nullopt, CONC_QS, LOGIN_ACTIF, "-", false, false, true},
      {-2, CONC_QS, LOGIN_ACTIF, "ignor\xE9", true, false, false},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.texte);
    CConcours c;
    c.m_flags = k.flagsConcours;
    if (k.etat) c.m_etatsLogins[4] = *k.etat;
    const std::map<int32_t, CDonneesLogin> logins{{4, Login(4, "jean", k.flagsLogin)}};
    const ModeleMenu m = MenuAvancement(&c, logins);
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].texte, std::string("jean\t  ") + k.texte + "    ");
    EXPECT_EQ(Table(m[0].elements),
              (Lignes{std::string("5615 marquer comme 'libre'") + (k.libre ? "" : " [g]"),
                      std::string("5616 marquer comme 'a jou\xE9'") + (k.joue ? "" : " [g]"),
                      std::string("5617 marquer comme 'd\xE9sactiv\xE9'") + (k.desactive ? "" : " [g]")}));
    EXPECT_EQ(Table(ModeleMenu(m.begin() + 1, m.end())),
              (Lignes{"-", std::string("5600 libres -> 'a jou\xE9'") + ((k.flagsConcours & CONC_QS) ? " [g]" : ""),
                      "5601 libres -> 'd\xE9sactiv\xE9'"}));
  }
}

// Identities stand in byte order of their texts, whatever their ids; their numbers
// follow the id. A login's "&" and tab cannot make a mnemonic or a column; an id whose
// numbers would pass 5800 is left out.
TEST(MenuAvancement, OrderEscapingAndBound) {
  const std::map<int32_t, CDonneesLogin> logins{
      {1, Login(1, "zo\xE9")}, {2, Login(2, "\xE9lise")}, {3, Login(3, "Bob & Co\tx")},
      {5, Login(5, "alice")},  {65, Login(65, "max")},    {66, Login(66, "trop")}};
  CConcours c;
  const ModeleMenu m = MenuAvancement(&c, logins);
  Lignes titres;
  std::vector<int> premiers;
  for (const ElementMenu& e : m) {
    if (!e.EstSousMenu()) break;
    titres.push_back(e.texte);
    premiers.push_back(e.elements[0].id);
  }
  EXPECT_EQ(titres, (Lignes{"Bob && Co x\t  -    ", "alice\t  -    ", "max\t  -    ", "zo\xE9\t  -    ",
                            "\xE9lise\t  -    "}));
  EXPECT_EQ(premiers, (std::vector<int>{5612, 5618, 5798, 5606, 5609}));
}

// ---- identity data --------------------------------------------------------------------

// Identities 1 and 3: numbers 4201-4219 for the first, 4221-4239 for the second, whose
// popup comes first by its login; the complete address copies the postal block.
TEST(MenuInfosLogins, TwoIdentitiesAndTheirTexts) {
  CDonneesLogin a = Login(1, "zorro");
  a.m_nom = "Dupont";
  a.m_prenom = "Jean";
  a.m_adresse = "1 rue Haute";
  a.m_cp = "69001";
  a.m_ville = "Lyon";
  a.m_email = "j@d.fr";
  a.m_datenaiss = "01/02/1980";
  a.m_telfixe = "0401";
  a.m_telport = "0601";
  CDonneesLogin b = Login(3, "anne & co");
  b.m_nom = "Martin";
  b.m_prenom = "Anne";
  b.m_adresse = "2 place Basse";
  b.m_cp = "75002";
  b.m_ville = "Paris";
  b.m_infosSuppl = {{"Pointure", "38"}, {"Club", "A&B"}};
  const MenuInfosLogins r = ConstruireMenuInfosLogins({{1, a}, {3, b}});

  ASSERT_EQ(r.menu.size(), 4u);
  EXPECT_EQ(r.menu[0].texte, "anne && co");
  EXPECT_EQ(r.menu[1].texte, "zorro");
  EXPECT_EQ(Table(r.menu[1].elements),
            (Lignes{"4201 Nom pr\xE9nom :", "4202 Adresse :", "4203 Code postal :", "4204 Ville :", "-",
                    "4205 Date naissance :", "4206 Adresse mail :", "4207 T\xE9l. fixe :",
                    "4208 T\xE9l. portable :", "-", "4209 Adr. compl\xE8te :",
                    "4201 Dupont Jean [n]", "4202 1 rue Haute", "4203 69001", "4204 Lyon", "-", "4205 01/02/1980",
                    "4206 j@d.fr", "4207 0401", "4208 0601", "-", "4209 ..."}));
  // Extra fields in their order (the names sort), after a separator, in both columns.
  const Lignes second = Table(r.menu[0].elements);
  ASSERT_EQ(second.size(), 28u);
  EXPECT_EQ(Lignes(second.begin() + 11, second.begin() + 14), (Lignes{"-", "4230 Club :", "4231 Pointure :"}));
  EXPECT_EQ(second[14], "4221 Martin Anne [n]");
  EXPECT_EQ(Lignes(second.end() - 3, second.end()), (Lignes{"-", "4230 A&&B", "4231 38"}));
  EXPECT_EQ(Table(ModeleMenu(r.menu.begin() + 2, r.menu.end())), (Lignes{"-", "4200 Exporter toute la liste"}));

  EXPECT_EQ(r.textes.at(4229), "Martin Anne\r\n2 place Basse\r\n75002 Paris");
  EXPECT_EQ(r.textes.at(4209), "Dupont Jean\r\n1 rue Haute\r\n69001 Lyon");
  EXPECT_EQ(r.textes.at(4201), "Dupont Jean");
  EXPECT_EQ(r.textes.at(4206), "j@d.fr");
  EXPECT_EQ(r.textes.at(4230), "A&B");  // the copied text is the value itself
  EXPECT_EQ(r.textes.count(4210), 0u);
  EXPECT_EQ(r.textes.count(4220), 0u);
  // Every number of the menu has its text, and every text its item.
  const std::vector<int> ids = IdsDuMenu(r.menu);
  for (int id : ids) {
    if (id != IDM_INFOS_LOGINS) {
      EXPECT_EQ(r.textes.count(id), 1u) << id;
    }
  }
  for (const auto& [id, texte] : r.textes) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

// Ten extra fields at most; identities whose numbers would pass 4900 are left out.
TEST(MenuInfosLogins, BoundedFieldsAndIdentities) {
  CDonneesLogin l = Login(1, "x");
  for (int i = 0; i < 12; ++i) l.m_infosSuppl["champ" + std::string(1, static_cast<char>('a' + i))] = "v";
  MenuInfosLogins r = ConstruireMenuInfosLogins({{1, l}});
  EXPECT_EQ(r.textes.rbegin()->first, 4219);
  EXPECT_EQ(TrouverCommande(r.menu, 4219)->texte, "champj :");

  std::map<int32_t, CDonneesLogin> beaucoup;
  for (int32_t id = 1; id <= 40; ++id) beaucoup[id] = Login(id, "l" + std::to_string(100 + id));
  r = ConstruireMenuInfosLogins(beaucoup);
  EXPECT_EQ(r.menu.size(), 35u + 2u);
  EXPECT_EQ(r.menu[34].texte, "l135");
  for (int id : IdsDuMenu(r.menu)) EXPECT_LT(id, 4900);

  // No identity: the export alone.
  EXPECT_EQ(Table(ConstruireMenuInfosLogins({}).menu), (Lignes{"4200 Exporter toute la liste"}));
}

// ---- other menus ------------------------------------------------------------------------

TEST(MenusContextuels, DetailPanelMenus) {
  EXPECT_EQ(Table(MenuReference("JCN [12] & co", 14)),
            (Lignes{"5400 Copier la r\xE9" "f\xE9" "rence : JCN [12] && co", "5401 Voir ce concours sur Jeux-Concours.net"}));
  EXPECT_EQ(Table(MenuReference("12", 3)), (Lignes{"5400 Copier la r\xE9" "f\xE9" "rence : 12"}));  // no home page
  EXPECT_EQ(Table(MenuNomSite("A&B\tC")), (Lignes{"5399 Copier le nom du site : A&&B C"}));
  EXPECT_EQ(Table(MenuLancement(true, true)),
            (Lignes{"1020 Ouvrir ce concours [d]", "5397 Acc\xE9" "der au r\xE8glement",
                    "5398 Copier l'adresse du r\xE8glement", "-", "5402 D\xE9sactiver le lancement des concours"}));
  EXPECT_EQ(Table(MenuLancement(false, false)),
            (Lignes{"1020 Ouvrir ce concours [d]", "5397 Acc\xE9" "der au r\xE8glement [g]",
                    "5398 Copier l'adresse du r\xE8glement [g]", "-", "5402 Activer le lancement des concours"}));

  struct Cas {
    int lots, reponses;
    bool agrandirLots, agrandirReponses;
  } cas[] = {{100, 100, true, true}, {19, 100, true, false}, {20, 19, false, true}, {5, 5, false, false}};
  for (const Cas& k : cas) {
    const ModeleMenu m = MenuTailleZones(k.lots, k.reponses);
    EXPECT_EQ(Actif(m, IDM_AGRANDIR_LOTS), k.agrandirLots) << k.lots << "/" << k.reponses;
    EXPECT_EQ(Actif(m, IDM_AGRANDIR_REPONSES), k.agrandirReponses) << k.lots << "/" << k.reponses;
    EXPECT_TRUE(Actif(m, IDM_TAILLES_PAR_DEFAUT));
  }
}

TEST(MenusContextuels, HeaderAndViewTabs) {
  std::array<std::string, 17> titres;
  std::array<int, 17> largeurs{};
  for (size_t i = 0; i < 17; ++i) titres[i] = "col" + std::to_string(i);
  titres[3] = "Prix & lots";
  largeurs[0] = 108;
  largeurs[1] = 1;
  largeurs[2] = -1;
  const Lignes entete = Table(MenuEntete(titres, largeurs));
  ASSERT_EQ(entete.size(), 19u);
  EXPECT_EQ(entete[0], "5300 col0 [c]");
  EXPECT_EQ(entete[1], "5301 col1 [c]");
  EXPECT_EQ(entete[2], "5302 col2");
  EXPECT_EQ(entete[3], "5303 Prix && lots");
  EXPECT_EQ(entete[16], "5316 col16");
  EXPECT_EQ(entete[17], "-");
  EXPECT_EQ(entete[18], "5317 Config. par d\xE9" "faut");
  EXPECT_TRUE(MenuEntete(titres, largeurs)[2].cochable);

  EXPECT_EQ(Table(MenuOnglets({"vue 1"})),
            (Lignes{"5350 Ajouter une vue", "5351 Supprimer une vue [g]", "-", "5355 Renommer la vue 'vue 1'"}));
  std::vector<std::string> dix;
  for (int i = 1; i <= 10; ++i) dix.push_back("v" + std::to_string(i));
  dix[9] = "A&B";
  const Lignes onglets = Table(MenuOnglets(dix));
  EXPECT_EQ(onglets[0], "5350 Ajouter une vue [g]");
  EXPECT_EQ(onglets[1], "5351 Supprimer une vue");
  EXPECT_EQ(onglets.back(), "5364 Renommer la vue 'A&&B'");
}

TEST(MenusContextuels, ButtonMenus) {
  EXPECT_EQ(Table(MenuImport(false)),
            (Lignes{"32916 Tirelune", "-", "32888 fichier externe (XML)", "8978 fichier externe (CSV)"}));
  EXPECT_EQ(Table(MenuImport(true))[2], "32919 M6");

  EXPECT_EQ(Table(MenuRecherche(false))[0], "32809 Chercher dans toute la base [d]");
  EXPECT_EQ(Table(MenuRecherche(false))[4], "32795 Chercher dans les concours affich\xE9s");
  EXPECT_EQ(Table(MenuRecherche(true))[0], "32809 Chercher dans toute la base");
  EXPECT_EQ(Table(MenuRecherche(true))[4], "32795 Chercher dans les concours affich\xE9s [d]");

  EXPECT_EQ(Table(MenuModifier(false, true)),
            (Lignes{"13 Modifier ce concours [d]", "32811 Faire une copie de ce concours", "-",
                    "32812 R\xE9importer ce concours"}));
  EXPECT_EQ(Table(MenuModifier(true, false)),
            (Lignes{"13 Sauver ce concours [gd]", "32811 Faire une copie de ce concours", "-",
                    "32812 R\xE9importer ce concours [g]"}));

  EXPECT_EQ(Table(MenuNouveautes(12)), (Lignes{"32916 Tirelune :", "32916 12 [n]"}));
  EXPECT_EQ(Table(MenuNouveautes(-4))[1], "32916 0 [n]");
  EXPECT_EQ(Table(MenuNouveautes(500))[1], "32916 500 [n]");
  EXPECT_EQ(Table(MenuNouveautes(501))[1], "32916 plus de 500 [n]");

  const Lignes svg = Table(MenuSauvegarde(false));
  EXPECT_EQ(svg, (Lignes{"32883 Exporter la base de concours (FTP) [g]", "32884 Importer la base de concours (FTP) [g]",
                         "-", "32889 Exporter la base d'archive (FTP) [g]",
                         "32890 Importer la base d'archive (FTP) [g]", "-", "32904 Restaurer la base de concours",
                         "-", "32924 Faire une copie de sauvegarde",
                         "32885 Mettre \xE0 jour cette version de Rivax"}));
  for (int id : IdsDuMenu(MenuSauvegarde(true))) EXPECT_TRUE(Actif(MenuSauvegarde(true), id)) << id;

  EXPECT_EQ(Table(MenuCommentaires(1)), (Lignes{"32905 Importer tous les commentaires", "32906 Importer ce commentaire"}));
  EXPECT_EQ(Table(MenuCommentaires(2))[1], "32906 Importer ce commentaire [g]");

  const Lignes outils = Table(MenuOutils());
  EXPECT_EQ(outils.front(), "1069 Ouvrir le pense-b\xEAte [d]");
  EXPECT_EQ(Lignes(outils.begin() + 10, outils.begin() + 13),
            (Lignes{"5190 Supprimer les cookies Flash", "5198 Supprimer les cookies classiques",
                    "5199 Supprimer les fichiers temporaires"}));
  EXPECT_EQ(Table(MenuNouveau())[0], "12 Nouveau concours simple [d]");
  EXPECT_EQ(Table(MenuNotesSites()), (Lignes{"5200 Exporter toute la liste", "5201 Importer toute la liste"}));
}

// One item per options page, the first one default; pages past 6020 are not offered.
TEST(MenusContextuels, OptionsPages) {
  EXPECT_EQ(Table(MenuOptions({"G\xE9n\xE9ral", "Sites & liens"})),
            (Lignes{"6000 Options - G\xE9n\xE9ral [d]", "6001 Options - Sites && liens"}));
  const ModeleMenu m = MenuOptions(std::vector<std::string>(25, "p"));
  ASSERT_EQ(m.size(), 21u);
  EXPECT_EQ(m.back().id, 6020);
}

// Every number a menu offers routes back to that menu's own kind of command.
// The list's menu from the keyboard, which never reaches the header: "Trier par" offers the
// columns the header shows, in its order, the sort column ticked (none in a smart sort);
// "Colonnes" is the header's menu.
TEST(MenusContextuels, ColumnsOfTheListForTheKeyboard) {
  EtatColonnesListe etat;
  for (size_t i = 0; i < 17; ++i) {
    etat.titres[i] = "col" + std::to_string(i);
    etat.largeurs[i] = 40;
  }
  etat.titres[7] = "Lots & prix";
  etat.largeurs[2] = 0;   // hidden: no sort item
  etat.largeurs[5] = -1;
  etat.ordre = {4, 0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};  // 17: the smart sort's key
  etat.colonneTri = 4;
  const Lignes tri = Table(MenuTrierPar(etat));
  EXPECT_EQ(tri, (Lignes{"5324 col4 [c]", "5320 col0", "5321 col1", "5323 col3", "5326 col6", "5327 Lots && prix",
                         "5328 col8", "5329 col9", "5330 col10", "5331 col11", "5332 col12", "5333 col13",
                         "5334 col14", "5335 col15", "5336 col16"}));
  for (int id : IdsDuMenu(MenuTrierPar(etat))) EXPECT_EQ(DecoderCommandeDynamique(id).action, ActionDynamique::TrierColonne);
  etat.colonneTri = -1;
  for (const ElementMenu& e : MenuTrierPar(etat)) EXPECT_FALSE(e.coche) << e.texte;

  ModeleMenu liste{ElementMenu::Commande(IDM_TRI_INTELLIGENT, "Tri intelligent (par date et par site)")};
  AjouterMenusColonnes(liste, etat);
  EXPECT_EQ(Haut(liste), (Lignes{"32923 Tri intelligent (par date et par site)", "-", "> Trier par", "> Colonnes"}));
  EXPECT_EQ(SousMenu(liste, kSousMenuTrierPar).elements, MenuTrierPar(etat));
  EXPECT_EQ(SousMenu(liste, kSousMenuColonnes).elements, MenuEntete(etat.titres, etat.largeurs));
  // Every column hidden: nothing to sort by.
  etat.largeurs.fill(0);
  ModeleMenu vide;
  AjouterMenusColonnes(vide, etat);
  EXPECT_FALSE(SousMenu(vide, kSousMenuTrierPar).actif);
}

TEST(MenusContextuels, DynamicNumbersRouteToTheirMenusAction) {
  std::map<int32_t, CDonneesLogin> logins;
  for (int32_t id = 1; id <= 70; ++id) logins[id] = Login(id, "l" + std::to_string(id));
  CConcours c;
  std::vector<QuickbarSlot> slots(16);
  std::vector<CDynUrl> urls(120, CDynUrl{"u", "https://u.example"});
  const ModeleMenu liste = MenuListe({&c, 1, &logins, &slots, &urls});
  for (int id : IdsDuMenu(SousMenu(liste, kSousMenuAvancement).elements)) {
    const auto a = DecoderCommandeDynamique(id).action;
    EXPECT_TRUE(a == ActionDynamique::EtatLogin || a == ActionDynamique::LibresJoue ||
                a == ActionDynamique::LibresDesactive)
        << id;
  }
  for (int id : IdsDuMenu(SousMenu(liste, kSousMenuQuickbar).elements))
    EXPECT_EQ(DecoderCommandeDynamique(id).action, ActionDynamique::QuickbarPrendre) << id;
  int nbUrls = 0;
  for (int id : IdsDuMenu(liste)) {
    if (id >= IDM_URL_NOMMEE && id < IDM_PAGE_OPTIONS + 100) {
      EXPECT_EQ(DecoderCommandeDynamique(id).action, ActionDynamique::UrlNommee) << id;
      ++nbUrls;
    }
  }
  EXPECT_EQ(nbUrls, kNbUrlsNommeesMax);
  for (int id : IdsDuMenu(ConstruireMenuInfosLogins(logins).menu)) {
    const auto a = DecoderCommandeDynamique(id).action;
    EXPECT_TRUE(a == ActionDynamique::InfoLogin || a == ActionDynamique::ExporterLogins) << id;
  }
}

// ---- zones ------------------------------------------------------------------------------

namespace {

// A window whose controls touch: the search button's right edge is the new button's left
// edge, the header's bottom is the top of the rows.
EtatZones Fenetre() {
  EtatZones z;
  z.boutonSvg = RectangleEcran{100, 10, 40, 30};      // bottom 40
  z.iconeIp = RectangleEcran{200, 12, 16, 16};
  z.comboSite = RectangleEcran{300, 60, 150, 20};
  z.boutonLancer = RectangleEcran{460, 60, 30, 20};
  z.editLots = RectangleEcran{300, 100, 200, 80};     // bottom 180
  z.editReponses = RectangleEcran{290, 190, 220, 80};  // top 190
  z.liste = RectangleEcran{10, 300, 280, 200};
  z.enteteListe = RectangleEcran{10, 300, 280, 20};   // bottom 320
  z.ongletsVues = RectangleEcran{10, 500, 280, 20};   // touches the list's bottom
  z.iconeLogins = RectangleEcran{520, 10, 16, 16};
  z.boutonNotes = RectangleEcran{540, 10, 20, 20};
  z.boutonCommentaires = RectangleEcran{560, 10, 20, 20};  // touches the notes button
  z.comboFiltre = RectangleEcran{10, 60, 100, 20};
  z.boutonImporter = RectangleEcran{600, 10, 30, 30};
  z.compteurs = RectangleEcran{10, 530, 200, 15};
  z.labelNew = RectangleEcran{640, 10, 30, 15};
  z.boutonRecherche = RectangleEcran{700, 10, 30, 30};
  z.boutonNouveau = RectangleEcran{730, 10, 30, 30};
  z.boutonModifier = RectangleEcran{760, 10, 30, 30};
  z.boutonOutils = RectangleEcran{800, 10, 30, 30};
  z.boutonOptions = RectangleEcran{840, 10, 30, 30};
  z.boutonQuickbar = RectangleEcran{880, 10, 30, 30};
  z.boutonAide = RectangleEcran{920, 10, 30, 30};
  z.nbSelection = 1;
  z.selectionDuSiteMaker = true;
  z.importerActif = true;
  z.etatRecherche = true;
  z.nouveauActif = true;
  return z;
}

}  // namespace

// Each zone with its edges, in the order they are tried; a point on an edge two zones
// share opens both menus, in that order.
TEST(ZonesMenus, ZonesAndTheirEdges) {
  using M = MenuContextuel;
  using V = std::vector<M>;
  struct Cas {
    int x, y;
    V menus;
  } cas[] = {
      {0, 0, {}},
      // Reference strip: from the backup button's left to the icon's left, from its bottom
      // to 15 below; the button's own bottom edge belongs to the button as well.
      {100, 41, {M::Reference}},
      {200, 55, {M::Reference}},
      {99, 45, {}},
      {201, 45, {}},
      {150, 56, {}},
      {120, 40, {M::Reference, M::Sauvegarde}},
      {120, 10, {M::Sauvegarde}},
      {300, 60, {M::NomSite}},
      {450, 80, {M::NomSite}},
      {470, 70, {M::Lancement}},
      // Gap between prizes and answers, within the prizes' width.
      {300, 185, {M::TailleZones}},
      {500, 180, {M::TailleZones}},
      {295, 185, {}},
      {400, 190, {M::TailleZones}},  // top edge of the answers, which has no menu of its own
      {400, 191, {}},
      {20, 310, {M::Entete}},
      {20, 320, {M::Entete, M::Liste}},
      {20, 321, {M::Liste}},
      {290, 499, {M::Liste}},
      {20, 500, {M::Onglets, M::Liste}},
      {20, 510, {M::Onglets}},
      {528, 20, {M::InfosLogins}},
      {560, 20, {M::NotesSites, M::Commentaires}},
      {30, 70, {M::Filtres}},
      {615, 20, {M::Import}},
      {50, 540, {M::Synthese}},
      {650, 20, {M::Nouveautes}},
      {730, 20, {M::Recherche, M::Nouveau}},
      {790, 20, {M::Modifier}},
      {810, 20, {M::Outils}},
      {850, 20, {M::Options}},
      {890, 20, {M::Quickbar}},
      {930, 20, {M::Aide}},
  };
  const EtatZones z = Fenetre();
  for (const Cas& k : cas) EXPECT_EQ(MenusSousLePoint(z, k.x, k.y), k.menus) << k.x << "," << k.y;
}

// Zones that exist only in some states.
TEST(ZonesMenus, ConditionalZones) {
  using M = MenuContextuel;
  EtatZones z = Fenetre();
  z.nbSelection = 2;
  EXPECT_TRUE(MenusSousLePoint(z, 470, 70).empty());
  z.nbSelection = 0;
  EXPECT_TRUE(MenusSousLePoint(z, 470, 70).empty());
  z.selectionDuSiteMaker = false;
  EXPECT_EQ(MenusSousLePoint(z, 560, 20), std::vector<M>{M::NotesSites});
  z.importerActif = false;
  EXPECT_TRUE(MenusSousLePoint(z, 615, 20).empty());
  z.etatRecherche = false;
  EXPECT_TRUE(MenusSousLePoint(z, 715, 20).empty());
  z.nouveauActif = false;
  EXPECT_TRUE(MenusSousLePoint(z, 745, 20).empty());
  // A control not shown has no zone; the list without a header is rows from its top.
  z.boutonAide.reset();
  EXPECT_TRUE(MenusSousLePoint(z, 930, 20).empty());
  z.enteteListe.reset();
  EXPECT_EQ(MenusSousLePoint(z, 20, 300), std::vector<M>{M::Liste});
  z.iconeIp.reset();
  EXPECT_TRUE(MenusSousLePoint(z, 120, 45).empty());
}
