#include "ui/CalendrierDate.h"

#include "ui/FonctionToolkit.h"

void AererCalendriers() {
#ifdef __WXGTK__
  static bool fait = false;
  if (fait) return;
  fait = true;
  // GTK's calendar widens each of its columns by its padding: four pixels a side part the
  // names. GTK's own calls, taken from the toolkit already loaded: this build has no GTK
  // headers.
  using NouveauStyle = void* (*)();
  using ChargerStyle = int (*)(void* style, const char* texte, long longueur, void** erreur);
  using EcranParDefaut = void* (*)();
  using AjouterStyle = void (*)(void* ecran, void* style, unsigned priorite);
  const auto nouveau = rivax::FonctionToolkit<NouveauStyle>("gtk_css_provider_new");
  const auto charger = rivax::FonctionToolkit<ChargerStyle>("gtk_css_provider_load_from_data");
  const auto ecran = rivax::FonctionToolkit<EcranParDefaut>("gdk_screen_get_default");
  const auto ajouter = rivax::FonctionToolkit<AjouterStyle>("gtk_style_context_add_provider_for_screen");
  if (!nouveau || !charger || !ecran || !ajouter) return;
  void* e = ecran();
  if (!e) return;
  void* style = nouveau();
  if (!style || !charger(style, "calendar { padding-left: 4px; padding-right: 4px; }", -1, nullptr)) return;
  constexpr unsigned kPrioriteProgramme = 600;  // above the theme's, below the user's own
  ajouter(e, style, kPrioriteProgramme);  // the screen keeps it for the whole run
#endif
}
