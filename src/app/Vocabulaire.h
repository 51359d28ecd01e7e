#pragma once
// The vocabulary of the contest records: the texts shown for the small codes a contest
// stores (source, entry channel, kind) and for the IP status of an organiser site.
// Texts are cp1252. Read them through the lookups below: a code outside a table gives
// the empty text, so a damaged or newer record can never index outside a table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Indexed by the contest's source code (CCleConcours::m_source).
inline constexpr std::array<const char*, 17> SourceSiteNames = {
    "",              // 0  XML file
    "M6",            // 1  television channel's feed
    "",              // 2
    "",              // 3  created by the user, copies, periodic instances
    "",              // 4  CSV file
    "PagesJeux",     // 5
    "", "", "", "",  // 6 to 9
    "",              // 10
    "ToutGagner",    // 11
    "DemonduJeu",    // 12
    "Concours2000",  // 13
    "Jeux-Concours.net",     // 14
    "Concours-en-Ligne.fr",  // 15
    "Tirelune",      // 16 the maker's site
};

// Put before "[ident]" when a contest is named in a text; a non-empty prefix ends with a blank.
inline constexpr std::array<const char*, 17> SourceSitePrefixes = {
    "fichier ",  // 0
    "M6 ",       // 1
    "",          // 2
    "",          // 3
    "fichier ",  // 4
    "LPJ ",      // 5
    "", "", "", "",  // 6 to 9
    " ",         // 10
    "ToutGagner ",  // 11
    "LDDJ ",     // 12
    "C2k ",      // 13
    "JCN ",      // 14
    "CEL ",      // 15
    "Tirelune ",  // 16
};

// Home page of the source's site: scheme and host, no trailing slash.
inline constexpr std::array<const char*, 17> SourceSiteUrls = {
    "", "", "", "", "",                   // 0 to 4
    "https://www.pagesjeux.com",          // 5
    "", "", "", "", "",                   // 6 to 10
    "https://www.toutgagner.com",         // 11
    "https://www.ledemondujeu.com",       // 12
    "https://www.concours2000.com",       // 13
    "https://www.jeux-concours.net",      // 14
    "https://www.concours-en-ligne.fr",   // 15
    "https://www.tirelune.fr",            // 16
};

// Indexed by CConcours::m_support.
inline constexpr std::array<const char*, 7> EntryChannelNames = {
    "site", "blog", "Facebook", "Twitter", "e-mail", "Google+", "(autre)",
};

// Indexed by CConcours::m_type.
inline constexpr std::array<const char*, 7> ContestKindNames = {
    "tirage au sort",
    "instant gagnant",
    "instant gagnant + tirage au sort",
    "commentaire, partage, etc.",
    "jeu \xE0 score",
    "cr\xE9" "ation",
    "(autre)",
};

inline constexpr std::array<const char*, 7> ContestKindShortNames = {
    "TaS", "IG", "IG+TaS", "comm/part", "score", "cr\xE9" "ation", "(autre)",
};

// IP status of an organiser site, as the maker's site information gives it.
inline constexpr std::array<const char*, 4> IpStatusNames = {
    "unknown", "ok", "warning", "no",
};

// Source codes with a meaning of their own.
inline constexpr int32_t kSourceFichierXml = 0;
inline constexpr int32_t kSourceM6 = 1;
inline constexpr int32_t kSourceUtilisateur = 3;
inline constexpr int32_t kSourceFichierCsv = 4;
inline constexpr int32_t kSourceTirelune = 16;

// The entry for `code`, or "" when the code lies outside the table. Never null.
template <std::size_t N>
constexpr const char* VocabEntry(const std::array<const char*, N>& table, int64_t code) noexcept {
  return code >= 0 && static_cast<uint64_t>(code) < N ? table[static_cast<std::size_t>(code)] : "";
}

inline const char* SourceSiteName(int64_t source) { return VocabEntry(SourceSiteNames, source); }
inline const char* SourceSitePrefix(int64_t source) { return VocabEntry(SourceSitePrefixes, source); }
inline const char* SourceSiteUrl(int64_t source) { return VocabEntry(SourceSiteUrls, source); }
inline const char* EntryChannelName(int64_t support) { return VocabEntry(EntryChannelNames, support); }
inline const char* ContestKindName(int64_t type) { return VocabEntry(ContestKindNames, type); }
inline const char* ContestKindShortName(int64_t type) { return VocabEntry(ContestKindShortNames, type); }
inline const char* IpStatusName(int64_t statut) { return VocabEntry(IpStatusNames, statut); }

// How a contest is named in texts: its source prefix and its ident in brackets,
// "Tirelune [4521]", or "[7]" for a contest the user created.
std::string ReferenceConcours(int32_t source, int32_t ident);

// The page of a contest on its source site: "<home>/index.php?p=concours&id=<ident>" on
// the maker's site, the bare home page for another site, "" when the source has no site
// (the menu entry that opens it is then not offered).
std::string AdresseConcoursSurSite(int32_t source, int32_t ident);
