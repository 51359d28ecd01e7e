// The windows with a screen reader reading them, as a blind user meets them: the main window
// with a contest shown, the support window, the smileys, the import list, the prize manager
// and the advanced search. The reader names every icon button by its tip's words and every
// field by its label, and GTK complains of nothing while it reads (the radio groups of the
// support window, the smileys and the import list made ATK complain; the advanced search's
// list of personal filters, hidden there, had GTK complain when asked where its row lies).
//
// GTK's accessibility bridge is chosen when GTK starts and the tests start without it: the
// windows are opened by a child run of this program with the bridge on (LecteurEcran.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "LecteurEcran.h"
#include "ParcoursFenetres.h"
#include "mainwindow/RivaxDlg.h"
#include "tools/BrowserIconsDlg.h"
#include "ui/Accessibilite.h"

namespace {

// The windows read after the main window, by their rows in the walks' table.
const char* const kFenetres[] = {"support", "smileys", "television feed preview", "prize manager", "advanced filters"};

// The objects read whose relations say that the label `libelle` names them.
bool Etiquete(const std::vector<guitest::ObjetLu>& objets, const std::string& libelle) {
  return std::any_of(objets.begin(), objets.end(), [&](const guitest::ObjetLu& o) {
    const size_t r = o.relations.find("LABELLED_BY=");
    if (r == std::string::npos) return false;
    const std::string cibles = o.relations.substr(r + 12, o.relations.find(';', r) - r - 12);
    return ("|" + cibles + "|").find("|" + libelle + "|") != std::string::npos;
  });
}

bool BoutonNomme(const std::vector<guitest::ObjetLu>& objets, const std::string& nom) {
  return !guitest::ObjetsNommes(objets, "push button", nom).empty();
}

// Every push button read without a name, one per line.
std::string BoutonsSansNom(const std::vector<guitest::ObjetLu>& objets) {
  std::string sansNom;
  for (const guitest::ObjetLu& o : objets)
    if (o.role == "push button" && o.nom.empty() && o.montre) sansNom += "a push button without a name\n";
  return sansNom;
}

}  // namespace

// The child: the main window, then each window of kFenetres, opened the user's way, each left
// for the reader until the test has read it.
TEST(AccessibiliteFenetres, Enfant) {
  if (!guitest::EnfantAccessible()) GTEST_SKIP() << "run by the test below with the accessibility bridge on";
  rivax::SuivreAccessibilite();  // as the program does at its start
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret());
  parcours::Session session;
  std::string erreur;
  CRivaxDlg* dlg = session.Ouvrir(&erreur);
  ASSERT_NE(dlg, nullptr) << erreur;
  ASSERT_TRUE(guitest::EtapeAccessible("main window"));
  for (const char* nom : kFenetres) {
    const parcours::Ligne* ligne = parcours::LigneNommee(nom);
    ASSERT_NE(ligne, nullptr) << nom;
    bool lu = false;
    EXPECT_TRUE(parcours::Parcourir(*dlg, *ligne, [&](wxWindow& w, wxWindow*) {
      // The smileys' window closes once its page answered or was given up.
      if (auto* smileys = dynamic_cast<CBrowserIconsDlg*>(&w)) guitest::WaitFor([&] { return smileys->Fermable(); }, 30000);
      lu = guitest::EtapeAccessible(nom);
    })) << nom;
    EXPECT_TRUE(lu) << nom;
  }
}

TEST(AccessibiliteFenetres, AScreenReaderReadsEachIconButtonByItsTipAndEachFieldByItsLabelAndGtkComplainsOfNothing) {
  if (guitest::EnfantAccessible()) GTEST_SKIP() << "the child's own run";
  guitest::CLecteurEcran lecteur;
  ASSERT_FALSE(lecteur.Adresse().empty()) << "no accessibility bus (at-spi2-core and python3-pyatspi are needed): "
                                          << lecteur.Entendu();
  guitest::CEnfantAccessible enfant(lecteur, "AccessibiliteFenetres.Enfant");
  ASSERT_NE(enfant.Pid(), -1);
  std::map<std::string, std::vector<guitest::ObjetLu>> lus;
  for (std::string etape; !(etape = enfant.EtapeSuivante()).empty();) {
    lus[etape] = lecteur.Arbre(enfant.Pid());
    enfant.Continuer();
  }
  EXPECT_TRUE(enfant.Terminer()) << enfant.Erreurs();
  EXPECT_EQ(guitest::PlaintesGtk(enfant.Erreurs()), "");
  EXPECT_NE(lecteur.Entendu().find("\nLU "), std::string::npos) << "the reader read no focused control";
  ASSERT_EQ(lus.size(), std::size(kFenetres) + 1) << "steps read: " << lus.size();

  const auto& principale = lus["main window"];
  // The top row's icons (O, L, S, Q, T, ?) and the detail panel's.
  for (const char* nom : {"options", "gestions des lots", "sauvegarde", "quickbar", "outils",
                          "\xC3\xA0 propos de Rivax", "notes personnelles sur le site", "lancement du concours"})
    EXPECT_TRUE(BoutonNomme(principale, nom)) << nom;
  for (const char* libelle : {"Organisateur :", "Support :", "Type concours :", "D\xC3\xA9" "but / fin :", "URL concours :",
                              "Lots :", "R\xC3\xA9ponses :", "Principe :", "Commentaires :"})
    EXPECT_TRUE(Etiquete(principale, libelle)) << libelle;
  EXPECT_EQ(BoutonsSansNom(principale), "");
  // The identities' icon, which the keyboard reaches for its menu.
  EXPECT_FALSE(guitest::ObjetsNommes(principale, "icon", "donn\xC3\xA9" "es des logins").empty());

  const auto& support = lus["support"];
  for (const char* libelle : {"Email d'\xC3\xA9mission :", "Email de destination (une seule adresse) :",
                              "Description du probl\xC3\xA8me :"})
    EXPECT_TRUE(Etiquete(support, libelle)) << libelle;

  const auto& lots = lus["prize manager"];
  for (const char* nom : {"recherche de lots", "statistiques sur les lots", "statistiques sur les lots par site",
                          "statistiques graphiques sur les lots", "export de la liste des lots vers Excel"})
    EXPECT_TRUE(BoutonNomme(lots, nom)) << nom;
  for (const char* libelle : {"Date :", "Site :", "Estimation :", "Prix vente :"})
    EXPECT_TRUE(Etiquete(lots, libelle)) << libelle;
  EXPECT_EQ(BoutonsSansNom(lots), "");
}
