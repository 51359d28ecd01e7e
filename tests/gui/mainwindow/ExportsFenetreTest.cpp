// The exports, the forum copy and the print of the main window as a user meets them: the
// selected rows of the list, the save dialog's request, the file written, the boxes, the
// clipboard, and the print job with the pages it gets.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "MainWindowTestSupport.h"
#include "database/CleConcours.h"
#include "database/ExportConcours.h"
#include "mainwindow/ExportsFenetre.h"
#include "mainwindow/ImpressionConcours.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/MenusContextuels.h"
#include "platform/FichiersPrives.h"
#include "support/TempDir.h"
#include "ui/ModeleMenu.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

namespace {

struct FenetreOuverte {
  mwtest::Session s;
  mwtest::Fenetre f;
  CRivaxDlg* dlg = nullptr;
  explicit FenetreOuverte(int nbConcours) {
    CConfig reglages = mwtest::ReglagesParDefaut();
    reglages.m_debug = -9;
    mwtest::EcrireReglages(s.data.Path(), reglages);
    mwtest::EcrireBase(s.data.Path(), nbConcours);
    dlg = f.Ouvrir();
  }
  // Selects exactly these rows; their contests' idents, in list order.
  std::vector<int32_t> Selectionner(std::vector<int> lignes) {
    CListeConcours* liste = dlg->Liste();
    liste->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    for (int l : lignes) liste->SetItemState(l, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    std::sort(lignes.begin(), lignes.end());
    std::vector<int32_t> idents;
    for (int l : lignes) idents.push_back(CleDeListe(liste->CleDeLigne(l)).m_ident);
    return idents;
  }
};

// The test's answers to the save dialog and the print job, put back afterwards.
struct Substituts {
  std::vector<DemandeEnregistrement> demandes;
  std::string chemin;
  Substituts() {
    ChoixEnregistrementActuel() = [this](wxWindow*, const DemandeEnregistrement& d) {
      demandes.push_back(d);
      return chemin;
    };
  }
  ~Substituts() {
    ChoixEnregistrementActuel() = nullptr;
    ImprimeurActuel() = nullptr;
  }
};

// Lays a printout out on an A4 page of 100 pixels per inch drawn in memory.
struct PageMemoire {
  wxBitmap bitmap{827, 1169};
  wxMemoryDC dc{bitmap};
  explicit PageMemoire(wxPrintout& p) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    p.SetDC(&dc);
    p.SetPPIScreen(100, 100);
    p.SetPPIPrinter(100, 100);
    p.SetPageSizePixels(827, 1169);
    p.SetPaperRectPixels(wxRect(0, 0, 827, 1169));
    p.SetPageSizeMM(210, 297);
    p.OnPreparePrinting();
  }
  int PixelsSombres() {
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    dc.SelectObject(bitmap);
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
      for (int x = 0; x < image.GetWidth(); ++x)
        if (image.GetRed(x, y) < 128) ++n;
    return n;
  }
};

std::string Joindre(const std::vector<std::vector<std::string>>& pages) {
  std::string t;
  for (const auto& page : pages)
    for (const std::string& l : page) t += l + "\n";
  return t;
}

using guitest::TextePressePapiers;

// Down presses that reach an item from the top of a shown menu, then Return.
std::vector<int> ToucherPour(const ModeleMenu& modele, int id) {
  std::vector<int> touches;
  for (const ElementMenu& e : MenuSansColonnes(modele)) {
    if (e.EstSeparateur() || !e.actif) continue;
    touches.push_back(WXK_DOWN);
    if (!e.EstSousMenu() && e.id == id) break;
  }
  touches.push_back(WXK_RETURN);
  return touches;
}

const char* const kReussiteCSV =
    "Le fichier CSV a \xE9t\xE9 correctement cr\xE9\xE9.\r\nIl peut \xEAtre lu et modifi\xE9 sous Excel.";

}  // namespace

