/*
 * Builds the page that sets how often information is fetched from the Internet and holds the
 * access details of a personal FTP server. The constructor creates empty fields and a slider at
 * its minimum; TransferDataToWindow() then fills them from the model and TransferDataFromWindow()
 * copies them back. No control depends on another, so there is no event handler and no enabled
 * state to maintain.
 */
#include "options/OptInternetDlg.h"

#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "options/OptionsIds.h"
#include "ui/WxText.h"

COptInternetDlg::COptInternetDlg(wxWindow* parent, COptInternetModele& modele)
    : COptPageDlg(parent, modele), m_m(modele) {
  auto* racine = new wxBoxSizer(wxVERTICAL);
  const wxSizerFlags ligne = wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP, 8);
  auto* texte = new wxStaticText(this, wxID_ANY,
                                 ToWx("fr\xE9quence de rafraichissement des informations obtenues via Internet "
                                      "(messagerie, nouveaux concours \xE0 importer, commentaires Rivax, etc)"));
  ReplierEnFrancais(texte, 420);
  racine->Add(texte, ligne);
  auto* curseur = new wxBoxSizer(wxHORIZONTAL);
  curseur->Add(new wxStaticText(this, wxID_ANY, ToWx("tr\xE8s souvent")), wxSizerFlags().CentreVertical());
  // The minimum is given twice, as starting value and as lower bound. The left end, labelled as
  // very often, is the smallest number: a larger value means less frequent refreshing.
  m_freq = new wxSlider(this, IDC_OPT_FREQ_DAEMONS, COptInternetModele::kFreqMin, COptInternetModele::kFreqMin,
                        COptInternetModele::kFreqMax, wxDefaultPosition, wxSize(240, -1),
                        wxSL_HORIZONTAL | wxSL_AUTOTICKS);
  m_freq->SetTickFreq(4);
  curseur->Add(m_freq, wxSizerFlags(1).CentreVertical().Border(wxLEFT | wxRIGHT, 4));
  curseur->Add(new wxStaticText(this, wxID_ANY, ToWx("de temps en temps")), wxSizerFlags().CentreVertical());
  racine->Add(curseur, ligne);
  racine->Add(new wxStaticText(this, wxID_ANY,
                               ToWx("(\xE9vitez de choisir une fr\xE9quence trop rapide si votre PC et votre "
                                    "connexion Internet sont un peu lents)")),
              ligne);

  // A wider gap above the FTP block; its heading keeps the page's left margin.
  racine->AddSpacer(8);
  racine->Add(new wxStaticText(this, wxID_ANY, ToWx("acc\xE8s \xE0 un serveur FTP personnel :")), ligne);
  auto* grille = new wxFlexGridSizer(2, wxSize(8, 6));
  // Columns count from 0: the edits take the spare width and the labels keep theirs.
  grille->AddGrowableCol(1);
  // Adds one row and returns its edit. The grid fills from left to right over two columns, so the
  // label and the edit must be added together and in this order; a lone item would shift all the
  // rows after it.
  const auto champ = [&](const char* libelle, int id, long style) {
    grille->Add(new wxStaticText(this, wxID_ANY, ToWx(libelle)), wxSizerFlags().CentreVertical());
    auto* edit = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(220, -1), style);
    grille->Add(edit, wxSizerFlags().Expand());
    return edit;
  };
  m_login = champ("login : ", IDC_OPT_LOGIN_FTP, 0);
  // The style masks only what is displayed: GetValue() still returns the password as typed.
  m_pwd = champ("mot de passe : ", IDC_OPT_PWD_FTP, wxTE_PASSWORD);
  m_server = champ("serveur : ", IDC_OPT_SERVER_FTP, 0);
  m_folder = champ("dossier :", IDC_OPT_FOLDER_FTP, 0);
  racine->Add(grille, ligne);
  racine->Add(new wxStaticText(this, wxID_ANY,
                               ToWx("(si vous laissez le mot de passe vide, il vous sera demand\xE9 \xE0 chaque "
                                    "acc\xE8s)")),
              ligne);
  SetSizer(racine);
}

bool COptInternetDlg::TransferDataToWindow() {
  // A stored 30 would therefore show as 20, and the next TransferDataFromWindow() would put 20 in
  // the model.
  m_freq->SetValue(m_m.m_freqDaemons);  // the slider keeps a stored value within 1 to 20
  // ChangeValue() sets the text without sending a text event, unlike SetValue().
  m_login->ChangeValue(ToWx(m_m.m_loginFTP));
  m_pwd->ChangeValue(ToWx(m_m.m_pwdFTP));
  m_server->ChangeValue(ToWx(m_m.m_serverFTP));
  m_folder->ChangeValue(ToWx(m_m.m_folderFTP));
  return true;
}

// Accepts whatever was typed, without checking the server or the folder. An empty password is a
// valid entry, as the note under the fields tells the user.
bool COptInternetDlg::TransferDataFromWindow() {
  m_m.m_freqDaemons = m_freq->GetValue();
  m_m.m_loginFTP = FromWx(m_login->GetValue());
  m_m.m_pwdFTP = FromWx(m_pwd->GetValue());
  m_m.m_serverFTP = FromWx(m_server->GetValue());
  m_m.m_folderFTP = FromWx(m_folder->GetValue());
  return true;
}
