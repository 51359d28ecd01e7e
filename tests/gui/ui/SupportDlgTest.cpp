// The support window as a user fills it: the mail reaches a local SMTP server with the chosen
// files, a refused send says so in French and leaves the window open, and without a direct
// route the desktop gets the encoded "mailto:" link.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "GestionnaireFenetres.h"
#include "GuiTest.h"
#include "ModalHelper.h"
#include "app/AppTexts.h"
#include "app/Config.h"
#include "fakes/RecordingLauncher.h"
#include "net/Base64.h"
#include "platform/Cp1252.h"
#include "support/LocalPeer.h"
#include "support/SmtpRecu.h"
#include "support/TempDir.h"
#include "ui/MessageBoxes.h"
#include "ui/NoteTLNDlg.h"
#include "ui/SupportDlg.h"
#include "ui/WaitWindow.h"
#include "ui/WxText.h"

namespace {

using testsupport::LocalPeer;
using testsupport::TempDir;

void Click(wxWindow* w) { guitest::Cliquer(w, {.pompe = guitest::Pompe::Aucune}); }

// The focus on a field, the pointer over it: without a window manager the display gives the
// keys to the window under the pointer, wherever an earlier test left it.
void Entrer(wxWindow* edit) {
  wxUIActionSimulator().MouseMove(edit->GetScreenRect().GetPosition() + wxPoint(4, 4));
  edit->SetFocus();
  guitest::Pump();
}

void Taper(wxWindow* edit, const char* texte) {
  Entrer(edit);
  wxUIActionSimulator sim;
  sim.Text(texte);
  ASSERT_TRUE(guitest::WaitFor([&] { return static_cast<wxTextCtrl*>(edit)->GetValue() == texte; }));
}

// Pastes through the clipboard and Ctrl+V, as a user brings text from elsewhere.
void Coller(wxWindow* edit, const wxString& texte) {
  auto* champ = static_cast<wxTextCtrl*>(edit);
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTheClipboard->SetData(new wxTextDataObject(texte));
  wxTheClipboard->Close();
  Entrer(champ);
  const wxString avant = champ->GetValue();
  wxUIActionSimulator().Char('v', wxMOD_CONTROL);
  ASSERT_TRUE(guitest::WaitFor([&] { return champ->GetValue() != avant; })) << texte;
}

void Cocher(wxDialog& dlg, int id) {
  auto* box = guitest::Find<wxCheckBox>(&dlg, id);
  Click(box);
  ASSERT_TRUE(guitest::WaitFor([&] { return box->GetValue(); })) << id;
}

std::string Unhex(const std::string& hex) {
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

struct Recu {
  std::string from, rcpts, content;
};

std::vector<Recu> Messages(const std::string& sortie) {
  std::vector<Recu> out;
  size_t pos = 0;
  while ((pos = sortie.find("MESSAGE ", pos)) != std::string::npos) {
    const size_t fin = sortie.find('\n', pos);
    const std::string ligne = sortie.substr(pos + 8, fin - pos - 8);
    const size_t a = ligne.find('|'), b = ligne.find('|', a + 1);
    out.push_back({Unhex(ligne.substr(0, a)), Unhex(ligne.substr(a + 1, b - a - 1)), Unhex(ligne.substr(b + 1))});
    pos = fin;
  }
  return out;
}

// The text part back from quoted-printable: soft breaks joined, =XX decoded.
std::string TexteLisible(const std::string& qp) {
  std::string out;
  for (size_t i = 0; i < qp.size(); ++i) {
    if (qp[i] == '=' && i + 2 < qp.size() && qp[i + 1] == '\r' && qp[i + 2] == '\n') {
      i += 2;
    } else if (qp[i] == '=' && i + 2 < qp.size() && isxdigit(static_cast<unsigned char>(qp[i + 1])) &&
               isxdigit(static_cast<unsigned char>(qp[i + 2]))) {
      out += static_cast<char>(std::stoi(qp.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += qp[i];
    }
  }
  return out;
}

std::string Base64(const std::string& octets) {
  std::string out;
  CBase64().Encode(out, reinterpret_cast<const unsigned char*>(octets.data()), static_cast<int>(octets.size()));
  return out;
}

void Dater(const std::string& chemin, long secondes) {
  ASSERT_TRUE(testsupport::WriteFile(chemin, "svg" + std::to_string(secondes)));
  struct timespec t[2] = {{secondes, 0}, {secondes, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, chemin.c_str(), t, 0), 0);
}

// The note window when one shows.
CNoteTLNDlg* NoteAffichee() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* note = dynamic_cast<CNoteTLNDlg*>(w); note && note->IsShownOnScreen()) return note;
  return nullptr;
}

// A data folder, the built-in addresses pointed at local peers, and a known title.
class SupportDlgTest : public testing::Test {
 protected:
  void SetUp() override {
    msgtest::Oublier();
    rep_ = dossier_.Path() + "/";
    // The program keeps its paths in cp1252.
    repCp_ = rivax::Utf8ToCp1252(rep_);
    g_config.m_repSvg = repCp_;
    AppTexts().m_titre2 = "Rivax v3.4";
    AppTexts().m_cheminExe = "/opt/rivax/rivax";
    setenv("RIVAX_MAIL_TEST", "test@rivax.test", 1);
    setenv("RIVAX_MAIL_SUPPORT", "support@rivax.test", 1);
    // Nobody answers there: the internet check gives the loader's error text.
    setenv("RIVAX_URL_SITE", ("http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/").c_str(), 1);
  }
  void TearDown() override {
    for (const char* nom : {"RIVAX_SMTP_SUPPORT", "RIVAX_MAIL_TEST", "RIVAX_MAIL_SUPPORT", "RIVAX_URL_SITE"})
      unsetenv(nom);
    msgtest::Oublier();
  }

  std::unique_ptr<LocalPeer> Serveur(const std::vector<std::string>& args) {
    std::string erreur;
    auto peer = LocalPeer::Start("smtp_server.py", args, 15000, &erreur);
    EXPECT_TRUE(peer) << erreur;
    if (peer) setenv("RIVAX_SMTP_SUPPORT", ("127.0.0.1:" + std::to_string(peer->Port())).c_str(), 1);
    return peer;
  }

  // Messages the server took, once `nombre` of them arrived (bounded).
  static std::vector<Recu> Recus(LocalPeer& peer, size_t nombre) {
    std::string sortie;
    guitest::WaitFor([&] {
      sortie += peer.Output();
      return Messages(sortie).size() >= nombre;
    }, 10000);
    return Messages(sortie);
  }

  // Clicks "Envoyer" and waits for the box that ends the send (a quick send may be over
  // before the loop ever shows it running).
  static void Envoyer(CSupportDlg& dlg) {
    Click(dlg.FindWindow(wxID_OK));
    ASSERT_TRUE(guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; }, 30000));
    ASSERT_TRUE(guitest::WaitFor([&] { return !dlg.EnvoiEnCours(); }));
  }

