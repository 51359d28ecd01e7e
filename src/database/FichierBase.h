#pragma once
// The base file format: the bare sequence of fields that holds one whole CConcList,
// written in version 24 and read in every older version. CConcList::Serialize hands
// the work to FichierBase, which walks the base's containers directly.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class CArchive;
class CConcList;
class CConcours;

constexpr int32_t VERSION_FICHIER_BASE = 24;

// One time field: 8 bytes from version 24 on, before that 4 bytes widened with their sign.
int64_t LireDateArchive(int32_t version, CArchive& ar);

class FichierBase {
 public:
  // Writes the base as selected by base.m_sections.
  static void Store(const CConcList& base, CArchive& ar);
  // Reads a file of any version into the base, adding to what it holds; archive errors
  // leave at once, with what was read before them kept.
  static void Load(CConcList& base, CArchive& ar);
  // Walks the contests of a file of any version without building a base: each record that
  // Load would keep is handed to `f` with its key, dates, flags and identity states (its
  // texts are skipped and left empty), a repeated key as often as it comes. Nothing else
  // of the file is kept, but all of it is read: a file damaged anywhere raises the
  // archive's error, as Load does.
  static void ParcourirConcours(CArchive& ar, const std::function<void(const CConcours&)>& f);

  // The stored form of the base password. It only keeps the password from showing
  // as plain text when the file is looked at: it protects nothing, and the base
  // password is a lock of this program, not an encryption of the file. Each
  // character becomes its substitute followed by a filler byte '0'..'u'.
  static std::string PasswordStocke(std::string_view password);
  // The password back from its stored form (the bytes at even positions).
  static std::string PasswordDeStocke(std::string_view stocke);
};
