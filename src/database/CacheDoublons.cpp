/*
 * Scores how much a candidate contest resembles a reference one. Preparation turns each contest
 * into comparison forms, with a 512-bit mask of the byte pairs of each text; scoring then compares
 * strings and looks for the reference's words in the candidate's blank-free texts. Only the
 * reference is cut into words, so swapping the two contests can change the score.
 */
#include "database/CacheDoublons.h"

#include <algorithm>

#include "app/TextUtils.h"
#include "database/Concours.h"

namespace rivax {

void AjouterPaires(std::string_view texte, MasquePaires& masque) {
  for (size_t i = 1; i < texte.size(); ++i) {
    const uint32_t paire = (static_cast<uint32_t>(static_cast<unsigned char>(texte[i - 1])) << 8) |
                           static_cast<unsigned char>(texte[i]);
    // The product wraps at 32 bits and its top 9 bits are the index: index 200 is bit 8 of word 3.
    const uint32_t bit = (paire * 0x9E3779B1u) >> 23;  // 0..511
    masque[bit >> 6] |= uint64_t{1} << (bit & 63);
  }
}

namespace {

bool PairesIncluses(const MasquePaires& mot, const MasquePaires& texte) {
  uint64_t absent = 0;
  // Hash collisions can let an absent word through but never reject a present one, so a real
  // search must still follow.
  for (size_t i = 0; i < mot.size(); ++i) absent |= mot[i] & ~texte[i];
  return absent == 0;
}

std::vector<FormesReference::Mot> Mots(std::string_view texte, bool reponses) {
  std::vector<FormesReference::Mot> mots;
  for (auto& m : MotsDoublon(texte, reponses)) {
    FormesReference::Mot mot;
    AjouterPaires(m, mot.masque);
    mot.texte = std::move(m);
    mots.push_back(std::move(mot));
  }
  return mots;
}

// min(2k, 14) + 4k / N for k of the N words found in the text; 0 when there is no word.
double PartTexte(size_t nbMots, int32_t k) {
  if (nbMots == 0) return 0.0;
  // For 2 words found out of 4: min(4, 14) + 8 / 4 = 6. From 7 words on the first term stays at
  // 14.
  return static_cast<double>(std::min(2 * k, 14)) + 4.0 * k / static_cast<double>(nbMots);
}

int32_t Trouves(const std::vector<FormesReference::Mot>& mots, const std::string& texte, const MasquePaires& masque) {
  int32_t k = 0;
  for (const auto& mot : mots)
    if (MotDansTexte(mot, texte, masque)) ++k;
  return k;
}

}  // namespace

std::string_view HoteDoublonBrut(std::string_view url) {
  const size_t slash = url.size() > 8 ? url.find('/', 8) : std::string_view::npos;
  return slash == std::string_view::npos ? url : url.substr(0, slash);
}

std::string HoteDoublon(std::string_view url) { return ToLowerCp1252(HoteDoublonBrut(url)); }

std::vector<std::string> MotsDoublon(std::string_view brut, bool reponses) {
  const std::string prepare = PreparerTexte(brut, false);
  std::string_view texte = SansBlancsAuxBouts(prepare);
  std::vector<std::string> mots;
  while (!texte.empty()) {
    const size_t blanc = texte.find(' ');
    const std::string_view morceau = texte.substr(0, blanc);
    if (morceau.size() > 5 && !(reponses && (morceau == "laissez" || morceau == "coordonnees")))
      mots.emplace_back(morceau);
    if (blanc == std::string_view::npos) break;
    // Further blanks are skipped too, so no empty piece comes from a run of them.
    texte.remove_prefix(blanc + 1);
    while (!texte.empty() && EstBlanc(texte.front())) texte.remove_prefix(1);
  }
  return mots;
}

FormesCandidat PreparerCandidat(const CConcours& c) {
  FormesCandidat f;
  f.site = ToLowerCp1252(c.m_site);
  f.hote = HoteDoublon(c.m_url);
  f.url = ToLowerCp1252(c.m_url);
  f.lots = PreparerTexte(c.m_lots, true);
  f.reponses = PreparerTexte(c.m_reponses, true);
  AjouterPaires(f.lots, f.masqueLots);
  AjouterPaires(f.reponses, f.masqueReponses);
  return f;
}

FormesReference PreparerReference(const CConcours& c) {
  FormesReference r;
  r.formes = PreparerCandidat(c);
  r.motsLots = Mots(c.m_lots, false);
  r.motsReponses = Mots(c.m_reponses, true);
  return r;
}

bool MotDansTexte(const FormesReference::Mot& mot, std::string_view texte, const MasquePaires& masque) {
  // The mask test comes first because it costs eight word operations, against a scan of the whole
  // text.
  return PairesIncluses(mot.masque, masque) && texte.find(mot.texte) != std::string::npos;
}

double ScoreDoublon(const FormesReference& ref, const FormesCandidat& cand) {
  const bool memeHote = cand.hote == ref.formes.hote;
  return ScoreDoublon(ref, cand.site == ref.formes.site, memeHote, memeHote && cand.url == ref.formes.url,
                      Trouves(ref.motsLots, cand.lots, cand.masqueLots),
                      Trouves(ref.motsReponses, cand.reponses, cand.masqueReponses));
}

double ScoreDoublon(const FormesReference& ref, bool memeSite, bool memeHote, bool memeUrl, int32_t kLots,
                    int32_t kReponses) {
  double score = 0.0;
  score += memeSite ? 3.0 : -2.0;
  // Same site and host with another page gives 3 + 3 = 6 before the words; a different site and
  // host gives -2.
  if (memeHote) score += memeUrl ? 5.0 : 3.0;
  score += PartTexte(ref.motsLots.size(), kLots);
  score += PartTexte(ref.motsReponses.size(), kReponses);
  return score;
}

void CCacheDoublons::Oublier(const CCleConcours& cle) {
  // Cleared even when the key has no entry: a contest just added has none, and the next walk must
  // go through the base to find it.
  m_aJour = false;
  auto it = std::lower_bound(m_entrees.begin(), m_entrees.end(), cle,
                             [](const Entree& e, const CCleConcours& c) { return e.cle < c; });
  if (it != m_entrees.end() && it->cle == cle) it->valide = false;
}

}  // namespace rivax