  TempDir dossier_;
  std::string rep_;    // the data folder as the system names it
  std::string repCp_;  // the same as the program holds it
};

TEST_F(SupportDlgTest, StartsWithTheSystemAndOnlyTheChosenFieldsEnabled) {
  CSupportDlg dlg(nullptr);
  EXPECT_EQ(dlg.GetTitle(), "Support Rivax");
  EXPECT_EQ(guitest::Find<wxTextCtrl>(&dlg, IDC_SUPPORT_DESTINATION)->GetValue(), "support@rivax.test");
  const wxString systeme = guitest::Find<wxStaticText>(&dlg, IDC_SUPPORT_PLATEFORME)->GetLabel();
  EXPECT_TRUE(systeme.Contains("Linux")) << systeme;
  EXPECT_TRUE(guitest::Find<wxRadioButton>(&dlg, IDC_SUPPORT_OUTLOOK)->GetValue());
  EXPECT_TRUE(guitest::Find<wxRadioButton>(&dlg, IDC_SUPPORT_FIREWALL_AUCUN)->GetValue());
  wxWindow* nomFirewall = dlg.FindWindow(IDC_SUPPORT_NOM_FIREWALL);
  wxWindow* nombre = dlg.FindWindow(IDC_SUPPORT_NB_SAUVEGARDES);
  bool avant[2] = {true, true}, apres[2] = {false, false}, retour = true;
  guitest::RunModal(dlg, [&] {
    avant[0] = nomFirewall->IsEnabled();
    avant[1] = nombre->IsEnabled();
    Click(dlg.FindWindow(IDC_SUPPORT_FIREWALL_OUI));
    Cocher(dlg, IDC_SUPPORT_SAUVEGARDES);
    apres[0] = guitest::WaitFor([&] { return nomFirewall->IsEnabled(); });
    apres[1] = guitest::WaitFor([&] { return nombre->IsEnabled(); });
    Click(dlg.FindWindow(IDC_SUPPORT_FIREWALL_AUCUN));
    retour = !guitest::WaitFor([&] { return !nomFirewall->IsEnabled(); });
    Click(dlg.FindWindow(wxID_CANCEL));
  });
  EXPECT_FALSE(avant[0]);
  EXPECT_FALSE(avant[1]);
  EXPECT_TRUE(apres[0]);
  EXPECT_TRUE(apres[1]);
  EXPECT_FALSE(retour) << "the firewall's name stays enabled after \"aucun\"";
}

