#pragma once
// The four commands that copy the base files to and from the user's FTP account: export and
// import of the main base "Rivax.DB" and of the archive "ArcRivax.DB". The account comes
// from the options; when no password is stored the account dialog asks for it (and for the
// folder) for this command only.
#include <string>

class CConcList;
class CConfig;
class CDemandesUtilisateur;

class CCommandesFTP {
 public:
  CCommandesFTP(CConfig& config, CDemandesUtilisateur& demandes) : m_config(config), m_demandes(demandes) {}

  // Uploads the file as last saved. True on success.
  bool OnExporterBaseFTP();
  bool OnExporterArchiveFTP();
  // Downloads the remote base and, when the user agrees, puts its content (read and
  // checked once) into `base`, which keeps its own file name and folder.
  bool OnImporterBaseFTP(CConcList& base);
  // Downloads the remote archive and, when the user agrees, puts it in place of the local one.
  bool OnImporterArchiveFTP();

  // Removes from the folder of the bases what an FTP command stopped in its middle (the
  // program killed) left there: its downloads "RivaxFTP.XXXXXX" and the files they were
  // receiving, "RivaxFTP.XXXXXX.XXXXXX". For the start-up, before anything downloads.
  static void NettoyerTemporaires(const std::string& dossier);

 private:
  struct Compte {
    std::string motDePasse;
    std::string dossier;
  };
  bool OuvrirCompte(Compte& compte);
  // `attente` leads the wait window's text, `fin` its text once the export can no longer stop.
  bool Exporter(const std::string& fichier, const char* attente, const char* fin, const char* echec);
  // Downloads `fichier` of the account's folder into `temp` on a worker behind the wait
  // window; `erreur` gets the failure text. False when the user cancelled.
  bool Telecharger(const Compte& compte, const char* fichier, const std::string& temp, const char* attente,
                   std::string& erreur);
  // A new empty file in the folder of the bases for a download; its name, "" on failure.
  std::string FichierTemporaire();

  CConfig& m_config;
  CDemandesUtilisateur& m_demandes;
};
