#include "mainwindow/PanneauDetail.h"

#include <algorithm>
#include <ctime>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/scrolbar.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "app/Config.h"
#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "mainwindow/ListeConcours.h"
#include "mainwindow/SauvegardeDetail.h"
#include "ui/DemandesDialogues.h"
#include "ui/HyperLink.h"
#include "ui/MenuEdit.h"
#include "ui/MessageBoxes.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

constexpr int kXLabel = 4;
constexpr int kXChamp = 88;
constexpr int kHauteurLigne = 34;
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
  CreerControles();
  SetConsultation(true);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    e.Skip();
    Disposer();
  });
  Disposer();
}

// ---- controls ----------------------------------------------------------------------------

void CPanneauDetail::CreerControles() {
  m_cadre = new wxStaticBox(this, wxID_ANY, wxString());
  m_zone = new wxScrolled<wxPanel>(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxVSCROLL);
  m_zone->SetScrollRate(0, 10);
  m_zone->ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
  wxWindow* z = m_zone;
  auto label = [z](int id, const char* texte) {
    auto* l = new wxStaticText(z, id, ToWx(texte), wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    l->SetWindowVariant(wxWINDOW_VARIANT_SMALL);
    return l;
  };
  auto bouton = [this, z](int id, const char* texte, const char* bulle) {
    auto* b = new wxButton(z, id, ToWx(texte), wxDefaultPosition, wxSize(26, 26), wxBU_EXACTFIT);
    b->SetToolTip(ToWx(bulle));
    b->Bind(wxEVT_BUTTON, [this, id](wxCommandEvent&) {
      if (m_surBouton) m_surBouton(id);
    });
    return b;
  };

  label(1047, "Organisateur :");
  // Sorted by the panel itself (SitesDesConcours, PlaceSite).
  m_site = new wxOwnerDrawnComboBox(z, IDC_SITE, {}, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxCB_DROPDOWN);
  m_notes = bouton(IDC_NOTES_SITE, "N", "notes personnelles sur le site");
  m_notes2 = bouton(IDC_NOTES_SITE2, "n", "notes personnelles sur le site");
  m_infos = bouton(IDC_INFOS_SITE, "i", "informations Rivax sur le site");
  m_commentairesSite = bouton(IDC_COMMENTAIRES_SITE, "C", "commentaires du site");

  label(1056, "Support :");
  m_support = new wxChoice(z, IDC_SUPPORT);
  for (const std::string& s : CDetailConcours::EntreesSupport()) m_support->Append(ToWx(s));
  label(1048, "Type concours :");
  m_type = new wxChoice(z, IDC_TYPE);
  for (const std::string& s : CDetailConcours::EntreesType()) m_type->Append(ToWx(s));

  label(1049, "D\xE9" "but / fin :");
  m_debut = new wxDatePickerCtrl(z, IDC_DEBUT, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                 wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  label(1053, "\xE0");
  m_fin = new wxDatePickerCtrl(z, IDC_FIN, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                               wxDP_DROPDOWN | wxDP_SHOWCENTURY);
  m_paramPeriodique = bouton(IDC_PARAM_PERIODIQUE, "P", "param\xE8tres du concours p\xE9riodique");

  label(1054, "URL concours :");
  m_url = new wxTextCtrl(z, IDC_URL);
  m_lancer = bouton(IDC_LANCER, ">", "lancement du concours");

  label(1051, "Lots :");
  m_lots = new wxTextCtrl(z, IDC_LOTS_EDIT, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  m_labelReponses = label(IDC_LABEL_REPONSES, "R\xE9ponses :");
  m_reponses = new CMenuEdit(z, IDC_REPONSES);
  m_lienForum = new CHyperLink(z, IDC_LIEN_FORUM, "Voir r\xE9ponses sur le forum");
  m_lienForum->SetTipText("Cliquez ici pour acc\xE9" "der aux r\xE9ponses sur le forum");
  m_lienForum->Hide();
  label(1055, "Principe :");
  m_principe = new wxTextCtrl(z, IDC_PRINCIPE, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
  label(1052, "Commentaires :");
  m_comm = new wxTextCtrl(z, IDC_COMMENTAIRES, {}, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);

  m_fait = new wxCheckBox(z, IDC_FAIT, ToWx("Fait"));
  m_ignore = new wxCheckBox(z, IDC_IGNORE, ToWx("Ignor\xE9"));
  m_journalier = new wxCheckBox(z, IDC_JOURNALIER, ToWx("Journalier"));
  m_qs = new wxCheckBox(z, IDC_QS, ToWx("Question subsidiaire"));
  m_prio = new wxCheckBox(z, IDC_PRIO, ToWx("A faire en priorit\xE9"));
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

  m_lienSouci = new CHyperLink(z, IDC_LIEN_SOUCI, "Signaler un souci");
  m_lienSouci->SetTipText("Cliquez ici pour signaler un souci avec ce concours (r\xE9ponse incorrecte, lien "
                          "cass\xE9, etc.)");
  m_lienSouci->Hide();

  m_boutonNouveau = new wxButton(this, IDC_NOUVEAU, ToWx("Nouveau"));
  m_boutonModifier = new wxButton(this, IDC_MODIFIER, ToWx("Modifier"));
  m_boutonDetruire = new wxButton(this, IDC_DETRUIRE, ToWx("D\xE9truire"));
  m_boutonModifier->Disable();
  m_boutonDetruire->Disable();
  m_lancer->Disable();
  m_notes2->Hide();
  m_commentairesSite->Hide();
  m_infos->Hide();
  m_paramPeriodique->Hide();

  m_boutonNouveau->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnNouveauConcours(); });
  m_boutonModifier->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnModifierConcours(); });
  m_boutonDetruire->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDetruireConcours(); });
  m_fait->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnFait(); });
  m_ignore->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnIgnore(); });
}

