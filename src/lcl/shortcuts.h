// TShortCut values (a virtual key in the low byte, modifier bits above) and
// their text form as menus show them ("Shift+Ctrl+S"), as the platform's
// Menus unit has them. The one converter: the inspector, the key dialog and
// the program's own commands all go through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lcl {

using TShortCut = uint16_t;

inline constexpr TShortCut scMeta = 0x1000;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scModifiers = scMeta | scShift | scCtrl | scAlt;

// The OEM keys a US layout has (punctuation).
inline constexpr uint16_t VK_OEM_1 = 0xBA;  // ;:
inline constexpr uint16_t VK_OEM_PLUS = 0xBB;
inline constexpr uint16_t VK_OEM_COMMA = 0xBC;
inline constexpr uint16_t VK_OEM_MINUS = 0xBD;
inline constexpr uint16_t VK_OEM_PERIOD = 0xBE;
inline constexpr uint16_t VK_OEM_2 = 0xBF;  // /?
inline constexpr uint16_t VK_OEM_3 = 0xC0;  // `~
inline constexpr uint16_t VK_OEM_4 = 0xDB;  // [{
inline constexpr uint16_t VK_OEM_5 = 0xDC;  // \|
inline constexpr uint16_t VK_OEM_6 = 0xDD;  // ]}
inline constexpr uint16_t VK_OEM_7 = 0xDE;  // '"

inline constexpr TShortCut ShortCutKey(TShortCut S) {
  return TShortCut(S & 0x0FFF);
}

// The key's name in a shortcut text ("S", "F5", "PgUp", "Num 3"); empty for
// codes that have none.
std::string KeyName(uint16_t Key);
// The keys a shortcut may be chosen from, in the order a list shows them.
const std::vector<uint16_t>& ShortCutKeys();

// "" for 0; modifiers first, always in the platform's order Shift+Ctrl+Meta+Alt+.
// A key without a name is written as its number ("Ctrl+#250").
std::string ShortCutToText(TShortCut ShortCut);
// Accepts any order and case of the modifiers ("ctrl+shift+s"), and "" or
// "(None)"; 0 for text that names no key. Spellings other tools write are
// read too ("Num7", "PrtSc", "Word(229)", "Return").
TShortCut TextToShortCut(std::string_view Text);
// As TextToShortCut, telling "no shortcut" ("" or "(None)", true with 0)
// from text that names no key (false).
bool TryTextToShortCut(std::string_view Text, TShortCut& ShortCut);

}  // namespace lcl
