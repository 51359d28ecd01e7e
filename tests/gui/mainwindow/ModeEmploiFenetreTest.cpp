// The welcome text of the detail panel in the real main window: it takes the panel while
// no contest is shown, gives way to a contest, comes back when the list empties, and its
// to-do lines follow what the user has done.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OutilsFenetre.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "ui/PlacementFenetre.h"
#include "ui/WxText.h"

namespace {

// Every control of a contest, in the panel, and the site's IP icon of the window.
constexpr int kControlesDetail[] = {
    IDC_LOTS_EDIT, IDC_REPONSES, IDC_PRINCIPE, IDC_COMMENTAIRES, IDC_URL, IDC_JOURNALIER, IDC_QS, IDC_IGNORE,
    IDC_FAIT, IDC_PRIO, IDC_LABEL_REPONSES, 1052, 1047, 1048, 1051, 1053, 1054, 1055, IDC_SITE, IDC_LANCER,
    IDC_SUPPORT, IDC_TYPE, IDC_DEBUT, IDC_FIN, IDC_NOUVEAU, IDC_MODIFIER, IDC_DETRUIRE, IDC_ICONE_LOGINS};
constexpr int kControlesModeEmploi[] = {IDC_MODE_EMPLOI,      IDC_CADRE_DEBUTER, IDC_AIDE_OPTIONS, IDC_AIDE_EN_LIGNE,
                                        IDC_AIDE_ENREGISTRER, IDC_AIDE_LISTE,    IDC_IMAGE_DEBUTER};

// A text with its line breaks and runs of blanks made single blanks: the panel wraps the
// welcome text to its width (a no-break space keeps a French sign on its word's line).
std::string Aplati(const std::string& t) {
  std::string r;
  for (char c : t) {
    const bool blanc = c == ' ' || c == '\n' || c == '\xA0';
    if (blanc && (r.empty() || r.back() == ' ')) continue;
    r += blanc ? ' ' : c;
  }
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

struct Fenetre {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  CPanneauDetail* detail = nullptr;

  // The window over a base of `concours` contests and two identities.
  void OuvrirSur(int concours, bool premiereFois) {
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_firsttime = premiereFois;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), concours);
    Ouvrir();
  }
  void Ouvrir() {
    f.Ouvrir();
    dlg = f.dlg.get();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    detail = dlg->Detail();
  }
  wxWindow* Controle(int id) const { return id == IDC_ICONE_IP ? dlg->FindWindow(id) : detail->FindWindow(id); }
  bool Montre(int id) const {
    wxWindow* w = Controle(id);
    return w && w->IsShown();
  }
  std::string Texte() const { return Aplati(FromWx(Controle(IDC_MODE_EMPLOI)->GetLabel())); }
  bool ModeEmploi() const { return Montre(IDC_MODE_EMPLOI) && detail->ModeEmploiAffiche(); }
  // What shows is the welcome block alone, or the contest's controls alone.
  void VerifierModeEmploi(bool montre) const {
    for (int id : kControlesModeEmploi) EXPECT_EQ(Montre(id), montre) << "control " << id;
    for (int id : kControlesDetail) EXPECT_EQ(Montre(id), !montre) << "control " << id;
    EXPECT_EQ(Montre(IDC_ICONE_IP), !montre);
    EXPECT_FALSE(Montre(IDC_LIEN_FORUM));
    if (montre) {
      EXPECT_FALSE(Montre(IDC_LIEN_SOUCI));
    }
  }
  void Rechercher(const char* texte) {
    auto* edit = guitest::Find<wxTextCtrl>(dlg, IDC_TEXTE_RECHERCHE);
    if (!edit->IsShown()) mwtest::Clic(dlg->FindWindow(IDC_RECHERCHER));
    ASSERT_TRUE(guitest::WaitFor([&] { return edit->IsShownOnScreen(); }));
    edit->ChangeValue(texte);
    mwtest::Clic(dlg->FindWindow(IDC_HOP));
  }
};

// Whether the vertical bar of a scrolled area is on the screen (GTK's own state: the program
// is not built against GTK's headers, its functions are taken from the loaded library).
bool BarreVerticaleAffichee(wxWindow* zone) {
  using Barre = void* (*)(void*);
  using Etat = int (*)(void*);
  static const auto barre = reinterpret_cast<Barre>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_vscrollbar"));
  static const auto visible = reinterpret_cast<Etat>(dlsym(RTLD_DEFAULT, "gtk_widget_get_visible"));
  static const auto affichee = reinterpret_cast<Etat>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
  void* b = barre && zone->GetHandle() ? barre(zone->GetHandle()) : nullptr;
  return b && visible && affichee && visible(b) && affichee(b);
}

}  // namespace

