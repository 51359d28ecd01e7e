// The reference the window benchmarks measure the program against: what any program that
// shows a base must do at the least, and nothing of the program's own code. It reads the
// base file's bytes into fresh memory with plain reads, finds one row per contest record in
// one pass over them (a record's first address, found with memchr), and shows those rows
// in a virtual list of a wxWidgets frame; a double-click on a row opens a small window of
// that record's bytes. With RIVAX_SIGNAL_IDLE set it prints the same lines as the program
// ("rivax: ligne X Y" in the window's client area, "rivax: idle N").
//   rivax-liste-nue DATA_FOLDER
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The file's bytes, read into memory of its own.
struct Octets {
  std::unique_ptr<char[]> donnees;
  size_t taille = 0;

  bool Lire(const std::string& chemin) {
    const int fd = open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
      close(fd);
      return false;
    }
    donnees.reset(new char[static_cast<size_t>(st.st_size) + 1]);
    for (ssize_t n; taille < static_cast<size_t>(st.st_size) &&
                    (n = read(fd, donnees.get() + taille, static_cast<size_t>(st.st_size) - taille)) > 0;)
      taille += static_cast<size_t>(n);
    close(fd);
    return true;
  }
};

// A text of the file: a length byte, then its bytes.
struct Morceau {
  uint32_t debut = 0;
  uint8_t longueur = 0;
};

struct Ligne {
  Morceau adresse;  // the record's first address
  Morceau avant;    // the text just before it (the site, in a contest record)
};

// One row for each address ("http://" or "https://", found by its ':' with memchr, a byte
// rarer than its letters) that does not start right after the end of another (a record's
// second and third addresses follow its first, one empty text at most between).
std::vector<Ligne> Lignes(const Octets& o) {
  std::vector<Ligne> lignes;
  const char* b = o.donnees.get();
  size_t finPrecedente = 0;
  for (size_t p = 0; p < o.taille;) {
    const void* deuxPoints = std::memchr(b + p, ':', o.taille - p);
    if (!deuxPoints) break;
    const size_t d = static_cast<size_t>(static_cast<const char*>(deuxPoints) - b);
    p = d + 1;
    if (d + 3 > o.taille || b[d + 1] != '/' || b[d + 2] != '/') continue;
    size_t q;
    if (d >= 6 && std::memcmp(b + d - 5, "https", 5) == 0) q = d - 5;
    else if (d >= 5 && std::memcmp(b + d - 4, "http", 4) == 0) q = d - 4;
    else continue;
    const auto longueur = static_cast<uint8_t>(b[q - 1]);
    if (longueur == 0xFF || q + longueur > o.taille) continue;
    const size_t fin = q + longueur;
    const bool suite = finPrecedente != 0 && q - 1 >= finPrecedente && q - 1 <= finPrecedente + 1;
    finPrecedente = fin;
    p = std::max(p, fin);
    if (suite) continue;
    Ligne l;
    l.adresse = {static_cast<uint32_t>(q), longueur};
    // The text before: the nearest length byte that ends right where the address's begins.
    for (size_t k = 0; k < 255 && k + 2 <= q; ++k) {
      if (static_cast<uint8_t>(b[q - 2 - k]) == k) {
        l.avant = {static_cast<uint32_t>(q - 1 - k), static_cast<uint8_t>(k)};
        break;
      }
    }
    lignes.push_back(l);
  }
  return lignes;
}

wxString Texte(const Octets& o, Morceau m) {
  return wxString(o.donnees.get() + m.debut, wxConvISO8859_1, m.longueur);
}

