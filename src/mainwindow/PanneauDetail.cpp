#include "mainwindow/PanneauDetail.h"

#include <dlfcn.h>

#include <algorithm>
#include <ctime>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/scrolbar.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/listctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textwrapper.h>
#include <wx/toplevel.h>

#include "app/Config.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "mainwindow/IconesFenetre.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/OutilsFenetre.h"
#include "mainwindow/SauvegardeDetail.h"
#include "ui/Accessibilite.h"
#include "ui/BoutonsDialogue.h"
#include "ui/CalendrierDate.h"
#include "ui/ComboConsultable.h"
#include "ui/DemandesDialogues.h"
#include "ui/HyperLink.h"
#include "ui/IconeAuClavier.h"
#include "ui/LibelleAuClavier.h"
#include "ui/MenuEdit.h"
#include "ui/MessageBoxes.h"
#include "ui/PolicePixels.h"
#include "ui/TabMeme.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

constexpr int kXLabel = 4;
constexpr int kHauteurTexte = 40;
const char* const kTexteMiseAJour = "  Mise \xE0 jour de la liste des concours ...";

wxDateTime VersWx(const CDateJour& d) {
  if (d.mois < 1 || d.mois > 12 || d.jour < 1 || d.jour > 31) return wxDateTime::Today();
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(d.jour), static_cast<wxDateTime::Month>(d.mois - 1),
                    d.annee);
}

CDateJour DepuisWx(const wxDateTime& t, const CDateJour& defaut) {
  if (!t.IsValid()) return defaut;
  return {t.GetYear(), static_cast<int32_t>(t.GetMonth()) + 1, t.GetDay()};
}

// The contest list as the save sees it.
class ListeDuPanneau : public CListeSauvegarde {
 public:
  explicit ListeDuPanneau(CListeConcours& liste) : m_liste(liste) {}
  std::vector<uint32_t> ClesSelectionnees() const override { return m_liste.ClesSelectionnees(); }
  bool MiseAJourLigne(const CConcours& c) override { return m_liste.MiseAJourLigne(c, true); }
  void MajCompteurs() override { m_liste.MajCompteurs(); }

 private:
  CListeConcours& m_liste;
};

// The GTK scrolled window behind `w`, or null (GTK is reached through the loaded library,
// the program does not build against its headers).
void* FenetreDefilanteGtk(wxWindow* w) {
  using EstDeType = int (*)(void*, unsigned long);
  using TypeFenetre = unsigned long (*)();
  static const auto estDeType = reinterpret_cast<EstDeType>(dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
  static const auto type = reinterpret_cast<TypeFenetre>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type"));
  void* widget = w->GetHandle();
  return widget && estDeType && type && estDeType(widget, type()) ? widget : nullptr;
}

// GTK's scrolled windows draw their bar over the content and only while the pointer
// moves: fields under it would be hidden and nothing tells that the area scrolls. The
// bar is asked to take its own room instead.
void BarreDefilementVisible(wxWindow* w) {
  using Recouvrement = void (*)(void*, int);
  static const auto recouvrement =
      reinterpret_cast<Recouvrement>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling"));
  if (void* widget = FenetreDefilanteGtk(w); widget && recouvrement) recouvrement(widget, 0);
}

// Shows the area's vertical bar or not, as the layout decided. GTK can leave the bar of a
// scrolled window on the screen, over the fields' right edge, when its policy goes from
// "always" back to "never" within one layout (the passing sizes the main window is given as
// it maps): the bar itself is told as well.
void MontrerBarreVerticale(wxScrolled<wxPanel>* zone, bool montrer) {
  zone->ShowScrollbars(wxSHOW_SB_NEVER, montrer ? wxSHOW_SB_ALWAYS : wxSHOW_SB_NEVER);
  using Barre = void* (*)(void*);
  using Visible = void (*)(void*, int);
  static const auto barre = reinterpret_cast<Barre>(dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_vscrollbar"));
  static const auto visible = reinterpret_cast<Visible>(dlsym(RTLD_DEFAULT, "gtk_widget_set_visible"));
  void* widget = FenetreDefilanteGtk(zone);
  if (!widget || !barre || !visible) return;
  if (void* b = barre(widget)) visible(b, montrer ? 1 : 0);
}

// The font of the welcome block, made once: a font of a pixel height is found by measuring
// the text at more than one size.
const wxFont& PoliceAide() {
  static const wxFont* const police =
      new wxFont(rivax::PolicePixels(wxFont(wxFontInfo().FaceName("Arial")), 14));
  return *police;
}

// A multi-line field shorter than its vertical scrollbar's smallest height makes GTK
// complain each time it is laid out with the bar shown: its height never goes below
// that bar plus the field's frame.
int HauteurTexteMultiligne(wxWindow* parent) {
  static int minimum = 0;
  if (minimum == 0) {
    auto* barre = new wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    minimum = barre->GetBestSize().y + 2;
    barre->Destroy();
  }
  return std::max(kHauteurTexte, minimum);
}

}  // namespace

CPanneauDetail::CPanneauDetail(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxPanel(parent, id, pos, size, wxTAB_TRAVERSAL) {
  m_racineSite = SourceSiteUrl(kSourceTirelune);
  // The start-up clears the first-start option soon after the window opens: the welcome
  // of a first start holds for the whole run.
  m_premiereFois = g_config.m_firsttime;
  CreerControles();
  // A base with contests shows one at the first search or click: their controls are made
  // now rather than in that first wait, and the layout is measured on them. An empty base
  // starts with the welcome block alone.
  if (Base().GetNbConcours() > 0 || g_concListBis.GetNbConcours() > 0) CreerControlesConcours();
  Mesurer();
  SetConsultation(true);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    Disposer();
  });
  Disposer();
}

// ---- controls ----------------------------------------------------------------------------

