// The main window's layout as a user meets it at every size from the smallest to a full
// HD screen: no control over another, every label wide enough for its text, the three
// counter lines shown, every field of the detail panel within reach (on screen or through
// its scrolling area), the panel's icon buttons, the IP icon and the links' colours.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "ui/HyperLink.h"
#include "ui/MenuEdit.h"
#include "ui/WxText.h"

namespace {

// A base whose first contest shows every optional part of the panel: the maker's source
// (report link), the forum address in its answers (forum link), the longest kind.
void EcrireBaseComplete(const std::string& dossier) {
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  CDonneesLogin l;
  l.m_id = 1;
  l.m_login = "alice";
  base.AddLogin(l);
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  for (int i = 1; i <= 4; ++i) {
    CConcours c;
    c.m_source = i == 1 ? 16 : 3;
    c.m_ident = i;
    c.m_site = "site " + std::to_string(i);
    c.m_url = "https://exemple.org/" + std::to_string(i);
    c.m_type = 2;  // "instant gagnant + tirage au sort"
    c.m_debut = maintenant - 7 * 86400;
    c.m_fin = maintenant + 86400;
    c.m_reponses = i == 1 ? "voir tirelune.fr/forum\nhttps://tirelune.fr/forum/sujet-1" : "r\xE9ponse";
    c.m_principe = "principe";
    base.AddConcours(c, false);
  }
  base.Write(testsupport::NomProgramme(dossier) + "/", "", SVG_TOUT);
}

// The width and height a text needs in a window's font.
wxSize TailleTexte(wxWindow* w, const wxString& texte) {
  wxClientDC dc(w);
  dc.SetFont(w->GetFont());
  return dc.GetMultiLineTextExtent(texte);
}

// What is wrong with the layout at the window's current size; empty when nothing.
std::string DefautsDisposition(CRivaxDlg* dlg) {
  std::string defauts;
  const wxRect client(dlg->ClientToScreen(wxPoint(0, 0)), dlg->GetClientSize());
  const std::vector<guitest::ControleVu> controles = guitest::ControlesVus(dlg);

  // Inside the window: nothing is cut by its border.
  for (wxWindow* w : dlg->GetChildren())
    if (w->IsShown() && !w->IsTopLevel() && !client.Contains(w->GetScreenRect()))
      defauts += "coup\xE9 par le bord : " + guitest::NomControle(w) + "\n";
  defauts += guitest::Chevauchements(dlg);
  for (const guitest::ControleVu& a : controles) {
    // Labels: the whole text fits the control.
    if (auto* t = dynamic_cast<wxStaticText*>(a.w)) {
      const wxSize besoin = TailleTexte(t, t->GetLabel());
      const wxSize taille = t->GetSize();
      if (besoin.x > taille.x || besoin.y > taille.y)
        defauts += "texte coup\xE9 : " + guitest::NomControle(t) + " " + std::to_string(besoin.x) + "x" + std::to_string(besoin.y) +
                   " dans " + std::to_string(taille.x) + "x" + std::to_string(taille.y) + "\n";
    }
    // A combo shows its entry whole.
    if (auto* c = dynamic_cast<wxChoice*>(a.w); c && c->GetSelection() != wxNOT_FOUND) {
      const wxString entree = c->GetStringSelection();
      if (c->GetSize().x < c->GetBestSize().x)
        defauts += "entr\xE9" "e coup\xE9" "e : " + guitest::NomControle(c) + " " + FromWx(entree) + "\n";
    }
  }

  // The panel: every field within its scrolling area's width and virtual height.
  auto* zone = dynamic_cast<wxScrolled<wxPanel>*>(dlg->Detail()->FindWindow(IDC_REPONSES)->GetParent());
  if (!zone) return defauts + "pas de zone de d\xE9" "filement\n";
  const wxSize virtuelle = zone->GetVirtualSize();
  const wxSize clientZone = zone->GetClientSize();
  // An area taller than shown has a scrollbar the user sees, beside the fields, not a bar
  // that only shows over them while the pointer moves.
  if (virtuelle.y > clientZone.y) {
    if (clientZone.x + 10 > zone->GetSize().x)
      defauts += "barre de d\xE9" "filement invisible : " + std::to_string(clientZone.x) + " / " +
                 std::to_string(zone->GetSize().x) + "\n";
  }
  for (wxWindow* c : zone->GetChildren()) {
    if (!c->IsShown()) continue;
    wxRect r = c->GetRect();
    r.SetPosition(zone->CalcUnscrolledPosition(r.GetPosition()));
    if (r.x < 0 || r.y < 0 || r.GetRight() >= clientZone.x || r.GetBottom() >= virtuelle.y)
      defauts += "hors d'atteinte : " + guitest::NomControle(c) + "\n";
  }
  return defauts;
}

class DispositionFenetre : public ::testing::Test {
 protected:
  void SetUp() override {
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_configListe = "0;0;1;1";  // the smallest window
    reglages.m_sizRep = 20;
    reglages.m_activTips = true;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    EcrireBaseComplete(s.data.Path());
    dlg = f.Ouvrir();
    ASSERT_TRUE(dlg->DemarrageReussi());
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen(); }));
  }

  void Taille(int cx, int cy) {
    dlg->SetSize(cx, cy);
    ASSERT_TRUE(guitest::WaitFor([&] { return dlg->GetSize() == wxSize(cx, cy); })) << cx << "x" << cy;
    guitest::Pump();
  }

  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
};

}  // namespace

