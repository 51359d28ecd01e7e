// Columns of the contest list on screen: the default widths leave room for what the
// columns show in the list's own font, widths a view stores stay as stored, and a
// hidden (zero-width) column draws nothing on the rows.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "GuiTest.h"
#include "database/ConcList.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/VuesListe.h"
#include "support/Dates.h"
#include "ui/WxText.h"

// After the toolkit's headers: Xlib's macros would clash with them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Noon UTC of a calendar date.
int64_t Utc(int a, int m, int j) { return testsupport::Utc(a, m, j, 12); }

// A list alone in a frame, over a base of contests that carry an icon in every icon
// column (ending tomorrow, special and priority, approximate, red IP dot, a rating).
class CadreColonnes : public wxFrame {
 public:
  CadreColonnes() : wxFrame(nullptr, wxID_ANY, "colonnes", wxPoint(10, 10), wxSize(1000, 400)) {
    for (int32_t i = 1; i <= 4; ++i) {
      CConcours c;
      c.m_source = 16;
      c.m_ident = i;
      c.m_site = "Site " + std::to_string(i);
      c.m_url = "https://jeu.example/" + std::to_string(i);
      c.m_debut = Utc(2026, 6, 1);
      c.m_fin = Utc(2026, 6, 11);
      c.m_flags = CONC_SPECIAL | CONC_PRIO | CONC_DLP_APPROX;
      c.m_rating = 4;
      base.AddConcours(c, false);
    }
    liste = new CListeConcours(this);
    liste->Modele().SetBase(&base);
    liste->Modele().SetMaintenant(Utc(2026, 6, 10));
    liste->SetEtatIP([](const std::string&) { return 3; });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(liste, 1, wxEXPAND);
    SetSizer(sizer);
    Show();
    liste->SetDemarre(true);
    liste->RemplirListe();
  }

  // The rows' window of the list (below the header).
  wxWindow* Lignes() const {
    for (wxWindow* w : liste->GetChildren())
      if (w->GetPosition().y > 0) return w;
    return nullptr;
  }

  CConcList base;
  CListeConcours* liste = nullptr;
};

class ColonnesListeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_nColonneTri = 4;
    g_nSensTri = 1;
    g_bTriIntelligent = false;
    x11 = XOpenDisplay(nullptr);
    ASSERT_NE(x11, nullptr);
    cadre = new CadreColonnes();
    ASSERT_TRUE(guitest::WaitFor([&] { return cadre->IsShownOnScreen(); }));
    ASSERT_NE(cadre->Lignes(), nullptr);
    cadre->Lignes()->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
      e.Skip();
      ++peintures;
    });
    guitest::Pump();
  }
  void TearDown() override {
    if (x11) XCloseDisplay(x11);
    cadre->Destroy();
    guitest::Pump();
  }

  // Repaints the rows and waits for the paint to have run.
  void Repeindre() {
    wxWindow* lignes = cadre->Lignes();
    ASSERT_NE(lignes, nullptr);
    guitest::Pump();  // the list lays its columns out when idle
    const int avant = peintures;
    lignes->Refresh();
    ASSERT_TRUE(guitest::WaitFor([&] { return peintures > avant; }));
  }

  // Number of inked screen pixels over the first three rows, in the rows' window between
  // x = debut and x = fin (its client coordinates): pixels not near white, the grid
  // lines left out (a pixel column or row dark almost from end to end). The pixels are
  // read from the X server each time (a toolkit screen copy may be a cached one).
  int PixelsEncres(int debut, int fin) {
    wxRect r;
    if (!x11 || !cadre->liste->GetItemRect(0, r)) return -1;
    const int hauteur = r.height * 3;
    const int largeur = fin - debut;
    const wxPoint haut = cadre->Lignes()->ClientToScreen(wxPoint(debut, r.y));
    XSync(x11, False);
    XImage* image = XGetImage(x11, DefaultRootWindow(x11), haut.x, haut.y, static_cast<unsigned>(largeur),
                              static_cast<unsigned>(hauteur), AllPlanes, ZPixmap);
    if (!image) return -1;
    const auto encre = [&](int x, int y) {
      const unsigned long p = XGetPixel(image, x, y);
      return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 600;
    };
    std::vector<bool> ligneGrille(static_cast<size_t>(hauteur)), colonneGrille(static_cast<size_t>(largeur));
    for (int y = 0; y < hauteur; ++y) {
      int n = 0;
      for (int x = 0; x < largeur; ++x) n += encre(x, y);
      ligneGrille[static_cast<size_t>(y)] = n * 10 >= largeur * 9;
    }
    for (int x = 0; x < largeur; ++x) {
      int n = 0;
      for (int y = 0; y < hauteur; ++y) n += encre(x, y);
      colonneGrille[static_cast<size_t>(x)] = n * 10 >= hauteur * 9;
    }
    int n = 0;
    for (int x = 0; x < largeur; ++x)
      for (int y = 0; y < hauteur; ++y)
        n += encre(x, y) && !ligneGrille[static_cast<size_t>(y)] && !colonneGrille[static_cast<size_t>(x)];
    XDestroyImage(image);
    return n;
  }

  CadreColonnes* cadre = nullptr;
  int peintures = 0;  // paints of the rows' window
  Display* x11 = nullptr;
};