namespace {

// The scrolling area of the panel. GTK's own scrolling of a window moves every child, the
// hidden ones too (the welcome text's while a contest shows, the contest's while the
// welcome text does), with a critical on the error output for each at every wheel step:
// the children are moved here instead and the area drawn again.
class CZoneDefilante : public wxScrolled<wxPanel> {
 public:
  using wxScrolled<wxPanel>::wxScrolled;
  void ScrollWindow(int dx, int dy, const wxRect* /*rect*/ = nullptr) override {
    for (wxWindow* enfant : GetChildren()) enfant->Move(enfant->GetPosition() + wxPoint(dx, dy));
    Refresh();
  }
};

// The labels of the contest's fields, with their ids ("à" stands between the two dates).
const struct {
  int id;
  const char* texte;
} kLabels[] = {
    {1047, "Organisateur :"},
    {1056, "Support :"},
    {1048, "Type concours :"},
    {1049, "D\xE9" "but / fin :"},
    {1053, "\xE0"},
    {1054, "URL concours :"},
    {1051, "Lots :"},
    {IDC_LABEL_REPONSES, "R\xE9ponses :"},
    {1055, "Principe :"},
    {1052, "Commentaires :"},
};

const char* TexteLabel(int id) {
  for (const auto& l : kLabels)
    if (l.id == id) return l.texte;
  return "";
}

// The check boxes shown with a contest, in their order.
const struct {
  int id;
  const char* texte;
} kCases[] = {
    {IDC_FAIT, "Fait"},
    {IDC_IGNORE, "Ignor\xE9"},
    {IDC_JOURNALIER, "Journalier"},
    {IDC_QS, "Question subsidiaire"},
    {IDC_PRIO, "A faire en priorit\xE9"},
};

const char* const kBoutonsBas[] = {"Nouveau", "Modifier", "D\xE9truire"};

wxStaticText* NouveauLabel(wxWindow* parent, int id, const char* texte) {
  auto* l = new wxStaticText(parent, id, ToWx(texte), wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
  l->SetWindowVariant(wxWINDOW_VARIANT_SMALL);
  return l;
}

// The small square buttons beside the fields all show an icon of this size.
constexpr int kTailleIconeBouton = 14;

wxBitmapButton* NouveauBoutonIcone(wxWindow* parent, int id, int icone) {
  return new wxBitmapButton(parent, id, DessinerIconeRivax(icone, kTailleIconeBouton), wxDefaultPosition,
                            wxDefaultSize, wxBU_EXACTFIT);
}

wxDatePickerCtrl* NouvelleDate(wxWindow* parent, int id) {
  AererCalendriers();
  return new CTabMeme<wxDatePickerCtrl>(parent, id, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                       wxDP_DROPDOWN | wxDP_SHOWCENTURY);
}

wxOwnerDrawnComboBox* NouveauComboSite(wxWindow* parent, int id) { return new CComboConsultable(parent, id); }

}  // namespace

void CPanneauDetail::CreerControles() {
  // The frame's title is a label of its own that the keyboard reaches: the reference's menu
  // opens there from the Menu key as from a right click.
  m_reference = new CLibelleAuClavier(this, IDC_TITRE_REFERENCE, {});
  m_cadre = new wxStaticBox(this, wxID_ANY, m_reference);
  m_reference->Hide();
  m_zone = new CZoneDefilante(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL);
  m_zone->SetScrollRate(0, 10);
  BarreDefilementVisible(m_zone);
  m_zone->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  wxWindow* z = m_zone;

  // The welcome block, shown instead of the contest's controls while no contest is shown:
  // the text, then the first steps beside the icons of the buttons they name.
  m_cadreDebuter = new wxStaticBox(z, IDC_CADRE_DEBUTER, ToWx("Pour bien d\xE9" "buter"));
  // The block places its labels itself, at the height their wrapped text asks for: the
  // toolkit's own resizing at each new text would lay the text out twice more for nothing.
  m_modeEmploiTexte = new wxStaticText(z, IDC_MODE_EMPLOI, {}, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
  m_imageDebuter = new wxStaticBitmap(z, IDC_IMAGE_DEBUTER, DessinerIconeRivax(IDR_MAINFRAME, 48));
  m_controlesModeEmploi = {m_cadreDebuter, m_modeEmploiTexte, m_imageDebuter};
  const struct {
    int id, icone;
    const char* texte;
  } etapes[] = {
      {IDC_AIDE_OPTIONS, IDI_OPTIONS, "options"},
      {IDC_AIDE_EN_LIGNE, IDI_APROPOS, "aide en ligne"},
      {IDC_AIDE_ENREGISTRER, IDI_SVG, "enregistrer"},
  };
  for (const auto& e : etapes) {
    m_controlesModeEmploi.push_back(new wxStaticBitmap(z, wxID_ANY, DessinerIconeRivax(e.icone, 18)));
    m_controlesModeEmploi.push_back(new wxStaticText(z, e.id, ToWx(e.texte)));
  }
  m_controlesModeEmploi.push_back(new wxStaticText(
      z, IDC_AIDE_LISTE,
      ToWx("La liste de gauche montre vos concours : cliquez sur l'un d'eux pour voir son d\xE9tail ici."),
      wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE));
  for (int id : {IDC_MODE_EMPLOI, IDC_CADRE_DEBUTER, IDC_AIDE_OPTIONS, IDC_AIDE_EN_LIGNE, IDC_AIDE_ENREGISTRER,
                 IDC_AIDE_LISTE})
    z->FindWindow(id)->SetFont(PoliceAide());
  for (wxWindow* w : m_controlesModeEmploi) w->Hide();
}

void CPanneauDetail::CreerControlesConcours() {
  if (m_site) return;
  wxWindow* z = m_zone;
  auto label = [z](int id) { return NouveauLabel(z, id, TexteLabel(id)); };
  // A small button showing its icon.
  auto bouton = [this, z](int id, int icone, const char* bulle) {
    wxButton* b = NouveauBoutonIcone(z, id, icone);
    b->SetToolTip(ToWx(bulle));
    b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
      if (m_surBouton) m_surBouton(id);
    });
    return b;
  };

  label(1047);
  // Sorted by the panel itself (SitesDesConcours, PlaceSite).
  m_site = NouveauComboSite(z, IDC_SITE);
  m_notes = bouton(IDC_NOTES_SITE, IDI_NOTES_SITE, "notes personnelles sur le site");
  m_notes2 = bouton(IDC_NOTES_SITE2, IDI_NOTES_SITE_VIDE, "notes personnelles sur le site");
  m_infos = bouton(IDC_INFOS_SITE, IDI_INFOS_SITE, "informations Rivax sur le site");
  m_commentairesSite = bouton(IDC_COMMENTAIRES_SITE, IDI_COMMENTAIRES_SITE, "commentaires du site");

  label(1056);
  m_support = new wxChoice(z, IDC_SUPPORT);
  for (const std::string& s : CDetailConcours::EntreesSupport()) m_support->Append(ToWx(s));
  label(1048);
  m_type = new wxChoice(z, IDC_TYPE);
  for (const std::string& s : CDetailConcours::EntreesType()) m_type->Append(ToWx(s));

  label(1049);
  m_debut = NouvelleDate(z, IDC_DEBUT);
  label(1053);
  m_fin = NouvelleDate(z, IDC_FIN);
  m_paramPeriodique = bouton(IDC_PARAM_PERIODIQUE, IDI_PARAM_PERIODIQUE, "param\xE8tres du concours p\xE9riodique");

  label(1054);
  m_url = new wxTextCtrl(z, IDC_URL);
  m_lancer = bouton(IDC_LANCER, m_lancementActif ? IDI_LANCEMENT_ACTIF : IDI_LANCEMENT_INACTIF,
                    "lancement du concours");

