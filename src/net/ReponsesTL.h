#pragma once
// Readers of the maker's web-service answers. The answers are plain text in a tagged
// form that is never parsed as XML: each value is found by searching fixed tag texts.
// Every reader stops at the end of the text: a truncated or malformed answer gives
// fewer items or empty values, never an endless loop or an undefined field.
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/TextUtils.h"  // LireNombre
#include "net/InfoSiteTLN.h"

// An answer is read only when the request succeeded and it holds more than 10 characters.
inline bool ReponseLisible(bool succes, std::string_view reponse) { return succes && reponse.size() > 10; }

// The number right after the first occurrence of `tag`. A tag missing, or standing at
// the very first character, gives 0 and `trouve` false.
int32_t NombreApresTag(std::string_view texte, std::string_view tag, bool* trouve = nullptr);

// Answer of the account login.
struct CReponseLoginTLN {
  int32_t statut = 0;     // 0 unknown account or wrong password, 1 import not enabled, 2 valid
  bool idTrouve = false;  // "<ID>" was found: `id` is the account id
  int32_t id = 0;
};
CReponseLoginTLN LireReponseLogin(std::string_view reponse);

// Number of contests published after the given import number.
int32_t LireNbNew(std::string_view reponse);

// Ids of the maker-site contests that have comments.
std::set<int32_t> LireListeNotes(std::string_view reponse);

// Organiser sites, in the order of the answer (their information texts empty).
std::vector<CInfoSiteTLN> LireListeSites(std::string_view reponse);

// The comments of one contest in the note window's markup; empty when there is no
// block or every comment text is empty.
std::string ConvertirCommentaires(std::string_view reponse);

// The caller's public address from the address echo; empty when not found.
std::string LireAdresseEcho(std::string_view reponse);

// The 24 external reference links; an index whose element is missing or not closed is empty.
constexpr int kNbExtRef = 24;
std::array<std::string, kNbExtRef> LireExtRef(std::string_view reponse);

// The program version published by the site; false (and empty) when the answer does not hold it whole.
bool LireVersionExe(std::string_view reponse, std::string& version);

// One news item.
struct CInfoRivax {
  int32_t id = 0;
  std::string message;  // raw text between "<msg>" and "</msg>"
};
std::vector<CInfoRivax> LireInfosRivax(std::string_view reponse);