// "Envoyer" with a field the mail cannot go without: a message names it, the field gets the
// focus, and nothing reaches the server.
TEST_F(SupportDlgTest, AnEmptyDescriptionOrSenderIsRefusedBeforeSending) {
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  const struct {
    const char* description;
    const char* email;
    const char* destination;
    int champ;
    const char* message;
  } cas[] = {
      {"", "moi@ici.test", nullptr, IDC_SUPPORT_DESCRIPTION, "D\xE9" "crivez le probl\xE8me"},
      {"   ", "moi@ici.test", nullptr, IDC_SUPPORT_DESCRIPTION, "D\xE9" "crivez le probl\xE8me"},
      {"Plantage", "", nullptr, IDC_SUPPORT_EMAIL, "Indiquez votre adresse e-mail"},
      {"Plantage", "pas-un-mail", nullptr, IDC_SUPPORT_EMAIL, "Indiquez votre adresse e-mail"},
      {"Plantage", "moi@ici.test", "", IDC_SUPPORT_DESTINATION, "Indiquez l'adresse de destination"},
  };
  for (const auto& k : cas) {
    msgtest::Oublier();
    CSupportDlg dlg(nullptr);
    bool focus = false, enCours = true;
    guitest::RunModal(
        dlg,
        [&] {
          if (*k.description) Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), k.description);
          if (*k.email) Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), k.email);
          if (k.destination) guitest::Find<wxTextCtrl>(&dlg, IDC_SUPPORT_DESTINATION)->SetValue(k.destination);
          msgtest::ProchaineReponse(msgtest::Reponse::Ok);
          Click(dlg.FindWindow(wxID_OK));
          guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; });
          focus = guitest::WaitFor([&] { return wxWindow::FindFocus() == dlg.FindWindow(k.champ); });
          enCours = dlg.EnvoiEnCours();
          Click(dlg.FindWindow(wxID_CANCEL));
        },
        30000);
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u) << k.message;
    EXPECT_EQ(msgtest::MessagesVus()[0].rfind(k.message, 0), 0u) << msgtest::MessagesVus()[0];
    EXPECT_TRUE(focus) << k.message;
    EXPECT_FALSE(enCours) << k.message;
  }
  EXPECT_TRUE(Messages(peer->Output()).empty()) << "nothing was sent";
}

TEST_F(SupportDlgTest, DirectRouteMailsTheReportWithTheFilesAndACopyToTheSender) {
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  ASSERT_TRUE(testsupport::WriteFile(rep_ + "Rivax.DB", "la base"));
  ASSERT_TRUE(testsupport::WriteFile(rep_ + "Rivax.ini", "[Sources]\r\npwdTL=ENC:secret\r\nloginTL=moi\r\n"));
  Dater(rep_ + "Rivax.DB07", 1000);
  Dater(rep_ + "Rivax.DB03", 2000);
  Dater(rep_ + "Rivax.DB12", 3000);

  CSupportDlg dlg(nullptr, repCp_ + "Rivax.ini");
  bool resteOuvert = false;
  wxString libelle;
  const int rc = guitest::RunModal(
      dlg,
      [&] {
        Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "Plantage & perte #1");
        Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
        Cocher(dlg, IDC_SUPPORT_CONFIG);
        Cocher(dlg, IDC_SUPPORT_BASE);
        Cocher(dlg, IDC_SUPPORT_SAUVEGARDES);
        auto* nombre = guitest::Find<wxSpinCtrl>(&dlg, IDC_SUPPORT_NB_SAUVEGARDES);
        ASSERT_TRUE(guitest::WaitFor([&] { return nombre->IsEnabled(); }));
        nombre->SetFocus();
        guitest::Pump();
        wxUIActionSimulator().Char(WXK_UP);
        ASSERT_TRUE(guitest::WaitFor([&] { return nombre->GetValue() == 2; }));
        Cocher(dlg, IDC_SUPPORT_COPIE);
        msgtest::ProchaineReponse(msgtest::Reponse::Ok);
        Envoyer(dlg);
        resteOuvert = dlg.IsShown();
        libelle = wxControl::RemoveMnemonics(dlg.FindWindow(wxID_CANCEL)->GetLabel());
        Click(dlg.FindWindow(wxID_CANCEL));
      },
      60000);
  EXPECT_EQ(rc, wxID_CANCEL);
  EXPECT_TRUE(resteOuvert);
  EXPECT_EQ(libelle, "Fermer");
  EXPECT_FALSE(FenetreAttenteAffichee());
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "Rivax a envoy\xE9 avec succ\xE8s le mail de support\nmerci et \xE0 bient\xF4t :-)");

  const std::vector<Recu> recus = Recus(*peer, 2);
  ASSERT_EQ(recus.size(), 2u);
  // The test send first decides the route.
  EXPECT_EQ(recus[0].rcpts, "test@rivax.test");
  EXPECT_EQ(recus[0].from, "moi@ici.test");
  EXPECT_NE(recus[0].content.find("Subject: test Rivax v3.4"), std::string::npos);
  // Then the mail: destination first, the sender's copy second.
  const Recu& mail = recus[1];
  EXPECT_EQ(mail.from, "moi@ici.test");
  EXPECT_EQ(mail.rcpts, "support@rivax.test,moi@ici.test");
  EXPECT_NE(mail.content.find("Subject: support Rivax v3.4"), std::string::npos);
  const std::string texte = rivax::Utf8ToCp1252(TexteLisible(mail.content));
  for (const char* ligne : {"Plantage & perte #1\r\n", "email : moi@ici.test\r\n", "firewall : aucun\r\n",
                            "messagerie : Outlook\r\n", "ex\xE9" "cutable : /opt/rivax/rivax\r\n",
                            "pi\xE8" "ces jointes :\r\n"})
    EXPECT_NE(texte.find(ligne), std::string::npos) << ligne;
  EXPECT_NE(texte.find("plateforme : " + mailsupport::Plateforme() + "\r\n"), std::string::npos);
  // The internet check failed: its error text stands in place of "ok".
  EXPECT_EQ(texte.find("test acc\xE8s Rivax : ok"), std::string::npos);
  // The two newest backups, newest first; the oldest is left out.
  const size_t b12 = texte.find("* " + repCp_ + "Rivax.DB12\r\n"), b03 = texte.find("* " + repCp_ + "Rivax.DB03\r\n");
  ASSERT_NE(b12, std::string::npos);
  ASSERT_NE(b03, std::string::npos);
  EXPECT_LT(b12, b03);
  EXPECT_EQ(texte.find("Rivax.DB07"), std::string::npos);
  EXPECT_NE(texte.find("* " + repCp_ + "Rivax.DB\r\n"), std::string::npos);
  // Every file travels; the settings without their password.
  for (const char* nom : {"\"Rivax.DB\"", "\"Rivax.ini\"", "\"Rivax.DB12\"", "\"Rivax.DB03\""})
    EXPECT_NE(mail.content.find(std::string("filename=") + nom), std::string::npos) << nom;
  EXPECT_NE(mail.content.find(Base64("la base")), std::string::npos);
  EXPECT_NE(mail.content.find(Base64("[Sources]\r\nloginTL=moi\r\n")), std::string::npos);
  EXPECT_EQ(mail.content.find(Base64("[Sources]\r\npwdTL=ENC:secret\r\nloginTL=moi\r\n")), std::string::npos);
  // The user's own settings file is left as it was.
  EXPECT_EQ(testsupport::ReadFile(rep_ + "Rivax.ini"), "[Sources]\r\npwdTL=ENC:secret\r\nloginTL=moi\r\n");
}

