#pragma once
// The identity record: one person the user enters contests for.
#include <cstdint>
#include <map>
#include <string>

// Identity flags, bits of CDonneesLogin::m_flags. The base file keeps them as
// prefix characters of the stored login.
constexpr int32_t LOGIN_ACTIF = 0x1;         // clear: "totalement désactivé"
constexpr int32_t LOGIN_AUTOMATISE = 0x2;    // a site plays for this identity
constexpr int32_t LOGIN_DESACTIVE_FB = 0x4;  // starts disabled on Facebook contests
constexpr int32_t LOGIN_DESACTIVE_TW = 0x8;  // starts disabled on Twitter contests

class CDonneesLogin {
 public:
  int32_t m_id = 0;  // unique and positive in a base; never reused
  std::string m_login;
  std::string m_nom;
  std::string m_prenom;
  std::string m_adresse;
  std::string m_cp;
  std::string m_ville;
  std::string m_email;
  std::string m_datenaiss;  // as typed, "JJ/MM/AAAA"
  std::string m_telfixe;
  std::string m_telport;
  std::string m_reserve1;  // no meaning; stored and read back
  std::string m_reserve2;  // in memory only: the contest window puts the postal block here
  std::string m_reserve3;  // no meaning; stored, emptied when a base is read
  int32_t m_flags = 0;
  std::map<std::string, std::string> m_infosSuppl;  // extra field name -> value

  bool EstActif() const { return (m_flags & LOGIN_ACTIF) != 0; }
};
