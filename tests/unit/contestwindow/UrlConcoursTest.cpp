/*
 * Checks how a contest address with [[login.x]] fields is filled from the login list. Logins
 * supplies one played row and two free ones, so the tests show which row is chosen and when the
 * address comes back unchanged.
 */
#include <gtest/gtest.h>

#include "contestwindow/UrlConcours.h"

namespace {

CModeleLogins Logins() {
  CModeleLogins m;
  m.AjouterLogin(1, 0, "aa-joue", false);
  m.AjouterLogin(2, -1, "bob", false);
  m.SetInfo(2, 1, "Dupont & Fils");
  m.SetInfo(2, 7, "bob@exemple.fr");
  // SetInfo takes the login's id, not its row. "club" appears twice here, and the first value,
  // A=1, is expected.
  m.SetInfo(2, 11, "club#A=1~taille#M~club#B~");
  m.AjouterLogin(3, -1, "zoe", false);
  m.SetInfo(3, 1, "Zorro");
  return m;
}

TEST(UrlConcours, TemplateFilledWithTheFirstFreeLoginEncoded) {
  const TextesConcours t{"jeux.fr", "https://jeux.fr/?n=[[login.nom]]&m=[[login.email]]&c=[[login.club]]", "", ""};
  EXPECT_EQ(RemplirUrlConcours(Logins(), t), "https://jeux.fr/?n=Dupont%20%26%20Fils&m=bob%40exemple.fr&c=A%3D1");
}

TEST(UrlConcours, NoFreeLoginOrNoTemplateLeavesTheAddress) {
  CModeleLogins m = Logins();
  m.MarquerLibres("ignor\xE9");
  const TextesConcours t{"jeux.fr", "https://jeux.fr/?n=[[login.nom]]", "", ""};
  EXPECT_EQ(RemplirUrlConcours(m, t), t.url);
  // Without a field to fill, even the blank stays unencoded.
  const TextesConcours simple{"jeux.fr", "https://jeux.fr/a b", "", ""};
  EXPECT_EQ(RemplirUrlConcours(Logins(), simple), simple.url);
}

}  // namespace
