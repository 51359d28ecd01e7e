// The main window's exports of contests (CSV, XML), their copy for a forum and printing.
#include "app/Config.h"
#include "mainwindow/RivaxDlg.h"
#include "mainwindow/RivaxIds.h"

void CRivaxDlg::OnExporterExcel() {
  g_config.Log(13, "commande %d : fen\xEAtre non disponible", IDM_EXPORTER_EXCEL);
}

void CRivaxDlg::OnExporterXML() {
  g_config.Log(13, "commande %d : fen\xEAtre non disponible", IDM_EXPORTER_XML);
}

void CRivaxDlg::OnImprimer() {
  g_config.Log(13, "commande %d : fen\xEAtre non disponible", IDM_IMPRIMER);
}

void CRivaxDlg::CopierPourForum() {
  g_config.Log(13, "copie pour forum : fen\xEAtre non disponible");
}
