#include <gtest/gtest.h>

#include <string>

#include "app/MacroTouches.h"
#include "app/Template.h"
#include "database/Concours.h"
#include "database/DonneesLogin.h"
#include "fakes/RecordingEnvoiTouches.h"

namespace {

struct Cas {
  const char* macro;
  const char* actions;  // DecrireActions of the result
  bool ok = true;
};

std::string Decrire(std::string_view macro) { return DecrireActions(AnalyserMacro(macro).actions); }

TEST(MacroTouches, ParsesTheLanguage) {
  const Cas cas[] = {
      {"abc", "'a' 'b' 'c'"},
      // Modifiers hold for the next key only, unless a group keeps them.
      {"+abc", "+SHIFT 'a' -MODS 'b' 'c'"},
      {"+(ab)c", "+SHIFT 'a' 'b' -MODS 'c'"},
      {"^+a", "+CTRL +SHIFT 'a' -MODS"},
      {"%{F4}", "+ALT F4 -MODS"},
      {"#r", "+WIN 'r' -MODS"},
      {"++a", "+SHIFT 'a' -MODS"},
      // A group or a modifier left open at the end is let go.
      {"(+ab", "+SHIFT 'a' 'b' -MODS"},
      {"^", "+CTRL -MODS"},
      // "~" is Enter and lets every modifier go, even inside a group.
      {"~", "ENTER"},
      {"(+a~b)", "+SHIFT 'a' ENTER -MODS 'b'"},
      // Key names: case ignored, whole names only, a repeat count after a blank.
      {"{TAB 3}", "TABx3"},
      {"{tab}", "TAB"},
      {"{Enter}", "ENTER"},
      {"{F1}", "F1"},
      {"{F16}", "F16"},
      {"{BACK}", ""},
      {"{TABx}", ""},
      {"{}", ""},
      {"{TAB x}", ""},
      {"{TAB 0}", ""},
      {"{TAB -3}", ""},
      {"{TAB 99999999999999}", "TABx200"},  // capped
      {"{BS 2}{DEL}{INS}{ESC}", "BACKSPACEx2 DEL INS ESC"},
      // Character entries type their character.
      {"{PLUS}{PERCENT}{CARET}{TILDE}", "'+' '%' '^' '~'"},
      {"{LEFTPAREN}{RIGHTPAREN}{LEFTBRACE}{RIGHTBRACE}{AT 2}", "'(' ')' '{' '}' '@'x2"},
      {"+{PLUS}", "+SHIFT '+' -MODS"},
      // A lone character that names no key is typed as it is.
      {"{#}{+}{~}{F}", "'#' '+' '~' 'F'"},
      // An unclosed brace ends the macro after its body.
      {"abc{TAB", "'a' 'b' 'c' TAB"},
      {"abc{TAB 2", "'a' 'b' 'c' TABx2"},
      {"+a{TAB", "+SHIFT 'a' -MODS TAB"},
      // Delays: the one-time delay before the next key only, the per-key delay before every key.
      {"{DELAY 500}{TAB}{TAB}", "WAIT(500) TAB TAB"},
      {"{DELAY=100}{TAB}a", "TAB/100 'a'/100"},
      {"{DELAY=100}{DELAY 500}{TAB 3}", "WAIT(500) TAB TABx2/100"},
      {"{delay=100}{DELAY=0}a", "'a'"},
      {"{DELAY 99999999}a", "WAIT(60000) 'a'"},
      // A negative delay would never end: refused, the former one stays.
      {"{DELAY -5}{TAB}", "TAB"},
      {"{DELAY=20}{DELAY=-1}{TAB}", "TAB/20"},
      {"{DELAY abc}{TAB}", "TAB"},
      // "~" waits for nothing and leaves the one-time delay for the next key.
      {"{DELAY 100}~a", "ENTER WAIT(100) 'a'"},
      // The one-time delay also runs before a window activation, an e-mail and VKEY.
      {"{DELAY 200}{APPACTIVATE Nouveau message}", "WAIT(200) ACTIVATE(Nouveau message)"},
      {"{DELAY 200}{EMAIL a@b.fr}", "WAIT(200) EMAIL(a@b.fr)"},
      {"{DELAY 200}{VKEY 13}", "WAIT(200) ENTER"},
      {"{DELAY=30}{APPACTIVATE x}", "ACTIVATE(x)"},
      {"{EMAIL a?subject=b}", "EMAIL(a?subject=b)"},
      {"{email x+y@z.fr}", "EMAIL(x+y@z.fr)"},
      {"{EMAIL }{EMAILx}", ""},
      {"{APPACTIVATE Rivax - infos}", "ACTIVATE(Rivax - infos)"},
      {"{AppActivate  deux blancs}", "ACTIVATE( deux blancs)"},
      {"{APPACTIVATE}", ""},
      {"{VKEY 65}{vkey13}", "VK41 ENTER"},
      {"^{VKEY 65}b", "+CTRL VK41 -MODS 'b'"},
      {"{VKEY 0}{VKEY 256}{VKEY}{VKEY -1}", ""},
      {"{BEEP 440 100}", "BEEP(440,100)"},
      {"{BEEP 440}{BEEP}{BEEP 440 -3}", ""},
      // Line breaks and tabs written in the text.
      {"a\r\nb\nc\td", "'a' ENTER 'b' ENTER 'c' TAB 'd'"},
      {"\xE9l\xE8ve", "'\xE9' 'l' '\xE8' 'v' 'e'"},
  };
  for (const Cas& c : cas) {
    const MacroAnalysee m = AnalyserMacro(c.macro);
    EXPECT_EQ(DecrireActions(m.actions), c.actions) << "macro: " << c.macro;
    EXPECT_EQ(m.ok, c.ok) << "macro: " << c.macro;
  }
}

TEST(MacroTouches, BraceBodyLimits) {
  const std::string corps299(299, 'x');
  const std::string corps300(300, 'x');
  // Up to 299 characters the body is read; beyond, the macro stops there with false and
  // lets its modifiers go.
  EXPECT_EQ(Decrire("a{" + corps299 + "}b"), "'a' 'b'");
  const MacroAnalysee trop = AnalyserMacro("+a(+{" + corps300 + "}b");
  EXPECT_FALSE(trop.ok);
  EXPECT_EQ(DecrireActions(trop.actions), "+SHIFT 'a' -MODS +SHIFT -MODS");
  // A key body holds at most 99 characters: a longer one presses nothing.
  EXPECT_EQ(Decrire("{TAB" + std::string(95, ' ') + "2}"), "TABx2");
  EXPECT_EQ(Decrire("{TAB" + std::string(96, ' ') + "2}"), "");
  // The e-mail and window bodies may be longer than a key body.
  const std::string titre(150, 't');
  EXPECT_EQ(Decrire("{APPACTIVATE " + titre + "}"), "ACTIVATE(" + titre + ")");
}

TEST(MacroTouches, KeyNameLookup) {
  // Every name of the table is found under its own name and in lower case, and only there.
  const char* noms[] = {"ADD", "APPS", "AT", "BACKSPACE", "BKSP", "BREAK", "BS", "CAPSLOCK", "CARET", "CLEAR",
                        "DECIMAL", "DEL", "DELETE", "DIVIDE", "DOWN", "END", "ENTER", "ESC", "ESCAPE", "F1",
                        "F10", "F11", "F12", "F13", "F14", "F15", "F16", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
                        "F9", "HELP", "HOME", "INS", "LEFT", "LEFTBRACE", "LEFTPAREN", "LWIN", "MULTIPLY",
                        "NUMLOCK", "NUMPAD0", "NUMPAD1", "NUMPAD2", "NUMPAD3", "NUMPAD4", "NUMPAD5", "NUMPAD6",
                        "NUMPAD7", "NUMPAD8", "NUMPAD9", "PERCENT", "PGDN", "PGUP", "PLUS", "PRTSC", "RIGHT",
                        "RIGHTBRACE", "RIGHTPAREN", "RWIN", "SCROLL", "SEPARATOR", "SNAPSHOT", "SUBTRACT", "TAB",
                        "TILDE", "UP", "WIN"};
  ASSERT_EQ(std::size(noms), 71u);
  for (const char* nom : noms) {
    const NomTouche* t = ChercherNomTouche(nom);
    ASSERT_NE(t, nullptr) << nom;
    EXPECT_STREQ(t->nom, nom);
    std::string minuscule = nom;
    for (char& c : minuscule) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(ChercherNomTouche(minuscule), t) << minuscule;
  }
  for (const char* absent : {"", "F", "F0", "F17", "NUMPAD", "BACK", "TABS", "A", "ZZZ", "ENTE"})
    EXPECT_EQ(ChercherNomTouche(absent), nullptr) << absent;
  // Codes of a few names.
  EXPECT_EQ(ChercherNomTouche("F1")->code, 0x70);
  EXPECT_EQ(ChercherNomTouche("F10")->code, 0x79);
  EXPECT_EQ(ChercherNomTouche("NUMPAD9")->code, 0x69);
  EXPECT_EQ(ChercherNomTouche("RWIN")->code, 0x5C);
  EXPECT_TRUE(ChercherNomTouche("TILDE")->caractere);
  EXPECT_FALSE(ChercherNomTouche("TAB")->caractere);
}

// The characters a value made into a macro types: every action must be a plain character.
std::string CaracteresTapes(const std::string& macro) {
  const MacroAnalysee m = AnalyserMacro(macro);
  std::string r;
  for (const rivax::ActionTouche& a : m.actions) {
    if (a.type == rivax::ActionTouche::Type::Caractere)
      r.append(static_cast<std::size_t>(a.repetitions), static_cast<char>(a.caractere));
    else if (a.type == rivax::ActionTouche::Type::Touche && a.code == 0x0D)
      r += '\n';
    else
      r += "<" + DecrireActions({a}) + ">";
  }
  return r;
}

TEST(MacroTouches, ValuesAreTypedLiterally) {
  for (const std::string valeur :
       {"jean+promo@exemple.fr", "+33 (0)6 12 34 56 78", "100% ^_^ ~{x}# (a)", "{TAB}", "{{}}", ")(", "+", "%0D"}) {
    EXPECT_EQ(CaracteresTapes(LitteralMacro(valeur)), valeur) << valeur;
  }
}

TEST(MacroTouches, FilledMacroTypesIdentityAndContestValuesAsTheyAre) {
  CDonneesLogin login;
  login.m_nom = "O'Brien (fils)";
  login.m_email = "jean+promo@exemple.fr";
  login.m_telport = "+33612345678";
  login.m_adresse = "1 rue {Haute}\r\nb\xE2t. A";
  login.m_infosSuppl["pseudo"] = "~^%#";
  CConcours concours;
  concours.m_site = "50% off";
  concours.m_reponses = "(1) a+b (2) c";
  const std::string macro =
      "[[login.email]]{TAB}[[login.telport:1:3]]{TAB}+[[login.nom]]{TAB}[[login.adresse]]{TAB}"
      "[[login.pseudo]]{TAB}[[concours.nom]]{TAB}[[concours.rep1]]{TAB}[[inconnu]]{TAB}<|login.telport|>";

  const std::string rempli = RemplirMacro(&login, &concours, macro, 0);
  const MacroAnalysee m = AnalyserMacro(rempli);
  ASSERT_TRUE(m.ok);
  std::string tape;
  for (const rivax::ActionTouche& a : m.actions) {
    if (a.type == rivax::ActionTouche::Type::Caractere)
      tape += static_cast<char>(a.caractere);
    else
      tape += "<" + DecrireActions({a}) + ">";
  }
  // Only the "+" the user wrote in the macro holds Shift; values stay themselves, line
  // breaks become Enter, a substring field cuts the value, not its escaped form.
  EXPECT_EQ(tape,
            "jean+promo@exemple.fr<TAB>+33<TAB><+SHIFT>O<-MODS>'Brien (fils)<TAB>1 rue {Haute}<ENTER>b\xE2t. A"
            "<TAB>~^%#<TAB>50% off<TAB>a+b<TAB>[[inconnu]]<TAB>+33612345678");

  // The plain filling (what was typed before) reads the same values as macro syntax.
  const std::string brut = RemplirTemplate(&login, &concours, "[[login.email]]", false, 0);
  EXPECT_NE(DecrireActions(AnalyserMacro(brut).actions), DecrireActions(AnalyserMacro(rempli.substr(0, 27)).actions));
  EXPECT_NE(DecrireActions(AnalyserMacro(brut).actions).find("+SHIFT"), std::string::npos);

  // Line breaks of contest values become Enter.
  concours.m_reponses = "oui\r\nnon";
  EXPECT_EQ(RemplirMacro(&login, &concours, "[[concours.reponses]]", 0), "oui{ENTER}non");
  // Without an identity its fields stay as written.
  EXPECT_EQ(RemplirMacro(nullptr, nullptr, "[[login.nom]]+a", 0), "[[login.nom]]+a");
}

// A value inside a brace command must not end it: "+" made "{PLUS}" there closed an
// e-mail command early and the rest of the address was typed into the focused window.
TEST(MacroTouches, ValuesInsideBraceCommandsStayInsideThem) {
  CDonneesLogin login;
  login.m_email = "jean+promo@exemple.fr";
  login.m_nom = "Dupont}{ENTER}";
  login.m_prenom = "\xC9lise & Co?x=1#";
  login.m_adresse = "1 rue\r\nHaute";
  CConcours concours;
  concours.m_reponses = "oui\r\nnon";
  const struct {
    const char* macro;
    const char* actions;
  } cas[] = {
      {"{EMAIL [[login.email]]?subject=test}", "EMAIL(jean%2Bpromo@exemple.fr?subject=test)"},
      {"{EMAIL [[login.nom]]}x", "EMAIL(Dupont%7D%7BENTER%7D) 'x'"},
      {"{EMAIL a@b.fr?subject=[[login.prenom]]&body=[[concours.reponses]]}",
       "EMAIL(a@b.fr?subject=%C3%89lise%20%26%20Co%3Fx%3D1%23&body=oui%0D%0Anon)"},
      {"{email [[login.adresse]]}", "EMAIL(1%20rue%0D%0AHaute)"},
      // Another command keeps the value up to its first "}".
      {"{APPACTIVATE [[login.email]]}", "ACTIVATE(jean+promo@exemple.fr)"},
      {"{APPACTIVATE [[login.nom]]}", "ACTIVATE(Dupont)"},
      {"{APPACTIVATE [[login.adresse]]}", "ACTIVATE(1 rue  Haute)"},
      // Outside braces, before and after a command, values are typed as they are.
      {"[[login.email]]{EMAIL [[login.email]]}[[login.email]]",
       "'j' 'e' 'a' 'n' '+' 'p' 'r' 'o' 'm' 'o' '@' 'e' 'x' 'e' 'm' 'p' 'l' 'e' '.' 'f' 'r' "
       "EMAIL(jean%2Bpromo@exemple.fr) "
       "'j' 'e' 'a' 'n' '+' 'p' 'r' 'o' 'm' 'o' '@' 'e' 'x' 'e' 'm' 'p' 'l' 'e' '.' 'f' 'r'"},
      {"{TAB}[[login.nom]]", "TAB 'D' 'u' 'p' 'o' 'n' 't' '}' '{' 'E' 'N' 'T' 'E' 'R' '}'"},
  };
  for (const auto& c : cas) {
    const MacroAnalysee m = AnalyserMacro(RemplirMacro(&login, &concours, c.macro, 0));
    EXPECT_TRUE(m.ok) << c.macro;
    EXPECT_EQ(DecrireActions(m.actions), c.actions) << c.macro;
  }
}

TEST(MacroTouches, TextTyperAndDrop) {
  // The typer types "~" and "^" as themselves; the other special characters keep their
  // meaning.
  EXPECT_EQ(Decrire(TexteTape("a~^+b")), "'a' '~' '^' +SHIFT 'b' -MODS");
  EXPECT_EQ(Decrire(TexteTape("{DELAY 50}x")), "WAIT(50) 'x'");
  // A drop clicks twice at the pointer, 200 ms apart, then types.
  const MacroAnalysee d = ActionsDepot("ab{TAB}");
  EXPECT_TRUE(d.ok);
  EXPECT_EQ(DecrireActions(d.actions), "CLICK WAIT(200) CLICK 'a' 'b' TAB");
}

TEST(MacroTouches, SenderPlaysThroughTheProcessSender) {
  testsupport::RecordingEnvoiTouches enregistreur;
  CEnvoiTouches envoi;
  EXPECT_TRUE(envoi.Envoyer("+a{TAB 2}", false));
  EXPECT_FALSE(envoi.Envoyer("b{" + std::string(300, 'x') + "}c", false));
  TaperTexte("~");
  CliquerSouris(10, 20);
  ASSERT_EQ(enregistreur.listes.size(), 4u);
  EXPECT_EQ(DecrireActions(enregistreur.listes[0]), "+SHIFT 'a' -MODS TABx2");
  EXPECT_EQ(DecrireActions(enregistreur.listes[1]), "'b'");  // what came before the long body
  EXPECT_EQ(DecrireActions(enregistreur.listes[2]), "'~'");
  EXPECT_EQ(DecrireActions(enregistreur.listes[3]), "CLICK");
}

}  // namespace
