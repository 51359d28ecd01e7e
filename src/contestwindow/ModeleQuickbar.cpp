/*
 * Works out the quickbar's position, button texts, menus and messages from the slots and
 * rectangles it is given, and keeps no state of its own. Two fields of a slot steer nearly
 * everything: a negative source means empty, and the sign of the contest id tells a contest
 * (positive) from a site address (negative). Placement functions return a point for the window to
 * apply. ViderSlot and Deplacer are the functions that modify slots, directly in the caller's
 * data.
 */
#include "contestwindow/ModeleQuickbar.h"

#include <algorithm>
#include <string_view>

#include "app/Vocabulaire.h"
#include "app/MessagesFenetres.h"
#include "ui/MenuEditModel.h"

namespace quickbar {

const char* const kTexteAide =
    "Pour attacher un concours \xE0 l'un des boutons de la quickbar :\r\n"
    "* s\xE9lectionner le concours dans la liste principale\r\n"
    "* clic droit / ajouter ce concours \xE0 la quickbar\r\n"
    "* choisir une position parmi celles disponibles\r\n\r\n"
    "Pour param\xE9trer plus pr\xE9" "cis\xE9ment le concours :\r\n"
    "* clic droit sur son bouton dans la quickbar";
const char* const kSiteInaccessible = "Le site sp\xE9" "cifi\xE9 n'est pas accessible actuellement";

namespace {
// A decimal number at the start of `t` (blanks and a sign allowed), saturated; false without digits.
bool LireEntier(std::string_view& t, long long& v) {
  // The view is advanced on success alone, so after a failure the caller still holds the whole
  // text.
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negatif = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negatif = t[i++] == '-';
  const size_t debut = i;
  v = 0;
  // Digits beyond the cap are consumed but no longer added. The value stays below 1000000000000,
  // which cannot overflow, and the caller still finds the ";" right after the number.
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
    if (v < 100000000000LL) v = v * 10 + (t[i] - '0');
  if (i == debut) return false;
  if (negatif) v = -v;
  t.remove_prefix(i);
  return true;
}
}  // namespace

// The two axes are judged separately: on a 1920 by 1080 screen, "1900;500" gives (0, 500) because
// 1900 exceeds 1880. A missing ";" or second number resets both to 0, and text after the second
// number is ignored.
Point LireCoordonnees(const std::string& texte, Taille ecran) {
  std::string_view t = texte;
  long long x = 0, y = 0;
  if (!LireEntier(t, x) || t.empty() || t.front() != ';') return {};
  t.remove_prefix(1);
  if (!LireEntier(t, y)) return {};
  Point p;
  if (x >= 0 && x <= ecran.l - 40) p.x = static_cast<int>(x);
  if (y >= 0 && y <= ecran.h - 40) p.y = static_cast<int>(y);
  return p;
}

std::string TexteCoordonnees(Point p) { return std::to_string(p.x) + ";" + std::to_string(p.y); }

// Option 1 lines up the right edges and rests the bar on the main window's top edge: a main window
// at x 100, 800 wide, with a bar 300 wide, gives x 600. Option 5 takes its horizontal limit from
// the screen but its vertical one from the work area. Unlisted values fall back to the stored
// position.
Point Placement(int qbpos, const std::string& qbcoord, Taille propre, Rectangle principale, Taille ecran,
                Rectangle travail) {
  switch (qbpos) {
    case 1: return {principale.x + principale.l - propre.l, principale.y - propre.h};
    case 2: return {1, 1};
    case 3: return {ecran.l - propre.l, 0};
    case 4: return {travail.x, travail.y + travail.h - propre.h};
    case 5: return {ecran.l - propre.l, travail.y + travail.h - propre.h};
    default: return LireCoordonnees(qbcoord, ecran);
  }
}

Point APartDeLaQuickbar(Point voulu, Taille propre, Rectangle qb, Rectangle travail) {
  // The lower bound is applied last, so a window larger than the work area lines up with its left
  // and top edges.
  const auto dansLaZone = [&](Point p) {
    p.x = std::max(travail.x, std::min(p.x, travail.x + travail.l - propre.l));
    p.y = std::max(travail.y, std::min(p.y, travail.y + travail.h - propre.h));
    return p;
  };
  // Strict comparisons let edges touch; without that, the place just below the quickbar would
  // count as overlapping.
  const auto recouvre = [&](Point p) {
    return p.x < qb.x + qb.l && qb.x < p.x + propre.l && p.y < qb.y + qb.h && qb.y < p.y + propre.h;
  };
  const Point ici = dansLaZone(voulu);
  if (!recouvre(ici)) return ici;
  // Each candidate is pushed back into the work area before the test, so a side without room fails
  // by itself. With an area 1000 high from 0, a bar at y 900 and 60 high, and a window 200 high,
  // "below" is 960, clamped to 800, which overlaps; "above" gives 700 and is kept.
  for (const Point essai : {Point{ici.x, qb.y + qb.h}, Point{ici.x, qb.y - propre.h}, Point{qb.x + qb.l, ici.y},
                            Point{qb.x - propre.l, ici.y}}) {
    const Point p = dansLaZone(essai);
    if (!recouvre(p)) return p;
  }
  // No side has room: the wanted place, brought inside the area, is returned even though it covers
  // the quickbar.
  return ici;
}

// In an area of 1000 by 800 at (0, 0), with a window of 300 by 200 and a rectangle of 400 by 100
// at the origin, (0, 0) is covered and (400, 0) is returned.
std::optional<Point> PlaceLibre(Taille propre, Rectangle travail, const std::vector<Rectangle>& aEviter) {
  const auto couvre = [&](Point p, const Rectangle& r) {
    return p.x < r.x + r.l && r.x < p.x + propre.l && p.y < r.y + r.h && r.y < p.y + propre.h;
  };
  // A free place slid up and then left stops against the area's edge or a rectangle's far
  // edge: those edges are the only places to try.
  std::vector<int> xs{travail.x}, ys{travail.y};
  for (const Rectangle& r : aEviter) {
    xs.push_back(r.x + r.l);
    ys.push_back(r.y + r.h);
  }
  // Sorting, with y in the outer loop, makes the first fit the topmost one, then the leftmost.
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  for (int y : ys) {
    // Edges of rectangles that lie partly or wholly outside the area can give unusable candidates;
    // they are dropped here.
    if (y < travail.y || y + propre.h > travail.y + travail.h) continue;
    for (int x : xs) {
      if (x < travail.x || x + propre.l > travail.x + travail.l) continue;
      const Point p{x, y};
      if (std::none_of(aEviter.begin(), aEviter.end(), [&](const Rectangle& r) { return couvre(p, r); })) return p;
    }
  }
  return std::nullopt;
}

bool SlotVide(const QuickbarSlot& s) { return s.m_source < 0; }

namespace {
std::string TexteConcours(const QuickbarSlot& s) {
  return s.m_nom + " - " + SourceSitePrefix(s.m_source) + "[" + std::to_string(s.m_idconc) + "]";
}
}  // namespace

std::string TexteBouton(const QuickbarSlot& s) {
  if (SlotVide(s)) return "<vide>";
  if (s.m_idconc < 1) return s.m_nom;
  return TexteConcours(s);
}

// An occupied slot with contest id 0 shows its name but does nothing when clicked.
Action ActionDuSlot(const QuickbarSlot& s) {
  if (SlotVide(s)) return Action::Rien;
  if (s.m_idconc > 0) return Action::Concours;
  if (s.m_idconc < 0) return Action::Adresse;
  return Action::Rien;
}

std::vector<std::string> MessagesLancement(const QuickbarSlot& s) {
  if (ActionDuSlot(s) != Action::Concours) return {};
  std::vector<std::string> m;
  if (s.m_anticookies) m.push_back(CopyDataMessage::CookiesFlashQuickbar());
  // The last argument is the opposite of the slot's flag: with "Afficher la fen\xEAtre concours"
  // ticked it is false.
  m.push_back(CopyDataMessage::LancementQuickbar(s.m_source, s.m_idconc, !s.m_withtips));
  return m;
}

// Command bases are at least 20 apart for eight buttons, so the ranges never meet: deleting button
// 3 is 2544. A site gets no check boxes because MessagesLancement, which reads those flags,
// returns nothing for it.
ModeleMenu MenuBouton(const QuickbarSlot& s, int i) {
  using E = ElementMenu;
  ModeleMenu m;
  const bool site = s.m_idconc < 1;
  E titre = E::Commande(ID_LANCER + i, LibelleMenu(site ? s.m_nom : TexteConcours(s)));
  titre.parDefaut = true;
  m.push_back(titre);
  m.push_back(E::Separateur());
  if (!site) {
    m.push_back(E::Case(ID_FENETRE_CONCOURS + i, "Afficher la fen\xEAtre concours", s.m_withtips));
    m.push_back(E::Case(ID_ANTICOOKIES + i, "Lancer l'anticookies avant le concours", s.m_anticookies));
    m.push_back(E::Separateur());
  }
  m.push_back(E::Commande(ID_SUPPRIMER + i, "Supprimer ce raccourci"));
  m.push_back(E::Commande(ID_GAUCHE + i, "D\xE9placer le raccourci \xE0 gauche", i > 0));
  m.push_back(E::Commande(ID_DROITE + i, "D\xE9placer le raccourci \xE0 droite", i < kNbBoutons - 1));
  return m;
}

std::string QuestionSuppression(const QuickbarSlot& s) {
  const std::string debut = "Etes-vous s\xFBr de vouloir supprimer cet acc\xE8s rapide\r\n";
  if (s.m_idconc < 1) return debut + "au site \"" + s.m_nom + "\" ?";
  return debut + "au concours " + TexteConcours(s) + " ?";
}

// The source of -1 is what makes the slot empty for SlotVide. The window and cookie flags are not
// reset.
void ViderSlot(QuickbarSlot& s) {
  s.m_nom.clear();
  s.m_url.clear();
  s.m_source = -1;
  s.m_idconc = 0;
}

// `page` is the index of the page's first slot. The neighbour is checked within the page, so from
// page 8, button 0 cannot move left into slot 7 although that slot exists.
bool Deplacer(std::vector<QuickbarSlot>& slots, int page, int i, int sens) {
  const int j = i + sens;
  if (i < 0 || i >= kNbBoutons || j < 0 || j >= kNbBoutons) return false;
  const size_t a = static_cast<size_t>(page + i), b = static_cast<size_t>(page + j);
  // The list may hold fewer slots than the page shows.
  if (a >= slots.size() || b >= slots.size()) return false;
  std::swap(slots[a], slots[b]);
  return true;
}

}  // namespace quickbar
