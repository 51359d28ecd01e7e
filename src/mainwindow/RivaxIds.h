/*
 * Numbers that tie the main window's controls, menu commands and timers to the code that looks
 * them up or receives them. CRivaxDlg passes control ids to FindWindow to enable controls in two
 * start-up stages, and its OnTimer sorts timer ids into start-up work and alarms. Controls,
 * commands and timers are separate number spaces, so a value may recur from one group to another,
 * while a new id has to be unique within its own.
 */
#pragma once
// Ids of the main window's controls and timers, kept stable for the code that finds them
// (tests, the detail panel, the contest list).

constexpr int IDD_RIVAX_DIALOG = 102;

// Buttons.
constexpr int IDC_FERMER = 8;
// Enabled by DemarrerServices once the start-up answers are received and the pollers run, so later
// than the controls AFaireApresTimer enables; a window closing in between leaves it as it was.
constexpr int IDC_IMPORTER = 9;
constexpr int IDC_OPTIONS = 11;
constexpr int IDC_SVG = 1068;
constexpr int IDC_APROPOS = 1032;
constexpr int IDC_QUICKBAR = 1070;
constexpr int IDC_LOTS = 1034;
constexpr int IDC_OUTILS = 1069;
// One of the four controls AFaireApresTimer enables by id. A null result from FindWindow is
// skipped there, so a control created under another id would keep its state without any error.
constexpr int IDC_CHANGER_BASE = 1043;
constexpr int IDC_RECHERCHER = 1141;
constexpr int IDC_HOP = 1033;

// Lists, combos and texts.
constexpr int IDC_LISTE_CONCOURS = 1006;
constexpr int IDC_ONGLETS_VUES = 1341;
constexpr int IDC_COMPTEURS = 1010;
constexpr int IDC_FILTRE = 1031;
constexpr int IDC_FILTRE_LOGIN = 1099;
constexpr int IDC_TEXTE_RECHERCHE = 1057;
constexpr int IDC_NEW = 1136;
constexpr int IDC_ICONE_IP = 1302;
constexpr int IDC_CADRE_DETAIL = 1011;  // the detail panel's place

