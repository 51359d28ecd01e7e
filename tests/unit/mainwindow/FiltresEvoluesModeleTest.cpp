// The advanced filters editor without its window: what each control stores, how a stored
// filter shows, the defaults of a freshly ticked criterion, and the list's add, delete
// and rename rules.
#include <gtest/gtest.h>

#include "database/ConcList.h"
#include "mainwindow/FiltresEvoluesModele.h"

namespace {

using Logins = std::vector<std::pair<int32_t, std::string>>;

// Identities 3 and 7 (1, 2, 4 to 6 deleted or never made).
CConcList BaseAvecLogins() {
  CConcList base;
  // The gap between the ids makes list position and id differ: identity 3 sits at position 1 of
  // the combo and identity 7 at position 2, so code that mixed up the two would fail.
  for (int32_t id : {3, 7}) {
    CDonneesLogin l;
    l.m_id = id;
    l.m_login = "id" + std::to_string(id);
    base.AddLogin(l);
  }
  return base;
}

// The box and combo arrays are indexed by criterion, and a scoped enumerator needs this cast to
// serve as an index.
size_t I(CritereFiltre c) { return static_cast<size_t>(c); }

}  // namespace

// Entry 0 carries id 0 and stands for no restriction on the identity, so identities start at
// position 1.
TEST(FiltresEvoluesModele, IdentityComboListsEveryIdentityAfterAll) {
  const Logins l = EntreesLogins(BaseAvecLogins());
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], (std::pair<int32_t, std::string>{0, "(tous pseudos)"}));
  EXPECT_EQ(l[1], (std::pair<int32_t, std::string>{3, "pour id3"}));
  EXPECT_EQ(l[2], (std::pair<int32_t, std::string>{7, "pour id7"}));
}

// Controls -> stored record, one row per criterion.
TEST(FiltresEvoluesModele, EachControlStoresItsEncoding) {
  const Logins logins = EntreesLogins(BaseAvecLogins());
  // Each row changes a blank form through regler, then reads back the one stored field that champ
  // points to; the other fields of the record are not looked at.
  struct Cas {
    const char* quoi;
    void (*regler)(ChampsFiltre&);
    int32_t CFiltre::*champ;
    int32_t attendu;
  };
  // A combo stores its zero-based item plus one, leaving 0 for an unused criterion: item 4 of the
  // type combo is stored as 5. The identity goes through the list instead: position 2 gives
  // logins[2].first, which is 7.
  const Cas cas[] = {
      {"type, 5th item", [](ChampsFiltre& c) { c.coches[0] = true; c.combos[0] = 4; }, &CFiltre::m_typeconc, 5},
      {"type, box clear, stale item", [](ChampsFiltre& c) { c.combos[0] = 4; }, &CFiltre::m_typeconc, 0},
      {"channel, first item", [](ChampsFiltre& c) { c.coches[1] = true; c.combos[1] = 0; }, &CFiltre::m_supportconc, 1},
      {"status ignored", [](ChampsFiltre& c) { c.coches[2] = true; c.combos[2] = 2; c.login = 0; }, &CFiltre::m_statut, 3},
      {"status gives the identity's id", [](ChampsFiltre& c) { c.coches[2] = true; c.combos[2] = 0; c.login = 2; },
       &CFiltre::m_login, 7},
      // Guards against the identity combo keeping a value with its box clear.
      {"status clear: identity 0", [](ChampsFiltre& c) { c.combos[2] = 1; c.login = 2; }, &CFiltre::m_login, 0},
      {"status clear: status 0", [](ChampsFiltre& c) { c.combos[2] = 1; c.login = 2; }, &CFiltre::m_statut, 0},
      {"ended: non", [](ChampsFiltre& c) { c.coches[3] = true; c.combos[3] = 1; }, &CFiltre::m_termine, 2},
      {"IP: all but red", [](ChampsFiltre& c) { c.coches[10] = true; c.combos[10] = 5; }, &CFiltre::m_ipsite, 6},
      {"days ticked", [](ChampsFiltre& c) { c.cocheDate = true; c.jours = "12"; }, &CFiltre::m_date, 12},
      {"days clear", [](ChampsFiltre& c) { c.jours = "12"; }, &CFiltre::m_date, 0},
      {"days ticked but empty", [](ChampsFiltre& c) { c.cocheDate = true; c.jours = ""; }, &CFiltre::m_date, 0},
  };
  for (const Cas& c : cas) {
    // Form and record are new for each row, so nothing carries over. The new record holds -1 in
    // its criteria, so the rows expecting 0 also prove that a clear box writes the field rather
    // than skipping it.
    ChampsFiltre ch;
    c.regler(ch);
    CFiltre f;
    FiltreDepuisChamps(ch, logins, f);
    EXPECT_EQ(f.*c.champ, c.attendu) << c.quoi;
  }
}

