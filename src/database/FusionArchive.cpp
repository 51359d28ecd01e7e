/*
 * Brings a second base file into the current one and moves contests out to an archive file.
 * MergeDB and FusionDemarrage both load the merge file into a temporary CConcList and copy from it
 * record by record. They differ on a shared key: MergeDB carries over identity states alone, while
 * FusionDemarrage passes the whole contest to the base. OnArchiverConcours goes the other way and
 * depends on its order: fill the archive, write it, read it back, and only then delete from the
 * base and save it.
 */
#include "database/FusionArchive.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/AppTexts.h"
#include "app/Config.h"
#include "database/ConcList.h"
#include "database/DemandesUtilisateur.h"
#include "database/SauvegardeBase.h"
#include "platform/DataFolder.h"

namespace {

const char* const kFichierFusion = "MergeRivax.DB";
const char* const kFichierArchive = "ArcRivax.DB";

// Compares every field of CLot. A field added to CLot must be added here too, or two prizes
// differing only in it count as equal and FusionDemarrage drops the one from the merge file.
bool MemesLots(const CLot& a, const CLot& b) {
  return a.m_id == b.m_id && a.m_date == b.m_date && a.m_typeConc == b.m_typeConc && a.m_categorie == b.m_categorie &&
         a.m_site == b.m_site && a.m_description == b.m_description && a.m_idLogin == b.m_idLogin &&
         a.m_etat == b.m_etat && a.m_valeur == b.m_valeur && a.m_revente == b.m_revente;
}

}  // namespace

bool CFusionArchive::MergeDB(CConcList& base) {
  const std::string titre = AppTexts().m_titre2;
  CConcList fusion;
  fusion.m_nomFichier = kFichierFusion;
  if (LireBase(fusion, m_config.m_repSvg, kFichierFusion, false) != LectureBase::Ok) {
    m_demandes.Message(titre, "Impossible de trouver le fichier MergeRivax.DB", IconeMessage::Exclamation);
    return false;
  }
  int32_t ajoutes = 0, modifies = 0;
  for (int32_t i = 0; i < fusion.GetNbConcours(); ++i) {
    const CConcours c = fusion.GetConcours(i);
    if (!base.ExistsConcours(c.GetCle())) {
      if (base.AddConcours(c, false)) ++ajoutes;
      continue;
    }
    // The key is in both files: `s` is the base's own record, and only its identity states can
    // change below. Its dates, texts and flags stay as the base has them.
    CConcours s = base.GetConcoursCle(c.GetCle());
    bool change = false;
    for (const auto& [id, login] : base.GetLogins()) {
      const auto etat = c.m_etatsLogins.find(id);
      // Only identities known to the base are looked up, so a state stored in the merge file under
      // an unknown id is ignored.
      if (etat == c.m_etatsLogins.end()) continue;
      // try_emplace inserts the state if the base had none and otherwise leaves the old one, which
      // is then overwritten if it differs. With base state 0 and merge state 2, the result is 2
      // and the contest counts as changed; with 2 in both, nothing is updated.
      auto [it, nouveau] = s.m_etatsLogins.try_emplace(id, etat->second);
      if (nouveau || it->second != etat->second) {
        it->second = etat->second;
        change = true;
      }
    }
    if (change && base.UpdateConcours(s)) ++modifies;
  }
  if (ajoutes != 0 || modifies != 0) m_demandes.RemplirListe();
  char texte[96];
  std::snprintf(texte, sizeof texte, "concours ajout\xE9s : %ld\nconcours modifi\xE9s : %ld", static_cast<long>(ajoutes),
                static_cast<long>(modifies));
  m_demandes.Message(titre, texte, IconeMessage::Information);
  return true;
}

void CFusionArchive::FusionDemarrage(CConcList& base, const std::string& dossier) {
  // The literal is split after \xE9 because the following "b" is a hex digit and would be read as
  // part of the escape.
  g_config.Log(13, "d\xE9" "but lecture base \xE0 merger");
  CConcList fusion;
  fusion.m_nomFichier = kFichierFusion;
  const bool lue = LireBase(fusion, dossier, kFichierFusion, false) == LectureBase::Ok;
  g_config.Log(13, "fin lecture base \xE0 merger");
  if (!lue) return;

  for (int32_t i = 0; i < fusion.GetNbConcours(); ++i) base.AddConcours(fusion.GetConcours(i), true);

  // Identities: every one of either file stays; on a shared id the base's own.
  const int32_t suivant = std::max(base.GetIdLoginSuivant(), fusion.GetIdLoginSuivant());
  for (const auto& [id, login] : fusion.GetLogins()) {
    if (base.ExistsLogin(id)) continue;
    // Brings the counter down to `id` if it stood higher, so that it is not above the id being
    // added. With a counter of 8 and a missing identity 4, it becomes 4 here.
    base.m_idLoginSuivant = std::min(base.m_idLoginSuivant, id);
    base.AddLogin(login);
  }
  // Undoes the lowering: the counter ends no lower than it stood in either file, so ids already
  // given out are not given again.
  base.m_idLoginSuivant = std::max(suivant, base.GetIdLoginSuivant());

  for (int32_t i = 0; i < fusion.GetNbLots(); ++i) {
    const CLot lot = fusion.GetLot(i);
    if (!base.ExistsLot(lot.m_id)) {
      base.AddLot(lot, true);
    } else if (!MemesLots(base.GetLotParId(lot.m_id), lot)) {
      base.AddLot(lot, true);  // another prize under a taken number: kept under a new one
    }
  }
  // The walk's position is held by `fusion`, and an empty name ends it. Only `base` is changed
  // inside the loop.
  for (std::string nom = fusion.GetPremierSite(); !nom.empty(); nom = fusion.GetSiteSuivant()) {
    if (base.ExistsSite(nom)) continue;
    CDonneesSite site = fusion.GetSite(nom);
    base.SetSite(site);
  }
  for (const auto& [jour, texte] : fusion.GetPenseBetes())
    if (base.GetPenseBete(jour).empty()) base.AddPenseBete(jour, texte);
}

