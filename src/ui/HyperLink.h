#pragma once
// A text shown and used as a link: link colour (another once visited, a third under the
// pointer), underlined, hand pointer, tooltip; the control is as large as its text; a
// click opens its address (http, https or mailto) in the desktop's program for it.
#include <string>

#include <wx/hyperlink.h>
#include <wx/generic/hyperlink.h>

// Show command of OpenUrl, kept for its callers; the desktop decides how a program shows.
constexpr int SW_SHOW = 5;

namespace hyperlink {

// True for the addresses a link may open: http://, https:// (with a host) and mailto:,
// in any case, with no control character and not starting with '-'.
bool AdresseAcceptee(const std::string& url);

// The text of the error box for an error code of OpenUrl.
std::string TexteErreur(int code);

// Where the control goes when fitted to its text. `r` is its rectangle in its parent,
// `texte` the size of its text; the horizontal alignment keeps the left edge
// (wxALIGN_LEFT), the right edge (wxALIGN_RIGHT) or the centre (wxALIGN_CENTRE_HORIZONTAL);
// vertically the top stays unless `centreVertical`.
wxRect AjusterAuTexte(const wxRect& r, const wxSize& texte, int alignement, bool centreVertical);

// Error codes of OpenUrl (32 or less is a failure).
constexpr int kAdresseRefusee = 5;  // not an address a link may open
constexpr int kAucunProgramme = 31;  // the desktop's opener could not be started
constexpr int kSucces = 33;

}  // namespace hyperlink

class CHyperLink : public wxGenericHyperlinkCtrl {
 public:
  // `strTexte` empty: the control shows the address; `strUrl` empty: the address is the text.
  CHyperLink(wxWindow* parent, wxWindowID id, const std::string& strTexte,
             const std::string& strUrl = {}, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxHL_ALIGN_LEFT);

  using wxGenericHyperlinkCtrl::SetURL;

  // The address; also the tooltip while no tooltip text is set.
  void SetURL(const std::string& strURL);
  void SetURL(const char* url) { SetURL(std::string(url)); }
  std::string GetURLText() const { return m_strURL; }
  void SetTipText(const std::string& strTip);
  std::string GetTipText() const { return m_strTipText; }
  void SetUnderline(bool bUnderline);
  bool GetUnderline() const { return m_bUnderline; }
  void SetVisited(bool bVisited) override;
  // The hover colour wxNullColour means the system's highlight colour.
  void SetColours(const wxColour& crLink, const wxColour& crVisited,
                  const wxColour& crHover = wxNullColour);
  // Changes the text and fits the control to it.
  void SetTexte(const std::string& strTexte);
  void SetAutoSize(bool bFitToText) { m_bFitToText = bFitToText; }
  void FitToText();

  // Opens the address with the desktop's program; above 32 is success, else an error code.
  static int OpenUrl(const std::string& url, int nShowCmd = SW_SHOW);
  // The same without waiting for the desktop's opener: an error seen at once is returned;
  // one the opener reports later shows the warning box then, over `parent`'s window while
  // it is still open.
  static int OpenUrlSansAttendre(const std::string& url, wxWindow* parent);
  // The warning box for a failed OpenUrl, with the program's caption.
  static void ShowOpenError(int code, wxWindow* parent = nullptr);

  static const wxColour kLink;
  static const wxColour kVisited;

 private:
  void OnClicked(wxHyperlinkEvent& event);
  void MajTooltip();

  bool m_bUnderline = true;
  bool m_bFitToText = true;
  std::string m_strURL;
  std::string m_strTipText;
};
