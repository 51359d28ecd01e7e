#pragma once
// Tie-breaker answer tools over the logins model: the proposal of the next answer, the
// arithmetic progression of the "QS automatique" dialog, the points of the histogram and
// the answers menu. Answers are the answer cells read as numbers (not a number: 0).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "contestwindow/ModeleLogins.h"
#include "ui/ModeleMenu.h"

// The proposed answer, from the rows "a joué" with an answer: mode 1 continues their
// progression (max + (max - min) / (n - 1)), any other mode splits the widest gap
// between an answer and the next larger one. Nothing with fewer than two such rows or
// when they are all equal. Kept within 0..2^31-1.
std::optional<int32_t> ProposerReponseQS(const CModeleLogins& logins, int nModeQS);

// Preview of the progression: the first and last values ("..." both with a step of 0).
std::pair<std::string, std::string> ApercuAutoQS(int32_t nMin, int32_t nPas, int nLogins, bool bAutofill);

// The progression applied: for each row index below nLogins the value grows by the step;
// rows neither "désactivé" nor "automatisé" become "a joué" with that value. Returns the
// rows written, with their values, in order.
std::vector<std::pair<int, int32_t>> AppliquerAutoQS(CModeleLogins& logins, int32_t nMin, int32_t nPas,
                                                     int nLogins, bool bAutofill);

struct PointHisto {
  int32_t x = 0;
  int32_t y = 0;  // 100 for the highlighted value, 80 otherwise
};
struct Histogramme {
  int32_t xMin = 0, xMax = 5000;
  std::vector<PointHisto> points;
};
// The answers of the "a joué" rows as points, `h` highlighted; range 0..5000 without any,
// one wide when all are equal.
Histogramme CalculerHistogramme(const CModeleLogins& logins, int32_t h);

// The answers menu: one item per "a joué" row r (id 2201 + r), "answer<tab>name",
// ordered by answer, equal answers in row order; `reponses` gets id -> answer.
ModeleMenu MenuReponses(const CModeleLogins& logins, std::map<int, std::string>& reponses);
inline constexpr int kIdMenuReponses = 2201;