void CPanneauDetail::Disposer() {
  // The frame and the buttons on the panel, the fields in their area above the buttons.
  const wxSize panneau = GetClientSize();
  m_cadre->SetSize(2, 0, std::max(10, panneau.x - 4), std::max(10, panneau.y - 2));
  const int yBoutons = panneau.y - 34;
  const int largeurBouton = std::max(40, (panneau.x - 16 - 8) / 3);
  m_boutonNouveau->SetSize(8, yBoutons, largeurBouton, 28);
  m_boutonModifier->SetSize(8 + largeurBouton + 4, yBoutons, largeurBouton, 28);
  m_boutonDetruire->SetSize(8 + 2 * (largeurBouton + 4), yBoutons, largeurBouton, 28);
  m_zone->SetSize(4, 16, std::max(10, panneau.x - 8), std::max(10, yBoutons - 4 - 16));

  // Below this height the fields are laid out for it and their area scrolls.
  constexpr int kHauteurMin = 540;
  const wxSize taille = m_zone->GetClientSize();
  const int W = taille.x;
  const int H = std::max(taille.y, kHauteurMin);
  m_zone->SetVirtualSize(W, H);
  const wxPoint origine = m_zone->CalcScrolledPosition(wxPoint(0, 0));
  const int largeur = std::max(60, W - kXChamp - 4);
  const bool etroit = W < 320;
  auto placer = [&](int id, int x, int y, int w, int h) {
    if (wxWindow* c = m_zone->FindWindow(id)) c->SetSize(origine.x + x, origine.y + y, std::max(w, 1), std::max(h, 1));
  };
  auto ligne = [&](int labelId, int champId, int y, int champLargeur) {
    placer(labelId, kXLabel, y + 7, kXChamp - kXLabel - 2, 18);
    placer(champId, kXChamp, y, champLargeur, kHauteurLigne - 2);
  };
  int y = 4;
  ligne(1047, IDC_SITE, y, largeur - 28);
  for (int id : {IDC_NOTES_SITE, IDC_NOTES_SITE2}) placer(id, W - 4 - 26, y + 2, 26, 26);
  y += kHauteurLigne;
  ligne(1056, IDC_SUPPORT, y, largeur - 28);
  placer(IDC_INFOS_SITE, W - 4 - 26, y + 2, 26, 26);
  y += kHauteurLigne;
  ligne(1048, IDC_TYPE, y, largeur - 28);
  placer(IDC_COMMENTAIRES_SITE, W - 4 - 26, y + 2, 26, 26);
  y += kHauteurLigne;
  ligne(1049, IDC_DEBUT, y, largeur - 28);
  placer(IDC_PARAM_PERIODIQUE, W - 4 - 26, y + 2, 26, 26);
  y += kHauteurLigne;
  placer(1053, kXChamp - 16, y + 7, 14, 18);
  placer(IDC_FIN, kXChamp, y, largeur - 28, kHauteurLigne - 2);
  y += kHauteurLigne;
  ligne(1054, IDC_URL, y, largeur - 28);
  placer(IDC_LANCER, W - 4 - 26, y + 2, 26, 26);
  y += kHauteurLigne;
  placer(1051, kXLabel, y + 4, kXChamp - kXLabel - 2, 18);
  placer(IDC_LOTS_EDIT, kXChamp, y, largeur, 72);

  // From the bottom: report link, boxes, comments, principle.
  placer(IDC_LIEN_SOUCI, kXLabel, H - 20, W - 16, 18);
  // Three lines of boxes in a narrow panel, two in a wider one.
  const int yCases = etroit ? H - 86 : H - 66;
  const int demi = (W - 16) / 2;
  placer(IDC_FAIT, kXLabel, yCases, 70, 22);
  placer(IDC_IGNORE, kXLabel + 72, yCases, 80, 22);
  placer(IDC_JOURNALIER, kXLabel + 154, yCases, W - kXLabel - 154 - 8, 22);
  if (etroit) {
    placer(IDC_QS, kXLabel, yCases + 20, W - 16, 22);
    placer(IDC_PRIO, kXLabel, yCases + 40, W - 16, 22);
  } else {
    placer(IDC_QS, kXLabel, yCases + 22, demi, 22);
    placer(IDC_PRIO, kXLabel + demi, yCases + 22, demi, 22);
  }
  const int hauteurTexte = HauteurTexteMultiligne(m_zone);
  const int yComm = yCases - hauteurTexte - 4;
  placer(1052, kXLabel, yComm + 2, kXChamp - kXLabel - 2, 18);
  placer(IDC_COMMENTAIRES, kXChamp, yComm, largeur, hauteurTexte);
  const int P = yComm - hauteurTexte - 4;
  placer(1055, kXLabel, P + 2, kXChamp - kXLabel - 2, 18);
  placer(IDC_PRINCIPE, kXChamp, P, largeur, hauteurTexte);
  placer(IDC_LABEL_REPONSES, kXLabel, P, kXChamp - kXLabel - 2, 18);  // replaced by the zones
  placer(IDC_REPONSES, kXChamp, P, largeur, 10);
  placer(IDC_LIEN_FORUM, kXLabel, P - 18, W - 16, 16);
  RedimensionnerZones();
}