  label(1051);
  m_lots = new wxTextCtrl(z, IDC_LOTS_EDIT, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  m_labelReponses = label(IDC_LABEL_REPONSES);
  m_reponses = new CMenuEdit(z, IDC_REPONSES);
  m_reponses->SetMenuTaille(m_menuTailleReponses);
  if (m_tailleReponses > 0) m_reponses->SetTailleTexte(m_tailleReponses);
  m_lienForum = new CHyperLink(z, IDC_LIEN_FORUM, "Voir r\xE9ponses sur le forum");
  m_lienForum->SetTipText("Cliquez ici pour acc\xE9" "der aux r\xE9ponses sur le forum");
  m_lienForum->SetColours(wxColour(50, 50, 50), wxColour(50, 50, 50), wxColour(103, 149, 175));
  m_lienForum->Hide();
  label(1055);
  m_principe = new wxTextCtrl(z, IDC_PRINCIPE, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  label(1052);
  m_comm = new wxTextCtrl(z, IDC_COMMENTAIRES, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);

  wxCheckBox** cases[] = {&m_fait, &m_ignore, &m_journalier, &m_qs, &m_prio};
  for (size_t i = 0; i < std::size(kCases); ++i) *cases[i] = new wxCheckBox(z, kCases[i].id, ToWx(kCases[i].texte));
  // Flags the panel carries without showing them.
  m_nouveauCoche = new wxCheckBox(z, IDC_NOUVEAU_COCHE, {});
  m_special = new wxCheckBox(z, IDC_SPECIAL, {});
  m_periodique = new wxCheckBox(z, IDC_PERIODIQUE, {});
  m_dlpApprox = new wxCheckBox(z, IDC_DLP_APPROX, {});
  m_automatise = new wxCheckBox(z, IDC_AUTOMATISE, {});
  for (wxWindow* w : {static_cast<wxWindow*>(m_nouveauCoche), static_cast<wxWindow*>(m_special),
                      static_cast<wxWindow*>(m_periodique), static_cast<wxWindow*>(m_dlpApprox),
                      static_cast<wxWindow*>(m_automatise)})
    w->Hide();

  // The identities: its menu, from a right click or from the keyboard once Tab reached it,
  // offers their data to copy.
  m_iconeLogins = new CIconeAuClavier(z, IDC_ICONE_LOGINS, DessinerIconeRivax(IDI_LOGINS, kTailleIconeLogins),
                                      ToWx("donn\xE9" "es des logins"));

  m_lienSouci = new CHyperLink(z, IDC_LIEN_SOUCI, "Signaler un souci");
  m_lienSouci->SetTipText("Cliquez ici pour signaler un souci avec ce concours (r\xE9ponse incorrecte, lien "
                          "cass\xE9, etc.)");
  m_lienSouci->SetColours(wxColour(50, 50, 50), wxColour(50, 50, 50), wxColour(242, 12, 12));
  m_lienSouci->Hide();

  m_boutonNouveau = new wxButton(this, IDC_NOUVEAU, ToWx(kBoutonsBas[0]));
  m_boutonModifier = new wxButton(this, IDC_MODIFIER, ToWx(kBoutonsBas[1]));
  m_boutonDetruire = new wxButton(this, IDC_DETRUIRE, ToWx(kBoutonsBas[2]));
  m_boutonModifier->Disable();
  m_boutonDetruire->Disable();
  m_lancer->Disable();
  m_notes2->Hide();
  m_commentairesSite->Hide();
  m_infos->Hide();
  m_paramPeriodique->Hide();

  // What the welcome block replaces: every control of a contest.
  for (int id : {1047, 1056, 1048, 1049, 1053, 1054, 1051, IDC_LABEL_REPONSES, 1055, 1052})
    m_controlesDetail.push_back(z->FindWindow(id));
  for (wxWindow* w : std::initializer_list<wxWindow*>{
           m_site, m_notes, m_notes2, m_infos, m_commentairesSite, m_support, m_type, m_debut, m_fin,
           m_paramPeriodique, m_url, m_lancer, m_lots, m_reponses, m_principe, m_comm, m_fait, m_ignore,
           m_journalier, m_qs, m_prio, m_iconeLogins, m_lienSouci, m_boutonNouveau, m_boutonModifier,
           m_boutonDetruire})
    m_controlesDetail.push_back(w);
  if (m_modeEmploi)
    for (wxWindow* w : m_controlesDetail) w->Hide();

  m_boutonNouveau->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNouveauConcours(); });
  m_boutonModifier->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifierConcours(); });
  m_boutonDetruire->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetruireConcours(); });
  m_fait->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFait(); });
  m_ignore->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnIgnore(); });
  for (wxChoice* c : {m_type, m_support}) c->Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    e.Skip();
    MajBullesCombos();
  });

  // What was set while they were not there.
  if (!m_sites.empty()) RemplirComboSites();
  // Made after the window showed: read by a screen reader as the window's other controls.
  rivax::RendreAccessible(this);
  SetConsultation(m_consultation);
  if (m_surControlesCrees) m_surControlesCrees();
  if (!m_modeEmploi) Disposer();
}

namespace {

int LargeurTexte(wxWindow* w, const wxString& texte) { return w->GetTextExtent(texte).x; }

// `texte` wrapped at `largeur` in the font of `w`, as wxStaticText::Wrap() wraps its label, a
// French "!", "?", ":" or ";" kept on its word's line.
wxString Replier(wxWindow* w, const wxString& texte, int largeur) {
  class Repli : public wxTextWrapper {
   public:
    wxString resultat;

   protected:
    void OnOutputLine(const wxString& ligne) override { resultat += ligne; }
    void OnNewLine() override { resultat += '\n'; }
  } repli;
  repli.Wrap(w, InsecablesFrancais(texte), largeur);
  return repli.resultat;
}

}  // namespace

void CPanneauDetail::Mesurer() {
  // The window is laid out for the contest's controls from the start, whether they are made
  // or not. Each kind is measured on the panel's own control when they are there, otherwise
  // on one made here with the same parent and style, given in turn each label or list it
  // carries in the panel, and deleted afterwards.
  Mesures& m = m_mesures;
  wxWindow* z = m_zone;
  const bool crees = ControlesCrees();
  std::vector<wxWindow*> mesureurs;
  auto prendre = [&mesureurs, crees](auto* propre, auto faire) {
    if (crees) return propre;
    auto* w = faire();
    mesureurs.push_back(w);
    return w;
  };

  wxStaticText* label = prendre(m_labelReponses, [z] { return NouveauLabel(z, wxID_ANY, ""); });
  m.labels = 0;
  for (const auto& l : kLabels)
    if (l.id != 1053) m.labels = std::max(m.labels, LargeurTexte(label, ToWx(l.texte)));
  m.labels += 4;
  const wxSize bouton =
      prendre(static_cast<wxWindow*>(m_notes), [z] { return static_cast<wxWindow*>(NouveauBoutonIcone(z, wxID_ANY, IDI_NOTES_SITE)); })
          ->GetBestSize();
  m.bouton = std::max(bouton.x, bouton.y);
  const wxSize site = prendre(m_site, [z] { return NouveauComboSite(z, wxID_ANY); })->GetBestSize();
  const wxSize date = prendre(m_debut, [z] { return NouvelleDate(z, wxID_ANY); })->GetBestSize();
  const wxSize url = prendre(m_url, [z] { return new wxTextCtrl(z, wxID_ANY); })->GetBestSize();
  wxSize type, support;
  if (crees) {
    type = m_type->GetBestSize();
    support = m_support->GetBestSize();
  } else {
    // The type list first, on a fresh control: its width is the panel's ideal field width.
    // The support list's width read next is at least its own (GTK may keep the widest entry
    // it has seen), which is all the narrowest field width needs.
    wxChoice* choix = prendre(m_type, [z] { return new wxChoice(z, wxID_ANY); });
    for (const std::string& s : CDetailConcours::EntreesType()) choix->Append(ToWx(s));
    choix->InvalidateBestSize();
    type = choix->GetBestSize();
    choix->Clear();
    for (const std::string& s : CDetailConcours::EntreesSupport()) choix->Append(ToWx(s));
    choix->InvalidateBestSize();
    support = choix->GetBestSize();
  }
  m.type = type.x;
  m.ligne = std::max({m.bouton, site.y, support.y, type.y, date.y, url.y});
  m.texte = HauteurTexteMultiligne(m_zone);
  // The fields never narrower than the longest entry of either list to choose from.
  m.champMin = std::max({100, date.x, support.x, type.x});
  m.barre = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_zone);
  if (m.barre <= 0) m.barre = 16;
  m.titreCadre = std::max(16, m_cadre->GetTextExtent("Ag[0]").y + 4);

  m.cases = 0;
  if (crees) {
    for (wxCheckBox* c : {m_fait, m_ignore, m_journalier, m_qs, m_prio}) m.cases = std::max(m.cases, c->GetBestSize().x);
  } else {
    wxCheckBox* cases = prendre(m_fait, [z] { return new wxCheckBox(z, wxID_ANY, wxString()); });
    for (const auto& c : kCases) {
      cases->SetLabel(ToWx(c.texte));
      cases->InvalidateBestSize();
      m.cases = std::max(m.cases, cases->GetBestSize().x);
    }
  }

  m.boutonsBas = 0;
  m.largeurBoutonsBas = 0;
  wxButton* bas = prendre(m_boutonNouveau, [this] { return new wxButton(this, wxID_ANY, ToWx(kBoutonsBas[0])); });
  if (crees) {
    // Their labels as the panel shows a contest: Nouveau, Modifier, D�truire.
    for (wxButton* b : {m_boutonNouveau, m_boutonModifier, m_boutonDetruire}) {
      m.boutonsBas = std::max(m.boutonsBas, b->GetBestSize().y);
      m.largeurBoutonsBas = std::max(m.largeurBoutonsBas, b->GetBestSize().x);
    }
  } else {
    for (const char* texte : kBoutonsBas) {
      bas->SetLabel(ToWx(texte));
      bas->InvalidateBestSize();
      m.boutonsBas = std::max(m.boutonsBas, bas->GetBestSize().y);
      m.largeurBoutonsBas = std::max(m.largeurBoutonsBas, bas->GetBestSize().x);
    }
  }
  // "Modifier" reads "Sauver" while a contest is edited.
  m.largeurBoutonsBas +=
      std::max(0, LargeurTexte(bas, ToWx("Sauver")) - LargeurTexte(bas, ToWx(kBoutonsBas[1])));
  for (wxWindow* w : mesureurs) w->Destroy();
}

