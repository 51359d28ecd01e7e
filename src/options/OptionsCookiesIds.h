#pragma once
// Control ids of the "Cookies", "Raccourcis" and "Aide-mémoire" pages, kept stable for the tests.
// Ids repeat between pages (each page is its own panel): look them up in the page's window.

// "Cookies"
constexpr int IDC_OPTC_TJRS = 1027, IDC_OPTC_CHEMIN = 1028, IDC_OPTC_PARCOURIR = 1029, IDC_OPTC_SMART = 1032;
constexpr int IDC_OPTC_CHECK = 1038, IDC_OPTC_AUTOERASE = 1039, IDC_OPTC_CHECK_FLASH = 1040,
              IDC_OPTC_AUTOERASE_FLASH = 1041;
constexpr int IDC_OPTC_INTEGRE = 1224, IDC_OPTC_EXTERNE = 1225, IDC_OPTC_LIEN = 1033;

// "Raccourcis": check k is 1336 + 2k, its combo 1337 + 2k (F5 to F8).
constexpr int IDC_OPTR_CHECK_F5 = 1336, IDC_OPTR_COMBO_F5 = 1337;

// "Aide-mémoire"
constexpr int IDC_OPTL_LIEN = 1033, IDC_OPTL_TIPS = 1234, IDC_OPTL_IMAGE = 152;