void CPanneauDetail::RedimensionnerZones() {
  // The prizes zone grows by 5 pixels a step and the answers zone shrinks as much; the
  // forum link, when shown, takes 14 pixels under the answers.
  const int k = g_config.m_fenLots;
  const int f = m_lienForum->IsShown() ? 14 : 0;
  const wxRect rl = m_lots->GetRect(), rr = m_reponses->GetRect(), rla = m_labelReponses->GetRect();
  const int T = rl.y, P = m_principe->GetRect().y;
  m_lots->SetSize(rl.x, T, rl.width, std::max(0, 5 * k + 72));
  m_reponses->SetSize(rr.x, T + 5 * k + 78, rr.width, std::max(0, P - T - 5 * k - f - 84));
  m_labelReponses->SetSize(rla.x, T + 5 * k + 80, rla.width, rla.height);
}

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

void CPanneauDetail::MontrerDetail(const CConcours& c) {
  const bool forumAvant = m_lienForum->IsShown();
  m_titre = " " + m_detail.m_strRef + "           ";
  m_cadre->SetLabel(ToWx(m_titre));
  m_notes->Enable(!m_detail.m_strSite.empty());
  m_lancer->Enable();
  m_boutonDetruire->Enable();
  m_boutonModifier->Enable();
  m_boutonModifier->SetLabel(ToWx("Modifier"));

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

void CPanneauDetail::SetConsultation(bool consultation) {
  m_consultation = consultation;
  const bool edition = !consultation;
  for (wxWindow* w : {static_cast<wxWindow*>(m_debut), static_cast<wxWindow*>(m_fin),
                      static_cast<wxWindow*>(m_paramPeriodique), static_cast<wxWindow*>(m_site),
                      static_cast<wxWindow*>(m_type), static_cast<wxWindow*>(m_support),
                      static_cast<wxWindow*>(m_fait), static_cast<wxWindow*>(m_ignore),
                      static_cast<wxWindow*>(m_journalier), static_cast<wxWindow*>(m_qs),
                      static_cast<wxWindow*>(m_prio)})
    w->Enable(edition);
  for (wxTextCtrl* t : {m_lots, m_comm, static_cast<wxTextCtrl*>(m_reponses), m_principe, m_url})
    t->SetEditable(edition);
  if (edition && m_detail.m_bPeriodique) m_journalier->Disable();
  m_boutonModifier->SetLabel(ToWx(consultation ? "Modifier" : "Sauver"));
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
  }
  SetConsultation(true);
  const bool un = ligne >= 0 && !supprime;
  m_boutonModifier->Enable(un);
  m_boutonDetruire->Enable(un);
}

void CPanneauDetail::AfficherRien() {
  // The fields are emptied; the dates show today rather than a date of no contest.
  m_detail = CDetailConcours();
  m_detail.m_dateDebut = m_detail.m_dateFin = DateLocale(Maintenant());
  m_titre.clear();
  m_cadre->SetLabel(wxString());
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
  m_derniereCle = 0xFFFFFFFFu;
  SetConsultation(true);
  m_lancer->Disable();
  m_boutonModifier->Disable();
  m_boutonDetruire->Disable();
}

void CPanneauDetail::RemplirSites() {
  m_sites = SitesDesConcours(Base());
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
  m_site->Insert(ToWx(site), static_cast<unsigned>(place));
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
  return m_boutonModifier && m_boutonModifier->GetLabel() == "Sauver";
}

void CPanneauDetail::OnModifierConcours() {
  ControlesVersDonnees();
  const bool sauver = SaisieEnCours();
  g_config.Log(19, "  modif concours mode %s", sauver ? "save" : "update");
  // No contest held (the list emptied under it): nothing to edit.
  if (!sauver && !Base().ExistsConcours(m_detail.m_cleAffichee)) return;
  SetConsultation(false);
  if (m_detail.m_bPeriodique) m_journalier->Disable();
  if (!sauver) {
    if (m_liste) m_liste->SetFocus();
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
}

void CPanneauDetail::OnDetruireConcours() {
  if (!m_liste) return;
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
