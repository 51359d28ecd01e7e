/*
 * Lends a test the global contest base and settings. Constructing a Cadre points g_pConcList at
 * its own base and sets the g_config fields the tests rely on; destroying it puts both back.
 * Ouvrir then builds the window and links the controls through the filter controller, so it has to
 * run before Sites, Cliquer or any use of the control pointers.
 */
#pragma once
// A small window holding the filter controls, the contest list and the detail panel as
// the main window places them, over a test base made current for the test.
#include <string>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GuiTest.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "mainwindow/ControleurFiltre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/PanneauDetail.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace testcadre {

// Ids of the main window's filter controls.
constexpr int kIdFiltre = 1031, kIdFiltreLogin = 1099, kIdRechercher = 1141, kIdTexte = 1057, kIdHop = 1033,
              kIdCadreDetail = 1011;

// Builds a contest that is running whenever the test is run, since it began 5 days before now and
// ends 20 days after. The ident also ends the URL, so different idents give different URLs.
inline CConcours Concours(int32_t ident, const std::string& site, const std::string& lots) {
  CConcours c;
  c.m_source = 16;
  c.m_ident = ident;
  c.m_site = site;
  c.m_url = "https://jeu.example/" + std::to_string(ident);
  c.m_lots = lots;
  c.m_reponses = "-";
  const int64_t maintenant = static_cast<int64_t>(std::time(nullptr));
  c.m_debut = maintenant - 5 * 86400;
  c.m_fin = maintenant + 20 * 86400;
  return c;
}

struct Cadre {
  CConcList base;
  CConcList* ancienneBase = nullptr;
  CConfig ancienneConfig;
  wxFrame* frame = nullptr;
  wxPanel* fond = nullptr;
  wxChoice* filtre = nullptr;
  wxChoice* filtreLogin = nullptr;
  wxTextCtrl* texte = nullptr;
  wxButton* rechercher = nullptr;
  wxButton* hop = nullptr;
  CListeConcours* liste = nullptr;
  CPanneauDetail* detail = nullptr;
  std::unique_ptr<CControleurFiltre> controleur;

  // The old pointer and settings are saved before anything is overwritten. Settings not assigned
  // here keep the values they had.
  Cadre() {
    ancienneBase = g_pConcList;
    ancienneConfig = g_config;
    g_pConcList = &base;
    g_config.m_rechSsAccent = true;
    g_config.m_offsetDLP = 3;
    g_config.m_nbaffichmax = 1000;
    g_config.m_doublonSensib = 15;
    g_config.m_alertDoublons = true;
    g_config.m_chgtAutoSiDoublon = true;
    msgtest::Oublier();
  }
  ~Cadre() {
    // The controller goes first because it was given raw pointers to controls that die with the
    // frame. wxWidgets defers a frame's destruction, so events are pumped while base is still the
    // current one.
    controleur.reset();
    if (frame) frame->Destroy();
    guitest::Pump();
    g_pConcList = ancienneBase;
    g_config = ancienneConfig;
    msgtest::Oublier();
  }

  void Ouvrir() {
    frame = new wxFrame(nullptr, wxID_ANY, "Rivax", wxPoint(20, 20), wxSize(1000, 720));
    fond = new wxPanel(frame);
    filtre = new wxChoice(fond, kIdFiltre, wxPoint(8, 8), wxSize(300, -1));
    filtreLogin = new wxChoice(fond, kIdFiltreLogin, wxPoint(320, 8), wxSize(300, -1));
    rechercher = new wxButton(fond, kIdRechercher, "Rechercher", wxPoint(8, 48), wxSize(110, 32));
    texte = new wxTextCtrl(fond, kIdTexte, {}, wxPoint(124, 48), wxSize(400, 32), wxTE_PROCESS_ENTER);
    hop = new wxButton(fond, kIdHop, "hop", wxPoint(530, 48), wxSize(60, 32));
    liste = new CListeConcours(fond, IDC_LISTE_CONCOURS, wxPoint(8, 90), wxSize(640, 560));
    detail = new CPanneauDetail(fond, kIdCadreDetail, wxPoint(656, 8), wxSize(330, 660));
    liste->SetOptions(OptionsListeDepuisConfig(g_config));
    controleur = std::make_unique<CControleurFiltre>(filtre, filtreLogin, texte, rechercher, hop, liste);
    detail->SetListe(liste);
    // Reads the controller at each call, so the panel gets the filter in force then, not the one
    // at opening.
    detail->m_filtreCourant = [this] { return controleur->Filtre().m_nFiltre; };
    controleur->RemplirComboFiltres();
    controleur->RemplirComboLogins();
    detail->RemplirSites();
    liste->SetDemarre(true);
    frame->Show();
    // Comes last, once the combos are filled and the controls linked.
    controleur->ChoisirFiltre(FILTRE_AUCUN);
  }

  bool Affiche() const { return frame && frame->IsShownOnScreen(); }

  static void Cliquer(wxWindow* w, wxPoint dedans = wxDefaultPosition) { guitest::Cliquer(w, {.dedans = dedans}); }

  // Sorted by bytes, so the result tells which rows are listed but not their order: rows "alpha",
  // "Zoo" come back as "Zoo", "alpha". Duplicates stay.
  std::vector<std::string> Sites() const {
    std::vector<std::string> v;
    for (int32_t i = 0; i < liste->Modele().NbLignes(); ++i) v.push_back(liste->TexteCellule(i, 0));
    std::sort(v.begin(), v.end());
    return v;
  }
};

}  // namespace testcadre