// Commands of the menus (the dynamic ones are in CommandesDynamiques.h).
constexpr int IDM_NOUVEAU_CONCOURS = 12;
constexpr int IDM_MODIFIER_CONCOURS = 13;
constexpr int IDM_A_PROPOS = 16;
constexpr int IDM_OUVRIR_CONCOURS = 1020;
constexpr int IDM_STATS_CONCOURS = 1040;
// Same number as IDC_OUTILS: a handler bound by id alone has to tell the menu command from the
// button by its event type.
constexpr int IDM_PENSE_BETE = 1069;
constexpr int IDM_IMPORT_CSV = 8978;
// From here on the values exceed a signed 16-bit integer: 32771 stored in one would come back as
// -32765. Keep them in an int.
constexpr int IDM_MARQUER_FAIT = 32771;
constexpr int IDM_MARQUER_IGNORE = 32772;
constexpr int IDM_MODIFIER_CES_CONCOURS = 32773;
constexpr int IDM_DETRUIRE_CONCOURS = 32774;
constexpr int IDM_LANCER_CONCOURS = 32775;
constexpr int IDM_MARQUER_PRIORITAIRE = 32783;
constexpr int IDM_CHERCHER_TERMINES = 32785;
constexpr int IDM_CHERCHER_OUVERTS = 32786;
constexpr int IDM_CHERCHER_AFFICHES = 32795;
constexpr int IDM_CHERCHER_ARCHIVES = 32796;
constexpr int IDM_INFOS_ARCHIVES = 32798;
constexpr int IDM_FILTRES_PERSO = 32799;
constexpr int IDM_NOUVEAU_PERIODIQUE = 32807;
constexpr int IDM_NOUVEAU_LOT = 32808;
constexpr int IDM_CHERCHER_TOUT = 32809;
constexpr int IDM_COPIER_CONCOURS = 32811;
constexpr int IDM_REIMPORTER_CONCOURS = 32812;
constexpr int IDM_VOIR_CODE_SOURCE = 32813;
constexpr int IDM_VOIR_DOUBLONS = 32815;
constexpr int IDM_VOIR_CONCOURS_SITE = 32816;
constexpr int IDM_ACTIVER_ALARME = 32817;
constexpr int IDM_CHRONOMETRE = 32818;
constexpr int IDM_ARCHIVER_CES_CONCOURS = 32820;
constexpr int IDM_EXPORTER_EXCEL = 32821;
constexpr int IDM_STATS_SITES = 32823;
constexpr int IDM_AIDE_COOKIES = 32832;
constexpr int IDM_AIDE_EN_LIGNE = 32833;
constexpr int IDM_AIDE_IMPORT = 32834;
constexpr int IDM_AIDE_QS = 32837;
constexpr int IDM_AIDE_UN_SEUL_CONCOURS = 32838;
constexpr int IDM_AIDE_BULLETINS = 32839;
constexpr int IDM_AIDE_FILTRES = 32841;
constexpr int IDM_AIDE_BASE_VIDE = 32842;
constexpr int IDM_SMILEYS = 32843;
constexpr int IDM_AIDE_BABA = 32869;
constexpr int IDM_AIDE_QUICKBAR = 32870;
constexpr int IDM_AIDE_ARCHIVAGE = 32871;
constexpr int IDM_BULLETIN_DU_JOUR = 32872;
constexpr int IDM_AGRANDIR_LOTS = 32878;
constexpr int IDM_AGRANDIR_REPONSES = 32879;
constexpr int IDM_TAILLES_PAR_DEFAUT = 32880;
constexpr int IDM_AIDE_SAUVEGARDE = 32881;
constexpr int IDM_CONFIGURER_SITE = 32882;
constexpr int IDM_FTP_EXPORTER_BASE = 32883;
constexpr int IDM_FTP_IMPORTER_BASE = 32884;
constexpr int IDM_METTRE_A_JOUR = 32885;
constexpr int IDM_BLOC_NOTES = 32886;
constexpr int IDM_IMPORT_XML = 32888;
constexpr int IDM_FTP_EXPORTER_ARCHIVE = 32889;
constexpr int IDM_FTP_IMPORTER_ARCHIVE = 32890;
constexpr int IDM_COPIE_ECRAN = 32891;
constexpr int IDM_FORUM = 32899;
constexpr int IDM_EXPORTER_XML = 32900;
constexpr int IDM_RECHERCHE_AVANCEE = 32901;
constexpr int IDM_IMPRIMER = 32902;
constexpr int IDM_RESTAURER_LA_BASE = 32904;
constexpr int IDM_IMPORTER_COMMENTAIRES = 32905;
constexpr int IDM_IMPORTER_COMMENTAIRE = 32906;
constexpr int IDM_CHERCHER_A_FAIRE = 32911;
constexpr int IDM_VOIR_A_FAIRE_SITE = 32912;
constexpr int IDM_IMPORT_TIRELUNE = 32916;
constexpr int IDM_CHERCHER_UN_AN = 32917;
constexpr int IDM_SITE_TIRELUNE = 32918;
constexpr int IDM_IMPORT_M6 = 32919;
constexpr int IDM_TRI_INTELLIGENT = 32923;
constexpr int IDM_COPIE_SAUVEGARDE = 32924;

// Timers.
constexpr int ID_TIMER_DEMARRAGE = 1;
// Same value as ID_TIMER_DEMARRAGE, so the number alone does not tell the two apart. OnTimer
// compares it with m_idTimerDemarrage and m_idTimerTaille, where 0 matches no timer, and clears
// the member before running its task.
constexpr int ID_TIMER_TAILLE = 1;
constexpr int ID_TIMER_SVG = 2;
// Lower bound of the alarm range, so other timers need ids below 20. ArmerAlarmes skips smaller
// numbers and sets m_idAlarmeSuivante one past the highest armed: alarms 20 and 23 give 24, and
// OnTimer then treats 20 to 24 as alarms.
constexpr int ID_PREMIERE_ALARME = 20;

// Minimum size of the window; the main window grows it when its controls need more room
// (a large desktop font).
constexpr int LARGEUR_MIN_RIVAX = 678;
constexpr int HAUTEUR_MIN_RIVAX = 580;