int32_t CFusionArchive::OnArchiverConcours(CConcList& base, bool basePrincipale, const std::vector<uint32_t>& selection,
                                           int32_t premiereLigne) {
  const std::string titre = AppTexts().m_titre2;
  if (!basePrincipale) {
    m_demandes.Message(titre, "Seule la base principale peut \xEAtre archiv\xE9" "e !", IconeMessage::Exclamation);
    return 0;
  }
  if (!m_demandes.Question(titre,
                           "Attention, cette action ne peut pas \xEAtre annul\xE9" "e !\nConfirmez-vous le d\xE9placement "
                           "de ce(s) concours dans l'archive ?",
                           true))
    return 0;

  m_demandes.AfficherAttente("  Mise \xE0 jour de la liste des concours ...");
  m_demandes.Redessiner(false);
  // Every return after this point must call `fin` first, or the list stays without redrawing and
  // the wait window stays open.
  auto fin = [&] {
    m_demandes.Redessiner(true);
    m_demandes.FermerAttente();
  };

  const std::string dossier = m_config.m_repSvg;
  CConcList archive;
  archive.m_nomFichier = kFichierArchive;
  // Existence is tested apart from reading, so that a missing archive simply starts empty while an
  // unreadable one stops the move.
  const bool existe = ::access(rivax::FsPath(dossier + kFichierArchive).c_str(), F_OK) == 0;
  if (existe && LireBase(archive, dossier, kFichierArchive, false) != LectureBase::Ok) {
    // An archive that exists but cannot be read is never replaced by the contests of this move.
    fin();
    m_config.Log(1, "archive illisible, aucun concours d\xE9plac\xE9 : %s", (dossier + kFichierArchive).c_str());
    m_demandes.Message(titre,
                       "L'archive " + dossier + kFichierArchive +
                           " existe mais n'a pas pu \xEAtre lue : aucun concours n'a \xE9t\xE9 d\xE9plac\xE9.",
                       IconeMessage::Attention);
    return 0;
  }

  // Filled in step: `deplaces` holds the list values needed to remove rows, `cles` the matching
  // keys needed to check the archive and delete from the base.
  std::vector<uint32_t> deplaces;
  std::vector<CCleConcours> cles;
  for (uint32_t valeur : selection) {
    const CCleConcours cle = CleDeListe(valeur);
    if (!base.ExistsConcours(cle)) continue;
    const CConcours c = base.GetConcoursCle(cle);
    if (c.m_bSupprime) continue;
    // A key the archive already holds may be another contest: this one stays in the base.
    if (!archive.AddConcours(c, false)) {
      m_config.Log(1, "concours %ld/%ld d\xE9j\xE0 dans l'archive, laiss\xE9 dans la base",
                   static_cast<long>(cle.m_source), static_cast<long>(cle.m_ident));
      continue;
    }
    deplaces.push_back(valeur);
    cles.push_back(cle);
  }

  // The archive is written and read back before anything leaves the base.
  bool archiveOk = archive.Write(dossier, kFichierArchive, SVG_TOUT);
  // The check reads the file into a fresh list, since `archive` itself would hold the contests
  // even if the file did not. With nothing moved there is no key to look for, and the reading is
  // skipped.
  if (archiveOk && !cles.empty()) {
    CConcList verif;
    archiveOk = LireBase(verif, dossier, kFichierArchive, false) == LectureBase::Ok &&
                std::all_of(cles.begin(), cles.end(), [&](const CCleConcours& c) { return verif.ExistsConcours(c); });
  }
  if (!archiveOk) {
    fin();
    m_demandes.Message(titre,
                       "L'archive " + dossier + kFichierArchive +
                           " n'a pas pu \xEAtre enregistr\xE9" "e : aucun concours n'a \xE9t\xE9 d\xE9plac\xE9.",
                       IconeMessage::Attention);
    return 0;
  }

  // Reached only once every key in `cles` was found in the written archive.
  base.DeleteConcoursListe(cles);
  for (uint32_t valeur : deplaces) m_demandes.SupprimerLigne(valeur);
  fin();
  m_demandes.MajCompteurs();
  m_demandes.SelectionnerLigne(premiereLigne);

  // Saved after the archive, so an interruption between the two writes leaves a contest in both
  // files rather than in neither.
  CSauvegardeBase(m_config, m_demandes).OnSvg(base);

  const long n = static_cast<long>(deplaces.size());
  if (n == 0) {
    m_demandes.Message(titre, "Aucun concours s\xE9lectionn\xE9", IconeMessage::Information);
  } else {
    // Builds singular and plural from one format: 1 gives "sélectionné vient ... déplacé", 3 gives
    // "sélectionnés viennent ... déplacés".
    const char* s = n > 1 ? "s" : "";
    char texte[512];
    std::snprintf(texte, sizeof texte,
                  "%ld concours s\xE9lectionn\xE9%s vien%st d'\xEAtre d\xE9plac\xE9%s\nvers l'archive.\n\nIl reste "
                  "actuellement %ld concours en base,\nl'archive contenant maintenant %ld concours.",
                  n, s, n > 1 ? "nen" : "", s, static_cast<long>(base.GetNbConcoursActifs()),
                  static_cast<long>(archive.GetNbConcours()));
    m_demandes.Message(titre, texte, IconeMessage::Information);
  }
  return static_cast<int32_t>(n);
}
