#pragma once
// The print of the selected contests through the toolkit's printing: the text laid out in
// lines of a fixed-pitch font, folded to the page's width and cut into pages
// (database/ExportConcours.h does the layout), and the run of the print dialog and job.
#include <functional>
#include <string>
#include <vector>

#include <wx/print.h>

class CImpressionConcours : public wxPrintout {
 public:
  // `texte`: cp1252, lines ended by CR LF.
  CImpressionConcours(const wxString& titre, std::string texte);

  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* selPageFrom, int* selPageTo) override;
  bool OnPrintPage(int page) override;

  // The pages as laid out for the current DC (after OnPreparePrinting).
  const std::vector<std::vector<std::string>>& Pages() const { return m_pages; }

 private:
  // Sets the DC's scale and font; the printable rectangle in its logical units.
  wxRect PreparerDC(wxDC& dc);

  std::string m_texte;
  std::vector<std::vector<std::string>> m_pages;
  int m_hauteurLigne = 1;
};

enum class ResultatImpression { Imprimee, Annulee, Echec };

// Runs a print job; the toolkit's one shows the print dialog first.
using ImprimeurConcours = std::function<ResultatImpression(wxWindow* parent, wxPrintout& impression)>;
ResultatImpression ImprimerAvecDialogue(wxWindow* parent, wxPrintout& impression);
// The one the print command uses: ImprimerAvecDialogue unless a test set its own (an empty
// function restores the toolkit's).
ImprimeurConcours& ImprimeurActuel();
