#pragma once
// A recording stand-in for what the base operations ask of the user and the main window:
// answers are scripted beforehand, every message, question and list call is recorded.
#include <atomic>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "net/PageWeb.h"

namespace testsupport {

class DemandesUtilisateurFake : public CDemandesUtilisateur {
 public:
  struct Vu {
    std::string quoi;  // "message", "question", "question3" (Yes/No/Cancel), "messagedlg"
    std::string titre;
    std::string texte;
    std::string lien, adresse, action;
    int icone = 0;  // IconeMessage as int for messages, the kind for MessageDlg
  };

  // Scripted answers, first given first used; when none is left questions answer No and
  // the message dialog Annule.
  std::deque<bool> reponsesQuestions;
  std::deque<FinMessageDlg> reponsesMessageDlg;
  // Yes/No/Cancel questions; Annuler when none is left.
  std::deque<ReponseTroisVoies> reponsesTroisVoies;
  // FTP account dialog: confirmed or not, and what was typed.
  bool compteConfirme = true;
  std::string motDePasseSaisi = "secret";
  std::string dossierSaisi = "/";
  // Preview of the daily reset: run on the temporary base, returns the user's confirmation.
  std::function<bool(CConcList&)> apercu = [](CConcList&) { return true; };

  std::vector<Vu> vus;
  std::vector<std::string> appels;  // list and window calls in order, e.g. "RemplirListe"
  std::vector<std::string> attentes;  // texts of the wait window
  int nbBulletins = 0;
  int nbApercus = 0;
  int nbComptesFTP = 0;
  bool attenteOuverte = false;

  void Message(const std::string& titre, const std::string& texte, IconeMessage icone) override {
    vus.push_back({"message", titre, texte, {}, {}, {}, static_cast<int>(icone)});
  }
  bool Question(const std::string& titre, const std::string& texte, bool) override {
    vus.push_back({"question", titre, texte, {}, {}, {}, static_cast<int>(IconeMessage::Question)});
    if (reponsesQuestions.empty()) return false;
    const bool r = reponsesQuestions.front();
    reponsesQuestions.pop_front();
    return r;
  }
  ReponseTroisVoies QuestionOuiNonAnnuler(const std::string& titre, const std::string& texte) override {
    vus.push_back({"question3", titre, texte, {}, {}, {}, static_cast<int>(IconeMessage::Question)});
    if (reponsesTroisVoies.empty()) return ReponseTroisVoies::Annuler;
    const ReponseTroisVoies r = reponsesTroisVoies.front();
    reponsesTroisVoies.pop_front();
    return r;
  }
  FinMessageDlg MessageDlg(const std::string& texte, const std::string& lien, const std::string& adresse,
                           const std::string& action, int type) override {
    vus.push_back({"messagedlg", {}, texte, lien, adresse, action, type});
    if (reponsesMessageDlg.empty()) return FinMessageDlg::Annule;
    const FinMessageDlg r = reponsesMessageDlg.front();
    reponsesMessageDlg.pop_front();
    return r;
  }
  void AfficherAttente(const std::string& texte) override {
    attenteOuverte = true;
    attentes.push_back(texte);
  }
  void FermerAttente() override { attenteOuverte = false; }
  // Network waits: their texts, and scripted "Annuler" clicks (true: the user cancels that
  // wait, so its requests stop before they go out); none left: not cancelled.
  std::vector<std::string> attentesReseau;
  std::deque<bool> annulationsReseau;
  // Texts the wait window took once its request could no longer stop; with
  // `annulerSansRetour`, the user clicks "Annuler" at that very moment.
  std::vector<std::string> attentesSansAnnulation;
  bool annulerSansRetour = false;
  bool AttendreReseau(const std::string& texte, const std::function<void()>& travail) override {
    attentesReseau.push_back(texte);
    const bool annule = !annulationsReseau.empty() && annulationsReseau.front();
    if (!annulationsReseau.empty()) annulationsReseau.pop_front();
    std::atomic<bool> arret{annule};
    arretCourant_ = &arret;
    CArretDuFil arretDuFil(&arret);
    travail();
    arretCourant_ = nullptr;
    return !arret.load();
  }
  void AttenteSansAnnulation(const std::string& texte) override {
    attentesSansAnnulation.push_back(texte);
    if (annulerSansRetour && arretCourant_) *arretCourant_ = true;
  }
  bool CompteFTP(const std::string&, const std::string&, std::string& motDePasse, std::string& dossier) override {
    ++nbComptesFTP;
    if (!compteConfirme) return false;
    motDePasse = motDePasseSaisi;
    dossier = dossierSaisi;
    return true;
  }
  bool ApercuReinitJournaliers(CConcList& journaliers) override {
    ++nbApercus;
    return apercu(journaliers);
  }
  void BulletinDuJour() override {
    ++nbBulletins;
    appels.push_back("BulletinDuJour");
  }

  void RemplirListe() override { appels.push_back("RemplirListe"); }
  void MajCompteurs() override { appels.push_back("MajCompteurs"); }
  // One call, one entry: "AjouterConcours 16/1 16/2".
  void AjouterConcours(const std::vector<CConcours>& concours) override {
    std::string appel = "AjouterConcours";
    for (const CConcours& c : concours) appel += " " + std::to_string(c.m_source) + "/" + std::to_string(c.m_ident);
    appels.push_back(appel);
  }
  void MettreAJourConcours(const std::vector<CConcours>& concours) override {
    std::string appel = "MettreAJourConcours";
    for (const CConcours& c : concours) appel += " " + std::to_string(c.m_source) + "/" + std::to_string(c.m_ident);
    appels.push_back(appel);
  }
  bool SelectionnerConcours(uint32_t cle) override {
    appels.push_back("SelectionnerConcours " + std::to_string(cle));
    return true;
  }
  void SelectionnerLigne(int32_t ligne) override { appels.push_back("SelectionnerLigne " + std::to_string(ligne)); }
  void SupprimerLigne(uint32_t cle) override { appels.push_back("SupprimerLigne " + std::to_string(cle)); }
  void SetConsultation(bool c) override { appels.push_back(c ? "SetConsultation 1" : "SetConsultation 0"); }
  void SetNbNew(int32_t n) override { appels.push_back("SetNbNew " + std::to_string(n)); }
  void QuitterTriIntelligent() override { appels.push_back("QuitterTriIntelligent"); }
  void Redessiner(bool actif) override { appels.push_back(actif ? "Redessiner 1" : "Redessiner 0"); }

  // Texts of what was seen, in order.
  std::vector<std::string> Textes() const {
    std::vector<std::string> t;
    for (const auto& v : vus) t.push_back(v.texte);
    return t;
  }

 private:
  std::atomic<bool>* arretCourant_ = nullptr;  // the stop flag of the request under way
};

}  // namespace testsupport