int CPanneauDetail::LargeurHorsChamps() const {
  const Mesures& m = m_mesures;
  // Area margins, labels, field, small button, scrollbar.
  return 8 + 4 + m.labels + 4 + 4 + m.bouton + 4 + m.barre;
}

int CPanneauDetail::LargeurMinimale() const {
  const Mesures& m = m_mesures;
  return std::max({LargeurHorsChamps() + m.champMin, 3 * m.largeurBoutonsBas + 8 + 16, m.cases + 8 + 8 + m.barre});
}

int CPanneauDetail::LargeurIdeale() const { return std::max(LargeurMinimale(), LargeurHorsChamps() + m_mesures.type); }

void CPanneauDetail::Disposer() {
  const Mesures& m = m_mesures;
  if (m.ligne == 0) return;
  // The frame and the buttons on the panel, the fields in their area above the buttons.
  const wxSize panneau = GetClientSize();
  m_cadre->SetSize(2, 0, std::max(10, panneau.x - 4), std::max(10, panneau.y - 2));
  const int yBoutons = panneau.y - 6 - m.boutonsBas;
  const int largeurBouton = std::max(m.largeurBoutonsBas, (panneau.x - 16 - 8) / 3);
  int xBouton = 8;
  if (m_boutonNouveau) {
    for (wxButton* b : {m_boutonNouveau, m_boutonModifier, m_boutonDetruire}) {
      b->SetSize(xBouton, yBoutons, largeurBouton, m.boutonsBas);
      xBouton += largeurBouton + 4;
    }
  }
  const int largeurZone = std::max(10, panneau.x - 8);
  // The welcome block has the panel down to its frame: the buttons are hidden then.
  const int hauteurZone = std::max(10, (m_modeEmploi ? panneau.y - 8 : yBoutons - 4) - m.titreCadre);
  // GTK loses the windowless controls (labels, boxes, choices) of an area resized while
  // it is scrolled: they draw away from their fields or not at all. The controls are
  // placed with the view at the top, and the view goes back where it was afterwards.
  int vueX = 0, vueY = 0;
  m_zone->GetViewStart(&vueX, &vueY);
  if (vueY > 0) m_zone->Scroll(0, 0);
  m_zone->SetSize(4, m.titreCadre, largeurZone, hauteurZone);
  if (m_modeEmploi) {
    DisposerModeEmploi(largeurZone, hauteurZone);
    if (vueY > 0) m_zone->Scroll(0, vueY);
    return;
  }
  // Nothing shows yet: neither the welcome block nor a contest.
  if (!m_site) return;

  // Check boxes: "Fait", "Ignoré", "Journalier" on a line, then the two others, each
  // group going on to another line when the area is too narrow.
  struct Place {
    wxWindow* w;
    wxRect r;
  };
  auto placerCases = [&](int W, std::vector<Place>* places) {
    int y = 0, hauteur = 0;
    for (const auto& groupe : {std::vector<wxCheckBox*>{m_fait, m_ignore, m_journalier},
                               std::vector<wxCheckBox*>{m_qs, m_prio}}) {
      int x = kXLabel, hLigne = 0;
      for (wxCheckBox* c : groupe) {
        const wxSize t = c->GetBestSize();
        if (x > kXLabel && x + t.x > W - 8 - kTailleIconeLogins) {
          y += hLigne + 2;
          x = kXLabel;
          hLigne = 0;
        }
        if (places) places->push_back({c, wxRect(x, y, t.x, t.y)});
        x += t.x + 8;
        hLigne = std::max(hLigne, t.y);
      }
      hauteur = y + hLigne;
      y += hLigne + 2;
    }
    return hauteur;
  };

  const int k = g_config.m_fenLots;
  const int hauteurLots = std::max(m.texte, 5 * k + 72);
  const int hauteurForum = m_lienForum->IsShown() ? m_lienForum->GetSize().y : 0;
  const int hauteurSouci = m_lienSouci->GetSize().y;
  const int yLots = 4 + 6 * (m.ligne + 4);
  const int yReponses = yLots + hauteurLots + 6;
  // Principle, comments, boxes and report link, from the bottom of the area.
  auto hauteurBas = [&](int W) { return m.texte + 4 + m.texte + 4 + placerCases(W, nullptr) + 2 + hauteurSouci + 4; };
  auto hauteurNaturelle = [&](int W) { return yReponses + m.texte + 6 + hauteurForum + hauteurBas(W); };
  const bool defilement = hauteurNaturelle(largeurZone) > hauteurZone;
  const int W = largeurZone - (defilement ? m.barre : 0);
  const int H = std::max(hauteurZone, hauteurNaturelle(W));
  MontrerBarreVerticale(m_zone, defilement);
  m_zone->SetVirtualSize(W, H);

  const wxPoint origine = m_zone->CalcScrolledPosition(wxPoint(0, 0));
  auto placer = [&](wxWindow* c, int x, int y, int w, int h) {
    if (c) c->SetSize(origine.x + x, origine.y + y, std::max(w, 1), std::max(h, 1));
  };
  auto placerId = [&](int id, int x, int y, int w, int h) { placer(m_zone->FindWindow(id), x, y, w, h); };
  auto hauteurLabel = [&](int id) {
    wxWindow* l = m_zone->FindWindow(id);
    return l ? std::max(l->GetBestSize().y, l->GetTextExtent(l->GetLabel()).y) : 0;
  };
  const int xChamp = kXLabel + m.labels + 4;
  const int xBoutonDroit = W - 4 - m.bouton;
  const int largeurChamp = std::max(20, xBoutonDroit - 4 - xChamp);
  const int largeurTexte = std::max(20, W - 4 - xChamp);
  auto ligne = [&](int labelId, wxWindow* champ, int y, int largeur, wxWindow* bouton) {
    if (labelId) {
      const int h = hauteurLabel(labelId);
      placerId(labelId, kXLabel, y + (m.ligne - h) / 2, m.labels, h);
    }
    placer(champ, xChamp, y, largeur, m.ligne);
    if (bouton) placer(bouton, xBoutonDroit, y + (m.ligne - m.bouton) / 2, m.bouton, m.bouton);
  };
  const int largeurDate = std::min(largeurChamp, m_debut->GetBestSize().x + 40);
  int y = 4;
  ligne(1047, m_site, y, largeurChamp, m_notes);
  placer(m_notes2, xBoutonDroit, y + (m.ligne - m.bouton) / 2, m.bouton, m.bouton);
  y += m.ligne + 4;
  ligne(1056, m_support, y, largeurChamp, m_infos);
  y += m.ligne + 4;
  ligne(1048, m_type, y, largeurChamp, m_commentairesSite);
  y += m.ligne + 4;
  ligne(1049, m_debut, y, largeurDate, m_paramPeriodique);
  y += m.ligne + 4;
  ligne(0, m_fin, y, largeurDate, nullptr);
  if (wxWindow* a = m_zone->FindWindow(1053)) {
    const int l = std::max(a->GetBestSize().x, LargeurTexte(a, a->GetLabel()) + 2);
    placer(a, xChamp - 4 - l, y + (m.ligne - hauteurLabel(1053)) / 2, l, hauteurLabel(1053));
  }
  y += m.ligne + 4;
  ligne(1054, m_url, y, largeurChamp, m_lancer);

  // The prizes zone grows by 5 pixels a step and the answers zone shrinks as much; the
  // forum link, when shown, sits under the answers. Neither goes below a field's smallest
  // height: the area scrolls instead.
  placerId(1051, kXLabel, yLots + 2, m.labels, hauteurLabel(1051));
  placer(m_lots, xChamp, yLots, largeurTexte, hauteurLots);
  const int P = H - hauteurBas(W);
  placerId(IDC_LABEL_REPONSES, kXLabel, yReponses + 2, m.labels, hauteurLabel(IDC_LABEL_REPONSES));
  placer(m_reponses, xChamp, yReponses, largeurTexte, P - 6 - hauteurForum - yReponses);
  placer(m_lienForum, xChamp, P - 4 - hauteurForum, m_lienForum->GetSize().x, hauteurForum);

  placerId(1055, kXLabel, P + 2, m.labels, hauteurLabel(1055));
  placer(m_principe, xChamp, P, largeurTexte, m.texte);
  const int yComm = P + m.texte + 4;
  placerId(1052, kXLabel, yComm + 2, m.labels, hauteurLabel(1052));
  placer(m_comm, xChamp, yComm, largeurTexte, m.texte);
  const int yCases = yComm + m.texte + 4;
  std::vector<Place> cases;
  const int hauteurCases = placerCases(W, &cases);
  for (const Place& c : cases) placer(c.w, c.r.x, yCases + c.r.y, c.r.width, c.r.height);
  // The icon in its square, whose margin shows the focus.
  const int margeIcone = m_iconeLogins->Marge();
  placer(m_iconeLogins, W - 4 - kTailleIconeLogins - margeIcone, yCases - margeIcone,
         kTailleIconeLogins + 2 * margeIcone, kTailleIconeLogins + 2 * margeIcone);
  placer(m_lienSouci, kXLabel, yCases + hauteurCases + 2, m_lienSouci->GetSize().x, hauteurSouci);
  MajBullesCombos();
  if (vueY > 0) m_zone->Scroll(0, vueY);
}