// A refusal that is not the mail's size gives the server's own words, then the mail to copy;
// a full mailbox never tells the user to attach fewer files.
TEST_F(SupportDlgTest, ARefusedSendSaysSoAndShowsTheMailToCopy) {
  const struct {
    std::vector<std::string> args;  // the test send passes, the mail is refused
    const char* paroles;
    bool base;  // the base attached, for a mail larger than the test send
  } cas[] = {
      {{"--refuse", "support@rivax.test"}, "550 5.1.1 refused", false},
      {{"--refuse-with", "support@rivax.test", "552 mailbox full"}, "552 mailbox full", false},
      {{"--too-big", "8000", "552 5.2.2 Mailbox full: message size 27 kB over the user's quota"},
       "552 5.2.2 Mailbox full: message size 27 kB over the user's quota", true},
  };
  for (const auto& k : cas) {
    SCOPED_TRACE(k.paroles);
    msgtest::Oublier();
    auto peer = Serveur(k.args);
    ASSERT_TRUE(peer);
    ASSERT_TRUE(testsupport::WriteFile(rep_ + "Rivax.DB", std::string(20000, 'b')));
    CSupportDlg dlg(nullptr);
    bool resteOuvert = false, lectureForcee = false, noteVue = false;
    wxString libelle, titreNote, texteNote;
    guitest::Surveillance surveillance;
    const int rc = guitest::RunModal(
        dlg,
        [&] {
          Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "Rien ne marche");
          Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
          if (k.base) Cocher(dlg, IDC_SUPPORT_BASE);
          msgtest::ProchaineReponse(msgtest::Reponse::Ok);
          // The note window with the mail follows the message, and cannot be closed at once.
          surveillance.Quand([] { return NoteAffichee() != nullptr; }, [&] {
            CNoteTLNDlg* note = NoteAffichee();
            noteVue = true;
            titreNote = note->GetTitle();
            texteNote = guitest::Find<wxTextCtrl>(note, CNoteTLNDlg::IDC_TEXTE_BRUT)->GetValue();
            wxWindow* fermer = note->FindWindow(CNoteTLNDlg::IDC_FERMER);
            lectureForcee = !fermer->IsEnabled();
            if (guitest::WaitFor([&] { return fermer->IsEnabled(); }, 15000)) Click(fermer);
          });
          surveillance.Quand([&] { return noteVue && !dlg.EnvoiEnCours() && !NoteAffichee() && dlg.IsEnabled(); }, [&] {
            resteOuvert = dlg.IsShown();
            libelle = wxControl::RemoveMnemonics(dlg.FindWindow(wxID_CANCEL)->GetLabel());
            Click(dlg.FindWindow(wxID_CANCEL));
          });
          Click(dlg.FindWindow(wxID_OK));
        },
        60000);
    EXPECT_EQ(rc, wxID_CANCEL);
    EXPECT_TRUE(resteOuvert);
    EXPECT_EQ(libelle, "Annuler");
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
    EXPECT_EQ(msgtest::MessagesVus()[0],
              std::string("Le serveur de mails a refus\xE9 le mail : ") + k.paroles +
                  "\n\nRivax n'est pas parvenu \xE0 envoyer automatiquement le mail de support, ni m\xEAme \xE0 le "
                  "g\xE9n\xE9rer pour vous. Ce mail va \xEAtre affich\xE9 \xE0 l'\xE9" "cran d\xE8s que vous aurez "
                  "ferm\xE9 ce message : copiez-collez le dans un mail et envoyez-le moi \xE0 l'adresse suivante : "
                  "support@rivax.test\n\nmerci et \xE0 bient\xF4t :-)");
    EXPECT_TRUE(lectureForcee);
    EXPECT_EQ(titreNote, "support Rivax v3.4");
    EXPECT_TRUE(texteNote.Contains("Rien ne marche")) << texteNote;
    EXPECT_TRUE(texteNote.Contains("email : moi@ici.test")) << texteNote;
    const std::vector<Recu> recus = Recus(*peer, 1);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].rcpts, "test@rivax.test");
  }
}