TEST(FiltresEvoluesModele, TextAndBooleansFollowTheirBoxes) {
  ChampsFiltre ch;
  ch.nom = "mes filtres";
  ch.texte = "voyage";
  ch.archive = true;
  ch.exclureIPCourante = true;
  CFiltre f;
  // An empty identity list is enough here because the status box is clear, and the identity is
  // then 0 without a lookup.
  FiltreDepuisChamps(ch, {}, f);
  EXPECT_EQ(f.m_nom, "mes filtres");
  EXPECT_EQ(f.m_texte, "");  // box 1163 clear
  EXPECT_TRUE(f.m_archive);
  EXPECT_TRUE(f.m_exclureIPCourante);
  // The same record is filled a second time: ticking the box alone brings back the text that the
  // form had kept all along.
  ch.cocheTexte = true;
  FiltreDepuisChamps(ch, {}, f);
  EXPECT_EQ(f.m_texte, "voyage");
}

// Stored record -> controls -> stored record gives the same record, and unused criteria
// (0, or the -1 of older settings) show a clear box.
TEST(FiltresEvoluesModele, StoredFilterShowsAndStoresBackUnchanged) {
  const Logins logins = EntreesLogins(BaseAvecLogins());
  // The start is an empty filter, not a default record, because a clear box stores 0: criteria
  // left at -1 would come back as 0 and the final comparison would fail.
  CFiltre f = FiltreVide("tout");
  f.m_typeconc = 6;
  f.m_supportconc = 3;
  f.m_statut = 1;
  f.m_login = 7;
  f.m_termine = 2;
  f.m_QS = 1;
  f.m_ipsite = 4;
  f.m_date = 30;
  f.m_texte = "bijou";
  f.m_archive = true;
  const ChampsFiltre ch = ChampsDepuisFiltre(f, logins);
  EXPECT_TRUE(ch.coches[I(CritereFiltre::Type)]);
  EXPECT_EQ(ch.combos[I(CritereFiltre::Type)], 5);
  EXPECT_FALSE(ch.coches[I(CritereFiltre::Journalier)]);
  EXPECT_EQ(ch.combos[I(CritereFiltre::Journalier)], -1);
  EXPECT_EQ(ch.login, 2);  // identity 7 after 3: found by id, not by position
  EXPECT_TRUE(ch.cocheDate);
  EXPECT_EQ(ch.jours, "30");
  // This record starts with its criteria at -1, so equality with f also shows that the unused ones
  // were written as 0.
  CFiltre relu;
  FiltreDepuisChamps(ch, logins, relu);
  EXPECT_EQ(relu, f);

  CFiltre ancien;  // every criterion -1
  const ChampsFiltre vide = ChampsDepuisFiltre(ancien, logins);
  for (size_t i = 0; i < NB_CRITERES_COMBO; ++i) EXPECT_FALSE(vide.coches[i]) << i;
  EXPECT_FALSE(vide.cocheDate);
  EXPECT_EQ(vide.jours, "0");
  EXPECT_EQ(vide.login, -1);
}

// Type 7 would be item 6, past the last item 5. The box stays ticked, so the criterion is still
// seen as used, but the combo selects nothing.
TEST(FiltresEvoluesModele, ValueBeyondTheItemsShowsNoItem) {
  CFiltre f = FiltreVide("x");
  f.m_typeconc = 7;  // the contest record knows seven kinds, the combo six
  const ChampsFiltre ch = ChampsDepuisFiltre(f, {});
  EXPECT_TRUE(ch.coches[I(CritereFiltre::Type)]);
  EXPECT_EQ(ch.combos[I(CritereFiltre::Type)], -1);
}

// Only what is missing under a ticked box gets filled in: a combo at -1, an identity not chosen, a
// number of days that is empty or "0". Item 1 for the ended criterion is stored as 2, while the
// other combos checked here fall back to item 0.
TEST(FiltresEvoluesModele, FreshlyTickedCriteriaGetTheirDefaults) {
  ChampsFiltre ch;
  for (auto& c : ch.coches) c = true;
  ch.cocheDate = true;
  ch.jours = "";
  ch.combos[I(CritereFiltre::Support)] = 4;  // already chosen: kept
  CompleterCriteresCoches(ch);
  EXPECT_EQ(ch.combos[I(CritereFiltre::Termine)], 1);  // "non"
  EXPECT_EQ(ch.combos[I(CritereFiltre::Type)], 0);
  EXPECT_EQ(ch.combos[I(CritereFiltre::Support)], 4);
  EXPECT_EQ(ch.combos[I(CritereFiltre::IPSite)], 0);
  EXPECT_EQ(ch.login, 0);
  EXPECT_EQ(ch.jours, "15");
  ch.jours = "0";
  CompleterCriteresCoches(ch);
  EXPECT_EQ(ch.jours, "15");

  // With every box clear the form must come out untouched, otherwise defaults would appear beside
  // criteria nobody ticked.
  ChampsFiltre clear;
  CompleterCriteresCoches(clear);
  EXPECT_EQ(clear, ChampsFiltre());
}

TEST(FiltresEvoluesModele, OpensOnOneNewFilterWithoutPersonalFilters) {
  // The arguments are the personal filters, the search mode flag and the last search. An empty
  // personal list still yields one filter, so the editor has something to show.
  const CFiltresEvoluesModele m({}, false, CFiltre());
  ASSERT_EQ(m.Filtres().size(), 1u);
  EXPECT_EQ(m.Filtres()[0], FiltreVide("<nouveau>"));
  EXPECT_EQ(m.IndexAffiche(), 0);
}

