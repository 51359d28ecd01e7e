/*
 * Carries the edited fields into the base and works out what the panel shows next. The site name
 * is settled first, then a local copy of the contest takes the fields, goes through the duplicate
 * search and is stored; the contest read back from the base feeds the list row. The selection is
 * read again after that, because updating the row can move it.
 */
#include "mainwindow/SauvegardeDetail.h"

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"

// A copy by value: a later change of the configuration does not reach a CSauvegardeDetail already
// built.
COptionsSauvegarde COptionsSauvegarde::DepuisConfig(const CConfig& config) {
  COptionsSauvegarde o;
  o.alertDoublons = config.m_alertDoublons;
  o.chgtAutoSiDoublon = config.m_chgtAutoSiDoublon;
  o.doublonRech = config.m_doublonRech;
  o.doublonSensib = config.m_doublonSensib;
  o.doublonAlerte = config.m_doublonAlerte;
  return o;
}

// The base, the list and the user's prompts are held by reference and must outlive this object;
// the options are copied.
CSauvegardeDetail::CSauvegardeDetail(CConcList& base, CListeSauvegarde& liste, CDemandesUtilisateur& demandes,
                                     const COptionsSauvegarde& options)
    : m_base(base), m_liste(liste), m_demandes(demandes), m_options(options) {}

CResultatSauvegarde CSauvegardeDetail::Sauver(CDetailConcours& detail, int64_t maintenant) {
  CResultatSauvegarde r;
  const std::vector<uint32_t> cles = m_liste.ClesSelectionnees();
  // Both early returns leave `apres` at RienSauve and `detail` untouched.
  if (cles.empty()) return r;
  const CCleConcours cle = CleDeListe(cles.front());
  if (!m_base.ExistsConcours(cle)) return r;
  const std::string& titre = AppTexts().m_titre2;

  g_config.Log(19, "  save / v\xE9rif doublons");
  std::string nomStocke;
  // Settled before Appliquer, so that the contest receives the final spelling of the site.
  switch (ProposerSite(m_base, detail.m_strSite, m_options.alertDoublons, m_options.chgtAutoSiDoublon,
                       &nomStocke)) {
    case PropositionSite::Nouveau:
      r.siteNouveau = detail.m_strSite;
      break;
    case PropositionSite::Remplacer:
      detail.m_strSite = nomStocke;
      if (m_champsModifies) m_champsModifies();
      break;
    case PropositionSite::Demander:
      // A refusal keeps the typed spelling, and the fields are shown again whatever the answer.
      if (m_demandes.Question(titre, QuestionSite(nomStocke, detail.m_strSite), false)) detail.m_strSite = nomStocke;
      if (m_champsModifies) m_champsModifies();
      break;
    case PropositionSite::Aucune:
      break;
  }

  CConcours c = m_base.GetConcoursCle(cle);
  // Must come before Appliquer, while `c` still holds the stored state to compare the panel with.
  const bool feedback = detail.FeedbackDu(c);
  g_config.Log(19, "  save / r\xE9" "cup champs 1");
  g_config.Log(19, "  save / r\xE9" "cup champs 2");
  const bool datesCorrigees = detail.Appliquer(c, maintenant);
  g_config.Log(19, "  save / r\xE9" "cup champs 3");
  if (feedback && m_envoyerFeedback) m_envoyerFeedback(c.m_source, c.m_ident);
  if (datesCorrigees) m_demandes.Message(titre, kTexteErreurDates, IconeMessage::Information);

  // The search runs on the edited copy, before it is stored. With doublonAlerte off it still runs;
  // just the message is dropped.
  if (m_options.doublonRech) {
    g_config.Log(19, "  save / recherche doublons");
    std::vector<CCleConcours> doublons;
    int32_t nb = 0;
    if (m_base.RechercherDoublons(c, m_options.doublonSensib, doublons, nb) && m_options.doublonAlerte)
      m_demandes.Message(titre, TexteDoublons(m_base, doublons), IconeMessage::Information);
  }

  g_config.Log(19, "  save / modif concours 1");
  m_base.UpdateConcours(c);
  g_config.Log(19, "  save / modif concours 2");
  // The row is written from the stored contest, which kept its rules address and rating.
  const CConcours stocke = m_base.GetConcoursCle(cle);
  const bool retire = m_liste.MiseAJourLigne(stocke);
  g_config.Log(19, "  save / modif concours 3");
  m_liste.MajCompteurs();

  // From here on the panel holds the selected contest and nothing else: a row that left
  // the list gave its place, and the selection, to another contest.
  const std::vector<uint32_t> apres = m_liste.ClesSelectionnees();
  // Item value 0 is kept for "no row selected".
  r.cleSelectionnee = apres.empty() ? 0 : apres.front();
  if (!retire) {
    r.apres = ApresSauvegarde::Sauve;
    r.affiche = stocke;
  } else if (!apres.empty() && m_base.ExistsConcours(CleDeListe(apres.front()))) {
    r.apres = ApresSauvegarde::Suivant;
    r.affiche = m_base.GetConcoursCle(CleDeListe(apres.front()));
  } else {
    r.apres = ApresSauvegarde::Rien;
    detail = CDetailConcours();
    return r;
  }
  // Both branches that get here have filled `affiche`; the one that leaves it empty has returned.
  detail.Afficher(*r.affiche, m_racineSite);
  return r;
}
