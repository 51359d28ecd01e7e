#include "database/AnswersTokenizer.h"

#include <algorithm>
#include <array>

#include "app/TextUtils.h"

namespace {

constexpr const char* kTrim = "\r\t\n ,;.";
constexpr const char* kSeparateurs = "\t\n ,;.";

// The eight numbering forms, in the order they are tested.
enum Forme { Parentheses, Tiret, Parenthese, RSuperieur, REgal, RDeuxPoints, Barre, Egal, NbFormes };

std::string Marqueur(int forme, int64_t n) {
  const std::string s = std::to_string(n);
  switch (forme) {
    case Parentheses: return "(" + s + ")";
    case Tiret: return s + "-";
    case Parenthese: return s + ")";
    case RSuperieur: return "R" + s + ">";
    case REgal: return "R" + s + "=";
    case RDeuxPoints: return "R" + s + ":";
    case Barre: return s + "/";
    default: return s + "=";
  }
}

// Where the marker of the answer after n begins in `texte` from `depuis`, or npos.
size_t PositionSuivante(const std::string& texte, size_t depuis, int forme, int64_t n) {
  size_t p = texte.find(Marqueur(forme, n + 1), depuis);
  if (forme == RSuperieur && p == std::string::npos) {
    p = texte.find("r" + std::to_string(n + 1) + ">", depuis);
    if (p == std::string::npos) p = texte.find("Estimation>", depuis);
  }
  return p;
}

// The process-wide run and its locks: one for each call, one for a whole run.
std::mutex g_mutexEtat;
std::mutex g_mutexRun;
CAnswersTokenizer g_reponses;

}  // namespace

std::string& TrimReponse(std::string& texte) {
  for (char& c : texte) {
    if (c == '\v') c = ' ';
  }
  const size_t debut = texte.find_first_not_of(kTrim);
  if (debut == std::string::npos) {
    texte.clear();
    return texte;
  }
  texte.erase(texte.find_last_not_of(kTrim) + 1);
  texte.erase(0, debut);
  return texte;
}

void CAnswersTokenizer::Preparer(const std::string& strReponses) {
  m_texte = CompacterBlancs(strReponses);
  TrimReponse(m_texte);
  m_pos = 0;
  m_numero = 0;
}

void CAnswersTokenizer::Avancer(size_t pos) {
  // The text has no vertical tab left and its end is already trimmed: trimming what
  // remains only moves its start.
  m_pos = std::min(pos, m_texte.size());
  const size_t debut = m_texte.find_first_not_of(kTrim, m_pos);
  m_pos = debut == std::string::npos ? m_texte.size() : debut;
}

bool CAnswersTokenizer::Suivante(int32_t& numero, std::string& reponse) {
  reponse.clear();
  if (m_numero < INT32_MAX) ++m_numero;
  numero = m_numero;
  const int64_t n = m_numero;

  // The markers of this number, made once: a long run of words may be skipped below.
  std::array<std::string, NbFormes> marqueurs;
  for (int forme = 0; forme < NbFormes; ++forme) marqueurs[static_cast<size_t>(forme)] = Marqueur(forme, n);

  for (;;) {
    bool trouve = false;
    size_t coupe = std::string::npos;
    // Every form is tried, on the text as the earlier ones left it; the last match
    // decides where the answer ends.
    for (int forme = 0; forme < NbFormes; ++forme) {
      const std::string& marqueur = marqueurs[static_cast<size_t>(forme)];
      if (m_texte.compare(m_pos, marqueur.size(), marqueur) != 0) continue;
      Avancer(m_pos + marqueur.size());
      trouve = true;
      coupe = PositionSuivante(m_texte, m_pos, forme, n);
    }
    if (!trouve) {
      // Skip one word and try again; each pass moves on by at least one character.
      const size_t sep = m_texte.find_first_of(kSeparateurs, m_pos);
      if (sep == std::string::npos) return false;
      Avancer(sep);
      if (m_pos == m_texte.size()) return false;
      continue;
    }
    if (coupe == std::string::npos) {
      reponse = m_texte.substr(m_pos);
      return false;
    }
    reponse = m_texte.substr(m_pos, coupe - m_pos);
    Avancer(coupe);
    TrimReponse(reponse);
    return true;
  }
}

std::vector<std::pair<int32_t, std::string>> ListerReponses(const std::string& strReponses) {
  std::vector<std::pair<int32_t, std::string>> reponses;
  CAnswersTokenizer run;
  run.Preparer(strReponses);
  int32_t numero = 0;
  std::string reponse;
  for (;;) {
    const bool encore = run.Suivante(numero, reponse);
    if (reponse.empty()) break;
    reponses.emplace_back(numero, reponse);
    if (!encore) break;
  }
  return reponses;
}

std::unique_lock<std::mutex> VerrouReponses() { return std::unique_lock<std::mutex>(g_mutexRun); }

void PreparerReponses(const std::string& strReponses) {
  std::lock_guard<std::mutex> verrou(g_mutexEtat);
  g_reponses.Preparer(strReponses);
}

bool GetReponseSuivante(int32_t& numero, std::string& reponse) {
  std::lock_guard<std::mutex> verrou(g_mutexEtat);
  return g_reponses.Suivante(numero, reponse);
}
