#include "ui/TemplateConcPeriodiqueDlg.h"

#include <cstdlib>
#include <string>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "database/ConcoursPeriodiques.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

CTemplateConcPeriodiqueDlg::CTemplateConcPeriodiqueDlg(int nIdent, wxWindow* pParent)
    : CDialogueModal(pParent, wxID_ANY, ToWx("Concours p\xE9riodique [xxx]")), m_nIdent(nIdent) {
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxPoint(x, y)); };
  const auto dus = [this](int w, int h) { return ConvertDialogToPixels(wxSize(w, h)); };
  SetClientSize(dus(220, 148));
  const wxTextValidator chiffres(wxFILTER_DIGITS);
  new wxStaticText(this, wxID_ANY, ToWx("Cr\xE9\x65r une nouvelle instance du concours tous les"), du(7, 9), dus(160, 8));
  m_periode = new wxTextCtrl(this, IDC_PERIODIQUE_PERIODE, "", du(168, 7), dus(24, 12), 0, chiffres);
  new wxStaticText(this, wxID_ANY, "jours", du(197, 9), dus(16, 8));
  new wxStaticText(this, wxID_ANY, ToWx("Fixer la date de fin de l'instance \xE0 date de d\xE9" "but +"), du(7, 25),
                   dus(160, 8));
  m_duree = new wxTextCtrl(this, IDC_PERIODIQUE_DUREE, "", du(168, 22), dus(24, 12), 0, chiffres);
  new wxStaticText(this, wxID_ANY, "jours", du(197, 25), dus(16, 8));
  new wxStaticText(this, wxID_ANY,
                   ToWx("Le premier concours sera cr\xE9\xE9 \xE0 la date de d\xE9" "but du mod\xE8le. Si vous avez mis "
                        "une date pass\xE9" "e ou aujourd'hui, il ne sera cr\xE9\xE9 qu'au red\xE9marrage de Rivax."),
                   du(7, 44), dus(206, 26));
  new wxStaticText(this, wxID_ANY,
                   ToWx("Tous les param\xE8tres seront copi\xE9s depuis le mod\xE8le du concours (site organisateur, "
                        "URL, lots, r\xE9ponses, commentaires, options) \xE0 l'exception des dates de d\xE9" "but et de fin."),
                   du(7, 75), dus(206, 25));
  m_confirmer = new wxCheckBox(this, IDC_PERIODIQUE_CONFIRMER,
                               ToWx("demander confirmation avant la cr\xE9\x61tion d'une instance"), du(7, 107), dus(190, 10));
  auto* valider = new wxButton(this, wxID_OK, "Valider", du(137, 129), dus(35, 12));
  valider->SetDefault();
  new wxButton(this, wxID_CANCEL, "Annuler", du(178, 129), dus(35, 12));
  Bind(wxEVT_BUTTON, &CTemplateConcPeriodiqueDlg::OnOK, this, wxID_OK);
}

int CTemplateConcPeriodiqueDlg::ShowModal() {
  SetTitle(ToWx("Concours p\xE9riodique [" + std::to_string(m_nIdent) + "]"));
  m_periode->ChangeValue(std::to_string(m_nPeriode));
  m_duree->ChangeValue(std::to_string(m_nDuree));
  m_confirmer->SetValue(m_bConfirmer);
  m_periode->SetFocus();
  return CDialogueModal::ShowModal();
}

bool CTemplateConcPeriodiqueDlg::LireNombre(wxTextCtrl* champ, int& valeur) {
  const std::string texte = FromWx(champ->GetValue());
  char* fin = nullptr;
  const long v = std::strtol(texte.c_str(), &fin, 10);
  if (texte.empty() || *fin != '\0' || v < 1 || v > 999) {
    MessageRivax("Entrez un entier compris entre 1 et 999.", wxOK | wxICON_EXCLAMATION, this);
    champ->SetFocus();
    champ->SelectAll();
    return false;
  }
  valeur = static_cast<int>(v);
  return true;
}

void CTemplateConcPeriodiqueDlg::OnOK(wxCommandEvent&) {
  int periode = 0, duree = 0;
  if (!LireNombre(m_periode, periode) || !LireNombre(m_duree, duree)) return;
  m_nPeriode = periode;
  m_nDuree = duree;
  m_bConfirmer = m_confirmer->GetValue();
  EndModal(wxID_OK);
}

bool EditerParametresPeriodique(std::string& texte, int nIdent, wxWindow* pParent) {
  ParametresPeriodique p = ParametresPeriodique::Lire(texte);
  CTemplateConcPeriodiqueDlg dlg(nIdent, pParent);
  dlg.m_nDuree = p.duree;
  dlg.m_nPeriode = p.periode;
  dlg.m_bConfirmer = p.confirmer == 1;
  if (dlg.ShowModal() != wxID_OK) return false;
  p.duree = dlg.m_nDuree;
  p.periode = dlg.m_nPeriode;
  p.confirmer = dlg.m_bConfirmer ? 1 : 0;
  texte = p.Ecrire();
  return true;
}