void CPanneauDetail::DisposerModeEmploi(int largeurZone, int hauteurZone) {
  const Mesures& m = m_mesures;
  constexpr int kMarge = 8, kImage = 48, kIcone = 18;
  wxWindow* etapes[] = {m_zone->FindWindow(IDC_AIDE_OPTIONS), m_zone->FindWindow(IDC_AIDE_EN_LIGNE),
                        m_zone->FindWindow(IDC_AIDE_ENREGISTRER)};
  auto* liste = static_cast<wxStaticText*>(m_zone->FindWindow(IDC_AIDE_LISTE));
  // Wrapping changes the label: the list's own text is the one it had before its first wrap.
  if (m_texteListe.empty()) m_texteListe = liste->GetLabel();
  const wxString texteListe = m_texteListe;
  const int titreCadre = std::max(m.titreCadre, m_cadreDebuter->GetTextExtent("Ag").y + 6);
  // Places the block at width W when `placer` is set; returns its height.
  auto disposer = [&](int W, bool placer) {
    const wxPoint origine = m_zone->CalcScrolledPosition(wxPoint(0, 0));
    auto poser = [&](wxWindow* c, int x, int y, int w, int h) {
      if (placer) c->SetSize(origine.x + x, origine.y + y, std::max(w, 1), std::max(h, 1));
    };
    int y = kMarge;
    const int largeurTexte = W - 2 * kMarge;
    const int hTexte = ReplierTexte(m_modeEmploiTexte, m_texteModeEmploi, largeurTexte, placer);
    poser(m_modeEmploiTexte, kMarge, y, largeurTexte, hTexte);
    y += hTexte + 12;
    const int yCadre = y;
    int yInterieur = yCadre + titreCadre + 4;
    poser(m_imageDebuter, 2 * kMarge, yInterieur, kImage, kImage);
    const int xEtape = 2 * kMarge + kImage + 12;
    int yEtape = yInterieur;
    for (wxWindow* e : etapes) {
      // The icon is the control created just before its label.
      wxWindow* icone = e->GetPrevSibling();
      const wxSize t = e->GetBestSize();
      const int h = std::max(kIcone, t.y);
      poser(icone, xEtape, yEtape + (h - kIcone) / 2, kIcone, kIcone);
      poser(e, xEtape + kIcone + 6, yEtape + (h - t.y) / 2, std::min(t.x, std::max(20, W - xEtape - kIcone - 16)),
            t.y);
      yEtape += h + 4;
    }
    yInterieur = std::max(yInterieur + kImage, yEtape) + 8;
    const int largeurListe = W - 4 * kMarge;
    const int hListe = ReplierTexte(liste, texteListe, largeurListe, placer);
    poser(liste, 2 * kMarge, yInterieur, largeurListe, hListe);
    const int hCadre = yInterieur + hListe + kMarge - yCadre;
    poser(m_cadreDebuter, 4, yCadre, W - 8, hCadre);
    return yCadre + hCadre + kMarge;
  };
  const bool defilement = disposer(largeurZone, false) > hauteurZone;
  const int W = largeurZone - (defilement ? m.barre : 0);
  const int H = std::max(hauteurZone, disposer(W, false));
  MontrerBarreVerticale(m_zone, defilement);
  m_zone->SetVirtualSize(W, H);
  disposer(W, true);
}

int CPanneauDetail::ReplierTexte(wxStaticText* t, const wxString& texte, int largeur, bool poser) {
  largeur = std::max(20, largeur);
  const wxFont police = t->GetFont();
  for (const TexteReplie& r : m_textesReplies) {
    if (r.controle != t || r.largeur != largeur || r.source != texte || r.police != police) continue;
    if (poser && t->GetLabel() != r.replie) {
      t->SetLabel(r.replie);
      t->InvalidateBestSize();
    }
    return r.hauteur;
  }
  // The label gets the wrapped text alone: setting the long unwrapped text first, as the
  // toolkit's own Wrap() needs, has the toolkit lay that text out for nothing.
  t->SetLabel(Replier(t, texte, largeur));
  t->InvalidateBestSize();  // a label that does not resize itself keeps its old best size
  constexpr size_t kGardes = 8;
  if (m_textesReplies.size() >= kGardes) m_textesReplies.erase(m_textesReplies.begin());
  // The height of the lines themselves: the toolkit's best height of a label that may wrap
  // is the one it would take at its narrowest, far more lines than this text has.
  wxClientDC dc(t);
  dc.SetFont(police);
  wxCoord l = 0, h = 0;
  dc.GetMultiLineTextExtent(t->GetLabel(), &l, &h);
  m_textesReplies.push_back({t, largeur, texte, t->GetLabel(), police, std::min(t->GetBestSize().y, h + 2)});
  return m_textesReplies.back().hauteur;
}

void CPanneauDetail::AfficherEtatLancement(bool actif) {
  m_lancementActif = actif;
  if (!ControlesCrees()) return;
  static_cast<wxBitmapButton*>(m_lancer)->SetBitmap(
      DessinerIconeRivax(actif ? IDI_LANCEMENT_ACTIF : IDI_LANCEMENT_INACTIF, kTailleIconeBouton));
  m_lancer->Refresh();
}

