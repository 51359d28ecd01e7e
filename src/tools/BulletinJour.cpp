#include "tools/BulletinJour.h"

#include <cstdio>
#include <ctime>

#include "app/Vocabulaire.h"
#include "database/ConcList.h"
#include "database/EtatsJour.h"
#include "platform/Jours.h"

namespace {

constexpr const char* kJours[] = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};

class Redacteur {
 public:
  explicit Redacteur(BulletinJour& b) : m_b(b) {}
  // `brut` goes to the plain text as is; the runs get it with CR LF made "\n".
  void Ecrire(const std::string& brut, bool gras = false, bool souligne = false, bool italique = false) {
    m_b.texte += brut;
    std::string vu;
    vu.reserve(brut.size());
    for (size_t i = 0; i < brut.size(); ++i) {
      if (brut[i] == '\r' && i + 1 < brut.size() && brut[i + 1] == '\n') continue;
      vu += brut[i];
    }
    Run(vu, gras, souligne, italique);
  }
  // Text of one view only.
  void Brut(const std::string& brut) { m_b.texte += brut; }
  void Run(const std::string& vu, bool gras = false, bool souligne = false, bool italique = false) {
    if (vu.empty()) return;
    auto& runs = m_b.runs;
    if (!runs.empty() && runs.back().gras == gras && runs.back().souligne == souligne &&
        runs.back().italique == italique) {
      runs.back().texte += vu;
    } else {
      runs.push_back({vu, gras, souligne, italique});
    }
  }

 private:
  BulletinJour& m_b;
};

void Section(Redacteur& r, const CConcList& base, const char* titre, bool journaliers, int64_t nbJours,
             int64_t maintenant) {
  r.Ecrire(titre, true, true);
  r.Ecrire(" :\r\n\r\n");
  bool aucun = true;
  // The day's limits once for the whole walk: the start-up waits for this over a large base.
  const CEtatsJour etats(nbJours, maintenant);
  const int32_t n = base.GetNbConcours();
  for (int32_t pos = 0; pos < n; ++pos) {
    const CConcours* p = base.GetPtrConcours(pos);
    if (!p) continue;
    const CConcours& c = *p;
    const EtatConcours e = etats.Etat(c);
    if (e.fait || e.ignore || e.termine || !(journaliers ? e.journalier : e.bientotFini)) continue;
    aucun = false;
    char ligne[64];
    std::snprintf(ligne, sizeof ligne, "   %s[%ld]", SourceSitePrefix(c.m_source), static_cast<long>(c.m_ident));
    r.Ecrire("* ");
    r.Ecrire(c.m_site.str(), true);
    r.Ecrire(std::string(ligne) + "\r\n");
  }
  if (aucun) {
    r.Ecrire("(aucun concours)", false, false, true);
    r.Ecrire("\r\n");
  }
}

}  // namespace

std::string TitreJourBulletin(int64_t jour) {
  const std::time_t t = static_cast<std::time_t>(jour + 3600);
  std::tm tm{};
  localtime_r(&t, &tm);
  char date[32];
  std::strftime(date, sizeof date, " %d.%m.%Y :", &tm);
  return std::string(kJours[tm.tm_wday % 7]) + date;
}

BulletinJour ConstruireBulletin(const CConcList& base, const BulletinOptions& options, int64_t maintenant) {
  BulletinJour b;
  Redacteur r(b);
  bool avant = false;
  if (options.dernierJour) {
    Section(r, base, "Ces concours se terminent", false, options.offsetDLP, maintenant);
    avant = true;
  }
  if (options.journaliers) {
    if (avant) r.Ecrire("\r\n\r\n");
    Section(r, base, "Ces concours sont journaliers", true, 0, maintenant);
    avant = true;
  }
  if (options.penseBete) {
    const int64_t aujourdhui = rivax::MinuitLocal(maintenant);
    const std::string note = base.GetPenseBete(aujourdhui);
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
