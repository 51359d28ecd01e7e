#pragma once
// The launch's cookie checks and its cleaning before a series, made by the cookie cleaner.
#include "contestwindow/Anticookies.h"
#include "mainwindow/LancementConcours.h"

class CCookiesLancement : public ICookiesLancement {
 public:
  explicit CCookiesLancement(CAnticookies& anticookies) : m_anticookies(anticookies) {}

  int Verifier(const std::string& url, int type, bool effacer) override;
  void NettoyerAvantSerie() override;

 private:
  CAnticookies& m_anticookies;
};
