#include "tools/BulletinJour.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "database/EtatsJour.h"
#include "platform/Jours.h"

namespace {

constexpr const char* kJours[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};

class Redacteur {
 public:
  explicit Redacteur(BulletinJour& b) : m_b(b) {}
  // `brut` goes to the plain text as is; the runs get it with CR LF made "\n", written
  // straight into the run they extend (a bulletin over a large base has tens of thousands
  // of lines).
  void Ecrire(std::string_view brut, bool gras = false, bool souligne = false, bool italique = false) {
    m_b.texte += brut;
    if (brut.empty()) return;
    std::string& vu = Cible(gras, souligne, italique);
    for (size_t debut = 0;;) {
      const size_t cr = brut.find("\r\n", debut);
      if (cr == std::string_view::npos) {
        vu += brut.substr(debut);
        return;
      }
      vu += brut.substr(debut, cr - debut);
      debut = cr + 1;
    }
  }
  // Text of one view only.
  void Brut(std::string_view brut) { m_b.texte += brut; }
  void Run(std::string_view vu, bool gras = false, bool souligne = false, bool italique = false) {
    if (!vu.empty()) Cible(gras, souligne, italique) += vu;
  }

 private:
  // The text of the last run when it has this style, else of a new run of it.
  std::string& Cible(bool gras, bool souligne, bool italique) {
    auto& runs = m_b.runs;
    if (runs.empty() || runs.back().gras != gras || runs.back().souligne != souligne ||
        runs.back().italique != italique) {
      BulletinRun& run = runs.emplace_back();
      run.gras = gras;
      run.souligne = souligne;
      run.italique = italique;
    }
    return runs.back().texte;
  }

  BulletinJour& m_b;
};

// The contests each section lists, in the base's order, found in one walk over the base: the
// start-up waits for this over a large base, whose contests lie far apart in memory.
struct Listes {
  std::vector<const CConcours*> bientotFinis, journaliers;
};

Listes Trouver(const CConcList& base, const BulletinOptions& options, int64_t maintenant) {
  Listes l;
  if (!options.dernierJour && !options.journaliers) return l;
  // The day's limits once for the whole walk.
  const CEtatsJour etatsFin(options.offsetDLP, maintenant), etatsJour(0, maintenant);
  const int32_t n = base.GetNbConcours();
  for (int32_t pos = 0; pos < n; ++pos) {
    const CConcours* c = base.GetPtrConcours(pos);
    if (!c) continue;
    if (options.dernierJour) {
      const EtatConcours e = etatsFin.Etat(*c);
      if (!e.fait && !e.ignore && !e.termine && e.bientotFini) l.bientotFinis.push_back(c);
    }
    if (options.journaliers) {
      const EtatConcours e = etatsJour.Etat(*c);
      if (!e.fait && !e.ignore && !e.termine && e.journalier) l.journaliers.push_back(c);
    }
  }
  return l;
}

void Section(Redacteur& r, const char* titre, const std::vector<const CConcours*>& concours) {
  r.Ecrire(titre, true, true);
  r.Ecrire(" :\r\n\r\n");
  for (const CConcours* c : concours) {
    char ligne[64];
    std::snprintf(ligne, sizeof ligne, "   %s[%ld]\r\n", SourceSitePrefix(c->m_source), static_cast<long>(c->m_ident));
    r.Ecrire("* ");
    r.Ecrire(std::string_view(c->m_site.c_str(), c->m_site.size()), true);
    r.Ecrire(ligne);
  }
  if (concours.empty()) {
    r.Ecrire("(aucun concours)", false, false, true);
    r.Ecrire("\r\n");
  }
}

}  // namespace

std::string TitreJourBulletin(rivax::Jour jour) {
  char date[48];
  std::snprintf(date, sizeof date, " %02d.%02d.%04lld :", jour.JourDuMois(), jour.Mois(),
                static_cast<long long>(jour.Annee()));
  return std::string(kJours[jour.JourDeLaSemaine()]) + date;
}

BulletinJour ConstruireBulletin(const CConcList& base, const BulletinOptions& options, int64_t maintenant) {
  BulletinJour b;
  const Listes listes = Trouver(base, options, maintenant);
  // Room for every line at once: a bulletin over a large base has tens of thousands of them.
  const size_t lignes = listes.bientotFinis.size() + listes.journaliers.size();
  b.texte.reserve(48 * lignes + 256);
  b.runs.reserve(2 * lignes + 16);
  Redacteur r(b);
  bool avant = false;
  if (options.dernierJour) {
    Section(r, "Ces concours se terminent", listes.bientotFinis);
    avant = true;
  }
  if (options.journaliers) {
    if (avant) r.Ecrire("\r\n\r\n");
    Section(r, "Ces concours sont journaliers", listes.journaliers);
    avant = true;
  }
  if (options.penseBete) {
    const rivax::Jour aujourdhui = rivax::JourLocal(maintenant);
    const std::string note = base.GetPenseBete(rivax::CleNote(aujourdhui));
    if (!note.empty()) {
      if (avant) r.Ecrire("\r\n\r\n");
      r.Ecrire(TitreJourBulletin(aujourdhui), true);
      // The formatted view has a single line break there.
      r.Brut("\r\n\r\n");
      r.Run("\n");
      r.Ecrire(note);
    }
  }
  if (b.texte.empty()) {
    b.texte = "\r\n(aucun \xE9v\xE9nement aujourd'hui)\r\n";
    b.runs = {{"(aucun \xE9v\xE9nement aujourd'hui)", false, false, true}, {"\n"}};
  }
  return b;
}