TEST(ModeEmploiFenetre, AnEmptyBaseShowsTheWelcomeTextUntilANewContest) {
  Fenetre w;
  ASSERT_NO_FATAL_FAILURE(w.OuvrirSur(0, true));
  ASSERT_TRUE(guitest::WaitFor([&] { return w.ModeEmploi(); }));
  // The start-up tasks have run (they clear the first-start option) and the empty list's
  // fill has shown the panel again.
  ASSERT_TRUE(guitest::WaitFor([&] { return w.dlg->FindWindow(IDC_IMPORTER)->IsEnabled(); }));
  EXPECT_FALSE(g_config.m_firsttime);
  w.Rechercher("rien");
  ASSERT_TRUE(guitest::WaitFor([&] { return w.ModeEmploi(); }));

  // A first start, no account, identities, no contest.
  EXPECT_EQ(w.Texte(), Aplati("Si c'est votre premi\xE8re utilisation de Rivax, bienvenue !! \n\n"
                              "Pour pouvoir commencer \xE0 faire des concours et gagner de nombreux cadeaux, il vous "
                              "reste \xE0 :\n"
                              "* renseigner vos acc\xE8s \xE0 Tirelune dans les options (onglet 'Tirelune')\n"
                              "* lancer votre premier import de concours, trier ceux qui vous int\xE9ressent\n"
                              "\nVous pourrez alors d\xE9" "couvrir Rivax et ses nombreuses fonctions, afin de "
                              "faire vos concours le plus efficacement possible. Gagner du temps, c'est pouvoir en "
                              "faire plus et gagner plus !\n\n"
                              "En cas de probl\xE8me ou de question, n'h\xE9sitez pas \xE0 venir sur le forum de "
                              "Tirelune ... il y aura toujours quelqu'un pour vous r\xE9pondre !\n\n"
                              "Bonne chance et \xE0 bient\xF4t sur Tirelune"));
  EXPECT_EQ(FromWx(w.Controle(IDC_CADRE_DEBUTER)->GetLabel()), "Pour bien d\xE9" "buter");
  EXPECT_EQ(FromWx(w.Controle(IDC_AIDE_OPTIONS)->GetLabel()), "options");
  EXPECT_EQ(FromWx(w.Controle(IDC_AIDE_EN_LIGNE)->GetLabel()), "aide en ligne");
  EXPECT_EQ(FromWx(w.Controle(IDC_AIDE_ENREGISTRER)->GetLabel()), "enregistrer");
  w.VerifierModeEmploi(true);

  // The block fits the panel's width: the text is wrapped, nothing runs past the area.
  wxWindow* zone = w.Controle(IDC_MODE_EMPLOI)->GetParent();
  for (int id : kControlesModeEmploi) {
    const wxRect r = w.Controle(id)->GetRect();
    EXPECT_GE(r.x, 0) << id;
    EXPECT_LE(r.GetRight(), zone->GetClientSize().x) << id;
  }
  EXPECT_GT(w.Controle(IDC_MODE_EMPLOI)->GetSize().y, 5 * w.Controle(IDC_AIDE_OPTIONS)->GetSize().y);
  // The list's sentence is wrapped at the block's width, not at a narrower one the panel
  // had while the window was being made: each line break it shows is needed there.
  wxWindow* phrase = w.Controle(IDC_AIDE_LISTE);
  const wxArrayString lignes = wxSplit(phrase->GetLabel(), '\n', '\0');
  EXPECT_EQ(Aplati(FromWx(phrase->GetLabel())),
            "La liste de gauche montre vos concours : cliquez sur l'un d'eux pour voir son d\xE9tail ici.");
  for (size_t i = 0; i + 1 < lignes.size(); ++i) {
    const wxString suite = lignes[i] + " " + lignes[i + 1].BeforeFirst(' ');
    EXPECT_GT(phrase->GetTextExtent(suite).x, phrase->GetSize().x)
        << "\"" << suite << "\" fits in " << phrase->GetSize().x << " px";
  }

  // An empty base's list filled again is a new display too: the account filled in since
  // the last one, its line is gone.
  g_config.m_loginTL = "moi";
  w.Rechercher("toujours rien");
  EXPECT_TRUE(guitest::WaitFor([&] { return w.Texte().find("Tirelune dans les options") == std::string::npos; }))
      << w.Texte();
  EXPECT_NE(w.Texte().find("* lancer votre premier import"), std::string::npos);

  // The new-contest command still works: the new contest shows, ready to edit.
  mwtest::Commande(w.dlg, IDM_NOUVEAU_CONCOURS);
  ASSERT_TRUE(guitest::WaitFor([&] { return !w.ModeEmploi(); }));
  w.VerifierModeEmploi(false);
  EXPECT_EQ(g_pConcList->GetNbConcours(), 1);
  EXPECT_EQ(wxControl::RemoveMnemonics(w.Controle(IDC_MODIFIER)->GetLabel()), "Sauver");
  EXPECT_TRUE(guitest::WaitFor([&] { return w.Controle(IDC_LOTS_EDIT)->IsShownOnScreen(); }));
}

