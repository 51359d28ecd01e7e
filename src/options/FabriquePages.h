#pragma once
// Who makes each options page. Every group of pages has its own pair of functions in its
// own file; each returns nullptr for a page that is not of its group, and the sheet asks
// the groups in turn. A page no group makes shows an empty tab and writes nothing.
#include <memory>

#include "options/OptPage.h"

class COptPageDlg;
class wxWindow;

using FabriqueModeleOption = std::unique_ptr<COptPage> (*)(PageOptions, CConcList*, CConfig*);
using FabriquePanneauOption = COptPageDlg* (*)(wxWindow* parent, COptPage& modele);

// "Général", "Internet", "Outils".
std::unique_ptr<COptPage> CreerModeleOptionsGenerales(PageOptions page, CConcList* pConcList, CConfig* pConfig);
COptPageDlg* CreerPanneauOptionsGenerales(wxWindow* parent, COptPage& modele);
// "Tirelune" (the maker-site account) and "Logins" (identities).
std::unique_ptr<COptPage> CreerModeleOptionsComptes(PageOptions page, CConcList* pConcList, CConfig* pConfig);
COptPageDlg* CreerPanneauOptionsComptes(wxWindow* parent, COptPage& modele);
// "Concours", "Conc. spéciaux", "Alertes", "Recherche", "Adresse IP".
std::unique_ptr<COptPage> CreerModeleOptionsConcours(PageOptions page, CConcList* pConcList, CConfig* pConfig);
COptPageDlg* CreerPanneauOptionsConcours(wxWindow* parent, COptPage& modele);
// "Sites".
std::unique_ptr<COptPage> CreerModeleOptionsSites(PageOptions page, CConcList* pConcList, CConfig* pConfig);
COptPageDlg* CreerPanneauOptionsSites(wxWindow* parent, COptPage& modele);
// "Archives".
std::unique_ptr<COptPage> CreerModeleOptionsArchives(PageOptions page, CConcList* pConcList, CConfig* pConfig);
COptPageDlg* CreerPanneauOptionsArchives(wxWindow* parent, COptPage& modele);
// "Cookies", "Raccourcis", "Aide-mémoire".
std::unique_ptr<COptPage> CreerModeleOptionsCookies(PageOptions page, CConcList* pConcList, CConfig* pConfig);
COptPageDlg* CreerPanneauOptionsCookies(wxWindow* parent, COptPage& modele);
