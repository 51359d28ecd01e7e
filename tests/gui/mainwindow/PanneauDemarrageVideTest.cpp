// The detail panel of a main window started on an empty base: the start shows the welcome
// block alone and makes none of the contest's controls, the window is laid out with sizes
// measured without them, and the first contest shown later gets every field as a start
// with contests would have given it: the same widths and heights as its own controls ask
// for, the window's tips and the answers' saved text size. A base with contests makes them
// at the start, so that the first search does not wait for them, and its first contest
// found shows its values in every field.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/menu.h>
#include <wx/odcombo.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "mainwindow/RivaxIds.h"
#include "ui/MenuEdit.h"
#include "ui/WxText.h"

namespace {

constexpr int kLabels[] = {1047, 1056, 1048, 1049, 1054, 1051, IDC_LABEL_REPONSES, 1055, 1052};
constexpr int kPetitsBoutons[] = {IDC_NOTES_SITE,        IDC_NOTES_SITE2,      IDC_INFOS_SITE,
                                  IDC_COMMENTAIRES_SITE, IDC_PARAM_PERIODIQUE, IDC_LANCER};
constexpr int kChampsUneLigne[] = {IDC_SITE, IDC_SUPPORT, IDC_TYPE, IDC_DEBUT, IDC_FIN, IDC_URL};
constexpr int kCases[] = {IDC_FAIT, IDC_IGNORE, IDC_JOURNALIER, IDC_QS, IDC_PRIO};
constexpr int kBoutonsBas[] = {IDC_NOUVEAU, IDC_MODIFIER, IDC_DETRUIRE};

// What the panel's layout is made of, read from the contest's own controls once they are
// there: what the sizes measured without them must equal.
CPanneauDetail::Mesures MesuresDesControles(CPanneauDetail* p) {
  CPanneauDetail::Mesures m;
  auto c = [p](int id) {
    wxWindow* w = p->FindWindow(id);
    EXPECT_NE(w, nullptr) << id;
    return w;
  };
  for (int id : kLabels) m.labels = std::max(m.labels, c(id)->GetTextExtent(c(id)->GetLabel()).x);
  m.labels += 4;
  for (int id : kPetitsBoutons) m.bouton = std::max({m.bouton, c(id)->GetBestSize().x, c(id)->GetBestSize().y});
  m.ligne = m.bouton;
  for (int id : kChampsUneLigne) m.ligne = std::max(m.ligne, c(id)->GetBestSize().y);
  m.champMin = 100;
  for (int id : {IDC_DEBUT, IDC_FIN, IDC_SUPPORT, IDC_TYPE}) m.champMin = std::max(m.champMin, c(id)->GetBestSize().x);
  m.type = c(IDC_TYPE)->GetBestSize().x;
  for (int id : kCases) m.cases = std::max(m.cases, c(id)->GetBestSize().x);
  // "Modifier" as it reads in view mode, then the room "Sauver" needs beyond it.
  auto* modifier = static_cast<wxButton*>(c(IDC_MODIFIER));
  const wxString avant = modifier->GetLabel();
  modifier->SetLabel("Modifier");
  modifier->InvalidateBestSize();
  for (int id : kBoutonsBas) {
    m.boutonsBas = std::max(m.boutonsBas, c(id)->GetBestSize().y);
    m.largeurBoutonsBas = std::max(m.largeurBoutonsBas, c(id)->GetBestSize().x);
  }
  m.largeurBoutonsBas +=
      std::max(0, modifier->GetTextExtent("Sauver").x - modifier->GetTextExtent("Modifier").x);
  modifier->SetLabel(avant);
  return m;
}

void VerifierMesures(CPanneauDetail* p) {
  const CPanneauDetail::Mesures attendues = MesuresDesControles(p);
  const CPanneauDetail::Mesures& m = p->MesuresDisposition();
  EXPECT_EQ(m.labels, attendues.labels);
  EXPECT_EQ(m.bouton, attendues.bouton);
  EXPECT_EQ(m.ligne, attendues.ligne);
  EXPECT_EQ(m.champMin, attendues.champMin);
  EXPECT_EQ(m.type, attendues.type);
  EXPECT_EQ(m.cases, attendues.cases);
  EXPECT_EQ(m.boutonsBas, attendues.boutonsBas);
  EXPECT_EQ(m.largeurBoutonsBas, attendues.largeurBoutonsBas);
}

// Where the fields stand against what their controls ask for: the label column as wide as
// its widest text, each one-line field as high as the tallest of them, the small buttons
// square, the dates their own width and a little more, every check box and bottom button
// whole. Empty when nothing is wrong.
std::string DefautsPlaces(CPanneauDetail* p) {
  const CPanneauDetail::Mesures attendues = MesuresDesControles(p);
  std::string defauts;
  auto defaut = [&](int id, const std::string& quoi, int vu, int attendu) {
    if (vu != attendu)
      defauts += std::to_string(id) + " " + quoi + " " + std::to_string(vu) + " au lieu de " + std::to_string(attendu) + "\n";
  };
  wxWindow* site = p->FindWindow(IDC_SITE);
  const int xChamp = site->GetPosition().x;
  for (int id : kLabels) {
    defaut(id, "largeur", p->FindWindow(id)->GetSize().x, attendues.labels);
    defaut(id, "x", p->FindWindow(id)->GetPosition().x + attendues.labels + 4, xChamp);
  }
  for (int id : kChampsUneLigne) {
    defaut(id, "hauteur", p->FindWindow(id)->GetSize().y, attendues.ligne);
    defaut(id, "x", p->FindWindow(id)->GetPosition().x, xChamp);
  }
  for (int id : {IDC_NOTES_SITE, IDC_NOTES_SITE2, IDC_LANCER}) {
    defaut(id, "largeur", p->FindWindow(id)->GetSize().x, attendues.bouton);
    defaut(id, "hauteur", p->FindWindow(id)->GetSize().y, attendues.bouton);
  }
  const int largeurChamp = p->FindWindow(IDC_URL)->GetSize().x;
  for (int id : {IDC_DEBUT, IDC_FIN})
    defaut(id, "largeur", p->FindWindow(id)->GetSize().x,
           std::min(largeurChamp, p->FindWindow(id)->GetBestSize().x + 40));
  for (int id : kCases) defaut(id, "largeur", p->FindWindow(id)->GetSize().x, p->FindWindow(id)->GetBestSize().x);
  for (int id : kBoutonsBas) {
    defaut(id, "hauteur", p->FindWindow(id)->GetSize().y, attendues.boutonsBas);
    if (p->FindWindow(id)->GetSize().x < attendues.largeurBoutonsBas)
      defauts += std::to_string(id) + " plus \xE9troit que " + std::to_string(attendues.largeurBoutonsBas) + "\n";
  }
  return defauts;
}

struct Fenetre {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  CPanneauDetail* detail = nullptr;