TEST_F(DispositionFenetre, NothingOverlapsOrIsCutFromTheSmallestSizeToFullHd) {
  // 678 x 580 at the least; wider where the font's texts need it (every entry of the
  // kind combo whole), and the window opens at that size.
  const wxSize minimum = dlg->GetMinSize();
  EXPECT_GE(minimum.x, 678);
  EXPECT_EQ(minimum.y, 580);
  EXPECT_EQ(dlg->GetSize(), minimum);
  // The maker's contest: both links and the longest kind; edited, so everything is enabled.
  ASSERT_TRUE(dlg->Liste()->SelectionnerConcours(CleListe(16, 1)));
  guitest::Pump();
  ASSERT_TRUE(dlg->Detail()->FindWindow(IDC_LIEN_FORUM)->IsShown());
  ASSERT_TRUE(dlg->Detail()->FindWindow(IDC_LIEN_SOUCI)->IsShown());
  dlg->Detail()->SetConsultation(false);

  const wxSize tailles[] = {minimum, {700, 640}, {800, 600}, {1092, 614}, {1366, 740}, {1920, 1080}, minimum};
  for (const wxSize& t : tailles) {
    if (t.x < minimum.x) continue;
    Taille(t.x, t.y);
    EXPECT_EQ(DefautsDisposition(dlg), "") << "at " << t.x << "x" << t.y;
  }
}

TEST_F(DispositionFenetre, TheZoneCommandsKeepEveryFieldReachable) {
  ASSERT_TRUE(dlg->Liste()->SelectionnerConcours(CleListe(16, 1)));
  guitest::Pump();
  // Prizes grown far past the panel's height, then shrunk far below their smallest
  // height: the area scrolls, the answers never go under the principle.
  for (int k : {30, -30, 0}) {
    g_config.m_fenLots = k;
    dlg->RedimensionnerZones();
    guitest::Pump();
    EXPECT_EQ(DefautsDisposition(dlg), "") << "fenLots " << k;
  }
}

TEST_F(DispositionFenetre, TheCountersShowTheirThreeLines) {
  auto* compteurs = guitest::Find<wxStaticText>(dlg, IDC_COMPTEURS);
  ASSERT_NE(compteurs, nullptr);
  ASSERT_TRUE(guitest::WaitFor([&] { return compteurs->GetLabel().Contains("aujourd'hui"); }));
  for (const wxSize& t : {dlg->GetMinSize(), wxSize(1092, 614)}) {
    Taille(t.x, t.y);
    const wxSize besoin = TailleTexte(compteurs, compteurs->GetLabel());
    EXPECT_LE(besoin.y, compteurs->GetSize().y) << t.x;
    EXPECT_LE(besoin.x, compteurs->GetSize().x) << t.x;
    // Within the window.
    EXPECT_TRUE(wxRect(dlg->ClientToScreen(wxPoint(0, 0)), dlg->GetClientSize()).Contains(compteurs->GetScreenRect()));
  }
}

