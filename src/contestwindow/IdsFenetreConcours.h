#pragma once
// Control and command numbers of the contest window, kept as the program has always
// numbered them (tests look controls up by these).
namespace idconc {
enum : int {
  // controls
  kInfo = 1040, kCadreInfo = 1047, kReduire = 1021, kAgrandir = 1022, kCadreTexte = 1048,
  kTexte = 1039, kBasculeTexte = 1025, kNotesSite = 1023, kNotesSiteVides = 1024,
  kCommentaires = 1376, kInfosTLN = 1035, kOuvrir = 1020, kFait = 1036, kIgnore = 1089,
  kFermer = 1037, kSeparateur = 1049, kConsigne = 1064, kAlerteIP = 1299, kLogins = 1063,
  kHistogramme = 1067, kEditeurCellule = 1066,
  // login menu
  kLoginNom = 2000, kLoginNomPrenom = 2001, kLoginAdresse = 2002, kLoginCP = 2003, kLoginVille = 2004,
  kLoginNaissance = 2005, kLoginEmail = 2006, kLoginFixe = 2007, kLoginPortable = 2008, kLoginBloc = 2009,
  // general menu
  kBasculerJournalier = 2101, kBasculerQS = 2102, kBasculerPrio = 2103, kLibresJoue = 2104,
  kLibresIgnore = 2105, kJoueLibres = 2106, kModeQS = 2107, kAfficherReponses = 2108,
  kAfficherLots = 2109, kIgnoresLibres = 2110, kVerrouQS = 2111, kLibresDesactive = 2112,
  kDesactivesLibres = 2113,
  // display menu
  kMinuscules = 5180, kMajuscules = 5181, kCapitalise = 5182, kCasseDefaut = 5183,
  // verdict and cleaning menus
  kFaitAujourdhui = 5185, kCookiesFlash = 5190, kToutSupprimer = 5192, kCookies = 5193,
  kFichiersTemp = 5194, kTransmettre = 5195,
};
}  // namespace idconc