TEST(ModeEmploiFenetre, NoLineOfTheWelcomeBlockStartsWithAFrenchSign) {
  Fenetre w;
  ASSERT_NO_FATAL_FAILURE(w.OuvrirSur(0, true));
  ASSERT_TRUE(guitest::WaitFor([&] { return w.ModeEmploi(); }));
  // The window's width changes the panel's, and so where the lines break: at every width
  // the signs French sets after a space stay on their word's line.
  for (int largeur = 900; largeur <= 1600; largeur += 25) {
    w.dlg->SetSize(20, 20, largeur, 700);
    guitest::Pump();
    for (int id : {IDC_MODE_EMPLOI, IDC_AIDE_LISTE})
      for (const wxString& ligne : wxSplit(w.Controle(id)->GetLabel(), '\n', '\0')) {
        const wxString debut = ligne.Strip(wxString::leading);
        EXPECT_TRUE(debut.empty() || !wxString("!?:;").Contains(debut[0]))
            << largeur << " px: \"" << ligne << "\" in \"" << w.Controle(id)->GetLabel() << "\"";
      }
  }
}

TEST(ModeEmploiFenetre, AContestHidesTheTextAndAnEmptyListBringsItBackRebuilt) {
  Fenetre w;
  ASSERT_NO_FATAL_FAILURE(w.OuvrirSur(3, false));
  CListeConcours* liste = w.dlg->Liste();
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 3; }));

  // The fill selects the first row: the contest shows, the text is gone.
  auto* reponses = guitest::Find<wxTextCtrl>(w.detail, IDC_REPONSES);
  ASSERT_TRUE(guitest::WaitFor([&] { return !w.ModeEmploi() && reponses->GetValue().StartsWith(ToWx("r\xE9ponse")); }));
  w.VerifierModeEmploi(false);

  // A search that finds nothing: the welcome text again, with the account's line only.
  w.Rechercher("introuvable");
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 0 && w.ModeEmploi(); }));
  w.VerifierModeEmploi(true);
  const std::string compte = "* renseigner vos acc\xE8s \xE0 Tirelune dans les options (onglet 'Tirelune')";
  EXPECT_NE(w.Texte().find(compte), std::string::npos) << w.Texte();
  EXPECT_EQ(w.Texte().find("* cr\xE9" "er"), std::string::npos);
  EXPECT_EQ(w.Texte().find("* lancer"), std::string::npos);

  // The account filled in: the next display has no to-do line left.
  g_config.m_loginTL = "moi";
  w.Rechercher("encore introuvable");
  ASSERT_TRUE(guitest::WaitFor([&] { return w.Texte().find(compte) == std::string::npos; })) << w.Texte();
  EXPECT_EQ(w.Texte().find("* "), std::string::npos);
  EXPECT_EQ(w.Texte().rfind("Bonjour !", 0), 0u);
  EXPECT_TRUE(w.ModeEmploi());

  // A search that finds a contest: the fill selects it and it shows in place of the text.
  w.Rechercher("site 2");
  ASSERT_TRUE(guitest::WaitFor([&] { return liste->GetItemCount() == 1; }));
  ASSERT_TRUE(guitest::WaitFor([&] { return !w.ModeEmploi(); }));
  w.VerifierModeEmploi(false);
  EXPECT_EQ(FromWx(reponses->GetValue()), "r\xE9ponse 2");
}

