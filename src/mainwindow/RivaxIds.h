#pragma once
// Ids of the main window's controls and timers, kept stable for the code that finds them
// (tests, the detail panel, the contest list).

constexpr int IDD_RIVAX_DIALOG = 102;

// Buttons.
constexpr int IDC_FERMER = 8;
constexpr int IDC_IMPORTER = 9;
constexpr int IDC_OPTIONS = 11;
constexpr int IDC_SVG = 1068;
constexpr int IDC_APROPOS = 1032;
constexpr int IDC_QUICKBAR = 1070;
constexpr int IDC_LOTS = 1034;
constexpr int IDC_OUTILS = 1069;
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

// Commands.
constexpr int IDM_ABOUTBOX = 16;
constexpr int IDM_ARCHIVER_CONCOURS = 32820;
constexpr int IDM_EXPORTER_BASE_FTP = 32883;
constexpr int IDM_IMPORTER_BASE_FTP = 32884;
constexpr int IDM_EXPORTER_ARCHIVE_FTP = 32889;
constexpr int IDM_IMPORTER_ARCHIVE_FTP = 32890;
constexpr int IDM_RESTAURER_BASE = 32904;

// Timers.
constexpr int ID_TIMER_DEMARRAGE = 1;
constexpr int ID_TIMER_TAILLE = 1;
constexpr int ID_TIMER_SVG = 2;
constexpr int ID_PREMIERE_ALARME = 20;

// Minimum size of the window; the main window grows it when its controls need more room
// (a large desktop font).
constexpr int LARGEUR_MIN_RIVAX = 678;
constexpr int HAUTEUR_MIN_RIVAX = 580;