// The site first, 120 pixels wide; then the id, the icon columns and the address, each
// `largeur` wide; then the smart-sort key (empty, right-aligned), 200 wide; the rest
// hidden. No row selected, so the rows show on the plain background.
void Disposer(CListeConcours* l, int32_t largeur) {
  l->SetOrdreColonnes({0, 1, 12, 13, 14, 15, 2, 17, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16});
  for (int c = 0; c < NB_COLONNES_LISTE; ++c) l->SetLargeurColonne(c, 0);
  l->SetLargeurColonne(0, 120);
  l->SetLargeurColonne(17, 200);
  for (int c : {1, 12, 13, 14, 15, 2}) l->SetLargeurColonne(c, largeur);
  l->SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

TEST_F(ColonnesListeTest, UneColonneDeLargeurNulleNeDessineRien) {
  CListeConcours* l = cadre->liste;
  ASSERT_EQ(l->GetItemCount(), 4);
  // Shown, the id, icons and address draw right of the site's cell (which ends 8 pixels
  // before its border); the capture sees them. The screen follows a paint a little
  // later: one capture per poll.
  Disposer(l, 40);
  Repeindre();
  EXPECT_TRUE(guitest::WaitFor([&] { return PixelsEncres(116, 300) > 100; }))
      << "the shown columns' texts and icons";

  // Hidden, nothing from them: only the empty key column lies right of the site.
  Disposer(l, 0);
  Repeindre();
  int encre = -1;
  EXPECT_TRUE(guitest::WaitFor([&] { return (encre = PixelsEncres(116, 300)) == 0; }))
      << "hidden columns drew " << encre << " pixels on the rows";
}

// The generic list keeps 8 pixels free right of a cell's text and puts a cell's image
// (16 pixels and 5 of gap) before it; a header's text has 6 pixels on each side.
constexpr int kMarge = 8, kImage = 21, kMargeEntete = 12;

int LargeurTexte(const wxWindow* w, const std::string& texte) { return w->GetTextExtent(ToWx(texte)).x; }

TEST_F(ColonnesListeTest, LesLargeursParDefautMontrentLeContenu) {
  // A contest of a 7-digit id: the list's own texts of its id and dates.
  CConcours c = cadre->base.GetConcoursCle({16, 1});
  c.m_ident = 2999999;
  c.m_debut = Utc(2026, 12, 28);
  ASSERT_TRUE(cadre->liste->AjouterConcours(c));
  CListeConcours* l = cadre->liste;
  const int32_t ligne = l->LigneDeCle(CleListe(16, 2999999));
  ASSERT_GE(ligne, 0);
  const std::string id = l->TexteCellule(ligne, 1), date = l->TexteCellule(ligne, 3);
  ASSERT_EQ(id, "2999999");
  ASSERT_EQ(date, "2026.12.28");
  const wxWindow* lignes = cadre->Lignes();
  const wxWindow* entete = nullptr;
  for (const wxWindow* w : l->GetChildren())
    if (w != lignes) entete = w;
  ASSERT_NE(entete, nullptr);

  // A new list: the initial widths.
  EXPECT_GE(l->LargeurColonne(1), LargeurTexte(lignes, id) + kImage + kMarge) << "id after its status icon";
  for (int col : {3, 4}) EXPECT_GE(l->LargeurColonne(col), LargeurTexte(lignes, date) + kMarge) << col;
  for (const char* site : {"T\xE9l\xE9 Loisirs Magazin", "Carrefour Voyages FR", "www.jeux-concours.fr"}) {
    ASSERT_EQ(std::string(site).size(), 20u);
    EXPECT_GE(l->LargeurColonne(0), LargeurTexte(lignes, site) + kImage + kMarge) << site << " after a logo";
  }
  const std::pair<int, const char*> entetes[] = {{0, "Site"},     {1, "Id"},    {3, "D\xE9" "but"}, {4, "Fin"},
                                                 {11, "A faire"}, {12, "Prio"}, {13, "Approx"}};
  for (const auto& [col, texte] : entetes)
    EXPECT_GE(l->LargeurColonne(col), LargeurTexte(entete, texte) + kMargeEntete) << texte;
  for (int col : {12, 13}) EXPECT_GE(l->LargeurColonne(col), 16 + kMarge) << "whole icon in column " << col;
  EXPECT_EQ(l->LargeurColonne(2), 0) << "hidden columns stay hidden";

  // The default layout of the header menu, stored into the view as it is applied.
  std::vector<CEnvironnement> envs(1);
  int32_t nb = 1;
  CVuesListe vues(envs, nb);
  l->SetVues(&vues);
  l->OnCommandeEntete(ID_CONFIG_PAR_DEFAUT);
  EXPECT_GE(l->LargeurColonne(0), LargeurTexte(lignes, "Carrefour Voyages FR") + kImage + kMarge);
  EXPECT_GE(l->LargeurColonne(4), LargeurTexte(lignes, date) + kMarge);
  EXPECT_GE(l->LargeurColonne(6), LargeurTexte(lignes, "comm/part") + kMarge) << "the widest short kind";
  EXPECT_GE(l->LargeurColonne(6), LargeurTexte(entete, "Type") + kMargeEntete);
  EXPECT_GE(l->LargeurColonne(11), LargeurTexte(entete, "A faire") + kMargeEntete);
  for (int col : {1, 12, 15}) EXPECT_GE(l->LargeurColonne(col), 16 + kMarge) << "whole icon in column " << col;
  for (const auto& [col, texte] : {std::pair<int, const char*>{1, "Id"}, {12, "Prio"}, {15, "Rating"}})
    EXPECT_GE(l->LargeurColonne(col), LargeurTexte(entete, texte) + kMargeEntete) << "whole header " << texte;
  EXPECT_EQ(l->LargeurColonne(3), 0);
  for (int col = 0; col < CEnvironnement::kNbColonnes; ++col)
    EXPECT_EQ(envs[0].m_colListe[static_cast<size_t>(col)], l->LargeurColonne(col)) << col;
}

TEST_F(ColonnesListeTest, LesLargeursStockeesRestentTellesQuelles) {
  CListeConcours* l = cadre->liste;
  const int32_t siteParDefaut = l->LargeurColonne(0);
  CEnvironnement vue;
  vue.m_colListe = {-1, 42, 5, 68, 68, 0, 45, 0, 0, 0, 0, 22, 15, 15, 0, 0, 300};
  l->ParametrerListe(vue, 2000);
  EXPECT_EQ(l->LargeurColonne(0), siteParDefaut) << "-1 leaves the column as it is";
  for (int col = 1; col < CEnvironnement::kNbColonnes; ++col)
    EXPECT_EQ(l->LargeurColonne(col), vue.m_colListe[static_cast<size_t>(col)]) << "stored width of " << col;
  CEnvironnement relue;
  l->SauverParametresListe(relue, 2);
  EXPECT_EQ(relue.m_colListe[0], siteParDefaut);
  EXPECT_EQ(relue.m_colListe[2], 5);
  EXPECT_EQ(relue.m_colListe[16], 300);
}

}  // namespace
