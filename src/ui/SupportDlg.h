#pragma once
// "Support Rivax": what the maker needs to look at a user's problem, sent as a mail with the
// chosen files attached, or handed to the desktop's mail program, or shown to be copied.
// The send runs on a worker under the wait window; the dialog stays open whatever happened.
#include <memory>
#include <string>

#include "net/MailSupport.h"
#include "ui/DialogueModal.h"

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

constexpr int IDD_SUPPORT = 224;
constexpr int IDC_SUPPORT_PLATEFORME = 1255;
constexpr int IDC_SUPPORT_FIREWALL_AUCUN = 1260;
constexpr int IDC_SUPPORT_FIREWALL_OUI = 1261;
constexpr int IDC_SUPPORT_NOM_FIREWALL = 1262;
constexpr int IDC_SUPPORT_BASE = 1264;
constexpr int IDC_SUPPORT_CONFIG = 1265;
constexpr int IDC_SUPPORT_COPIE = 1267;
constexpr int IDC_SUPPORT_DESCRIPTION = 1268;
constexpr int IDC_SUPPORT_SAUVEGARDES = 1269;
constexpr int IDC_SUPPORT_NB_SAUVEGARDES = 1270;
constexpr int IDC_SUPPORT_OUTLOOK = 1271;
constexpr int IDC_SUPPORT_INCREDIMAIL = 1272;
constexpr int IDC_SUPPORT_AUTRE = 1273;
constexpr int IDC_SUPPORT_EMAIL = 1274;
constexpr int IDC_SUPPORT_DESTINATION = 1276;

class CSupportDlg : public CDialogueModal {
 public:
  // `cheminReglages`: the settings file the program read; empty for the data folder's one.
  explicit CSupportDlg(wxWindow* parent, const std::string& cheminReglages = {});
  ~CSupportDlg() override;

  // True while a send runs (the dialog then takes no input and cannot be closed).
  bool EnvoiEnCours() const { return m_enCours; }

 private:
  void OnEnvoyer();
  wxTextCtrl* ChampManquant(std::string& message) const;
  void Terminer(const mailsupport::Issue& issue);
  mailsupport::Formulaire Lire() const;
  mailsupport::Contexte Contexte() const;

  std::string m_cheminReglages;
  std::string m_plateforme;
  bool m_enCours = false;
  std::shared_ptr<bool> m_vivant = std::make_shared<bool>(true);

  wxRadioButton* m_messagerie[3] = {};
  wxTextCtrl* m_email = nullptr;
  wxTextCtrl* m_destination = nullptr;
  wxRadioButton* m_firewallAucun = nullptr;
  wxRadioButton* m_firewallOui = nullptr;
  wxTextCtrl* m_nomFirewall = nullptr;
  wxTextCtrl* m_description = nullptr;
  wxCheckBox* m_config = nullptr;
  wxCheckBox* m_base = nullptr;
  wxCheckBox* m_sauvegardes = nullptr;
  wxSpinCtrl* m_nbSauvegardes = nullptr;
  wxCheckBox* m_copie = nullptr;
  wxButton* m_annuler = nullptr;
};
