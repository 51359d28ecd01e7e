/*
 * Adds and removes names in the base's list of extra fields, and builds the sorted lines shown for
 * one identity. The line list works on its own copy of the values: ChangerValeur edits that copy,
 * and the identity's map changes only when Ecrire is called.
 */
#include "options/InfosSupplLogin.h"

#include <algorithm>

#include "database/ConcList.h"

bool AjouterNomInfoSuppl(CConcList& base, const std::string& nom) {
  if (std::find(base.m_infosSuppl.begin(), base.m_infosSuppl.end(), nom) != base.m_infosSuppl.end()) return false;
  base.m_infosSuppl.push_back(nom);
  return true;
}

bool SupprimerNomInfoSuppl(CConcList& base, const std::string& nom) {
  const auto it = std::find(base.m_infosSuppl.begin(), base.m_infosSuppl.end(), nom);
  if (it == base.m_infosSuppl.end()) return false;
  // Values that identities hold under this name are not touched, and their lines still show it.
  base.m_infosSuppl.erase(it);
  return true;
}

namespace {
// The order of the sorted list: the line's text in unsigned byte order.
bool Avant(const CInfosSupplInstanc::Ligne& a, const CInfosSupplInstanc::Ligne& b) {
  // Where char is signed, \xE9 would count as -23 and sort before z (122); as unsigned it is 233
  // and sorts after.
  const auto octets = [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); };
  const std::string ta = a.first + '\t' + a.second, tb = b.first + '\t' + b.second;
  return std::lexicographical_compare(ta.begin(), ta.end(), tb.begin(), tb.end(), octets);
}
}  // namespace

CInfosSupplInstanc::CInfosSupplInstanc(const std::map<std::string, std::string>& valeurs,
                                       const std::vector<std::string>& noms) {
  for (const auto& [nom, valeur] : valeurs) Inserer({nom, valeur});
  // The search through the lines catches a name listed twice in noms, which would otherwise get
  // two empty lines.
  for (const std::string& nom : noms)
    if (!valeurs.count(nom) &&
        std::none_of(m_lignes.begin(), m_lignes.end(), [&](const Ligne& l) { return l.first == nom; }))
      Inserer({nom, {}});
}

size_t CInfosSupplInstanc::Inserer(Ligne ligne) {
  // The binary search needs lines already in Avant order, so each insertion goes through here.
  const auto it = std::upper_bound(m_lignes.begin(), m_lignes.end(), ligne, Avant);
  return static_cast<size_t>(m_lignes.insert(it, std::move(ligne)) - m_lignes.begin());
}

std::string CInfosSupplInstanc::TexteLigne(size_t i) const {
  return m_lignes.at(i).first + '\t' + m_lignes.at(i).second;
}

size_t CInfosSupplInstanc::ChangerValeur(size_t i, const std::string& valeur) {
  Ligne ligne = m_lignes.at(i);
  m_lignes.erase(m_lignes.begin() + static_cast<std::ptrdiff_t>(i));
  ligne.second = valeur;
  return Inserer(std::move(ligne));
}

void CInfosSupplInstanc::Ecrire(std::map<std::string, std::string>& valeurs) const {
  // The loop only adds, so without this an emptied field would keep its old value.
  valeurs.clear();
  for (const auto& [nom, valeur] : m_lignes)
    if (!valeur.empty()) valeurs[nom] = valeur;
}