CMenuEdit* CPanneauDetail::Reponses() {
  CreerControlesConcours();
  return m_reponses;
}

void CPanneauDetail::SetMenuTailleReponses(bool menu) {
  m_menuTailleReponses = menu;
  if (m_reponses) m_reponses->SetMenuTaille(menu);
}

void CPanneauDetail::SetTailleTexteReponses(int taille) {
  m_tailleReponses = taille;
  if (m_reponses && taille > 0) m_reponses->SetTailleTexte(taille);
}

void CPanneauDetail::MajBullesCombos() {
  if (!ControlesCrees()) return;
  for (wxChoice* c : {m_type, m_support}) {
    const int sel = c->GetSelection();
    if (sel != wxNOT_FOUND && c->GetSize().x < c->GetBestSize().x)
      c->SetToolTip(c->GetString(static_cast<unsigned>(sel)));
    else
      c->UnsetToolTip();
  }
}

void CPanneauDetail::RedimensionnerZones() { Disposer(); }

// ---- data exchange -----------------------------------------------------------------------

void CPanneauDetail::DonneesVersControles() {
  const CDetailConcours& d = m_detail;
  if (FromWx(m_site->GetValue()) != d.m_strSite) m_site->SetValue(ToWx(d.m_strSite));
  m_support->SetSelection(d.m_nSupport);
  m_type->SetSelection(d.m_nType);
  m_debut->SetValue(VersWx(d.m_dateDebut));
  m_fin->SetValue(VersWx(d.m_dateFin));
  m_url->ChangeValue(ToWx(d.m_strUrl));
  m_lots->ChangeValue(ToWx(d.m_strLots));
  m_reponses->ChangeValue(ToWx(d.m_strReponses));
  m_principe->ChangeValue(ToWx(d.m_strPrincipe));
  m_comm->ChangeValue(ToWx(d.m_strComm));
  m_fait->SetValue(d.m_bFait != 0);
  m_ignore->SetValue(d.m_bIgnore != 0);
  m_journalier->SetValue(d.m_bJournalier != 0);
  m_qs->SetValue(d.m_bQS != 0);
  m_prio->SetValue(d.m_bPrio != 0);
  m_nouveauCoche->SetValue(d.m_bNouveau != 0);
  m_special->SetValue(d.m_bSpecial != 0);
  m_periodique->SetValue(d.m_bPeriodique != 0);
  m_dlpApprox->SetValue(d.m_bDLPApprox != 0);
  m_automatise->SetValue(d.m_bAutomatise != 0);
  MajBullesCombos();
}

void CPanneauDetail::ControlesVersDonnees() {
  CDetailConcours& d = m_detail;
  d.m_strSite = FromWx(m_site->GetValue());
  d.m_nSupport = m_support->GetSelection();
  d.m_nType = m_type->GetSelection();
  d.m_dateDebut = DepuisWx(m_debut->GetValue(), d.m_dateDebut);
  d.m_dateFin = DepuisWx(m_fin->GetValue(), d.m_dateFin);
  d.m_strUrl = FromWx(m_url->GetValue());
  d.m_strLots = FromWx(m_lots->GetValue());
  d.m_strReponses = FromWx(m_reponses->GetValue());
  d.m_strPrincipe = FromWx(m_principe->GetValue());
  d.m_strComm = FromWx(m_comm->GetValue());
  d.m_bFait = m_fait->GetValue();
  d.m_bIgnore = m_ignore->GetValue();
  d.m_bJournalier = m_journalier->GetValue();
  d.m_bQS = m_qs->GetValue();
  d.m_bPrio = m_prio->GetValue();
  d.m_bNouveau = m_nouveauCoche->GetValue();
  d.m_bSpecial = m_special->GetValue();
  d.m_bPeriodique = m_periodique->GetValue();
  d.m_bDLPApprox = m_dlpApprox->GetValue();
  d.m_bAutomatise = m_automatise->GetValue();
}

// ---- showing -----------------------------------------------------------------------------

int64_t CPanneauDetail::Maintenant() const {
  return m_maintenant ? m_maintenant : static_cast<int64_t>(std::time(nullptr));
}

CConcList& CPanneauDetail::Base() const { return g_pConcList ? *g_pConcList : g_concList; }

void CPanneauDetail::AfficherDetail(const CConcours& c) {
  m_detail.Afficher(c, m_racineSite);
  MontrerDetail(c);
}

void CPanneauDetail::AfficherModeEmploi(bool montrer) {
  const bool change = montrer != m_modeEmploi;
  // Rebuilt at each display: a step done since the last one is gone.
  if (montrer)
    m_texteModeEmploi = ToWx(TexteModeEmploi(m_premiereFois, g_config.m_loginTL.empty(),
                                             Base().GetNbLogins() == 0, Base().GetNbConcours() == 0));
  if (!change && !montrer && ControlesCrees()) return;
  m_modeEmploi = montrer;
  if (!montrer) CreerControlesConcours();
  for (wxWindow* w : m_controlesModeEmploi) w->Show(montrer);
  for (wxWindow* w : m_controlesDetail) w->Show(!montrer);
  if (m_lienForum) m_lienForum->Hide();
  if (change && m_surModeEmploi) m_surModeEmploi(montrer);
  Disposer();
  // Either block starts at its top: a contest shown after the welcome text read down to
  // its end would open on its lower fields, its site and dates out of sight.
  if (montrer || change) m_zone->Scroll(0, 0);
}

wxRect CPanneauDetail::RectangleReference() const {
  if (m_detail.m_strRef.empty() || !m_reference || !m_reference->IsShownOnScreen()) return {};
  return m_reference->GetScreenRect();
}

void CPanneauDetail::AfficherTitre(const std::string& titre) {
  m_titre = titre;
  if (!m_reference) return;
  m_reference->SetLabelText(ToWx(titre));
  m_reference->Show(!titre.empty());
}

void CPanneauDetail::MontrerDetail(const CConcours& c) {
  // Makes the contest's controls the first time.
  AfficherModeEmploi(false);
  const bool forumAvant = m_lienForum->IsShown();
  AfficherTitre(" " + m_detail.m_strRef + "           ");
  m_notes->Enable(!m_detail.m_strSite.empty());
  m_lancer->Enable();
  m_boutonDetruire->Enable();
  m_boutonModifier->Enable();
  rivax::RenommerBouton(m_boutonModifier, ToWx("Modifier"));

  const bool modele = (c.m_flags & CONC_PERIODIQUE) != 0;
  m_url->Show();
  m_lancer->Show(!modele);
  m_journalier->Enable(!modele && !m_consultation);

  m_lienSouci->Show(m_detail.m_bSouciVisible);
  if (m_detail.m_bSouciVisible) {
    m_lienSouci->SetURL(m_detail.m_urlSouci);
    m_lienSouci->SetVisited(false);
  }
  if (m_detail.m_bForumVisible) {
    m_lienForum->SetURL(m_detail.m_urlForum);
    m_lienForum->SetVisited(false);
  }
  m_lienForum->Show(m_detail.m_bForumVisible);
  if (forumAvant != m_lienForum->IsShown()) RedimensionnerZones();

  DonneesVersControles();
  const bool notes = Base().HasNotesSite(m_detail.m_strSite);
  m_notes->Show(notes);
  m_notes->Enable(notes);
  m_notes2->Show(!notes);
  m_notes2->Enable(!notes);
  m_paramPeriodique->Show(m_detail.m_bPeriodique != 0);
  m_commentairesSite->Show(c.m_source == kSourceTirelune && m_aCommentaires && m_aCommentaires(c.m_ident));
  m_infos->Show(m_existeInfosSite && m_existeInfosSite(m_detail.m_strSite));
  if (m_surAffichage) m_surAffichage(c);
}

