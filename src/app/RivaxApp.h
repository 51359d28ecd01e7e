#pragma once
// The application object: decides the title and the data folder, keeps one running
// copy per title, and runs the main window modally; the process ends when it closes.
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>

#include "app/AppTexts.h"

namespace rivax {
class SingleInstance;
}
class CRivaxDlg;

class CRivaxApp : public wxApp {
 public:
  CRivaxApp();
  ~CRivaxApp() override;

  bool OnInit() override;
  int OnRun() override;

  // The start-up steps before the main window runs. False when another copy runs.
  bool InitInstance(const std::string& programPath, const std::vector<std::string>& args);

  std::string& m_titre;
  std::string& m_titre2;
  std::string& m_dossier;
  std::string& m_cheminExe;

 private:
  std::unique_ptr<rivax::SingleInstance> instance_;
  CRivaxDlg* mainDlg_ = nullptr;
  bool otherCopyRunning_ = false;
  int exitCode_ = 0;
};

