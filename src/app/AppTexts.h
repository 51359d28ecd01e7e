#pragma once
// Texts the application object decides at start-up and the rest of the program reads.
#include <string>

// The process-wide name and version.
extern std::string g_nomAppli;    // "Rivax" until start-up sets it from the executable's name
extern const char* const g_version;  // "v3.4"

struct CRivaxAppTexts {
  std::string m_titre;      // application title, "Rivax v3.4"
  std::string m_titre2;     // caption of the main window and of message boxes, same as m_titre
  std::string m_dossier;    // data folder, absolute
  std::string m_cheminExe;  // program path as started
};

// The one set of texts of this process (cp1252 like every text of the model).
CRivaxAppTexts& AppTexts();
