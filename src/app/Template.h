#pragma once
// Filling of the texts the user writes once and reuses (named URLs, contest addresses,
// quick-form macros): fields in double square brackets take the values of one identity,
// one contest and today's date.
//
//   [[login.nom]] .. [[login.telport]], [[login.datenaiss]], [[login.age]]
//       the ten standard identity fields; each also has a substring form
//       [[login.<name>:<start>:<length>]], start counted from 1
//   [[login.<extra>]]        an extra field of the identity
//   [[concours.nom]], [[concours.adresse]], [[concours.reponses]], [[concours.dlp]],
//   [[concours.rep1]] .. [[concours.rep19]]    the contest's values and its answers
//   [[date]]                 today, "%d/%m/%Y"
//
// "<|" and "|>" (the spelling kept in the settings file) are taken for "[[" and "]]".
#include <cstdint>
#include <string>
#include <string_view>

class CConcours;
class CDonneesLogin;

// Fills `strTemplate` with the identity `pLogin` and the contest `pConcours`, either of
// which may be null: identity fields then stay as they are; without a contest the
// answer fields become empty and the other contest fields stay. `bRtf` chooses how line
// breaks inside contest values are written: "\par " (rich text) or "%0D%0A" (for an
// address). Dates are local; "today" is the day of `maintenant` (seconds since 1970).
std::string RemplirTemplate(const CDonneesLogin* pLogin, const CConcours* pConcours,
                            std::string strTemplate, bool bRtf, int64_t maintenant);

// Same, today being the day of the current time.
std::string RemplirTemplate(const CDonneesLogin* pLogin, const CConcours* pConcours,
                            std::string strTemplate, bool bRtf);

// Replaces the field `strCle` (its name without brackets) everywhere in `strTexte`, in
// its plain form and its substring form "[[<cle>:<start>:<length>]]". A field runs from
// "[[<cle>" to the first "]]" after it, so whatever lies between the name and the
// brackets is taken as the field's tail; a tail not starting with a colon is ignored.
// Inserted values are not searched again, so the filling always ends.
void RemplacerChamp(std::string& strTexte, std::string_view strCle, std::string_view strValeur);
