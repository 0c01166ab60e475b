// The platform's input vocabulary (units LCLType and Classes): virtual key
// codes, the mouse key flags of mouse messages, TShiftState, and the
// conversions from what a message carries to a shift state.
#pragma once

#include <cstdint>

namespace lcl {

// { virtual keys }

inline constexpr uint16_t VK_UNKNOWN = 0;
inline constexpr uint16_t VK_LBUTTON = 0x01;
inline constexpr uint16_t VK_RBUTTON = 0x02;
inline constexpr uint16_t VK_MBUTTON = 0x04;
inline constexpr uint16_t VK_BACK = 0x08;
inline constexpr uint16_t VK_TAB = 0x09;
inline constexpr uint16_t VK_RETURN = 0x0D;
inline constexpr uint16_t VK_SHIFT = 0x10;
inline constexpr uint16_t VK_CONTROL = 0x11;
inline constexpr uint16_t VK_MENU = 0x12;  // Alt
inline constexpr uint16_t VK_PAUSE = 0x13;
inline constexpr uint16_t VK_CAPITAL = 0x14;
inline constexpr uint16_t VK_ESCAPE = 0x1B;
inline constexpr uint16_t VK_SPACE = 0x20;
inline constexpr uint16_t VK_PRIOR = 0x21;  // Page Up
inline constexpr uint16_t VK_NEXT = 0x22;   // Page Down
inline constexpr uint16_t VK_END = 0x23;
inline constexpr uint16_t VK_HOME = 0x24;
inline constexpr uint16_t VK_LEFT = 0x25;
inline constexpr uint16_t VK_UP = 0x26;
inline constexpr uint16_t VK_RIGHT = 0x27;
inline constexpr uint16_t VK_DOWN = 0x28;
inline constexpr uint16_t VK_SNAPSHOT = 0x2C;
inline constexpr uint16_t VK_INSERT = 0x2D;
inline constexpr uint16_t VK_DELETE = 0x2E;
inline constexpr uint16_t VK_HELP = 0x2F;
// Digits and letters are their ASCII upper-case codes.
inline constexpr uint16_t VK_0 = 0x30, VK_1 = 0x31, VK_2 = 0x32, VK_3 = 0x33, VK_4 = 0x34,
                          VK_5 = 0x35, VK_6 = 0x36, VK_7 = 0x37, VK_8 = 0x38, VK_9 = 0x39;
inline constexpr uint16_t VK_A = 0x41, VK_B = 0x42, VK_C = 0x43, VK_D = 0x44, VK_E = 0x45,
                          VK_F = 0x46, VK_G = 0x47, VK_H = 0x48, VK_I = 0x49, VK_J = 0x4A,
                          VK_K = 0x4B, VK_L = 0x4C, VK_M = 0x4D, VK_N = 0x4E, VK_O = 0x4F,
                          VK_P = 0x50, VK_Q = 0x51, VK_R = 0x52, VK_S = 0x53, VK_T = 0x54,
                          VK_U = 0x55, VK_V = 0x56, VK_W = 0x57, VK_X = 0x58, VK_Y = 0x59,
                          VK_Z = 0x5A;
inline constexpr uint16_t VK_LWIN = 0x5B;
inline constexpr uint16_t VK_RWIN = 0x5C;
inline constexpr uint16_t VK_APPS = 0x5D;
inline constexpr uint16_t VK_NUMPAD0 = 0x60;  // through VK_NUMPAD9 = 0x69
inline constexpr uint16_t VK_MULTIPLY = 0x6A;
inline constexpr uint16_t VK_ADD = 0x6B;
inline constexpr uint16_t VK_SUBTRACT = 0x6D;
inline constexpr uint16_t VK_DECIMAL = 0x6E;
inline constexpr uint16_t VK_DIVIDE = 0x6F;
inline constexpr uint16_t VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74,
                          VK_F6 = 0x75, VK_F7 = 0x76, VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79,
                          VK_F11 = 0x7A, VK_F12 = 0x7B;
inline constexpr uint16_t VK_F24 = 0x87;
inline constexpr uint16_t VK_NUMLOCK = 0x90;
inline constexpr uint16_t VK_SCROLL = 0x91;

// { mouse key flags (the Keys of a mouse message) }

inline constexpr uintptr_t MK_LBUTTON = 0x0001;
inline constexpr uintptr_t MK_RBUTTON = 0x0002;
inline constexpr uintptr_t MK_SHIFT = 0x0004;
inline constexpr uintptr_t MK_CONTROL = 0x0008;
inline constexpr uintptr_t MK_MBUTTON = 0x0010;
inline constexpr uintptr_t MK_XBUTTON1 = 0x0020;
inline constexpr uintptr_t MK_XBUTTON2 = 0x0040;
// The platform's extra flags: the click count and the Alt key travel with
// the message instead of being asked of the keyboard afterwards.
inline constexpr uintptr_t MK_DOUBLECLICK = 0x0080;
inline constexpr uintptr_t MK_TRIPLECLICK = 0x0100;
inline constexpr uintptr_t MK_QUADCLICK = 0x0200;
inline constexpr uintptr_t MK_ALT = 0x20000000;

// { key data (the KeyData of a key message) }

// Bit 29 of the key data says Alt was down, as the platform has it.
inline constexpr int64_t KF_ALTDOWN_DATA = 0x20000000;
// There is no key-state table to ask afterwards, so the widgetset also puts
// Shift, Ctrl and Meta into the key data, above the platform's 32 bits.
inline constexpr int64_t KF_SHIFTDOWN_DATA = int64_t(1) << 32;
inline constexpr int64_t KF_CTRLDOWN_DATA = int64_t(1) << 33;
inline constexpr int64_t KF_METADOWN_DATA = int64_t(1) << 34;

// { TShiftState }

enum TShiftStateEnum : uint8_t {
  ssShift,
  ssAlt,
  ssCtrl,
  ssLeft,
  ssRight,
  ssMiddle,
  ssDouble,
  ssMeta,
  ssSuper,
  ssHyper,
  ssAltGr,
  ssCaps,
  ssNum,
  ssScroll,
  ssTriple,
  ssQuad,
  ssExtra1,
  ssExtra2
};
using TShiftState = uint32_t;  // bit set over TShiftStateEnum
inline constexpr TShiftState ShiftBit(TShiftStateEnum E) {
  return TShiftState(1u << E);
}
inline constexpr bool InShiftState(TShiftState S, TShiftStateEnum E) {
  return (S & ShiftBit(E)) != 0;
}

// The shift state a mouse message's key flags describe.
TShiftState KeysToShiftState(uintptr_t Keys);
// The shift state a key message's key data describes.
TShiftState KeyDataToShiftState(int64_t KeyData);
// The other way round, for whoever makes messages (the widgetset, tests).
uintptr_t ShiftStateToKeys(TShiftState Shift);
int64_t ShiftStateToKeyData(TShiftState Shift);

}  // namespace lcl