  void Ouvrir() {
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
    detail = dlg->Detail();
    // The start-up tasks have run and the empty list's fill has left the welcome block.
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->FindWindow(IDC_IMPORTER)->IsEnabled(); }));
    ASSERT_TRUE(detail->ModeEmploiAffiche());
  }
  void Taille(int cx, int cy) {
    dlg->SetSize(cx, cy);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->GetSize() == wxSize(cx, cy); })) << cx << "x" << cy;
    guitest::Pump();
  }
};

}  // namespace

TEST(PanneauDemarrageVide, TheWindowIsLaidOutAsTheContestControlsMadeLaterAskFor) {
  Fenetre w;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_configListe = "0;0;1;1";  // the smallest window
  reglages.m_sizRep = 20;
  reglages.m_activTips = false;
  mwtest::EcrireReglages(w.s.data.Path(), reglages);
  mwtest::EcrireBase(w.s.data.Path(), 0);
  ASSERT_NO_FATAL_FAILURE(w.Ouvrir());
  // The start made none of them.
  for (int id : {IDC_SITE, IDC_LOTS_EDIT, IDC_REPONSES, IDC_FAIT, IDC_MODIFIER, IDC_DEBUT})
    EXPECT_EQ(w.detail->FindWindow(id), nullptr) << id;
  const wxRect panneau = w.detail->GetRect();
  const wxSize minimum = w.dlg->GetMinSize();

  mwtest::Commande(w.dlg, IDM_NOUVEAU_CONCOURS);
  ASSERT_TRUE(guitest::WaitFor([&] { return !w.detail->ModeEmploiAffiche(); }));
  ASSERT_TRUE(guitest::WaitFor([&] { return w.detail->FindWindow(IDC_LOTS_EDIT)->IsShownOnScreen(); }));
  VerifierMesures(w.detail);
  // The window did not move a pixel for them.
  EXPECT_EQ(w.detail->GetRect(), panneau);
  EXPECT_EQ(w.dlg->GetMinSize(), minimum);
  for (const wxSize& t : {minimum, wxSize(1366, 740)}) {
    ASSERT_NO_FATAL_FAILURE(w.Taille(t.x, t.y));
    EXPECT_EQ(DefautsPlaces(w.detail), "") << "at " << t.x << "x" << t.y;
  }
  // The wider window gives the kind list its whole width.
  EXPECT_GE(w.detail->FindWindow(IDC_TYPE)->GetSize().x, w.detail->FindWindow(IDC_TYPE)->GetBestSize().x);

  // The window's settings reached the controls made after them: tips off, the answers'
  // text size and its menu items.
  for (int id : {IDC_NOTES_SITE2, IDC_LANCER}) EXPECT_EQ(w.detail->FindWindow(id)->GetToolTip(), nullptr) << id;
  CMenuEdit* reponses = guitest::Find<CMenuEdit>(w.detail, IDC_REPONSES);
  EXPECT_NEAR(reponses->GetFont().GetPixelSize().y, 20, 1);
  const std::unique_ptr<wxMenu> menu = reponses->ConstruireMenu();
  EXPECT_NE(menu->FindItem(ToWx("Augmenter la taille du texte")), wxNOT_FOUND);
}

