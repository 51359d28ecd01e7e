#pragma once
// The main window's side of the window command messages: the returns of the contest
// windows (flags, identity states, site notes, verdict), the IP history, and the
// quickbar's launch and cookie commands.
//
// A return is collected per contest key from its MWC_DEBUT and applied whole at its
// closing command, onto the contest as stored at that moment: two windows returning
// in turn never mix, and nothing is applied from a half-received return.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/HistoriqueIP.h"

class CConcList;
class CConcours;

// What the receiver asks of the main window.
class IFenetreRetour {
 public:
  virtual ~IFenetreRetour() = default;
  // The contest's row is rewritten, the selection handler runs, the counts follow.
  virtual void ConcoursRetourne(const CConcours& c) = 0;
  virtual void EnvoyerFeedback(int32_t source, int32_t ident) = 0;
  virtual void OuvrirConcours(int32_t source, int32_t ident, bool avecFenetre) = 0;
  virtual void NettoyerCookiesFlash() = 0;
};

class CRetourConcours {
 public:
  // `base` gives the current base (null when none).
  CRetourConcours(IFenetreRetour& fenetre, rivax::CHistoriqueIP& histoIP, std::function<CConcList*()> base);

  // One message as a window sent it.
  void RecevoirMessage(std::string_view texte);

  // Returns being collected (tests).
  size_t NbRetoursOuverts() const { return m_ouverts.size(); }

 private:
  struct Retour {
    CConcList* base = nullptr;
    std::vector<std::pair<int32_t, int32_t>> etats;  // as received, first state of an id kept
    std::optional<std::string> notes;                // only when the window sent them
  };
  void Debut(uint32_t cle);
  void Fin(uint32_t cle, int32_t verdict, std::string_view drapeaux);

  IFenetreRetour& m_fenetre;
  rivax::CHistoriqueIP& m_histoIP;
  std::function<CConcList*()> m_base;
  std::map<uint32_t, Retour> m_ouverts;  // list key -> return being collected
};