TEST(FiltresEvoluesModele, SearchModeStartsFromTheLastSearch) {
  // A default record as last search counts as no search at all, and a new empty filter takes its
  // place.
  EXPECT_EQ(CFiltresEvoluesModele({FiltreVide("a")}, true, CFiltre()).FiltreRecherche(), FiltreVide("<nouveau>"));
  CFiltre derniere = FiltreVide("<nouveau>");
  derniere.m_QS = 2;
  const CFiltresEvoluesModele m({FiltreVide("a")}, true, derniere);
  // The personal filter "a" is left out: in search mode the list holds the search filter alone.
  ASSERT_EQ(m.Filtres().size(), 1u);
  EXPECT_EQ(m.FiltreRecherche(), derniere);
}

TEST(FiltresEvoluesModele, AddNamesAFreeNumberAndDeleteMovesToTheLast) {
  // With two filters present the first number tried is 3, the count plus one.
  CFiltresEvoluesModele m({FiltreVide("a"), FiltreVide("<NOUVEAU 3>")}, false, CFiltre());
  m.Ajouter();
  // "<nouveau 3>" is taken (whatever the case): the number grows.
  EXPECT_EQ(m.Filtres().back(), FiltreVide("<nouveau 4>"));
  EXPECT_EQ(m.IndexAffiche(), 2);
  EXPECT_TRUE(m.Supprimer());
  EXPECT_EQ(m.IndexAffiche(), 1);
  // Deleting the first of two filters leaves index 0, which is also the last one. The shown index
  // ends at the new size minus one each time, hence -1 once the list is empty.
  m.Afficher(0);
  EXPECT_TRUE(m.Supprimer());
  EXPECT_EQ(m.IndexAffiche(), 0);
  EXPECT_TRUE(m.Supprimer());
  EXPECT_TRUE(m.Filtres().empty());
  EXPECT_EQ(m.IndexAffiche(), -1);
  EXPECT_FALSE(m.Supprimer());
}

TEST(FiltresEvoluesModele, NewFilterNameFromTheSearchSkipsTakenNames) {
  // The second argument is the first number to try; it is used as is when free and raised until a
  // free name is found otherwise.
  EXPECT_EQ(NomNouveauFiltre({FiltreVide("a")}, 2), "<nouveau 2>");
  EXPECT_EQ(NomNouveauFiltre({FiltreVide("<nouveau 2>"), FiltreVide("<nouveau 3>")}, 3), "<nouveau 4>");
}

TEST(FiltresEvoluesModele, RenameRefusesAnotherFiltersNameWhateverTheCase) {
  CFiltresEvoluesModele m({FiltreVide("Jeux"), FiltreVide("Voyages")}, false, CFiltre());
  m.Afficher(1);
  EXPECT_EQ(m.Renommer("JEUX"), CFiltresEvoluesModele::Renommage::NomPris);
  EXPECT_EQ(m.Filtres()[1].m_nom, "Voyages");
  // The filter's own name is compared exactly, so the same spelling changes nothing, while a mere
  // change of case is a real rename and is not refused as a duplicate of itself.
  EXPECT_EQ(m.Renommer("Voyages"), CFiltresEvoluesModele::Renommage::Inchange);
  EXPECT_EQ(m.Renommer("VOYAGES"), CFiltresEvoluesModele::Renommage::Accepte);
  // The accented letters are single bytes, C9 for the capital and E9 for the small one. The
  // refusal further down shows that ignoring case covers them as well as plain letters.
  EXPECT_EQ(m.Renommer("\xC9t\xE9"), CFiltresEvoluesModele::Renommage::Accepte);
  EXPECT_EQ(m.Filtres()[1].m_nom, "\xC9t\xE9");
  m.Afficher(0);
  EXPECT_EQ(m.Renommer("\xE9t\xE9"), CFiltresEvoluesModele::Renommage::NomPris);
  // Index -1 means that no filter is shown, so there is nothing to rename.
  m.Afficher(-1);
  EXPECT_EQ(m.Renommer("x"), CFiltresEvoluesModele::Renommage::AucunFiltre);
}

TEST(FiltresEvoluesModele, SavingKeepsTheNameGivenByRename) {
  CFiltresEvoluesModele m({FiltreVide("Jeux"), FiltreVide("Voyages")}, false, CFiltre());
  ChampsFiltre ch;
  // Storing this name would leave two filters called "Voyages", so saving takes the criteria from
  // the form and keeps the filter's present name.
  ch.nom = "Voyages";  // typed, refused by Renommer
  ch.coches[I(CritereFiltre::QS)] = true;
  ch.combos[I(CritereFiltre::QS)] = 0;
  m.Sauver(ch, {});
  EXPECT_EQ(m.Filtres()[0].m_nom, "Jeux");
  EXPECT_EQ(m.Filtres()[0].m_QS, 1);
}