void CPanneauDetail::MajBoutonCommentaires() {
  const CCleConcours& cle = m_detail.m_cleAffichee;
  if (!ControlesCrees()) return;
  const bool montrer =
      !m_modeEmploi && cle.m_source == kSourceTirelune && m_aCommentaires && m_aCommentaires(cle.m_ident);
  if (montrer == m_commentairesSite->IsShown()) return;
  m_commentairesSite->Show(montrer);
  if (montrer) m_commentairesSite->Refresh();
}

void CPanneauDetail::SetConsultation(bool consultation) {
  m_consultation = consultation;
  // Nothing to edit yet: the controls take the mode when they are made.
  if (consultation && !ControlesCrees()) return;
  CreerControlesConcours();
  const bool edition = !consultation;
  for (wxWindow* w : {static_cast<wxWindow*>(m_debut), static_cast<wxWindow*>(m_fin),
                      static_cast<wxWindow*>(m_paramPeriodique),
                      static_cast<wxWindow*>(m_type), static_cast<wxWindow*>(m_support),
                      static_cast<wxWindow*>(m_fait), static_cast<wxWindow*>(m_ignore),
                      static_cast<wxWindow*>(m_journalier), static_cast<wxWindow*>(m_qs),
                      static_cast<wxWindow*>(m_prio)})
    w->Enable(edition);
  for (wxTextCtrl* t : {m_lots, m_comm, static_cast<wxTextCtrl*>(m_reponses), m_principe, m_url})
    t->SetEditable(edition);
  // The site is read-only rather than disabled, as the other texts: Tab reaches it, and its
  // menu (the copy of its name) opens from the keyboard.
  m_site->SetEditable(edition);
  if (edition && m_detail.m_bPeriodique) m_journalier->Disable();
  rivax::RenommerBouton(m_boutonModifier, ToWx(consultation ? "Modifier" : "Sauver"));
}

void CPanneauDetail::OnItemchangedListe() {
  if (!m_liste) return;
  const std::vector<uint32_t> cles = m_liste->ClesSelectionnees();
  bool supprime = false;
  if (!cles.empty() && cles.front() != m_derniereCle) {
    const CCleConcours cle = CleDeListe(cles.front());
    if (Base().ExistsConcours(cle)) {
      const CConcours c = Base().GetConcoursCle(cle);
      AfficherDetail(c);
      supprime = c.m_bSupprime;
    }
    SetConsultation(true);
    m_derniereCle = cles.front();
  }
  const bool un = cles.size() == 1 && !supprime;
  if (!ControlesCrees()) return;
  m_boutonModifier->Enable(un);
  m_boutonDetruire->Enable(un);
}

CPanneauDetail::~CPanneauDetail() { SetListe(nullptr); }

void CPanneauDetail::SetListe(CListeConcours* liste) {
  if (CListeConcours* ancienne = m_liste.get()) {
    ancienne->Unbind(wxEVT_LIST_ITEM_SELECTED, &CPanneauDetail::OnSelectionListe, this);
    ancienne->Unbind(wxEVT_LIST_ITEM_DESELECTED, &CPanneauDetail::OnSelectionListe, this);
    if (m_surSelectionPosee) ancienne->m_surSelection = nullptr;
  }
  m_surSelectionPosee = false;
  m_liste = liste;
  if (!liste) return;
  liste->Bind(wxEVT_LIST_ITEM_SELECTED, &CPanneauDetail::OnSelectionListe, this);
  liste->Bind(wxEVT_LIST_ITEM_DESELECTED, &CPanneauDetail::OnSelectionListe, this);
  if (!liste->m_surSelection) {
    liste->m_surSelection = [this](int32_t ligne, uint32_t cle) { SurSelectionLigne(ligne, cle); };
    m_surSelectionPosee = true;
  }
}

void CPanneauDetail::OnSelectionListe(wxListEvent& event) {
  event.Skip();
  // Selection events come one per row: the panel looks once the list has settled.
  if (m_changementPrevu) return;
  m_changementPrevu = true;
  CallAfter([this] {
    m_changementPrevu = false;
    OnItemchangedListe();
  });
}

void CPanneauDetail::SurSelectionLigne(int32_t ligne, uint32_t cle) {
  // A row leaving the list during a save selects the next one: the save shows it.
  if (m_sauvegardeEnCours) return;
  bool supprime = false;
  if (ligne >= 0) {
    const CCleConcours k = CleDeListe(cle);
    if (Base().ExistsConcours(k)) {
      const CConcours c = Base().GetConcoursCle(k);
      AfficherDetail(c);
      supprime = c.m_bSupprime;
    }
    m_derniereCle = cle;
  } else {
    // The list is empty: the welcome text takes the panel. The fields keep the contest
    // shown last, whose page a launch that emptied the list still opens.
    m_derniereCle = 0xFFFFFFFFu;
    // The frame no longer names the contest it showed.
    AfficherTitre({});
    AfficherModeEmploi(true);
  }
  SetConsultation(true);
  const bool un = ligne >= 0 && !supprime;
  if (!ControlesCrees()) return;
  m_boutonModifier->Enable(un);
  m_boutonDetruire->Enable(un);
}

void CPanneauDetail::AfficherRien() {
  // The fields are emptied; the dates show today rather than a date of no contest.
  m_detail = CDetailConcours();
  m_detail.m_dateDebut = m_detail.m_dateFin = DateLocale(Maintenant());
  AfficherTitre({});
  m_derniereCle = 0xFFFFFFFFu;
  SetConsultation(true);
  if (ControlesCrees()) {
    const bool forumAvant = m_lienForum->IsShown();
    m_lienSouci->Hide();
    m_lienForum->Hide();
    if (forumAvant) RedimensionnerZones();
    DonneesVersControles();
    for (wxWindow* w : {static_cast<wxWindow*>(m_commentairesSite), static_cast<wxWindow*>(m_infos),
                        static_cast<wxWindow*>(m_paramPeriodique)})
      w->Hide();
    m_notes->Disable();
    m_notes2->Disable();
    m_lancer->Disable();
    m_boutonModifier->Disable();
    m_boutonDetruire->Disable();
  }
  AfficherModeEmploi(true);
}

void CPanneauDetail::RemplirSites() {
  m_sites = SitesDesConcours(Base());
  if (ControlesCrees()) RemplirComboSites();
}

void CPanneauDetail::RemplirComboSites() {
  wxArrayString noms;
  noms.reserve(m_sites.size());
  for (const std::string& s : m_sites) noms.push_back(ToWx(s));
  const wxString valeur = m_site->GetValue();
  m_site->Set(noms);
  m_site->SetValue(valeur);
}

void CPanneauDetail::AjouterSite(const std::string& site) {
  const int32_t place = PlaceSite(m_sites, site);
  if (site.empty() || place < 0) return;
  m_sites.insert(m_sites.begin() + place, site);
  if (ControlesCrees()) m_site->Insert(ToWx(site), static_cast<unsigned>(place));
}

// ---- commands ----------------------------------------------------------------------------

void CPanneauDetail::OnFait() {
  ControlesVersDonnees();
  m_detail.CliqueFait();
  m_ignore->SetValue(m_detail.m_bIgnore != 0);
}

void CPanneauDetail::OnIgnore() {
  ControlesVersDonnees();
  m_detail.CliqueIgnore();
  m_fait->SetValue(m_detail.m_bFait != 0);
}

bool CPanneauDetail::SaisieEnCours() const {
  return m_boutonModifier && m_boutonModifier->GetLabelText() == "Sauver";
}