// A search that finds nothing: the panel's frame no longer names the contest shown before.
TEST(ModeEmploiFenetre, AnEmptyListLeavesNoStaleContestTitle) {
  Fenetre w;
  mwtest::EcrireReglages(w.s.data.Path(), mwtest::ReglagesParDefaut());
  mwtest::EcrireBase(w.s.data.Path(), 2);
  ASSERT_NO_FATAL_FAILURE(w.Ouvrir());
  ASSERT_TRUE(guitest::WaitFor([&] { return w.dlg->FindWindow(IDC_IMPORTER)->IsEnabled(); }));
  // What the frames' titles show: their text, or the label that stands for it.
  const auto titres = [&] {
    std::string t;
    for (wxWindow* c : w.detail->GetChildren())
      if (auto* b = dynamic_cast<wxStaticBox*>(c); b && b->IsShown() && b->GetId() != IDC_CADRE_DEBUTER) {
        t += FromWx(b->GetLabel());
        for (wxWindow* libelle : b->GetChildren())
          if (libelle->IsShown()) t += FromWx(libelle->GetLabel());
      }
    return t;
  };
  ASSERT_TRUE(guitest::WaitFor([&] { return titres().find('[') != std::string::npos; })) << titres();
  w.Rechercher("introuvable");
  ASSERT_TRUE(guitest::WaitFor([&] { return w.ModeEmploi(); }));
  EXPECT_EQ(titres().find('['), std::string::npos) << titres();
}

TEST(ModeEmploiFenetre, TheBlockShowsAScrollBarOnlyWhenItDoesNotFit) {
  // A window manager frames the window as it maps: the window passes through sizes of its
  // own before it settles, some too low for the block.
  guitest::GestionnaireFenetres gestionnaire;
  ASSERT_TRUE(gestionnaire.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  Fenetre w;
  ASSERT_NO_FATAL_FAILURE(w.OuvrirSur(0, true));
  ASSERT_TRUE(guitest::WaitFor([&] { return w.ModeEmploi() && rivax::PlacementEtabli(w.dlg); }));
  guitest::Pump();
  auto* zone = w.Controle(IDC_MODE_EMPLOI)->GetParent();
  // The window as it opened, then its smallest height, where the block needs its bar, then
  // a tall one.
  for (int hauteur : {0, w.dlg->GetMinSize().y, 1000}) {
    if (hauteur > 0) {
      w.dlg->SetSize(w.dlg->GetSize().x, hauteur);
      ASSERT_TRUE(guitest::WaitFor([&] { return w.dlg->GetSize().y == hauteur; })) << hauteur;
    }
    guitest::Pump();
    guitest::WaitFor([] { return false; }, 300);  // what the window manager does in return
    const bool deborde = zone->GetVirtualSize().y > zone->GetClientSize().y;
    EXPECT_EQ(BarreVerticaleAffichee(zone), deborde)
        << "window " << w.dlg->GetSize().y << " px high, block " << zone->GetVirtualSize().y << " px in "
        << zone->GetClientSize().y;
    // The block takes the area's width the bar leaves.
    EXPECT_LE(w.Controle(IDC_CADRE_DEBUTER)->GetRect().GetRight(), zone->GetClientSize().x);
  }
}

// The window as a 1366 x 768 desktop gives it (1092 x 612 with its frame): the welcome text
// takes the height of its lines, not the far greater one the toolkit gives a label that may
// wrap, so the "Pour bien débuter" block below it shows whole, without a scroll bar.
TEST(ModeEmploiFenetre, TheBlockShowsWholeOnASmallDesktop) {
  guitest::GestionnaireFenetres gestionnaire;
  ASSERT_TRUE(gestionnaire.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  Fenetre w;
  ASSERT_NO_FATAL_FAILURE(w.OuvrirSur(0, true));
  ASSERT_TRUE(guitest::WaitFor([&] { return w.ModeEmploi() && rivax::PlacementEtabli(w.dlg); }));
  w.dlg->SetSize(1092, 612);
  ASSERT_TRUE(guitest::WaitFor([&] { return w.dlg->GetSize() == wxSize(1092, 612); }));
  guitest::Pump();
  guitest::WaitFor([] { return false; }, 300);  // what the window manager does in return
  auto* zone = w.Controle(IDC_MODE_EMPLOI)->GetParent();
  wxWindow* texte = w.Controle(IDC_MODE_EMPLOI);
  const int lignes = static_cast<int>(texte->GetLabel().Freq('\n')) + 1;
  const int ligne = texte->GetTextExtent("Ag").y;
  EXPECT_LE(texte->GetSize().y, lignes * ligne + ligne) << lignes << " lines of " << ligne << " px";
  const wxRect cadre = w.Controle(IDC_CADRE_DEBUTER)->GetRect();
  EXPECT_LE(cadre.GetBottom(), zone->GetClientSize().y) << "block " << cadre.GetBottom() << " in " << zone->GetClientSize().y;
  EXPECT_FALSE(BarreVerticaleAffichee(zone));
  guitest::SaveScreenshot("mode_emploi_petit_ecran");
}
