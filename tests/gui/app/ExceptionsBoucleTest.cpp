// An exception that escapes a handler, as the program's application meets it: logged, told
// once in French, and the window goes on; when the program cannot go on, the base is written
// to its rescue file beside the base, never over it.
#include <gtest/gtest.h>

#include <stdexcept>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "database/ConcList.h"
#include "mainwindow/RivaxApp.h"
#include "support/TempDir.h"
#include "ui/MessageBoxes.h"

namespace {

const char* const kMessage =
    "Une erreur inattendue a interrompu l'op\xE9ration en cours.\n"
    "Le programme continue ; pensez \xE0 sauvegarder votre base.";

using guitest::Cliquer;

TEST(ExceptionsBoucle, UnGestionnaireQuiEchoueLaisseLaFenetreVivre) {
  guitest::ExceptionBoucle() = [] { return SignalerExceptionBoucle(); };
  msgtest::Oublier();
  auto* fenetre = new wxDialog(nullptr, wxID_ANY, "essai", wxPoint(100, 100), wxSize(300, 200));
  auto* bouton = new wxButton(fenetre, wxID_ANY, "casse", wxPoint(20, 20), wxSize(120, 40));
  int clics = 0;
  bouton->Bind(wxEVT_BUTTON, [&](wxCommandEvent&) {
    ++clics;
    throw std::runtime_error("fin de fichier inattendue");
  });
  fenetre->Show();
  ASSERT_TRUE(guitest::WaitFor([&] { return bouton->IsShownOnScreen(); }));
  for (int fois = 1; fois <= 2; ++fois) {
    msgtest::ProchaineReponse(msgtest::Reponse::Ok);
    Cliquer(bouton);
    ASSERT_TRUE(guitest::WaitFor([&] { return msgtest::MessagesVus().size() == static_cast<size_t>(fois); }));
    EXPECT_EQ(msgtest::MessagesVus().back(), kMessage);
    EXPECT_EQ(clics, fois);
    EXPECT_TRUE(fenetre->IsShownOnScreen());
  }
  fenetre->Destroy();
  guitest::Pump();
  guitest::ExceptionBoucle() = nullptr;
  msgtest::Oublier();
}

TEST(ExceptionsBoucle, LaBaseVaDansSonFichierDeSecours) {
  testsupport::TempDir dossier;
  const std::string rep = dossier.Programme() + "/";
  {
    CConcList ecrite;
    ecrite.m_nomFichier = "Rivax.DB";
    CConcours c;
    c.m_source = 3;
    c.m_ident = 1;
    c.m_site = "avant";
    ecrite.AddConcours(c, false);
    ASSERT_TRUE(ecrite.Write(rep, "", SVG_TOUT));
  }
  const std::string avant = testsupport::ReadFile(dossier.File("Rivax.DB"));
  CConcList base;
  base.m_nomFichier = "Rivax.DB";
  ASSERT_TRUE(base.Read(rep, "", false));
  CConcours c;
  c.m_source = 3;
  c.m_ident = 2;
  c.m_site = "pas encore sauve";
  base.AddConcours(c, false);
  CConcList* ancienne = g_pConcList;
  g_pConcList = &base;
  EXPECT_TRUE(SauverBaseDeSecours());
  g_pConcList = ancienne;
  EXPECT_EQ(testsupport::ReadFile(dossier.File("Rivax.DB")), avant);
  CConcList secours;
  ASSERT_TRUE(secours.Read(rep, "Rivax.DB_secours", false));
  EXPECT_EQ(secours.GetNbConcours(), 2);

  // A base that holds no read file has nothing to rescue.
  CConcList vide;
  g_pConcList = &vide;
  EXPECT_FALSE(SauverBaseDeSecours());
  g_pConcList = ancienne;
}

}  // namespace
