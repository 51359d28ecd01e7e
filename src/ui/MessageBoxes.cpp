#include "ui/MessageBoxes.h"

#include <algorithm>
#include <deque>

#include <wx/msgdlg.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/dcscreen.h>
#include <wx/settings.h>
// The generic box needs the toolkit's message box declarations first.
#include <wx/generic/msgdlgg.h>

#include "app/AppTexts.h"
#include "ui/InterfaceFrancaise.h"
#include "ui/LettresBoutons.h"
#include "ui/PlacementFenetre.h"
#include "ui/TexteLignes.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace msgtest {

namespace {
std::deque<Reponse>& File() {
  static std::deque<Reponse> file;
  return file;
}
std::vector<std::string>& Vus() {
  static std::vector<std::string> vus;
  return vus;
}
}  // namespace

void ProchaineReponse(Reponse r) { File().push_back(r); }
const std::vector<std::string>& MessagesVus() { return Vus(); }
void Oublier() {
  File().clear();
  Vus().clear();
}

bool PrendreReponse(const std::string& texte, Reponse* r) {
  if (File().empty()) return false;
  *r = File().front();
  File().pop_front();
  Vus().push_back(texte);
  return true;
}

}  // namespace msgtest

namespace {

// The toolkit's own box is placed by the window manager alone, which puts it in a corner of
// the screen; this one is laid out by the program and opens centred over its owner (the
// program's main window when the owner is not shown, else the screen), whole on its monitor.
class CBoiteMessage : public wxGenericMessageDialog {
 public:
  CBoiteMessage(wxWindow* proprietaire, const wxString& texte, const wxString& titre, long style)
      : wxGenericMessageDialog(proprietaire, texte, titre, style), m_proprietaire(proprietaire) {
    Bind(wxEVT_CHAR_HOOK, &CBoiteMessage::SurTouche, this);
  }

  // Laid out when the run starts: placed once its size is known, just before it shows.
  bool Show(bool montrer = true) override {
    if (montrer && !m_place) {
      m_place = true;
      m_lettres.Attribuer(Boutons(this));
      // A question without "Annuler" is answered "Non" by Escape and the close box.
      if (FindWindow(wxID_NO) && !FindWindow(wxID_CANCEL)) SetEscapeId(wxID_NO);
      // A letter's label may need more room than the toolkit's own had.
      InvalidateBestSize();
      const wxSize voulue = GetBestSize();
      if (voulue.x > GetSize().x || voulue.y > GetSize().y)
        SetSize(std::max(voulue.x, GetSize().x), std::max(voulue.y, GetSize().y));
      Layout();
      ElargirPourLeTitre();
      rivax::CentrerSurProprietaire(this, m_proprietaire);
    }
    return wxGenericMessageDialog::Show(montrer);
  }

 private:
  // The buttons answer their underlined letter, with Alt or alone, as the toolkit's own box
  // did: a question is answered "N" without a thought. The box has no field to type in.
  void SurTouche(wxKeyEvent& event) {
    if (!m_lettres.Repondre(event)) event.Skip();
  }

  // The buttons below `w`, in the order they were made.
  static std::vector<wxButton*> Boutons(wxWindow* w) {
    std::vector<wxButton*> boutons;
    for (wxWindow* enfant : w->GetChildren()) {
      if (auto* bouton = dynamic_cast<wxButton*>(enfant)) boutons.push_back(bouton);
      for (wxButton* b : Boutons(enfant)) boutons.push_back(b);
    }
    return boutons;
  }

