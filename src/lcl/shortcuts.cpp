/*
 * Converts keyboard shortcuts to text and back. KeyName gives a key's display name, and
 * ShortCutKeys lists every key that has one. ShortCutToText writes the modifiers in Shift, Ctrl,
 * Meta, Alt order, then the key's name, or "#" and its code when it has no name. TryTextToShortCut
 * trims the text, splits off modifier words and resolves the key through NameToKey. NameToKey
 * tries the names KeyName gives before the aliases and the numeric forms.
 */
#include "shortcuts.h"

#include <cctype>
#include <charconv>

#include "lcl/lcltype.h"

namespace lcl {

namespace {

struct TKeyName {
  uint16_t Key;
  const char* Name;
};

// Display names for keys outside the letter, digit, function-key and numpad ranges that KeyName
// computes itself. ShortCutKeys lists them in this order.
constexpr TKeyName Named[] = {
    {VK_BACK, "BkSp"},    {VK_TAB, "Tab"},        {VK_RETURN, "Enter"},   {VK_PAUSE, "Pause"},
    {VK_ESCAPE, "Esc"},   {VK_SPACE, "Space"},    {VK_PRIOR, "PgUp"},     {VK_NEXT, "PgDn"},
    {VK_END, "End"},      {VK_HOME, "Home"},      {VK_LEFT, "Left"},      {VK_UP, "Up"},
    {VK_RIGHT, "Right"},  {VK_DOWN, "Down"},      {VK_SNAPSHOT, "Print"}, {VK_INSERT, "Ins"},
    {VK_DELETE, "Del"},   {VK_HELP, "Help"},      {VK_APPS, "Menu"},      {VK_MULTIPLY, "Num *"},
    {VK_ADD, "Num +"},    {VK_SUBTRACT, "Num -"}, {VK_DECIMAL, "Num ."},  {VK_DIVIDE, "Num /"},
    {VK_OEM_1, ";"},      {VK_OEM_PLUS, "="},     {VK_OEM_COMMA, ","},    {VK_OEM_MINUS, "-"},
    {VK_OEM_PERIOD, "."}, {VK_OEM_2, "/"},        {VK_OEM_3, "`"},        {VK_OEM_4, "["},
    {VK_OEM_5, "\\"},     {VK_OEM_6, "]"},        {VK_OEM_7, "'"},
};

// Compares case-insensitively byte by byte; strings of different lengths never match.
bool SameTextAscii(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (std::tolower(static_cast<unsigned char>(A[I])) !=
        std::tolower(static_cast<unsigned char>(B[I])))
      return false;
  return true;
}

// An all-whitespace string becomes empty.
std::string_view Trim(std::string_view S) {
  while (!S.empty() && std::isspace(static_cast<unsigned char>(S.front()))) S.remove_prefix(1);
  while (!S.empty() && std::isspace(static_cast<unsigned char>(S.back()))) S.remove_suffix(1);
  return S;
}

uint16_t NameToKey(std::string_view Name) {
  if (Name.empty()) return 0;
  // "#" followed by a decimal code is accepted only when the whole rest parses and the code lies
  // in 1..0xFFF. "#0", "#12a" and "#5000" therefore give 0.
  if (Name[0] == '#' && Name.size() > 1) {
    unsigned V = 0;
    auto [P, E] = std::from_chars(Name.data() + 1, Name.data() + Name.size(), V);
    return E == std::errc() && P == Name.data() + Name.size() && V > 0 && V < 0x1000 ? uint16_t(V)
                                                                                     : 0;
  }
  // Display names are tried first, so "Num 7" and "F12" resolve here. Searching through KeyName
  // keeps both directions in step.
  for (uint16_t K : ShortCutKeys())
    if (SameTextAscii(KeyName(K), Name)) return K;
  // Names other programs write.
  static constexpr TKeyName Aliases[] = {
      {VK_BACK, "Backspace"}, {VK_RETURN, "Return"}, {VK_ESCAPE, "Escape"},
      {VK_PRIOR, "PageUp"},   {VK_NEXT, "PageDown"}, {VK_INSERT, "Insert"},
      {VK_DELETE, "Delete"},  {VK_OEM_PLUS, "+"},    {VK_SNAPSHOT, "PrtSc"},
  };
  for (const TKeyName& A : Aliases)
    if (SameTextAscii(A.Name, Name)) return A.Key;
  // Limit serves as the failure value. Empty text, text with trailing characters, and values too
  // large all return Limit, which the callers reject.
  auto Number = [](std::string_view S, unsigned Limit) -> unsigned {
    unsigned V = 0;
    auto [P, E] = std::from_chars(S.data(), S.data() + S.size(), V);
    return !S.empty() && E == std::errc() && P == S.data() + S.size() && V < Limit ? V : Limit;
  };
  // "Num7" (no space) and "Word(229)".
  if (Name.size() == 4 && SameTextAscii(Name.substr(0, 3), "Num"))
    if (unsigned N = Number(Name.substr(3), 10); N < 10) return uint16_t(VK_NUMPAD0 + N);
  if (Name.size() > 6 && SameTextAscii(Name.substr(0, 5), "Word(") && Name.back() == ')')
    if (unsigned N = Number(Name.substr(5, Name.size() - 6), 0x1000); N > 0 && N < 0x1000)
      return uint16_t(N);
  return 0;
}

}  // namespace

std::string KeyName(uint16_t Key) {
  if ((Key >= VK_A && Key <= VK_Z) || (Key >= VK_0 && Key <= VK_9))
    return std::string(1, char(Key));
  if (Key >= VK_F1 && Key <= VK_F24) return "F" + std::to_string(Key - VK_F1 + 1);
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD0 + 9) return "Num " + std::to_string(Key - VK_NUMPAD0);
  for (const TKeyName& N : Named)
    if (N.Key == Key) return N.Name;
  return {};
}

