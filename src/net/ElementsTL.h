#pragma once
// Readers of the web-service answers that carry HTML-encoded texts: the element reader,
// the records of the new-contest list and the information page of one site.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Reads the element `nom` ("<nom>" value "</nom>"): the opening tag is searched from
// `debut` and counts only before `limite`; the value runs up to the closing tag, which
// must stand before `limite` too (else the value is empty), and is decoded from HTML and
// trimmed. Returns the position where the value starts, or -1 (value emptied) when the
// opening tag is not found before `limite` or `debut` is negative.
int ExtraireTag(std::string_view texte, std::string_view nom, std::string& valeur, int debut, int limite);

// One record of the new-contest list, its element values as the answer gives them.
struct CEnregistrementTLN {
  int32_t m_id = 0;  // the contest's id on the maker's site
  std::string m_comm, m_rivaxId, m_site, m_url, m_urlLead, m_type, m_support, m_part, m_rating, m_regl, m_lot,
      m_nbRep, m_newPrinc, m_newRep, m_approx, m_qs;
  std::string m_debut, m_fin;  // dates, "year/month/day"
};

// The records of a new-contest answer, in order. Each record runs from an "<ID>" to the
// character before the next one, cut before any value is decoded; the sixteen elements
// from COMM to QS are read in their order, each from where the last found value starts,
// so a missing element leaves only its own field empty; DEBUT and FIN are read from the
// record's start.
std::vector<CEnregistrementTLN> LireImportTLN(std::string_view reponse);

// The text of a site's information page in note markup: the page's first 30 and last
// 34 characters dropped, paragraphs, line breaks, bold and underline turned into the
// note window's marks, then decoded from HTML. 64 characters or fewer give "".
std::string ConvertirInfosSite(std::string_view reponse);