TEST(PanneauDemarrageVide, TheFirstContestFoundInABaseWhoseListStartsEmptyShowsEveryField) {
  Fenetre w;
  CConfig reglages = mwtest::ReglagesParDefaut();
  reglages.m_sizRep = 20;
  reglages.m_activTips = false;
  mwtest::EcrireReglages(w.s.data.Path(), reglages);
  // Contests that ended last week: the start's view lists none of them, a search finds them.
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  for (int i = 1; i <= 3; ++i) {
    CConcours c;
    c.m_source = 3;
    c.m_ident = i;
    c.m_site = "site " + std::to_string(i);
    c.m_url = "https://exemple.org/" + std::to_string(i);
    c.m_type = 2;
    c.m_support = 1;
    c.m_debut = maintenant - 30 * 86400;
    c.m_fin = maintenant - 7 * 86400;
    c.m_lots = "un v\xE9lo " + std::to_string(i);
    c.m_reponses = "r\xE9ponse " + std::to_string(i);
    c.m_principe = "principe " + std::to_string(i);
    c.m_comm = "commentaire " + std::to_string(i);
    if (i == 2) c.m_flags |= CONC_FAIT;
    base.AddConcours(c, false);
  }
  base.Write(w.s.data.Programme() + "/", "", SVG_TOUT);
  ASSERT_NO_FATAL_FAILURE(w.Ouvrir());
  ASSERT_EQ(w.dlg->Liste()->GetItemCount(), 0);
  // The base has contests: the controls are there before the search that will show one.
  ASSERT_NE(w.detail->FindWindow(IDC_LOTS_EDIT), nullptr);

  // "Rechercher", the text typed, Return.
  mwtest::Clic(w.dlg->FindWindow(IDC_RECHERCHER));
  auto* texte = guitest::Find<wxTextCtrl>(w.dlg, IDC_TEXTE_RECHERCHE);
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->IsShownOnScreen() && texte->HasFocus(); }));
  wxUIActionSimulator sim;
  sim.Text("site 2");
  ASSERT_TRUE(guitest::WaitFor([&] { return texte->GetValue() == "site 2"; }));
  sim.Char(WXK_RETURN);
  ASSERT_TRUE(guitest::WaitFor([&] { return w.dlg->Liste()->GetItemCount() == 1; }));
  ASSERT_TRUE(guitest::WaitFor([&] { return !w.detail->ModeEmploiAffiche(); }));

  CPanneauDetail* p = w.detail;
  auto* site = guitest::Find<wxOwnerDrawnComboBox>(p, IDC_SITE);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->GetValue(), "site 2");
  EXPECT_EQ(site->GetCount(), 3u);
  EXPECT_EQ(guitest::Find<wxChoice>(p, IDC_TYPE)->GetSelection(), 2);
  EXPECT_EQ(guitest::Find<wxChoice>(p, IDC_SUPPORT)->GetSelection(), 1);
  const wxDateTime fin = guitest::Find<wxDatePickerCtrl>(p, IDC_FIN)->GetValue();
  const wxDateTime attendue(static_cast<time_t>(maintenant - 7 * 86400));
  EXPECT_EQ(fin.Format("%Y-%m-%d"), attendue.Format("%Y-%m-%d"));
  const struct {
    int id;
    const char* texte;
  } textes[] = {{IDC_URL, "https://exemple.org/2"},
                {IDC_LOTS_EDIT, "un v\xE9lo 2"},
                {IDC_REPONSES, "r\xE9ponse 2"},
                {IDC_PRINCIPE, "principe 2"},
                {IDC_COMMENTAIRES, "commentaire 2"}};
  for (const auto& t : textes) {
    auto* champ = guitest::Find<wxTextCtrl>(p, t.id);
    ASSERT_NE(champ, nullptr) << t.id;
    EXPECT_EQ(FromWx(champ->GetValue()), t.texte) << t.id;
    EXPECT_FALSE(champ->IsEditable()) << t.id;
  }
  EXPECT_TRUE(guitest::Find<wxCheckBox>(p, IDC_FAIT)->GetValue());
  EXPECT_FALSE(guitest::Find<wxCheckBox>(p, IDC_IGNORE)->GetValue());
  EXPECT_TRUE(p->FindWindow(IDC_MODIFIER)->IsEnabled());
  EXPECT_EQ(wxControl::RemoveMnemonics(p->FindWindow(IDC_MODIFIER)->GetLabel()), "Modifier");

  // Every field and label on the screen, within the area, where its control asks to be.
  auto* zone = dynamic_cast<wxScrolled<wxPanel>*>(p->FindWindow(IDC_REPONSES)->GetParent());
  ASSERT_NE(zone, nullptr);
  std::vector<int> champs(std::begin(kLabels), std::end(kLabels));
  champs.insert(champs.end(), std::begin(kChampsUneLigne), std::end(kChampsUneLigne));
  champs.insert(champs.end(), std::begin(kCases), std::end(kCases));
  for (int id : {IDC_LOTS_EDIT, IDC_REPONSES, IDC_PRINCIPE, IDC_COMMENTAIRES, IDC_NOTES_SITE2, IDC_LANCER, 1053})
    champs.push_back(id);
  for (int id : champs) {
    wxWindow* c = p->FindWindow(id);
    ASSERT_NE(c, nullptr) << id;
    EXPECT_TRUE(c->IsShownOnScreen()) << id;
    const wxRect r(zone->CalcUnscrolledPosition(c->GetPosition()), c->GetSize());
    EXPECT_TRUE(wxRect(wxPoint(0, 0), zone->GetVirtualSize()).Contains(r)) << id;
  }
  EXPECT_EQ(DefautsPlaces(p), "");
  for (int id : kBoutonsBas) EXPECT_TRUE(p->FindWindow(id)->IsShownOnScreen()) << id;

  // The window's settings reached the controls made after them: tips off, the answers'
  // text size and its menu items.
  for (int id : {IDC_NOTES_SITE2, IDC_LANCER}) EXPECT_EQ(p->FindWindow(id)->GetToolTip(), nullptr) << id;
  CMenuEdit* reponses = guitest::Find<CMenuEdit>(p, IDC_REPONSES);
  EXPECT_NEAR(reponses->GetFont().GetPixelSize().y, 20, 1);
  const std::unique_ptr<wxMenu> menu = reponses->ConstruireMenu();
  EXPECT_NE(menu->FindItem(ToWx("Augmenter la taille du texte")), wxNOT_FOUND);
}