const std::vector<uint16_t>& ShortCutKeys() {
  static const std::vector<uint16_t> Keys = [] {
    std::vector<uint16_t> R;
    for (uint16_t K = VK_A; K <= VK_Z; ++K) R.push_back(K);
    for (uint16_t K = VK_0; K <= VK_9; ++K) R.push_back(K);
    for (uint16_t K = VK_F1; K <= VK_F24; ++K) R.push_back(K);
    for (const TKeyName& N : Named) R.push_back(N.Key);
    for (uint16_t K = VK_NUMPAD0; K <= VK_NUMPAD0 + 9; ++K) R.push_back(K);
    return R;
  }();
  return Keys;
}

// A shortcut without a key gives empty text even when modifiers are set. For example, scCtrl with
// the S key gives "Ctrl+S".
std::string ShortCutToText(TShortCut ShortCut) {
  const uint16_t Key = ShortCutKey(ShortCut);
  if (Key == 0) return {};
  std::string R;
  if (ShortCut & scShift) R += "Shift+";
  if (ShortCut & scCtrl) R += "Ctrl+";
  if (ShortCut & scMeta) R += "Meta+";
  if (ShortCut & scAlt) R += "Alt+";
  std::string Name = KeyName(Key);
  return R + (Name.empty() ? "#" + std::to_string(Key) : Name);
}

// Invalid text gives 0, the same as empty text or "(None)". TryTextToShortCut tells these cases
// apart.
TShortCut TextToShortCut(std::string_view Text) {
  TShortCut Result = 0;
  return TryTextToShortCut(Text, Result) ? Result : TShortCut(0);
}

bool TryTextToShortCut(std::string_view Text, TShortCut& ShortCut) {
  Text = Trim(Text);
  ShortCut = 0;
  if (Text.empty() || SameTextAscii(Text, "(None)")) return true;
  TShortCut Mods = 0;
  // Split at '+' signs that end a modifier; the key itself may be "+".
  for (;;) {
    const size_t P = Text.find('+');
    if (P == std::string_view::npos || P + 1 >= Text.size()) break;
    const std::string_view Mod = Trim(Text.substr(0, P));
    if (SameTextAscii(Mod, "Shift"))
      Mods |= scShift;
    else if (SameTextAscii(Mod, "Ctrl") || SameTextAscii(Mod, "Control"))
      Mods |= scCtrl;
    else if (SameTextAscii(Mod, "Alt"))
      Mods |= scAlt;
    else if (SameTextAscii(Mod, "Meta") || SameTextAscii(Mod, "Cmd"))
      Mods |= scMeta;
    else
      return false;
    Text = Trim(Text.substr(P + 1));
  }
  const uint16_t Key = NameToKey(Text);
  if (!Key) return false;
  // The key code goes in the low bits, with the modifier flags ORed over it.
  ShortCut = TShortCut(Mods | Key);
  return true;
}

}  // namespace lcl
