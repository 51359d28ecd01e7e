#pragma once
// The extra identity fields without windows: the base's list of field names, and the
// lines of one identity's values ("name<tab>value"), shown in two columns.
#include <map>
#include <string>
#include <utility>
#include <vector>

class CConcList;

// Appends `nom` to the base's names unless it is there already (exact comparison); false
// when it was there. Done in the base at once.
bool AjouterNomInfoSuppl(CConcList& base, const std::string& nom);
// Removes `nom` from the base's names; false when it was not there.
bool SupprimerNomInfoSuppl(CConcList& base, const std::string& nom);

// One identity's extra fields as the editor shows them: one line per value it holds, then
// one line with an empty value per base name it does not hold, sorted on "name<tab>value".
class CInfosSupplInstanc {
 public:
  using Ligne = std::pair<std::string, std::string>;  // name, value

  CInfosSupplInstanc(const std::map<std::string, std::string>& valeurs, const std::vector<std::string>& noms);

  const std::vector<Ligne>& Lignes() const { return m_lignes; }
  // The text of line i as the list box of old held it: name, a tab, the value.
  std::string TexteLigne(size_t i) const;
  // A new value for line i; the line moves to its sorted place. Returns its new index.
  size_t ChangerValeur(size_t i, const std::string& valeur);
  // "Valider": the identity's fields become the lines whose value is not empty, so an
  // emptied value removes the field.
  void Ecrire(std::map<std::string, std::string>& valeurs) const;

 private:
  size_t Inserer(Ligne ligne);
  std::vector<Ligne> m_lignes;
};
