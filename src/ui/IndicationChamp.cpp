#include "ui/IndicationChamp.h"

#include <cstring>

#include <wx/settings.h>
#include <wx/textctrl.h>

#include "ui/FonctionToolkit.h"

namespace rivax {

namespace {

#ifdef __WXGTK__
// GTK's, Pango's and cairo's own calls, taken from the toolkit already loaded: this build has
// no GTK headers.
struct RectangleTexte {
  int x, y, largeur, hauteur;
};
// A GtkTextIter is a small struct the caller holds: room enough for it.
struct alignas(8) Iterateur {
  unsigned char octets[256];
};
constexpr int kFenetreWidget = 1;  // GTK_TEXT_WINDOW_WIDGET
constexpr int kApres = 1;          // G_CONNECT_AFTER

using Connecter = unsigned long (*)(void* instance, const char* signal, void* rappel, void* donnees, void* liberer,
                                    int options);
struct ToolkitIndication {
  Connecter connecter = FonctionToolkit<Connecter>("g_signal_connect_data");
  void* (*tampon)(void*) = FonctionToolkit<void* (*)(void*)>("gtk_text_view_get_buffer");
  int (*nbCaracteres)(void*) = FonctionToolkit<int (*)(void*)>("gtk_text_buffer_get_char_count");
  void (*debut)(void*, Iterateur*) = FonctionToolkit<void (*)(void*, Iterateur*)>("gtk_text_buffer_get_start_iter");
  void (*place)(void*, const Iterateur*, RectangleTexte*) =
      FonctionToolkit<void (*)(void*, const Iterateur*, RectangleTexte*)>("gtk_text_view_get_iter_location");
  void (*versFenetre)(void*, int, int, int, int*, int*) =
      FonctionToolkit<void (*)(void*, int, int, int, int*, int*)>("gtk_text_view_buffer_to_window_coords");
  void* (*mise)(void*, const char*) = FonctionToolkit<void* (*)(void*, const char*)>("gtk_widget_create_pango_layout");
  void (*redessiner)(void*) = FonctionToolkit<void (*)(void*)>("gtk_widget_queue_draw");
  void (*sauver)(void*) = FonctionToolkit<void (*)(void*)>("cairo_save");
  void (*restaurer)(void*) = FonctionToolkit<void (*)(void*)>("cairo_restore");
  void (*couleur)(void*, double, double, double) = FonctionToolkit<void (*)(void*, double, double, double)>("cairo_set_source_rgb");
  void (*aller)(void*, double, double) = FonctionToolkit<void (*)(void*, double, double)>("cairo_move_to");
  void (*montrer)(void*, void*) = FonctionToolkit<void (*)(void*, void*)>("pango_cairo_show_layout");
  void (*liberer)(void*) = FonctionToolkit<void (*)(void*)>("g_object_unref");
  void* libererMemoire = reinterpret_cast<void*>(FonctionToolkit<void (*)(void*)>("g_free"));
  void* (*allouer)(size_t) = FonctionToolkit<void* (*)(size_t)>("g_malloc0");
  bool Complet() const {
    return connecter && tampon && nbCaracteres && debut && place && versFenetre && mise && redessiner && sauver &&
           restaurer && couleur && aller && montrer && liberer && libererMemoire && allouer;
  }
};

const ToolkitIndication& GtkIndication() {
  static const ToolkitIndication t;
  return t;
}

// The text view draws itself, then the hint over it while it holds nothing, at the place its
// first character takes; `donnees` is the hint (UTF-8), with its grey in front.
struct Indication {
  double rouge, vert, bleu;
  char texte[1];
};

int Dessiner(void* vue, void* cairo, void* donnees) {
  const ToolkitIndication& gtk = GtkIndication();
  if (gtk.nbCaracteres(gtk.tampon(vue)) > 0) return 0;
  const auto* indication = static_cast<const Indication*>(donnees);
  Iterateur debut{};
  gtk.debut(gtk.tampon(vue), &debut);
  RectangleTexte r{};
  gtk.place(vue, &debut, &r);
  int x = 0, y = 0;
  gtk.versFenetre(vue, kFenetreWidget, r.x, r.y, &x, &y);
  void* mise = gtk.mise(vue, indication->texte);
  if (!mise) return 0;
  gtk.sauver(cairo);
  gtk.couleur(cairo, indication->rouge, indication->vert, indication->bleu);
  gtk.aller(cairo, x, y);
  gtk.montrer(cairo, mise);
  gtk.restaurer(cairo);
  gtk.liberer(mise);
  return 0;  // the other handlers run too
}

// The whole view is drawn again when its text changes: the hint covers more than the first
// character's place.
void Changee(void* /*tampon*/, void* vue) { GtkIndication().redessiner(vue); }
#endif

}  // namespace

void IndicationChamp(wxTextCtrl* champ, const wxString& indication) {
  if (!champ->IsMultiLine()) {
    champ->SetHint(indication);
    return;
  }
#ifdef __WXGTK__
  const ToolkitIndication& gtk = GtkIndication();
  void* vue = champ->GetConnectWidget();
  if (!gtk.Complet() || !vue) return;
  const wxColour gris = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
  const wxScopedCharBuffer utf8 = indication.utf8_str();
  // The toolkit's memory, freed with the handler when the view goes.
  auto* donnees = static_cast<Indication*>(gtk.allouer(sizeof(Indication) + utf8.length()));
  donnees->rouge = gris.Red() / 255.0;
  donnees->vert = gris.Green() / 255.0;
  donnees->bleu = gris.Blue() / 255.0;
  std::memcpy(donnees->texte, utf8.data(), utf8.length());
  gtk.connecter(vue, "draw", reinterpret_cast<void*>(&Dessiner), donnees, gtk.libererMemoire, kApres);
  gtk.connecter(gtk.tampon(vue), "changed", reinterpret_cast<void*>(&Changee), vue, nullptr, 0);
  gtk.redessiner(vue);
#endif
}

}  // namespace rivax