TEST_F(DispositionFenetre, PanelButtonsShowIconsNotLetters) {
  std::vector<wxBitmap> icones;
  for (int id : {IDC_NOTES_SITE, IDC_NOTES_SITE2, IDC_COMMENTAIRES_SITE, IDC_INFOS_SITE, IDC_PARAM_PERIODIQUE}) {
    auto* b = guitest::Find<wxBitmapButton>(dlg->Detail(), id);
    ASSERT_NE(b, nullptr) << id;
    EXPECT_TRUE(b->GetBitmap().IsOk()) << id;
    EXPECT_EQ(b->GetBitmap().GetSize(), wxSize(14, 14)) << id;
    EXPECT_EQ(b->GetLabel(), "") << id;
    icones.push_back(b->GetBitmap());
  }
  // Five different pictures.
  for (size_t i = 0; i < icones.size(); ++i)
    for (size_t j = i + 1; j < icones.size(); ++j) {
      const wxImage a = icones[i].ConvertToImage(), b = icones[j].ConvertToImage();
      EXPECT_NE(std::string(reinterpret_cast<const char*>(a.GetData()), 14 * 14 * 3),
                std::string(reinterpret_cast<const char*>(b.GetData()), 14 * 14 * 3))
          << i << " " << j;
    }
}

TEST_F(DispositionFenetre, IpIconHasItsTooltip) {
  auto* ip = guitest::Find<wxStaticBitmap>(dlg, IDC_ICONE_IP);
  ASSERT_NE(ip, nullptr);
  EXPECT_TRUE(ip->IsShown());
  EXPECT_TRUE(ip->GetBitmap().IsOk());
  ASSERT_NE(ip->GetToolTip(), nullptr);
  // Each colour starts a line; a line too wide for the tip goes on below.
  wxString bulle = ip->GetToolTip()->GetTip();
  EXPECT_TRUE(bulle.StartsWith(ToWx("vert : pas de v\xE9rification d'IP\norange : v\xE9rification possible\nrouge : ")))
      << FromWx(bulle);
  bulle.Replace("\n", " ");
  EXPECT_EQ(FromWx(bulle),
            "vert : pas de v\xE9rification d'IP orange : v\xE9rification possible rouge : v\xE9rification d'IP "
            "syst\xE9matique");
  // Each rule has its own light.
  const wxImage avant = ip->GetBitmap().ConvertToImage();
  dlg->SetStatutIP(3);
  const wxImage apres = ip->GetBitmap().ConvertToImage();
  EXPECT_NE(avant.GetRed(8, 8), apres.GetRed(8, 8));
}

TEST_F(DispositionFenetre, LinksHaveTheirColours) {
  const struct {
    int id;
    wxColour survol;
  } liens[] = {{IDC_LIEN_SOUCI, wxColour(242, 12, 12)}, {IDC_LIEN_FORUM, wxColour(103, 149, 175)}};
  for (const auto& l : liens) {
    auto* lien = guitest::Find<CHyperLink>(dlg->Detail(), l.id);
    ASSERT_NE(lien, nullptr) << l.id;
    EXPECT_EQ(lien->GetNormalColour(), wxColour(50, 50, 50)) << l.id;
    EXPECT_EQ(lien->GetVisitedColour(), wxColour(50, 50, 50)) << l.id;
    EXPECT_EQ(lien->GetHoverColour(), l.survol) << l.id;
    EXPECT_TRUE(lien->GetUnderline()) << l.id;
  }
}

TEST_F(DispositionFenetre, AnswersEditHasTextSizeItemsAndTheSavedSize) {
  CMenuEdit* reponses = dlg->Detail()->Reponses();
  EXPECT_TRUE(reponses->m_bTaille);
  // The toolkit rounds the size through points.
  EXPECT_NEAR(reponses->GetFont().GetPixelSize().y, 20, 1);
  const std::unique_ptr<wxMenu> menu = reponses->ConstruireMenu();
  EXPECT_NE(menu->FindItem(ToWx("Augmenter la taille du texte")), wxNOT_FOUND);
}
