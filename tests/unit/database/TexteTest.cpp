// The contest's text fields (CTexte) and identity states (CEtatsLogins): they must
// behave as the std::string and std::map they stand for, and a text borrowed from a
// base's file must never outlive it through a copy.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "database/EtatsLogins.h"
#include "database/Texte.h"

namespace {

TEST(Texte, ReadsAndComparesAsTheStringItHolds) {
  const std::string source = "Jeu \xE9t\xE9 2026";
  const CTexte t = source;
  EXPECT_EQ(t, source);
  EXPECT_EQ(t, "Jeu \xE9t\xE9 2026");
  EXPECT_EQ(t.size(), source.size());
  EXPECT_EQ(t.c_str()[t.size()], '\0');
  EXPECT_EQ(t.find("\xE9t\xE9"), source.find("\xE9t\xE9"));
  EXPECT_EQ(t.find('z'), CTexte::npos);
  EXPECT_EQ(t.substr(4, 3), source.substr(4, 3));
  EXPECT_THROW((void)t.substr(99), std::out_of_range);
  EXPECT_LT(CTexte("abc"), CTexte("abd"));
  EXPECT_GT(t, std::string("Jeu"));
  EXPECT_EQ("<" + t + ">", "<" + source + ">");
  EXPECT_EQ(t + '!', source + '!');
  std::string s = "x";
  s += t;  // a std::string takes a text as it takes a view
  EXPECT_EQ(s, "x" + source);
  const std::string copie = t;
  EXPECT_EQ(copie, source);

  const CTexte vide;
  EXPECT_TRUE(vide.empty());
  EXPECT_STREQ(vide.c_str(), "");
  EXPECT_EQ(vide, "");
}

TEST(Texte, ChangesKeepTheTextWholeAndEnded) {
  CTexte t = "abc";
  t += "def";
  t += 'g';
  t.append(std::string(100, 'h'));
  EXPECT_EQ(t, "abcdefg" + std::string(100, 'h'));
  EXPECT_EQ(t.c_str()[t.size()], '\0');
  // A part of the text itself, given back to it, in place and at growth.
  t = t.Vue().substr(3, 4);
  EXPECT_EQ(t, "defg");
  t += t.Vue();
  EXPECT_EQ(t, "defgdefg");
  t.clear();
  EXPECT_TRUE(t.empty());
  EXPECT_STREQ(t.c_str(), "");
  t = "court";
  EXPECT_EQ(t, "court");
  t = "";
  EXPECT_TRUE(t.empty());
}

TEST(Texte, ABorrowedTextIsCopiedIntoItsOwnBytesAndMovedAsItIs) {
  // Two bytes for the length, then the text and its NUL.
  std::string fichier = "..adresse\0reste";
  fichier[9] = '\0';
  char* const octets = fichier.data() + 2;
  CTexte emprunte;
  emprunte.EmprunterEnPlace(octets, 7);
  EXPECT_TRUE(emprunte.Emprunte());
  EXPECT_EQ(emprunte, "adresse");

  const CTexte copie = emprunte;
  EXPECT_FALSE(copie.Emprunte());
  EXPECT_NE(copie.data(), octets);

  CTexte copieAffectee;
  copieAffectee = emprunte;
  EXPECT_FALSE(copieAffectee.Emprunte());

  CTexte deplace = std::move(emprunte);
  EXPECT_EQ(deplace.data(), octets);
  EXPECT_TRUE(emprunte.empty());

  // Writing into a borrowed text never writes into the bytes it borrowed.
  deplace += "!";
  EXPECT_EQ(deplace, "adresse!");
  EXPECT_EQ(fichier.substr(2, 7), "adresse");
  CTexte autre;
  autre.EmprunterEnPlace(octets, 7);
  autre = "x";
  EXPECT_EQ(fichier.substr(2, 7), "adresse");

  // Nothing of the copies depends on the borrowed bytes.
  fichier.assign(fichier.size(), '#');
  EXPECT_EQ(copie, "adresse");
  EXPECT_EQ(copieAffectee, "adresse");
}

TEST(Texte, EveryLengthABorrowMayHaveReadsBackAndOnlyItsLengthBytesAreWritten) {
  for (const size_t longueur : {size_t{1}, size_t{0x7F}, size_t{0x80}, size_t{0xFF}, size_t{0x100}, size_t{0x1FF},
                                size_t{0x8000}, CTexte::kEmpruntMax}) {
    std::string fichier(longueur + 5, '#');
    for (size_t i = 0; i < longueur; ++i) fichier[4 + i] = static_cast<char>('a' + i % 26);
    fichier[4 + longueur] = '\0';
    CTexte t;
    t.EmprunterEnPlace(fichier.data() + 4, longueur);
    EXPECT_EQ(t.size(), longueur);
    EXPECT_TRUE(t.Emprunte()) << longueur;
    EXPECT_EQ(t.Vue(), std::string_view(fichier).substr(4, longueur));
    EXPECT_EQ(fichier[1], '#') << longueur;
    // A copy owns its bytes and keeps the length; so does a text grown past it.
    CTexte copie = t;
    EXPECT_FALSE(copie.Emprunte());
    EXPECT_EQ(copie, t.Vue());
    copie += "z";
    EXPECT_EQ(copie.size(), longueur + 1);
    EXPECT_EQ(copie.Vue().substr(0, longueur), t.Vue());
  }
  // A text longer than a borrow may be is owned whole.
  const CTexte longTexte = std::string(CTexte::kEmpruntMax * 3, 'x');
  EXPECT_EQ(longTexte.size(), CTexte::kEmpruntMax * 3);
  EXPECT_EQ(longTexte.c_str()[longTexte.size()], '\0');
  EXPECT_FALSE(longTexte.Emprunte());
}

TEST(Texte, ATextGrownAByteAtATimeHoldsEveryByteInTheRoomItWasGiven) {
  CTexte t;
  std::string attendu;
  for (int i = 0; i < 3000; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    t += c;
    attendu += c;
    ASSERT_EQ(t.size(), attendu.size());
    ASSERT_EQ(t.c_str()[t.size()], '\0');
  }
  EXPECT_EQ(t, attendu);
  // Shorter again, then as long once more: the room it has is reused.
  t = "court";
  EXPECT_EQ(t, "court");
  t += attendu;
  EXPECT_EQ(t, "court" + attendu);
}

TEST(EtatsLogins, BehavesAsAMapOfTheSameEntries) {
  // Random operations on both, across the room kept inside the object, with copies and
  // moves along the way.
  std::mt19937 r(7);
  CEtatsLogins etats;
  std::map<int32_t, int32_t> attendu;
  for (int i = 0; i < 4000; ++i) {
    const auto id = static_cast<int32_t>(r() % 20) - 2;
    const auto etat = static_cast<int32_t>(r() % 9) - 3;
    switch (r() % 8) {
      case 0: {
        const auto [it, ajoute] = etats.emplace(id, etat);
        const auto [it2, ajoute2] = attendu.emplace(id, etat);
        EXPECT_EQ(ajoute, ajoute2);
        EXPECT_EQ(it->second, it2->second);
        break;
      }
      case 1:
        etats[id] = etat;
        attendu[id] = etat;
        break;
      case 2:
        EXPECT_EQ(etats.erase(id), attendu.erase(id));
        break;
      case 3: {
        const auto it = etats.find(id);
        ASSERT_EQ(it == etats.end(), attendu.count(id) == 0);
        if (it != etats.end()) {
          EXPECT_EQ(it->second, attendu.at(id));
        }
        break;
      }
      case 4: {
        CEtatsLogins copie = etats;
        etats = std::move(copie);
        break;
      }
      case 5: {
        CEtatsLogins deplace(std::move(etats));
        etats = deplace;
        break;
      }
      case 6:
        if (r() % 50 == 0) {
          etats.clear();
          attendu.clear();
        }
        break;
      default:
        EXPECT_EQ(etats.count(id), attendu.count(id));
        break;
    }
    ASSERT_EQ(etats, attendu) << "after step " << i;
  }
  const std::map<int32_t, int32_t> converti = etats;
  EXPECT_EQ(converti, attendu);
  EXPECT_EQ(CEtatsLogins(attendu), etats);
}

TEST(EtatsLogins, EntriesInOrderAndMissingOnes) {
  CEtatsLogins etats = {{3, 0}, {1, -1}, {2, -2}, {1, 7}};  // the first state of an id stays
  EXPECT_EQ(etats, (std::map<int32_t, int32_t>{{1, -1}, {2, -2}, {3, 0}}));
  EXPECT_THROW((void)etats.at(9), std::out_of_range);
  etats.AjouterEnFin(4, 5);
  etats.AjouterEnFin(2, 9);  // not after the others: the present state stays
  EXPECT_EQ(etats, (std::map<int32_t, int32_t>{{1, -1}, {2, -2}, {3, 0}, {4, 5}}));
  for (auto& [id, etat] : etats) etat = id * 10;
  EXPECT_EQ(etats.at(4), 40);
}

}  // namespace
