#pragma once
// What a benchmark's base operations ask of the user, answered without a window: every
// Yes/No question gets the same answer, the message dialog one ending, and nothing shows.
// A benchmark that watches the messages or the three-way question overrides them.
#include <string>

#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"

namespace benchsupport {

class DemandesMuettes : public CDemandesUtilisateur {
 public:
  explicit DemandesMuettes(bool oui = true, FinMessageDlg finDlg = FinMessageDlg::Annule)
      : oui_(oui), finDlg_(finDlg) {}

  void Message(const std::string&, const std::string&, IconeMessage) override {}
  bool Question(const std::string&, const std::string&, bool) override { return oui_; }
  FinMessageDlg MessageDlg(const std::string&, const std::string&, const std::string&, const std::string&,
                           int) override {
    return finDlg_;
  }
  void AfficherAttente(const std::string&) override {}
  void FermerAttente() override {}
  bool CompteFTP(const std::string&, const std::string&, std::string&, std::string&) override { return false; }
  bool ApercuReinitJournaliers(CConcList&) override { return false; }
  void BulletinDuJour() override {}

 private:
  bool oui_;
  FinMessageDlg finDlg_;
};

}  // namespace benchsupport