// Under a window manager the mail to copy opens centred over the support window (it opened at
// the screen's top-left corner).
TEST_F(SupportDlgTest, TheMailToCopyOpensOverTheSupportWindow) {
  guitest::GestionnaireFenetres wm;
  ASSERT_TRUE(wm.Pret()) << "openbox is needed (scripts/install-deps installs it)";
  auto peer = Serveur({"--refuse", "support@rivax.test"});
  ASSERT_TRUE(peer);
  CSupportDlg dlg(nullptr);
  bool centree = false, noteVue = false;
  wxRect note, support;
  guitest::Surveillance surveillance;
  guitest::RunModal(
      dlg,
      [&] {
        Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "Rien ne marche");
        Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
        msgtest::ProchaineReponse(msgtest::Reponse::Ok);
        surveillance.Quand([] { return NoteAffichee() != nullptr; }, [&] {
          CNoteTLNDlg* n = NoteAffichee();
          noteVue = true;
          centree = guitest::WaitFor([&] {
            note = n->GetRect();
            support = dlg.GetRect();
            const wxPoint ecart = (note.GetPosition() + note.GetSize() / 2) - (support.GetPosition() + support.GetSize() / 2);
            return std::abs(ecart.x) <= 1 && std::abs(ecart.y) <= 1;
          });
          n->EndModal(wxID_CANCEL);
        });
        surveillance.Quand([&] { return noteVue && !NoteAffichee() && !dlg.EnvoiEnCours() && dlg.IsEnabled(); },
                           [&] { dlg.EndModal(wxID_CANCEL); });
        Click(dlg.FindWindow(wxID_OK));
      },
      60000);
  EXPECT_TRUE(centree) << "note " << note.x << "," << note.y << " " << note.width << "x" << note.height << " over "
                       << support.x << "," << support.y << " " << support.width << "x" << support.height;
}

TEST_F(SupportDlgTest, WithoutDirectRouteTheDesktopGetsTheEncodedMailtoLink) {
  // No server listens: the test send fails, so the link is handed to the mail program.
  setenv("RIVAX_SMTP_SUPPORT", ("127.0.0.1:" + std::to_string(testsupport::ClosedPort())).c_str(), 1);
  testsupport::RecordingLauncher lanceur;
  CSupportDlg dlg(nullptr);
  wxString libelle;
  guitest::RunModal(
      dlg,
      [&] {
        Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "a&b #1?");
        Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
        Cocher(dlg, IDC_SUPPORT_COPIE);
        Click(dlg.FindWindow(IDC_SUPPORT_INCREDIMAIL));
        msgtest::ProchaineReponse(msgtest::Reponse::Ok);
        Envoyer(dlg);
        libelle = wxControl::RemoveMnemonics(dlg.FindWindow(wxID_CANCEL)->GetLabel());
        Click(dlg.FindWindow(wxID_CANCEL));
      },
      60000);
  EXPECT_EQ(libelle, "Fermer");
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("L'envoi direct d'un mail par Rivax n'est pas possible", 0), 0u);
  ASSERT_EQ(lanceur.calls.size(), 1u);
  ASSERT_EQ(lanceur.calls[0].size(), 2u);
  EXPECT_EQ(lanceur.calls[0][0], "xdg-open");
  const std::string& lien = lanceur.calls[0][1];
  EXPECT_EQ(lien.rfind("mailto:support@rivax.test,moi@ici.test?subject=support%20Rivax%20v3.4&body=", 0), 0u) << lien;
  // The report cannot cut the link: its "&", "#" and "?" are encoded, its lines too.
  EXPECT_NE(lien.find("&body=a%26b%20%231%3F%0D%0A"), std::string::npos) << lien;
  EXPECT_NE(lien.find("messagerie%20%3A%20Incredimail%0D%0A"), std::string::npos) << lien;
  EXPECT_EQ(lien.find_first_of(" \r\n#"), std::string::npos) << lien;
}