// "Exporter vers Excel" chosen with the keys in the list's menu: the dialog proposes the
// dated name, the file replaces an older, longer one and holds the selected contests only,
// in the list's order; then the success box.
TEST(ExportsFenetre, CsvFromTheListMenuWritesTheSelectedRows) {
  FenetreOuverte o(4);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->IsShownOnScreen() && dlg->Liste()->GetItemCount() == 4; }));
  const std::vector<int32_t> idents = o.Selectionner({3, 1});
  Substituts sub;
  sub.chemin = o.s.Fichier("export.csv");
  ASSERT_TRUE(testsupport::WriteFile(sub.chemin, std::string(5000, 'x')));

  std::vector<ModeleMenu> menus;
  dlg->m_surMenuContextuel = [&](MenuContextuel m, const ModeleMenu& modele) {
    if (m != MenuContextuel::Liste) return;
    menus.push_back(modele);
    const std::vector<int> touches = ToucherPour(modele, IDM_EXPORTER_EXCEL);
    dlg->CallAfter([touches] {
      wxUIActionSimulator sim;
      for (int t : touches) sim.Char(t);
    });
  };
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  const int64_t avant = static_cast<int64_t>(std::time(nullptr));
  wxRect ligne;
  ASSERT_TRUE(dlg->Liste()->GetItemRect(3, ligne));
  wxUIActionSimulator sim;
  sim.MouseMove(dlg->Liste()->ClientToScreen(wxPoint(ligne.x + ligne.width / 3, ligne.y + ligne.height / 2)));
  guitest::Pump();
  sim.MouseClick(wxMOUSE_BTN_RIGHT);

  ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == 1; })) << menus.size();
  dlg->m_surMenuContextuel = nullptr;
  EXPECT_EQ(msgtest::MessagesVus()[0], kReussiteCSV);
  ASSERT_EQ(sub.demandes.size(), 1u);
  const DemandeEnregistrement& d = sub.demandes[0];
  EXPECT_EQ(d.titre, "Enregistrer les concours s\xE9lectionn\xE9s sous ...");
  EXPECT_EQ(d.filtre, "Fichiers .CSV (*.csv)|*.csv;*.CSV");
  EXPECT_EQ(d.extension, "csv");
  const int64_t apres = static_cast<int64_t>(std::time(nullptr));
  EXPECT_TRUE(d.nom == NomFichierExport("csv", avant) || d.nom == NomFichierExport("csv", apres)) << d.nom;

  const std::vector<std::string> lignes = testsupport::ReadCrlfLines(sub.chemin);
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0] + "\r\n", EnteteCSVConcours());
  for (size_t i = 0; i < 2; ++i) {
    const std::string id = std::to_string(idents[i]);
    EXPECT_EQ(lignes[i + 1].rfind(";\"" + id + "\";\"site " + id + "\";", 0), 0u) << lignes[i + 1];
  }
}

// The XML export takes the selection too; the file opens with the program's title.
TEST(ExportsFenetre, XmlHoldsTheSelectedContestsInListOrder) {
  FenetreOuverte o(3);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 3; }));
  const std::vector<int32_t> idents = o.Selectionner({0, 1, 2});
  Substituts sub;
  sub.chemin = o.s.Fichier("concours.xml");
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  ASSERT_TRUE(dlg->ExecuterCommande(IDM_EXPORTER_XML));

  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "Le fichier XML a \xE9t\xE9 correctement cr\xE9\xE9 !");
  ASSERT_EQ(sub.demandes.size(), 1u);
  EXPECT_EQ(sub.demandes[0].filtre, "Fichiers .XML (*.xml)|*.xml;*.XML");
  const std::string octets = testsupport::ReadFile(sub.chemin);
  EXPECT_EQ(octets.rfind(TeteXMLConcours(dlg->GetTitre()).substr(0, 40), 0), 0u);
  size_t pos = 0;
  for (int32_t id : idents) {
    pos = octets.find("<Ident>" + std::to_string(id) + "</Ident>", pos);
    ASSERT_NE(pos, std::string::npos) << id;
  }
}

