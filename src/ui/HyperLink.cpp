/*
 * Shows a text as a link fitted to its size and opens its address in the desktop's program. Every
 * address to open goes through the same path: outer blanks come off, AdresseAcceptee checks it,
 * and the rest goes to ProcessLauncher as UTF-8. The outcome comes back as a number, above 32 for
 * success, which TexteErreur can turn into the text of the warning box. The setters that change
 * the text, font, address or tooltip end up in FitToText, which resizes the control around the
 * edge or centre that its alignment style keeps.
 */
#include "ui/HyperLink.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "platform/ProcessLauncher.h"
#include "ui/MessageBoxes.h"
#include "ui/WxText.h"

namespace hyperlink {

namespace {

bool CommencePar(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool AdresseAcceptee(const std::string& url) {
  // The address is handed on as an argument, where a leading '-' could be read as an option.
  if (url.empty() || url[0] == '-') return false;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) return false;  // no line breaks or other controls in an argument
  }
  if (CommencePar(url, "http://")) return url.size() > 7 && url[7] != '/';
  if (CommencePar(url, "https://")) return url.size() > 8 && url[8] != '/';
  if (CommencePar(url, "mailto:")) return url.size() > 7;
  return false;
}

// OpenUrl and OpenUrlSansAttendre return two of these failure codes, 5 for a refused address and
// 31 when the opener does not start. A code without its own case is written out as a number in the
// text.
std::string TexteErreur(int code) {
  std::string raison;
  switch (code) {
    case 0: raison = "The operating system is out\nof memory or resources."; break;
    case 2: raison = "The specified file was not found."; break;
    case 3: raison = "The specified path was not found."; break;
    case 5: raison = "The operating system denied\naccess to the specified file."; break;
    case 8: raison = "There was not enough memory to complete the operation."; break;
    case 11: raison = "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."; break;
    case 26: raison = "A sharing violation occurred. "; break;
    case 27: raison = "The filename association is\nincomplete or invalid."; break;
    case 28:
      raison = "The DDE transaction could not\nbe completed because the request timed out.";
      break;
    case 29: raison = "The DDE transaction failed."; break;
    case 30:
      raison = "The DDE transaction could not\nbe completed because other DDE transactions\n"
               "were being processed.";
      break;
    case 31: raison = "There is no application associated\nwith the given filename extension."; break;
    case 32: raison = "The specified dynamic-link library was not found."; break;
    default: raison = "Unknown Error (" + std::to_string(code) + ") occurred."; break;
  }
  return "Unable to open hyperlink:\n\n" + raison;
}

// With x = 10, a width of 100 and a text 40 wide, centring gives x = 10 + 30 = 40 and right
// alignment x = 10 + 100 - 40 = 70. Left alignment has no bit to test, so it is what remains when
// neither branch is taken. A text wider than the rectangle makes the difference negative and the
// control grows to the left.
wxRect AjusterAuTexte(const wxRect& r, const wxSize& texte, int alignement, bool centreVertical) {
  wxRect out = r;
  if (centreVertical) {
    out.y = r.y + (r.height - texte.y) / 2;
  }
  out.height = texte.y;
  if (alignement & wxALIGN_CENTRE_HORIZONTAL) {
    out.x = r.x + (r.width - texte.x) / 2;
  } else if (alignement & wxALIGN_RIGHT) {
    out.x = r.x + r.width - texte.x;
  }
  out.width = texte.x;
  return out;
}

}  // namespace hyperlink

const wxColour CHyperLink::kLink(0, 0, 238);
const wxColour CHyperLink::kVisited(85, 26, 139);