  // The window manager writes the title in the frame, beside its buttons, and cuts it when
  // the box is narrower: a short text under a long title ("... - alarme 07:59") would lose
  // the title's middle. The box is made as wide as the title in a bold font (frames write
  // titles in bold) with room for the frame's buttons, within its monitor.
  void ElargirPourLeTitre() {
    constexpr int kBoutonsCadre = 120;
    const wxFont gras = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
    int largeurTitre = 0;
    GetTextExtent(GetTitle(), &largeurTitre, nullptr, nullptr, nullptr, &gras);
    const wxRect ecran = rivax::ZoneEcranPour(m_proprietaire ? m_proprietaire->GetScreenRect() : wxRect());
    const int voulue = std::min(largeurTitre + kBoutonsCadre, ecran.width - 40);
    if (GetSize().x < voulue) {
      SetMinSize(wxSize(voulue, GetSize().y));
      SetSize(voulue, GetSize().y);
      Layout();
    }
  }

  wxWindow* m_proprietaire;
  rivax::CLettresBoutons m_lettres;
  bool m_place = false;
};

// The text broken at its spaces where a line would be wider than `largeur` pixels in the
// boxes' font; its own line breaks stay. Measured on the screen: the box itself has no
// toolkit window until it is shown.
wxString CouperLignes(const wxString& texte, int largeur) {
  wxScreenDC dc;
  dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
  wxString resultat;
  const wxArrayString lignes = wxSplit(texte, '\n', '\0');
  for (size_t l = 0; l < lignes.size(); ++l) {
    if (l > 0) resultat += '\n';
    wxString ligne;
    bool premier = true;
    for (const wxString& mot : wxSplit(lignes[l], ' ', '\0')) {
      const wxString essai = premier ? mot : ligne + ' ' + mot;
      if (!premier && !ligne.empty() && dc.GetTextExtent(essai).x > largeur) {
        resultat += ligne + '\n';
        ligne = mot;
      } else {
        ligne = essai;
      }
      premier = false;
    }
    resultat += ligne;
  }
  return resultat;
}

}  // namespace

int MessageRivax(const std::string& strTexte, long style, wxWindow* parent,
                 const std::string& strTitre) {
  msgtest::Reponse r;
  if (msgtest::PrendreReponse(strTexte, &r)) {
    switch (r) {
      case msgtest::Reponse::Oui: return wxYES;
      case msgtest::Reponse::Non: return wxNO;
      case msgtest::Reponse::Annuler: return wxCANCEL;
      default: return wxOK;
    }
  }
  const std::string titre = strTitre.empty() ? AppTexts().m_titre2 : strTitre;
  // A text written with CR LF line ends shows one break for each, not two.
  wxWindow* proprietaire = ProprietaireVisible(parent);
  // A long line is broken to half its monitor's width, so the box stays whole on screen.
  const wxRect ecran = rivax::ZoneEcranPour(proprietaire ? proprietaire->GetScreenRect() : wxRect());
  CBoiteMessage dlg(proprietaire, CouperLignes(ToWxLignes(strTexte), std::max(300, ecran.width / 2)), ToWx(titre),
                    style);
  // French buttons even where no French locale could be set: the texts ask for "Oui" or "Non".
  using rivax::LibelleBoutonFrancais;
  if (style & wxYES_NO) {
    if (style & wxCANCEL)
      dlg.SetYesNoCancelLabels(LibelleBoutonFrancais(wxID_YES), LibelleBoutonFrancais(wxID_NO),
                               LibelleBoutonFrancais(wxID_CANCEL));
    else
      dlg.SetYesNoLabels(LibelleBoutonFrancais(wxID_YES), LibelleBoutonFrancais(wxID_NO));
  } else if (style & wxCANCEL) {
    dlg.SetOKCancelLabels(LibelleBoutonFrancais(wxID_OK), LibelleBoutonFrancais(wxID_CANCEL));
  } else {
    dlg.SetOKLabel(LibelleBoutonFrancais(wxID_OK));
  }
  switch (dlg.ShowModal()) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    default: return wxOK;
  }
}

bool QuestionRivax(const std::string& strTexte, wxWindow* parent, bool nonParDefaut) {
  const long style = wxYES_NO | wxICON_QUESTION | (nonParDefaut ? wxNO_DEFAULT : 0);
  return MessageRivax(strTexte, style, parent) == wxYES;
}