// A cancelled dialog writes nothing and says nothing; a file that cannot be made is said in
// French, and no success box follows.
TEST(ExportsFenetre, CancelledOrImpossibleFile) {
  FenetreOuverte o(2);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 2; }));
  o.Selectionner({0});
  Substituts sub;
  sub.chemin = "";
  ASSERT_TRUE(dlg->ExecuterCommande(IDM_EXPORTER_EXCEL));
  EXPECT_EQ(sub.demandes.size(), 1u);
  EXPECT_TRUE(msgtest::MessagesVus().empty());

  sub.chemin = o.s.Fichier("absent/export.csv");
  msgtest::ProchaineReponse(msgtest::Reponse::Ok);
  ASSERT_TRUE(dlg->ExecuterCommande(IDM_EXPORTER_XML));
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  const std::string nom = testsupport::NomProgramme(sub.chemin);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Le fichier " + nom + " n'a pas pu \xEAtre cr\xE9\xE9.\n", 0), 0u)
      << msgtest::MessagesVus()[0];
  EXPECT_FALSE(testsupport::FileExists(sub.chemin));
  const std::string journal = testsupport::NomSysteme(g_config.m_cheminLog);
  EXPECT_NE(testsupport::ReadFile(journal).find("export XML : \xE9" "criture impossible"),
            std::string::npos);
}

// The forum copy puts the selected contests' blocks on the clipboard; with nothing selected
// the clipboard keeps what it held.
TEST(ExportsFenetre, ForumCopyGoesToTheClipboard) {
  FenetreOuverte o(3);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 3; }));
  const std::vector<int32_t> idents = o.Selectionner({2, 0});
  dlg->CopierPourForum();
  const std::string texte = FromWx(TextePressePapiers());
  size_t pos = 0;
  for (int32_t id : idents) {
    const std::string s = std::to_string(id);
    pos = texte.find("[b][" + s + "] site " + s + "[/b]\r\nSUPPORT : ", pos);
    ASSERT_NE(pos, std::string::npos) << texte;
  }
  EXPECT_EQ(std::count(texte.begin(), texte.end(), '['), 6);  // [b], [ident], [/b] of two contests
  EXPECT_TRUE(msgtest::MessagesVus().empty());

  ASSERT_TRUE(CopierDansPressePapiers("avant"));
  o.Selectionner({});
  dlg->CopierPourForum();
  EXPECT_EQ(TextePressePapiers(), "avant");
}

