#pragma once
// The prize record: a prize won, or an expense made, in a contest.
#include <cstdint>
#include <string>

// A prize is stored under its own number only below this bound.
constexpr int32_t LOT_ID_LIMITE = 1000000;

// Prize states, values of CLot::m_etat.
constexpr int32_t LOT_EN_ATTENTE = 0;
constexpr int32_t LOT_RECU = 1;
constexpr int32_t LOT_CONSERVE = 2;
constexpr int32_t LOT_VENDU = 3;
constexpr int32_t LOT_DONNE = 4;
constexpr int32_t LOT_ABANDONNE = 5;  // "on n'y croit plus"

// How the contest was played, values of CLot::m_typeConc; any other value counts as telephone.
constexpr int32_t LOT_INTERNET = 1;
constexpr int32_t LOT_COURRIER = 2;
constexpr int32_t LOT_TELEPHONE = 3;

class CLot {
 public:
  int32_t m_id = 0;
  int64_t m_date = 0;  // day won, seconds since 1970
  int32_t m_typeConc = 0;
  std::string m_categorie;  // one of the base's category codes
  std::string m_site;
  std::string m_description;
  int32_t m_idLogin = 0;  // winning identity, -1 when unknown to the base
  int32_t m_etat = 0;     // 0..5; anything but 0 counts as received
  std::string m_valeur;
  std::string m_revente;

  bool EstRecu() const { return m_etat != LOT_EN_ATTENTE; }
  bool EstTelephone() const { return m_typeConc != LOT_INTERNET && m_typeConc != LOT_COURRIER; }
};
