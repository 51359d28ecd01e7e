#pragma once
// Every stored field of two contests, compared one by one so that a failure names the field.
#include <gtest/gtest.h>

#include "database/Concours.h"

namespace testsupport {

inline void AttendreEgaux(const CConcours& a, const CConcours& b) {
  EXPECT_EQ(a.m_source, b.m_source);
  EXPECT_EQ(a.m_ident, b.m_ident);
  EXPECT_EQ(a.m_site, b.m_site);
  EXPECT_EQ(a.m_url, b.m_url);
  EXPECT_EQ(a.m_urlLead, b.m_urlLead);
  EXPECT_EQ(a.m_regl, b.m_regl);
  EXPECT_EQ(a.m_type, b.m_type);
  EXPECT_EQ(a.m_support, b.m_support);
  EXPECT_EQ(a.m_debut, b.m_debut);
  EXPECT_EQ(a.m_fin, b.m_fin);
  EXPECT_EQ(a.m_lots, b.m_lots);
  EXPECT_EQ(a.m_reponses, b.m_reponses);
  EXPECT_EQ(a.m_principe, b.m_principe);
  EXPECT_EQ(a.m_comm, b.m_comm);
  EXPECT_EQ(a.m_periodique, b.m_periodique);
  EXPECT_EQ(a.m_flags, b.m_flags);
  EXPECT_EQ(a.m_etatsLogins, b.m_etatsLogins);
  EXPECT_EQ(a.m_nbLoginsMarques, b.m_nbLoginsMarques);
  EXPECT_EQ(a.m_rating, b.m_rating);
}

}  // namespace testsupport