// A line end pasted into an address field (with what follows it) is refused on that field:
// a message says what an address is, the field gets the focus, no connection is made.
TEST_F(SupportDlgTest, APastedLineEndInAnAddressIsRefusedOnItsField) {
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  const struct {
    int champ;
    const char* colle;
    const char* message;
  } cas[] = {
      {IDC_SUPPORT_EMAIL, "moi@example.fr\r\nX-Injecte:oui", "Indiquez votre adresse e-mail"},
      {IDC_SUPPORT_EMAIL, "moi@example.fr\nRCPT TO:<cache@evil.example>", "Indiquez votre adresse e-mail"},
      {IDC_SUPPORT_DESTINATION, "\r\nRCPT TO:<cache@evil.example>", "Indiquez l'adresse de destination"},
      {IDC_SUPPORT_DESTINATION, " support@rivax.test>", "Indiquez l'adresse de destination"},
  };
  // Should a send start all the same, it may end in the desktop's mail program or the mail
  // to copy: both are caught so that the test ends.
  testsupport::RecordingLauncher lanceur;
  for (const auto& k : cas) {
    msgtest::Oublier();
    CSupportDlg dlg(nullptr);
    bool focus = false, enCours = true, colle = false;
    guitest::Surveillance surveillance;
    guitest::RunModal(
        dlg,
        [&] {
          surveillance.Quand([] { return NoteAffichee() != nullptr; }, [] { NoteAffichee()->EndModal(wxID_CANCEL); });
          Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "Plantage");
          if (k.champ != IDC_SUPPORT_EMAIL) Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
          auto* champ = guitest::Find<wxTextCtrl>(&dlg, k.champ);
          // Pasted at the end of the field's text, as a user adds to it.
          champ->SetInsertionPointEnd();
          Coller(champ, k.colle);
          colle = champ->GetValue().Contains("@") && champ->GetValue().Contains(wxString(k.colle).AfterLast('\n'));
          msgtest::ProchaineReponse(msgtest::Reponse::Ok);
          Click(dlg.FindWindow(wxID_OK));
          guitest::WaitFor([] { return msgtest::MessagesVus().size() == 1; });
          focus = guitest::WaitFor([&] { return wxWindow::FindFocus() == champ; });
          enCours = dlg.EnvoiEnCours();
          guitest::WaitFor([&] { return !dlg.EnvoiEnCours() && dlg.IsEnabled(); }, 30000);
          Click(dlg.FindWindow(wxID_CANCEL));
        },
        60000);
    EXPECT_TRUE(colle) << k.colle;
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u) << k.colle;
    EXPECT_EQ(msgtest::MessagesVus()[0].rfind(k.message, 0), 0u) << msgtest::MessagesVus()[0];
    EXPECT_TRUE(focus) << k.colle;
    EXPECT_FALSE(enCours) << k.colle;
  }
  EXPECT_EQ(testsupport::Connexions(peer->Output()), 0u) << "nothing reached the server";
  EXPECT_TRUE(lanceur.calls.empty());
}

// The support mail as a mail reader takes it: a date it reads, an id, the report with the
// characters cp1252 has beyond Latin-1, the base attached whole; addresses pasted with blanks
// around them go without them.
TEST_F(SupportDlgTest, TheSupportMailReadsBackThroughAMailParser) {
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  std::string base;
  for (int i = 0; i < 1000; ++i) base += static_cast<char>(i % 251);
  ASSERT_TRUE(testsupport::WriteFile(rep_ + "Rivax.DB", base));
  CSupportDlg dlg(nullptr);
  const wxString description = wxString::FromUTF8("co\u00fbt 5 \u20ac ; \u0153uvre \u2014 fin");
  guitest::RunModal(
      dlg,
      [&] {
        Coller(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), description);
        Coller(dlg.FindWindow(IDC_SUPPORT_EMAIL), "  moi@ici.test ");
        Cocher(dlg, IDC_SUPPORT_BASE);
        msgtest::ProchaineReponse(msgtest::Reponse::Ok);
        Envoyer(dlg);
        Click(dlg.FindWindow(wxID_CANCEL));
      },
      60000);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0].rfind("Rivax a envoy\xE9 avec succ\xE8s", 0), 0u) << msgtest::MessagesVus()[0];
  std::vector<std::map<std::string, std::string>> lus;
  ASSERT_TRUE(guitest::WaitFor([&] { return (lus = testsupport::MessagesLus(peer->Output())).size() == 2; }, 10000));
  auto mail = lus[1];
  EXPECT_EQ(mail["defects"], "0");
  EXPECT_EQ(mail["subject"], "support Rivax v3.4 ");
  EXPECT_NE(mail["from"].find("<moi@ici.test>"), std::string::npos) << mail["from"];
  EXPECT_NE(mail["to"].find("<support@rivax.test>"), std::string::npos) << mail["to"];
  EXPECT_FALSE(mail["when"].empty()) << "unreadable date: " << mail["date"];
  EXPECT_NE(mail["message-id"].find("@ici.test>"), std::string::npos) << mail["message-id"];
  EXPECT_EQ(mail["charset"], "utf-8");
  EXPECT_EQ(mail["body"].rfind(std::string(description.utf8_str()) + "\r\n___", 0), 0u) << mail["body"];
  EXPECT_NE(mail["body"].find("email : moi@ici.test\r\n"), std::string::npos) << mail["body"];
  ASSERT_EQ(mail["attachments"], "1");
  EXPECT_EQ(mail["name0"], "Rivax.DB");
  EXPECT_EQ(mail["data0"], base);
}