class Liste : public wxListCtrl {
 public:
  Liste(wxWindow* parent, const Octets& octets, const std::vector<Ligne>& lignes)
      : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL),
        m_octets(octets),
        m_lignes(lignes) {
    AppendColumn("N", wxLIST_FORMAT_RIGHT, 70);
    AppendColumn("Site", wxLIST_FORMAT_LEFT, 200);
    AppendColumn("Adresse", wxLIST_FORMAT_LEFT, 500);
    SetItemCount(static_cast<long>(lignes.size()));
  }
  wxString OnGetItemText(long item, long column) const override {
    if (item < 0 || static_cast<size_t>(item) >= m_lignes.size()) return {};
    const Ligne& l = m_lignes[static_cast<size_t>(item)];
    if (column == 0) return wxString::Format("%ld", item + 1);
    return Texte(m_octets, column == 1 ? l.avant : l.adresse);
  }

 private:
  const Octets& m_octets;
  const std::vector<Ligne>& m_lignes;
};

class Application : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 2) return false;
    m_octets.Lire(std::string(argv[1].utf8_str()) + "/Rivax.DB");
    m_lignes = Lignes(m_octets);
    auto* cadre = new wxFrame(nullptr, wxID_ANY, "Rivax v3.4 - liste nue", wxDefaultPosition, wxSize(1000, 700));
    m_liste = new Liste(cadre, m_octets, m_lignes);
    m_liste->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) { OuvrirLigne(e.GetIndex()); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_liste, wxSizerFlags(1).Expand());
    cadre->SetSizer(sizer);
    cadre->Show();
    m_principal = cadre;
    if (const char* s = std::getenv("RIVAX_SIGNAL_IDLE"); s && *s) Bind(wxEVT_IDLE, &Application::Repos, this);
    return true;
  }

 private:
  // A window of the row's record: its bytes from its address on, the readable ones.
  void OuvrirLigne(long ligne) {
    if (ligne < 0 || static_cast<size_t>(ligne) >= m_lignes.size()) return;
    const Ligne& l = m_lignes[static_cast<size_t>(ligne)];
    const size_t debut = l.adresse.debut;
    const size_t fin = std::min(m_octets.taille, debut + 600);
    std::string texte;
    for (size_t i = debut; i < fin; ++i) {
      const auto c = static_cast<unsigned char>(m_octets.donnees[i]);
      texte += c >= 0x20 ? static_cast<char>(c) : '\n';
    }
    auto* f = new wxFrame(m_principal, wxID_ANY, "[" + std::to_string(ligne + 1) + "] " + Texte(m_octets, l.avant),
                          wxDefaultPosition, wxSize(300, 420));
    auto* zone = new wxTextCtrl(f, wxID_ANY, wxString(texte.data(), wxConvISO8859_1, texte.size()), wxDefaultPosition,
                                wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(zone, wxSizerFlags(1).Expand());
    f->SetSizer(sizer);
    f->Show();
  }

  void Repos(wxIdleEvent& e) {
    e.Skip();
    if (!m_principal || !m_principal->IsShownOnScreen()) return;
    int n = 0;
    bool enCours = false;  // a window shown but not yet on the screen: idle again until it is
    for (wxWindow* w : wxTopLevelWindows) {
      n += w->IsShownOnScreen() ? 1 : 0;
      enCours = enCours || (w->IsShown() && !w->IsShownOnScreen());
    }
    if (enCours) e.RequestMore();
    if (n == m_signalees) return;
    if (m_signalees < 0) {
      wxRect r;
      if (m_liste->GetItemCount() > 0 && m_liste->GetItemRect(0, r)) {
        wxPoint p(r.x + std::min(r.width / 2, 60), r.y + r.height / 2);
        for (wxWindow* w = m_liste; w && !w->IsTopLevel(); w = w->GetParent()) p += w->GetPosition();
        std::printf("rivax: ligne %d %d\n", p.x, p.y);
      }
    }
    m_signalees = n;
    std::printf("rivax: idle %d\n", n);
    std::fflush(stdout);
  }

  Octets m_octets;
  std::vector<Ligne> m_lignes;
  Liste* m_liste = nullptr;
  wxFrame* m_principal = nullptr;
  int m_signalees = -1;
};

}  // namespace

wxIMPLEMENT_APP(Application);
