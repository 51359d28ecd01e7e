/*
 * A text edit whose context menu is built afresh at each request from the current text, selection
 * and settings. OnContextMenu shows it and passes the picked entry to OnCommand, which changes the
 * text size, copies, pastes, or puts one answer on the clipboard. m_reponses links the two: it is
 * handed over while the menu is built and looked up by number afterwards, so an answer's command
 * refers to the last menu built.
 */
#include "ui/MenuEdit.h"

#include <wx/menu.h>

#include "app/Config.h"
#include "database/AnswersTokenizer.h"
#include "ui/DynamicIds.h"
#include "ui/OuvrirMenu.h"
#include "ui/PolicePixels.h"
#include "ui/Utilitaires.h"
#include "ui/WxText.h"

CMenuEdit::CMenuEdit(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                     const wxSize& size, long style) {
  // Goes through this class's Create, so the menu handler is bound whether the edit is made in one
  // step or two.
  Create(parent, id, value, pos, size, style);
}

bool CMenuEdit::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style) {
  if (!wxTextCtrl::Create(parent, id, value, pos, size, style)) return false;
  Bind(wxEVT_CONTEXT_MENU, &CMenuEdit::OnContextMenu, this);
  return true;
}

int CMenuEdit::TailleCourante() const {
  // 0 means the edit keeps its own font: the steps then start from the default size.
  const int taille = (m_pConfig ? m_pConfig : &g_config)->m_sizRep;
  return taille > 0 ? taille : kTailleReponsesDefaut;
}

void CMenuEdit::SetTailleTexte(int nTaille) {
  // Zero or less leaves the present font alone.
  if (nTaille <= 0) return;
  SetFont(rivax::PolicePixels(GetFont(), nTaille));
  Refresh();
}

std::unique_ptr<wxMenu> CMenuEdit::ConstruireMenu() {
  const std::string texte = FromWx(GetValue());
  long debut = 0;
  long fin = 0;
  GetSelection(&debut, &fin);
  MenuEditEtat etat;
  etat.copier = m_bCopier;
  etat.coller = m_bColler;
  etat.taille = m_bTaille;
  etat.selection = debut != fin;
  etat.lectureSeule = !IsEditable();
  etat.tailleTexte = TailleCourante();
  const auto items = ConstruireMenuEdit(texte, ListerReponses(texte), etat, m_reponses);

  auto menu = std::make_unique<wxMenu>();
  for (const MenuEditItem& item : items) {
    if (item.separateur) {
      menu->AppendSeparator();
      continue;
    }
    const int id = WxIdDeCommande(item.id);
    // A command that gets a negative id has no entry in the menu.
    if (id < 0) continue;
    menu->Append(id, ToWx(LibelleMenu(item.texte)));
    if (item.grise) menu->Enable(id, false);
  }
  return menu;
}

void CMenuEdit::OnContextMenu(wxContextMenuEvent& event) {
  SetFocus();
  std::unique_ptr<wxMenu> menu = ConstruireMenu();
  const int id = rivax::ChoisirDansMenu(this, *menu, this, rivax::DemandeMenu::De(event));
  if (id != wxID_NONE) OnCommand(CommandeDeWxId(id));
}

bool CMenuEdit::OnCommand(int nCommande) {
  CConfig& config = m_pConfig ? *m_pConfig : g_config;
  switch (nCommande) {
    case ID_REP_TAILLE_DEFAUT:
    case ID_REP_TAILLE_MOINS:
    case ID_REP_TAILLE_PLUS: {
      // The step starts from the configured size, not from the font shown: with m_sizRep at 14,
      // ID_REP_TAILLE_PLUS stores and shows 16; at 0 it gives kTailleReponsesDefaut + 2.
      int taille = TailleCourante();
      if (nCommande == ID_REP_TAILLE_DEFAUT) taille = kTailleReponsesDefaut;
      if (nCommande == ID_REP_TAILLE_MOINS) taille -= 2;
      if (nCommande == ID_REP_TAILLE_PLUS) taille += 2;
      config.m_sizRep = taille;
      SetTailleTexte(taille);
      return true;
    }
    case ID_REP_COPIER: {
      long debut = 0;
      long fin = 0;
      GetSelection(&debut, &fin);
      // With nothing selected the whole text is copied, and it stays selected.
      if (debut == fin) SelectAll();
      Copy();
      return true;
    }
    case ID_REP_COLLER:
      Paste();
      return true;
    default:
      break;
  }
  // Answers are numbered from ID_REP_PREMIERE. A number within the bound but absent from the map
  // copies an empty text; one outside it is not handled here.
  const int numero = nCommande - ID_REP_PREMIERE;
  if (numero >= 0 && numero <= static_cast<int>(m_reponses.size())) {
    const auto it = m_reponses.find(numero);
    return CopierDansPressePapiers(it == m_reponses.end() ? std::string() : it->second);
  }
  return false;
}