// A data folder named as French users name theirs, with an accent and a space: every file
// chosen reaches the mail whole, and the report lists them where they are.
TEST_F(SupportDlgTest, TheFilesOfAFolderWithAnAccentAndASpaceTravelWhole) {
  auto peer = Serveur({});
  ASSERT_TRUE(peer);
  const std::string dossier = rep_ + "Donn\xC3\xA9" "es perso/";
  ASSERT_EQ(::mkdir(dossier.c_str(), 0700), 0);
  const std::string dossierCp = rivax::Utf8ToCp1252(dossier);
  g_config.m_repSvg = dossierCp;
  std::string base;
  for (int i = 0; i < 3000; ++i) base += static_cast<char>(i * 31 % 256);
  ASSERT_TRUE(testsupport::WriteFile(dossier + "Rivax.DB", base));
  ASSERT_TRUE(testsupport::WriteFile(dossier + "Rivax.ini",
                                     "[Rivax]\r\nrepSvg=" + dossierCp + "\r\n[Sources]\r\npwdTL=ENC:secret\r\n"));
  Dater(dossier + "Rivax.DB01", 1000);
  Dater(dossier + "Rivax.DB02", 2000);
  CSupportDlg dlg(nullptr, dossierCp + "Rivax.ini");
  guitest::RunModal(
      dlg,
      [&] {
        Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "Plantage");
        Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
        Cocher(dlg, IDC_SUPPORT_CONFIG);
        Cocher(dlg, IDC_SUPPORT_BASE);
        Cocher(dlg, IDC_SUPPORT_SAUVEGARDES);
        msgtest::ProchaineReponse(msgtest::Reponse::Ok);
        Envoyer(dlg);
        Click(dlg.FindWindow(wxID_CANCEL));
      },
      60000);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0], "Rivax a envoy\xE9 avec succ\xE8s le mail de support\nmerci et \xE0 bient\xF4t :-)");
  std::vector<std::map<std::string, std::string>> lus;
  ASSERT_TRUE(guitest::WaitFor([&] { return (lus = testsupport::MessagesLus(peer->Output())).size() == 2; }, 10000));
  auto mail = lus[1];
  EXPECT_EQ(mail["defects"], "0");
  ASSERT_EQ(mail["attachments"], "3");
  EXPECT_EQ(mail["name0"], "Rivax.DB");
  EXPECT_EQ(mail["data0"], base);
  EXPECT_EQ(mail["name1"], "Rivax.ini");
  EXPECT_EQ(mail["data1"], "[Rivax]\r\nrepSvg=" + dossierCp + "\r\n[Sources]\r\n");
  EXPECT_EQ(mail["name2"], "Rivax.DB02");
  EXPECT_EQ(mail["data2"], "svg2000");
  for (const char* nom : {"Rivax.DB", "Rivax.ini", "Rivax.DB02"})
    EXPECT_NE(mail["body"].find("* " + dossier + nom + "\r\n"), std::string::npos) << nom << "\n" << mail["body"];
}

