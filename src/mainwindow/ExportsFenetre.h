#pragma once
// The save dialog of the contest exports: what it asks for, the toolkit's dialog, and the
// seam through which tests answer it without a native window.
#include <functional>
#include <string>

class wxWindow;

struct DemandeEnregistrement {
  std::string titre;      // cp1252
  std::string nom;        // proposed file name, cp1252
  std::string filtre;     // toolkit wildcard ("Fichiers .CSV (*.csv)|*.csv;*.CSV")
  std::string extension;  // added to a name typed without one ("csv")
};

// The chosen path (file-system bytes), empty when the user cancelled.
using ChoixEnregistrement = std::function<std::string(wxWindow* parent, const DemandeEnregistrement& demande)>;

// The toolkit's save dialog, asking before it replaces a file.
std::string ChoisirEnregistrement(wxWindow* parent, const DemandeEnregistrement& demande);
// The one the exports use: ChoisirEnregistrement unless a test set its own (an empty
// function restores the toolkit's).
ChoixEnregistrement& ChoixEnregistrementActuel();

// `chemin` with ".extension" added when its name has no extension at all.
std::string AvecExtension(const std::string& chemin, const std::string& extension);