CPanneauDetail::SaisieGardee CPanneauDetail::GarderSaisie() {
  SaisieGardee s;
  if (m_modeEmploi || !SaisieEnCours()) return s;
  ControlesVersDonnees();
  s.enCours = true;
  s.cle = CleListe(m_detail.m_cleAffichee.m_source, m_detail.m_cleAffichee.m_ident);
  s.detail = m_detail;
  return s;
}

void CPanneauDetail::RendreSaisie(const SaisieGardee& saisie) {
  if (!saisie.enCours || !m_liste || m_liste->LigneDeCle(saisie.cle) < 0) return;
  if (!Base().ExistsConcours(saisie.detail.m_cleAffichee)) return;
  m_liste->SelectionnerConcours(saisie.cle);
  AfficherDetail(Base().GetConcoursCle(saisie.detail.m_cleAffichee));
  m_derniereCle = saisie.cle;
  m_detail = saisie.detail;
  DonneesVersControles();
  SetConsultation(false);
}

void CPanneauDetail::OnModifierConcours() {
  // The welcome text shows no contest to edit, nor does a panel that has shown none yet.
  if (m_modeEmploi || !ControlesCrees()) return;
  ControlesVersDonnees();
  const bool sauver = SaisieEnCours();
  g_config.Log(19, "  modif concours mode %s", sauver ? "save" : "update");
  // No contest held (the list emptied under it): nothing to edit.
  if (!sauver && !Base().ExistsConcours(m_detail.m_cleAffichee)) return;
  SetConsultation(false);
  if (m_detail.m_bPeriodique) m_journalier->Disable();
  if (!sauver) {
    AllerAuPremierChamp();
    return;
  }
  if (!m_liste) return;

  ListeDuPanneau liste(*m_liste);
  CDemandesDialogues demandes(wxGetTopLevelParent(this), g_config);
  CSauvegardeDetail sauvegarde(Base(), liste, demandes, COptionsSauvegarde::DepuisConfig(g_config));
  sauvegarde.m_racineSite = m_racineSite;
  sauvegarde.m_envoyerFeedback = m_envoyerFeedback;
  sauvegarde.m_champsModifies = [this] { DonneesVersControles(); };
  CResultatSauvegarde r;
  {
    struct Pendant {
      bool& drapeau;
      explicit Pendant(bool& d) : drapeau(d) { drapeau = true; }
      ~Pendant() { drapeau = false; }
    } pendant(m_sauvegardeEnCours);
    r = sauvegarde.Sauver(m_detail, Maintenant());
  }

  if (!r.siteNouveau.empty()) AjouterSite(r.siteNouveau);
  switch (r.apres) {
    case ApresSauvegarde::RienSauve:
      return;
    case ApresSauvegarde::Sauve:
      // The stored contest as saved (a moved end date, the forum placeholder), still editable.
      MontrerDetail(*r.affiche);
      SetConsultation(false);
      break;
    case ApresSauvegarde::Suivant: {
      MontrerDetail(*r.affiche);
      SetConsultation(true);
      m_derniereCle = r.cleSelectionnee;
      const bool modifiable = !r.affiche->m_bSupprime;
      m_boutonModifier->Enable(modifiable);
      m_boutonDetruire->Enable(modifiable);
      break;
    }
    case ApresSauvegarde::Rien:
      AfficherRien();
      break;
  }
  m_liste->SetFocus();
}

void CPanneauDetail::OnNouveauConcours() {
  CConcList& base = Base();
  const bool periodique = m_filtreCourant && m_filtreCourant() == 13;
  const CConcours c = NouveauConcours(base, periodique, Maintenant());
  base.AddConcours(c, false);
  if (m_liste) m_liste->AjouterConcours(c);
  AfficherDetail(c);
  if (m_liste) {
    m_liste->MajCompteurs();
    m_liste->SelectionnerConcours(CleListe(c.m_source, c.m_ident));
  }
  AfficherDetail(c);
  m_derniereCle = CleListe(c.m_source, c.m_ident);
  SetConsultation(false);
  // A contest to type in from its first field, wherever the panel was scrolled to.
  m_zone->Scroll(0, 0);
  AllerAuPremierChamp();
}

void CPanneauDetail::AllerAuPremierChamp() {
  wxWindow* champ = m_site->GetTextCtrl() ? static_cast<wxWindow*>(m_site->GetTextCtrl()) : m_site;
  champ->SetFocus();
  m_site->SelectAll();
}

void CPanneauDetail::OnDetruireConcours() {
  // Nothing selected (an empty list): nothing to confirm.
  if (!m_liste || m_liste->ClesSelectionnees().empty()) return;
  if (!QuestionRivax("Attention, cette action ne peut pas \xEAtre annul\xE9" "e ! Il est conseill\xE9 d'IGNORER les "
                     "concours plut\xF4t que de les supprimer, afin de pouvoir les retrouver si besoin.\n\n"
                     "Confirmez-vous la suppression d\xE9" "finitive de ce(s) concours ?",
                     wxGetTopLevelParent(this), true))
    return;
  wxWindow* fenetre = wxGetTopLevelParent(this);
  AfficherFenetreAttente(fenetre);
  SetTexteFenetreAttente(kTexteMiseAJour);
  const std::vector<uint32_t> cles = m_liste->ClesSelectionnees();
  const int32_t premiere = m_liste->LigneSelectionnee();
  std::vector<CCleConcours> contests;
  contests.reserve(cles.size());
  for (uint32_t cle : cles) contests.push_back(CleDeListe(cle));
  // The base loses them in one pass; a row whose contest is already gone goes too.
  Base().DeleteConcoursListe(contests);
  m_liste->Freeze();
  for (uint32_t cle : cles) m_liste->SupprimerLigne(cle);
  m_liste->Thaw();
  FermerFenetreAttente();
  if (m_setNbNew) m_setNbNew(-1);
  m_liste->MajCompteurs();
  m_derniereCle = 0xFFFFFFFFu;
  m_liste->SelectionnerLigne(premiere);
}

void CPanneauDetail::Marquer(MarqueConcours marque) {
  if (!m_liste) return;
  AfficherFenetreAttente(wxGetTopLevelParent(this));
  SetTexteFenetreAttente(kTexteMiseAJour);
  CConcList& base = Base();
  // The selection is read once: rows the filter hides after their mark were selected too.
  const std::vector<uint32_t> cles = m_liste->ClesSelectionnees();
  m_liste->Freeze();
  for (uint32_t cle : cles) {
    const CCleConcours k = CleDeListe(cle);
    if (!base.ExistsConcours(k)) continue;
    CConcours c = base.GetConcoursCle(k);
    const bool feedback = AppliquerMarque(c, marque);
    base.UpdateConcours(c);
    if (feedback && m_envoyerFeedback) m_envoyerFeedback(c.m_source, c.m_ident);
    m_liste->MiseAJourLigne(c, false);
  }
  m_liste->Thaw();
  FermerFenetreAttente();
  m_liste->MajCompteurs();
  OnItemchangedListe();
}

void CPanneauDetail::OnMarquerFait() { Marquer(MarqueConcours::Fait); }
void CPanneauDetail::OnMarquerIgnore() { Marquer(MarqueConcours::Ignore); }
void CPanneauDetail::OnMarquerPrioritaire() { Marquer(MarqueConcours::Prioritaire); }
void CPanneauDetail::RemettreAFaire() { Marquer(MarqueConcours::AFaire); }
void CPanneauDetail::BasculerSpecial() { Marquer(MarqueConcours::Special); }

void CPanneauDetail::OnAgrandirZoneLots() {
  ++g_config.m_fenLots;
  RedimensionnerZones();
}

void CPanneauDetail::OnAgrandirZoneReponses() {
  --g_config.m_fenLots;
  RedimensionnerZones();
}

void CPanneauDetail::OnTailleZonesDefaut() {
  g_config.m_fenLots = 0;
  RedimensionnerZones();
}
