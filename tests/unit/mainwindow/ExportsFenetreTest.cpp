#include <gtest/gtest.h>

#include <string>

#include "mainwindow/ExportsFenetre.h"

namespace {

// The save dialog's name gets the export's extension only when the user typed none.
TEST(ExportsFenetre, ExtensionAddedToANameWithoutOne) {
  const struct {
    const char* chemin;
    const char* attendu;
    const char* pourquoi;
  } cas[] = {
      {"/d/liste", "/d/liste.csv", "no extension"},
      {"/d/liste.csv", "/d/liste.csv", "already there"},
      {"/d/LISTE.CSV", "/d/LISTE.CSV", "upper case accepted as typed"},
      {"/d/liste.txt", "/d/liste.txt", "another extension is the user's choice"},
      {"/d/liste.", "/d/liste.csv", "a name ending in a dot"},
      {"/d/.liste", "/d/.liste.csv", "a hidden file's dot is no extension"},
      {"/d.x/liste", "/d.x/liste.csv", "a dot in a folder is no extension"},
  };
  for (const auto& k : cas) EXPECT_EQ(AvecExtension(k.chemin, "csv"), k.attendu) << k.pourquoi;
}

}  // namespace
