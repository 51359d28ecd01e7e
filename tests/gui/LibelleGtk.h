#pragma once
// What GTK draws on a button, read from the toolkit itself: the text shown and the letter
// underlined, which Alt with it presses.
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>

#include <wx/button.h>

#include "ui/FonctionToolkit.h"

namespace guitest {

// What GTK draws on a button: its text, and the letter it underlines (0 for none).
struct LibelleAffiche {
  std::string texte;
  char lettre = 0;
};

inline LibelleAffiche LibelleGtk(wxButton* bouton) {
  using Enfant = void* (*)(void*);
  using Enfants = void* (*)(void*);
  using Type = unsigned long (*)();
  using EstDe = int (*)(void*, unsigned long);
  using Texte = const char* (*)(void*);
  using Touche = unsigned (*)(void*);
  using Unicode = uint32_t (*)(unsigned);
  using Liberer = void (*)(void*);
  const auto enfant = rivax::FonctionToolkit<Enfant>("gtk_bin_get_child");
  const auto enfants = rivax::FonctionToolkit<Enfants>("gtk_container_get_children");
  const auto typeLibelle = rivax::FonctionToolkit<Type>("gtk_label_get_type");
  const auto typeConteneur = rivax::FonctionToolkit<Type>("gtk_container_get_type");
  const auto estDe = rivax::FonctionToolkit<EstDe>("g_type_check_instance_is_a");
  const auto texte = rivax::FonctionToolkit<Texte>("gtk_label_get_text");
  const auto touche = rivax::FonctionToolkit<Touche>("gtk_label_get_mnemonic_keyval");
  const auto unicode = rivax::FonctionToolkit<Unicode>("gdk_keyval_to_unicode");
  const auto liberer = rivax::FonctionToolkit<Liberer>("g_list_free");
  LibelleAffiche vu;
  if (!enfant || !enfants || !typeLibelle || !typeConteneur || !estDe || !texte || !touche || !unicode || !liberer)
    return vu;
  // The label may lie in a box beside an image.
  struct Liste {
    void* donnee;
    Liste* suivant;
    Liste* precedent;
  };
  std::function<void*(void*)> trouver = [&](void* w) -> void* {
    if (!w) return nullptr;
    if (estDe(w, typeLibelle())) return w;
    if (!estDe(w, typeConteneur())) return nullptr;
    auto* liste = static_cast<Liste*>(enfants(w));
    void* trouve = nullptr;
    for (Liste* l = liste; l && !trouve; l = l->suivant) trouve = trouver(l->donnee);
    liberer(liste);
    return trouve;
  };
  void* libelle = trouver(enfant(bouton->GetHandle()));
  if (!libelle) return vu;
  vu.texte = texte(libelle);
  const uint32_t c = unicode(touche(libelle));
  vu.lettre = c < 128 ? static_cast<char>(std::toupper(static_cast<int>(c))) : 0;
  return vu;
}

}  // namespace guitest