// A file to attach that cannot be read is said, with its name and why; the mail does not go
// without it, and the window keeps what was filled in.
TEST_F(SupportDlgTest, AFileThatCannotBeAttachedIsSaidAndNothingIsSent) {
  const struct {
    const char* quoi;
    const char* fichier;  // the one that cannot be read
    std::function<void(const std::string&)> preparer;
    const char* raison;
  } cas[] = {
      {"a folder as the base", "Rivax.DB", [](const std::string& f) { ASSERT_EQ(::mkdir(f.c_str(), 0700), 0); },
       "c'est un dossier, pas un fichier"},
      {"no settings file", "Rivax.ini", [](const std::string&) {}, "le fichier n'existe pas"},
      {"a FIFO as the settings", "Rivax.ini", [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
       "ce n'est pas un fichier ordinaire (tube, p\xE9riph\xE9rique ou socket)"},
  };
  int numero = 0;
  for (const auto& k : cas) {
    SCOPED_TRACE(k.quoi);
    msgtest::Oublier();
    auto peer = Serveur({});
    ASSERT_TRUE(peer);
    const std::string dossier = rep_ + "Donn\xC3\xA9" "es " + std::to_string(++numero) + "/";
    ASSERT_EQ(::mkdir(dossier.c_str(), 0700), 0);
    const std::string dossierCp = rivax::Utf8ToCp1252(dossier);
    g_config.m_repSvg = dossierCp;
    for (const char* nom : {"Rivax.DB", "Rivax.ini"}) {
      if (std::string(nom) != k.fichier) {
        ASSERT_TRUE(testsupport::WriteFile(dossier + nom, "lisible"));
      }
    }
    k.preparer(dossier + k.fichier);
    CSupportDlg dlg(nullptr, dossierCp + "Rivax.ini");
    wxString libelle, description;
    guitest::Surveillance surveillance;
    guitest::RunModal(
        dlg,
        [&] {
          // Should the mail go to be copied all the same, the test still ends.
          surveillance.Quand([] { return NoteAffichee() != nullptr; }, [] { NoteAffichee()->EndModal(wxID_CANCEL); });
          Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "Plantage");
          Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
          Cocher(dlg, IDC_SUPPORT_CONFIG);
          Cocher(dlg, IDC_SUPPORT_BASE);
          msgtest::ProchaineReponse(msgtest::Reponse::Ok);
          Envoyer(dlg);
          libelle = wxControl::RemoveMnemonics(dlg.FindWindow(wxID_CANCEL)->GetLabel());
          description = guitest::Find<wxTextCtrl>(&dlg, IDC_SUPPORT_DESCRIPTION)->GetValue();
          Click(dlg.FindWindow(wxID_CANCEL));
        },
        60000);
    ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
    EXPECT_EQ(msgtest::MessagesVus()[0], "Le mail n'a pas \xE9t\xE9 envoy\xE9 : la pi\xE8" "ce jointe " + dossierCp +
                                             k.fichier + " ne peut pas \xEAtre lue : " + k.raison + ".");
    EXPECT_EQ(libelle, "Annuler");
    EXPECT_EQ(description, "Plantage");
    // Only the test send reached the server.
    std::string sortie;
    ASSERT_TRUE(guitest::WaitFor([&] { return Messages(sortie = peer->Output()).size() >= 1; }, 10000));
    EXPECT_EQ(testsupport::Connexions(sortie), 1u) << sortie;
    EXPECT_EQ(Messages(sortie).size(), 1u);
  }
}

// A server that refuses the mail for its size: the user learns the attachments were too
// large, and the window keeps what was filled in to send again with fewer files.
TEST_F(SupportDlgTest, AMailTooBigForTheServerSaysToAttachFewerFiles) {
  auto peer = Serveur({"--too-big", "8000", "554 Message too big"});  // the test send passes
  ASSERT_TRUE(peer);
  ASSERT_TRUE(testsupport::WriteFile(rep_ + "Rivax.DB", std::string(20000, 'b')));
  CSupportDlg dlg(nullptr);
  bool noteVue = false;
  wxString libelle, description;
  guitest::Surveillance surveillance;
  guitest::RunModal(
      dlg,
      [&] {
        Taper(dlg.FindWindow(IDC_SUPPORT_DESCRIPTION), "Trop gros");
        Taper(dlg.FindWindow(IDC_SUPPORT_EMAIL), "moi@ici.test");
        Cocher(dlg, IDC_SUPPORT_BASE);
        msgtest::ProchaineReponse(msgtest::Reponse::Ok);
        surveillance.Quand([] { return NoteAffichee() != nullptr; }, [&] {
          noteVue = true;
          NoteAffichee()->EndModal(wxID_CANCEL);
        });
        Envoyer(dlg);
        libelle = wxControl::RemoveMnemonics(dlg.FindWindow(wxID_CANCEL)->GetLabel());
        description = guitest::Find<wxTextCtrl>(&dlg, IDC_SUPPORT_DESCRIPTION)->GetValue();
        Click(dlg.FindWindow(wxID_CANCEL));
      },
      60000);
  ASSERT_EQ(msgtest::MessagesVus().size(), 1u);
  EXPECT_EQ(msgtest::MessagesVus()[0],
            "Le serveur de mails a refus\xE9 le mail : les pi\xE8" "ces jointes sont trop volumineuses. Joignez moins de "
            "fichiers (moins de copies de sauvegarde, par exemple) puis envoyez-le \xE0 nouveau.");
  EXPECT_FALSE(noteVue);
  EXPECT_EQ(libelle, "Annuler");
  EXPECT_EQ(description, "Trop gros");
}

}  // namespace
