#pragma once
// Small helpers several windows share. They show no window and write no log; each
// reports through its result. Texts and paths are cp1252 like every text of the program.
#include <string>

#include "net/Telechargement.h"  // TelechargerFichier

// Replaces the clipboard's content with the text. False when the clipboard is unavailable.
bool CopierDansPressePapiers(std::string strTexte);

// Deletes everything inside the folder and keeps the folder. Symbolic links are removed,
// never followed. Refuses (returns 0, deletes nothing) an empty path, "/", the home folder
// and every folder above it. Result: nonzero when the folder could be opened and read.
int ViderDossier(const std::string& strDossier);

// The Flash Player shared-objects folder, ending with '/'. The first call of the process
// decides it (strForce when not empty, else the player's folder in the home folder);
// every later call returns that folder whatever its argument.
std::string GetDossierFlash(const std::string& strForce);

// What GetDossierFlash decides on its first call, for a given home folder (folders and the
// result as the program's cp1252 text).
std::string CalculerDossierFlash(const std::string& strForce, const std::string& home);

// The first character upper-cased; each following one lower-cased when the character
// before it is a letter, upper-cased otherwise. Letters are those of cp1252, accented
// ones included ("\xE9lise" gives "\xC9lise").
std::string MajusculesInitiales(std::string s);

namespace cp1252 {
bool EstLettre(unsigned char c);
unsigned char Majuscule(unsigned char c);
unsigned char Minuscule(unsigned char c);
}  // namespace cp1252