// The print: the question names one contest or the count; the job prints the text kept in a
// file of the user's alone for the job's time; the end box says how the job ended.
TEST(ExportsFenetre, PrintAsksThenReportsHowTheJobEnded) {
  FenetreOuverte o(3);
  CRivaxDlg* dlg = o.dlg;
  ASSERT_TRUE(dlg->DemarrageReussi());
  ASSERT_TRUE(guitest::WaitFor([&] { return dlg->Liste()->GetItemCount() == 3; }));
  const std::string un = "Rivax va imprimer le concours s\xE9lectionn\xE9. Confirmez-vous l'op\xE9ration ?";
  const std::string deux =
      "Rivax va imprimer la liste des 2 concours s\xE9lectionn\xE9s. Confirmez-vous l'op\xE9ration ?";
  const std::string termine = "Impression termin\xE9" "e";
  const std::string probleme = "Probl\xE8me lors de l'impression";
  const struct {
    std::vector<int> lignes;
    msgtest::Reponse reponse;
    ResultatImpression resultat;
    bool imprime;
    std::vector<std::string> boites;
    const char* pourquoi;
  } cas[] = {
      {{}, msgtest::Reponse::Oui, ResultatImpression::Imprimee, false, {}, "nothing selected: nothing asked"},
      {{1}, msgtest::Reponse::Non, ResultatImpression::Imprimee, false, {un}, "No ends the command"},
      {{0, 2}, msgtest::Reponse::Oui, ResultatImpression::Imprimee, true, {deux, termine}, "printed"},
      {{0}, msgtest::Reponse::Oui, ResultatImpression::Echec, true, {un, probleme}, "a failed job is said"},
      {{0}, msgtest::Reponse::Oui, ResultatImpression::Annulee, true, {un}, "cancelled in the print dialog"},
  };
  const std::string fichier = rivax::DossierTemporairePrive() + "/Rivax impression concours.txt";
  const std::string journal = testsupport::NomSysteme(g_config.m_cheminLog);
  for (const auto& k : cas) {
    SCOPED_TRACE(k.pourquoi);
    msgtest::Oublier();
    const size_t tailleJournal = testsupport::ReadFile(journal).size();
    const std::vector<int32_t> idents = o.Selectionner(k.lignes);
    Substituts sub;
    int travaux = 0;
    ImprimeurActuel() = [&](wxWindow* parent, wxPrintout& impression) {
      ++travaux;
      EXPECT_EQ(parent, dlg);
      struct stat st{};
      EXPECT_EQ(::stat(fichier.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0600u);
      EXPECT_EQ(::stat(rivax::DossierTemporairePrive().c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
      PageMemoire page(impression);
      const std::string texte = Joindre(static_cast<CImpressionConcours&>(impression).Pages());
      for (int32_t id : idents) {
        const std::string s = std::to_string(id);
        EXPECT_NE(texte.find("[" + s + "] site " + s + "\n"), std::string::npos) << texte;
        EXPECT_NE(texte.find("REPONSES : r\xE9ponse " + s + "\n"), std::string::npos) << texte;
      }
      return k.resultat;
    };
    msgtest::ProchaineReponse(k.reponse);
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    ASSERT_TRUE(dlg->ExecuterCommande(IDM_IMPRIMER));
    EXPECT_EQ(travaux, k.imprime ? 1 : 0);
    EXPECT_EQ(msgtest::MessagesVus(), k.boites);
    EXPECT_FALSE(testsupport::FileExists(fichier));
    const bool journalise = testsupport::ReadFile(journal).find("impression : \xE9" "chec", tailleJournal) !=
                            std::string::npos;
    EXPECT_EQ(journalise, k.resultat == ResultatImpression::Echec && k.imprime);
  }
  msgtest::Oublier();
}

// The printout folds long lines to the page, cuts the text into pages and draws them.
TEST(ExportsFenetre, PrintoutPagesFitThePaper) {
  std::string texte;
  for (int i = 0; i < 150; ++i) texte += "ligne " + std::to_string(i) + "\r\n";
  texte += std::string(300, 'w') + " fin\r\n";
  CImpressionConcours impression("test", texte);
  PageMemoire page(impression);
  const auto& pages = impression.Pages();
  ASSERT_GE(pages.size(), 2u);
  int minPage = 0, maxPage = 0, de = 0, a = 0;
  impression.GetPageInfo(&minPage, &maxPage, &de, &a);
  EXPECT_EQ(minPage, 1);
  EXPECT_EQ(maxPage, static_cast<int>(pages.size()));
  EXPECT_TRUE(impression.HasPage(maxPage));
  EXPECT_FALSE(impression.HasPage(maxPage + 1));
  EXPECT_FALSE(impression.HasPage(0));

  // Every line of the text is there, in order, and every line fits between the margins.
  const std::string joint = Joindre(pages);
  EXPECT_EQ(joint.rfind("ligne 0\nligne 1\n", 0), 0u);
  EXPECT_NE(joint.find("ligne 149\n"), std::string::npos);
  EXPECT_NE(joint.find(" fin\n"), std::string::npos);
  page.dc.SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
  for (const auto& p : pages) {
    EXPECT_LT(p.size(), 150u);
    for (const std::string& l : p) EXPECT_LE(page.dc.GetTextExtent(ToWx(l)).x, 827 - 2 * 59) << l;  // 15 mm margins
  }
  EXPECT_EQ(page.PixelsSombres(), 0);
  ASSERT_TRUE(impression.OnPrintPage(1));
  EXPECT_GT(page.PixelsSombres(), 100);
  EXPECT_FALSE(impression.OnPrintPage(maxPage + 1));
}
