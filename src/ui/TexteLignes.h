#pragma once
// Multi-line texts across the border: the base keeps CR LF line breaks, an edit control
// shows LF.
#include <string>

#include <wx/string.h>

#include "ui/WxText.h"

inline wxString ToWxLignes(const std::string& crlf) {
  std::string t;
  t.reserve(crlf.size());
  for (size_t i = 0; i < crlf.size(); ++i)
    if (!(crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n')) t += crlf[i];
  return ToWx(t);
}

inline std::string FromWxLignes(const wxString& text) {
  const std::string t = FromWx(text);
  std::string r;
  r.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) r += '\r';
    r += t[i];
  }
  return r;
}