CHyperLink::CHyperLink(wxWindow* parent, wxWindowID id, const std::string& strTexte,
                       const std::string& strUrl, const wxPoint& pos, const wxSize& size,
                       long style)
    : m_strURL(strUrl.empty() ? strTexte : strUrl) {
  const std::string texte = strTexte.empty() ? m_strURL : strTexte;
  // The generic control: the native GTK link ignores the colours.
  Create(parent, id, ToWx(texte), ToWx(m_strURL), pos, size, style | wxBORDER_NONE);
  // The colours come after Create, which gives the control its window and the toolkit's own
  // defaults.
  SetNormalColour(kLink);
  SetVisitedColour(kVisited);
  SetHoverColour(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  SetCursor(wxCursor(wxCURSOR_HAND));
  SetUnderline(true);
  Bind(wxEVT_HYPERLINK, &CHyperLink::OnClicked, this);
  MajTooltip();
  FitToText();
}

void CHyperLink::MajTooltip() {
  const std::string& tip = m_strTipText.empty() ? m_strURL : m_strTipText;
  if (tip.empty()) {
    UnsetToolTip();
  } else {
    SetToolTip(ToWx(tip));
  }
}

// The address is held twice, here for opening and in the base class for the toolkit, so both must
// change together.
void CHyperLink::SetURL(const std::string& strURL) {
  m_strURL = strURL;
  wxGenericHyperlinkCtrl::SetURL(ToWx(strURL));
  FitToText();
  MajTooltip();
}

void CHyperLink::SetTipText(const std::string& strTip) {
  m_strTipText = strTip;
  FitToText();
  MajTooltip();
}

void CHyperLink::SetUnderline(bool bUnderline) {
  m_bUnderline = bUnderline;
  wxFont font = GetFont();
  font.SetUnderlined(bUnderline);
  SetFont(font);
  FitToText();
  Refresh();
}

// The foreground is set as well, so that the new state shows at once and not after the next pass
// of the pointer.
void CHyperLink::SetVisited(bool bVisited) {
  wxGenericHyperlinkCtrl::SetVisited(bVisited);
  SetForegroundColour(bVisited ? GetVisitedColour() : GetNormalColour());
  Refresh();
}

void CHyperLink::SetColours(const wxColour& crLink, const wxColour& crVisited,
                            const wxColour& crHover) {
  SetNormalColour(crLink);
  SetVisitedColour(crVisited);
  SetHoverColour(crHover.IsOk() ? crHover : wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
  SetForegroundColour(GetVisited() ? GetVisitedColour() : GetNormalColour());
  Refresh();
}

void CHyperLink::SetTexte(const std::string& strTexte) {
  SetLabel(ToWx(strTexte));
  FitToText();
  Refresh();
}

// The new place is worked out from the current rectangle, so repeated calls with the same text
// leave the control where it is. The minimum size and the cleared best size make a sizer use the
// new dimensions at its next layout.
void CHyperLink::FitToText() {
  if (!m_bFitToText) return;
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  const wxSize texte = dc.GetMultiLineTextExtent(GetLabel());
  int alignement = wxALIGN_LEFT;
  if (HasFlag(wxHL_ALIGN_CENTRE)) {
    alignement = wxALIGN_CENTRE_HORIZONTAL;
  } else if (HasFlag(wxHL_ALIGN_RIGHT)) {
    alignement = wxALIGN_RIGHT;
  }
  const wxRect r = hyperlink::AjusterAuTexte(GetRect(), texte, alignement, false);
  SetSize(r);
  SetMinSize(r.GetSize());
  InvalidateBestSize();
}

namespace {

// Blanks around an address pasted by the user are no part of it.
std::string SansBlancs(const std::string& url) {
  const size_t debut = url.find_first_not_of(" \t");
  const size_t fin = url.find_last_not_of(" \t");
  return debut == std::string::npos ? std::string() : url.substr(debut, fin - debut + 1);
}

}  // namespace

// kSucces here means that no error was seen at the start; a later one reaches the user through
// `tard`, after this function has returned.
int CHyperLink::OpenUrlSansAttendre(const std::string& url, wxWindow* parent) {
  const std::string adresse = SansBlancs(url);
  if (!hyperlink::AdresseAcceptee(adresse)) return hyperlink::kAdresseRefusee;
  // Only the pointer's value travels to the opener's thread; the GUI thread checks it still
  // names an open window before using it.
  wxWindow* fenetre = parent ? wxGetTopLevelParent(parent) : nullptr;
  auto tard = [fenetre](const std::string&) {
    // The report may come while the program is closing, when there is no application left to queue
    // the box on.
    if (!wxTheApp) return;
    wxTheApp->CallAfter([fenetre] {
      // Stays null when the window has closed meanwhile, and the box then opens without an owner.
      wxWindow* dessus = nullptr;
      for (wxWindow* w : wxTopLevelWindows) {
        if (w == fenetre && !w->IsBeingDeleted()) dessus = w;
      }
      ShowOpenError(hyperlink::kAucunProgramme, dessus);
    });
  };
  std::string erreur;
  if (!rivax::ProcessLauncher().OpenWithDesktopWatched(rivax::Cp1252ToUtf8(adresse), &erreur, tard)) {
    return hyperlink::kAucunProgramme;
  }
  return hyperlink::kSucces;
}

int CHyperLink::OpenUrl(const std::string& url, int /*nShowCmd*/) {
  const std::string adresse = SansBlancs(url);
  if (!hyperlink::AdresseAcceptee(adresse)) return hyperlink::kAdresseRefusee;
  std::string erreur;
  if (!rivax::ProcessLauncher().OpenWithDesktop(rivax::Cp1252ToUtf8(adresse), &erreur)) {
    return hyperlink::kAucunProgramme;
  }
  return hyperlink::kSucces;
}

void CHyperLink::ShowOpenError(int code, wxWindow* parent) {
  MessageRivax(hyperlink::TexteErreur(code), wxOK | wxICON_EXCLAMATION, parent);
}

// The event is not skipped: the toolkit opens the address itself when a link's event goes
// unhandled, so skipping it would open the address a second time.
void CHyperLink::OnClicked(wxHyperlinkEvent&) {
  const int r = OpenUrl(m_strURL);
  if (r > 32) {
    SetVisited(true);
  } else {
    SetVisited(false);  // the control marked itself visited before telling us
    wxBell();
    ShowOpenError(r, this);
  }
}
