/*
 * Lays out a text in a fixed-pitch font, prints it page by page, and runs the print dialog and
 * job. OnPreparePrinting measures the DC and fills m_pages and m_hauteurLigne, which OnPrintPage
 * reads, so it has to run first. Both go through PreparerDC, which gives measuring and drawing the
 * same scale, font and margins.
 */
#include "mainwindow/ImpressionConcours.h"

#include <algorithm>
#include <utility>

#include <wx/dc.h>
#include <wx/font.h>

#include "database/ExportConcours.h"
#include "ui/WxText.h"

namespace {

constexpr double kMargeMm = 15.0;
constexpr int kTaillePoints = 10;

}  // namespace

CImpressionConcours::CImpressionConcours(const wxString& titre, std::string texte)
    : wxPrintout(titre), m_texte(std::move(texte)) {}

wxRect CImpressionConcours::PreparerDC(wxDC& dc) {
  // One logical unit per screen pixel, whatever the printer's resolution: the font's points
  // keep their size on paper.
  MapScreenSizeToPage();
  int ppiX = 0, ppiY = 0;
  GetPPIScreen(&ppiX, &ppiY);
  if (ppiX <= 0) ppiX = 96;
  if (ppiY <= 0) ppiY = 96;
  dc.SetFont(wxFont(wxFontInfo(kTaillePoints).Family(wxFONTFAMILY_TELETYPE)));
  dc.SetTextForeground(*wxBLACK);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const wxRect page = GetLogicalPageRect();
  // At 96 pixels per inch, 15 mm gives 96 * 15 / 25.4 = 56.7, cut to 56 units.
  const int mx = static_cast<int>(ppiX * kMargeMm / 25.4);
  const int my = static_cast<int>(ppiY * kMargeMm / 25.4);
  return wxRect(page.x + mx, page.y + my, std::max(1, page.width - 2 * mx), std::max(1, page.height - 2 * my));
}

void CImpressionConcours::OnPreparePrinting() {
  m_pages.clear();
  wxDC* dc = GetDC();
  if (!dc) return;
  const wxRect zone = PreparerDC(*dc);
  m_hauteurLigne = std::max(1, dc->GetCharHeight());
  // One letter's width serves for all in a fixed-pitch font; the floor of 1 keeps the divisions
  // below from dividing by zero.
  const int largeurCaractere = std::max(1, dc->GetTextExtent("M").x);
  const size_t colonnes = static_cast<size_t>(std::max(1, zone.width / largeurCaractere));
  const size_t lignesParPage = static_cast<size_t>(std::max(1, zone.height / m_hauteurLigne));
  m_pages = PagesImpression(LignesImpression(m_texte, colonnes), lignesParPage);
}

bool CImpressionConcours::HasPage(int page) { return page >= 1 && page <= static_cast<int>(m_pages.size()); }

void CImpressionConcours::GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) {
  // With no page laid out the range is still 1 to 1, and HasPage(1) answers false.
  const int n = std::max(1, static_cast<int>(m_pages.size()));
  *minPage = 1;
  *maxPage = n;
  *selPageFrom = 1;
  *selPageTo = n;
}

bool CImpressionConcours::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc || !HasPage(page)) return false;
  const wxRect zone = PreparerDC(*dc);
  int y = zone.y;
  for (const std::string& ligne : m_pages[static_cast<size_t>(page - 1)]) {
    // An empty line draws nothing but still takes its height.
    if (!ligne.empty()) dc->DrawText(ToWx(ligne), zone.x, y);
    y += m_hauteurLigne;
  }
  return true;
}

ResultatImpression ImprimerAvecDialogue(wxWindow* parent, wxPrintout& impression) {
  // The printer and settings chosen last time are offered again.
  static wxPrintData s_reglages;
  wxPrintDialogData donnees(s_reglages);
  donnees.SetAllPages(true);
  wxPrinter imprimante(&donnees);
  if (imprimante.Print(parent, &impression, true)) {
    // Kept only after a successful job; a cancelled or failed one leaves the earlier settings.
    s_reglages = imprimante.GetPrintDialogData().GetPrintData();
    return ResultatImpression::Imprimee;
  }
  return wxPrinter::GetLastError() == wxPRINTER_CANCELLED ? ResultatImpression::Annulee : ResultatImpression::Echec;
}

ImprimeurConcours& ImprimeurActuel() {
  static ImprimeurConcours s_imprimeur;
  return s_imprimeur;
}
