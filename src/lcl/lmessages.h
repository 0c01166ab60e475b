// The platform's window messages (unit LMessages): one TLMessage record with
// the numbers the platform uses, and typed views of it for the mouse, key,
// paint, move and window-position forms. A designer sees every input and
// paint of a designed control as one of these (TIDesigner::IsDesignMsg), so
// its logic runs the same on synthetic messages and on real ones.
#pragma once

#include <algorithm>
#include <cstdint>

namespace lcl {

class TCanvas;
struct TRect;

// { message numbers }

inline constexpr uint32_t LM_NULL = 0;
inline constexpr uint32_t LM_MOVE = 3;
inline constexpr uint32_t LM_SIZE = 5;
inline constexpr uint32_t LM_SETFOCUS = 7;
inline constexpr uint32_t LM_KILLFOCUS = 8;
inline constexpr uint32_t LM_PAINT = 15;
inline constexpr uint32_t LM_ERASEBKGND = 20;
inline constexpr uint32_t LM_WINDOWPOSCHANGED = 71;
inline constexpr uint32_t LM_CONTEXTMENU = 123;

inline constexpr uint32_t LM_KEYFIRST = 256;
inline constexpr uint32_t LM_KEYDOWN = 256;
inline constexpr uint32_t LM_KEYUP = 257;
inline constexpr uint32_t LM_CHAR = 258;
inline constexpr uint32_t LM_DEADCHAR = 259;
inline constexpr uint32_t LM_SYSKEYDOWN = 260;
inline constexpr uint32_t LM_SYSKEYUP = 261;
inline constexpr uint32_t LM_SYSCHAR = 262;
inline constexpr uint32_t LM_SYSDEADCHAR = 263;
inline constexpr uint32_t LM_KEYLAST = 264;

inline constexpr uint32_t LM_SYSCOMMAND = 274;

inline constexpr uint32_t LM_MOUSEFIRST = 512;
inline constexpr uint32_t LM_MOUSEMOVE = 512;
inline constexpr uint32_t LM_LBUTTONDOWN = 513;
inline constexpr uint32_t LM_LBUTTONUP = 514;
inline constexpr uint32_t LM_LBUTTONDBLCLK = 515;
inline constexpr uint32_t LM_RBUTTONDOWN = 516;
inline constexpr uint32_t LM_RBUTTONUP = 517;
inline constexpr uint32_t LM_RBUTTONDBLCLK = 518;
inline constexpr uint32_t LM_MBUTTONDOWN = 519;
inline constexpr uint32_t LM_MBUTTONUP = 520;
inline constexpr uint32_t LM_MBUTTONDBLCLK = 521;
inline constexpr uint32_t LM_MOUSEWHEEL = 522;
inline constexpr uint32_t LM_XBUTTONDOWN = 523;
inline constexpr uint32_t LM_XBUTTONUP = 524;
inline constexpr uint32_t LM_XBUTTONDBLCLK = 525;
inline constexpr uint32_t LM_MOUSEHWHEEL = 526;
inline constexpr uint32_t LM_MOUSELAST = 526;

inline constexpr uint32_t LM_USER = 0x400;
inline constexpr uint32_t LM_LCL = LM_USER + 0x10000;
// The platform's own mouse messages beyond the system's range.
inline constexpr uint32_t LM_MOUSEFIRST2 = LM_LCL + 70;
inline constexpr uint32_t LM_LBUTTONTRIPLECLK = LM_MOUSEFIRST2 + 0;
inline constexpr uint32_t LM_LBUTTONQUADCLK = LM_MOUSEFIRST2 + 1;
inline constexpr uint32_t LM_MBUTTONTRIPLECLK = LM_MOUSEFIRST2 + 2;
inline constexpr uint32_t LM_MBUTTONQUADCLK = LM_MOUSEFIRST2 + 3;
inline constexpr uint32_t LM_RBUTTONTRIPLECLK = LM_MOUSEFIRST2 + 4;
inline constexpr uint32_t LM_RBUTTONQUADCLK = LM_MOUSEFIRST2 + 5;
inline constexpr uint32_t LM_MOUSEENTER = LM_MOUSEFIRST2 + 6;
inline constexpr uint32_t LM_MOUSELEAVE = LM_MOUSEFIRST2 + 7;
inline constexpr uint32_t LM_XBUTTONTRIPLECLK = LM_MOUSEFIRST2 + 8;
inline constexpr uint32_t LM_XBUTTONQUADCLK = LM_MOUSEFIRST2 + 9;
inline constexpr uint32_t LM_MOUSELAST2 = LM_XBUTTONQUADCLK;

inline constexpr uint32_t CM_BASE = 0xB000;
inline constexpr uint32_t CM_MOUSEENTER = CM_BASE + 19;
inline constexpr uint32_t CM_MOUSELEAVE = CM_BASE + 20;

inline constexpr bool IsKeyMsg(uint32_t Msg) {
  return Msg >= LM_KEYFIRST && Msg <= LM_KEYLAST;
}
inline constexpr bool IsMouseMsg(uint32_t Msg) {
  return (Msg >= LM_MOUSEFIRST && Msg <= LM_MOUSELAST) ||
         (Msg >= LM_MOUSEFIRST2 && Msg <= LM_MOUSELAST2);
}

// { TLMessage }

struct TLMessage {
  uint32_t Msg = LM_NULL;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

// Two signed 16-bit coordinates packed into an LParam (x low, y high), as
// the platform packs mouse and move positions. Wider values are clamped,
// so a far-off point stays on its side instead of wrapping around.
inline intptr_t PointToLParam(int64_t X, int64_t Y) {
  auto Small = [](int64_t V) { return uint16_t(int16_t(std::clamp<int64_t>(V, -32768, 32767))); };
  return intptr_t(uint32_t(Small(X)) | (uint32_t(Small(Y)) << 16));
}
inline int16_t LParamX(intptr_t LParam) {
  return int16_t(uint16_t(uintptr_t(LParam) & 0xFFFF));
}
inline int16_t LParamY(intptr_t LParam) {
  return int16_t(uint16_t((uintptr_t(LParam) >> 16) & 0xFFFF));
}

// { typed views: read and write the fields of one message in place }

// Mouse buttons, moves and clicks: Keys (MK_*) and the position in the
// client area of the control that received it.
class TLMMouse {
 public:
  explicit TLMMouse(TLMessage& M) : FM(M) {}
  static TLMessage Make(uint32_t Msg, uintptr_t Keys, int64_t X, int64_t Y) {
    return {Msg, Keys, PointToLParam(X, Y), 0};
  }
  uint32_t Msg() const { return FM.Msg; }
  uintptr_t Keys() const { return FM.WParam; }
  int16_t XPos() const { return LParamX(FM.LParam); }
  int16_t YPos() const { return LParamY(FM.LParam); }
  void SetPos(int64_t X, int64_t Y) { FM.LParam = PointToLParam(X, Y); }

 private:
  TLMessage& FM;
};

// The wheel: Keys in the low word of WParam, the signed delta (120 a notch)
// in the high word, the pointer's screen position in LParam.
class TLMMouseWheel {
 public:
  explicit TLMMouseWheel(TLMessage& M) : FM(M) {}
  static TLMessage Make(uintptr_t Keys, int32_t Delta, int64_t ScreenX, int64_t ScreenY) {
    const auto D = uint16_t(int16_t(std::clamp(Delta, -32768, 32767)));
    return {LM_MOUSEWHEEL, (Keys & 0xFFFF) | (uintptr_t(D) << 16), PointToLParam(ScreenX, ScreenY),
            0};
  }
  uintptr_t Keys() const { return FM.WParam & 0xFFFF; }
  int16_t WheelDelta() const { return int16_t(uint16_t((FM.WParam >> 16) & 0xFFFF)); }
  int16_t XPos() const { return LParamX(FM.LParam); }
  int16_t YPos() const { return LParamY(FM.LParam); }

 private:
  TLMessage& FM;
};

// Keys and characters: CharCode is a VK_* code (LM_KEYDOWN, LM_KEYUP) or a
// UTF-16 unit (LM_CHAR); KeyData carries the modifier bits (lcltype.h).
class TLMKey {
 public:
  explicit TLMKey(TLMessage& M) : FM(M) {}
  static TLMessage Make(uint32_t Msg, uint16_t CharCode, int64_t KeyData) {
    return {Msg, CharCode, intptr_t(KeyData), 0};
  }
  uint32_t Msg() const { return FM.Msg; }
  uint16_t CharCode() const { return uint16_t(FM.WParam); }
  void SetCharCode(uint16_t Value) { FM.WParam = Value; }
  int64_t KeyData() const { return int64_t(FM.LParam); }

 private:
  TLMessage& FM;
};

// Paint: the DC is a canvas on the control being painted, valid only while
// the message is handled; PaintStruct is the area being repainted, in the
// control's coordinates (null: all of it).
class TLMPaint {
 public:
  explicit TLMPaint(TLMessage& M) : FM(M) {}
  static TLMessage Make(TCanvas* DC, const TRect* PaintArea) {
    return {LM_PAINT, reinterpret_cast<uintptr_t>(DC), reinterpret_cast<intptr_t>(PaintArea), 0};
  }
  TCanvas* DC() const { return reinterpret_cast<TCanvas*>(FM.WParam); }
  const TRect* PaintStruct() const { return reinterpret_cast<const TRect*>(FM.LParam); }

 private:
  TLMessage& FM;
};

// Move: the new place of the control in its parent's client area.
class TLMMove {
 public:
  explicit TLMMove(TLMessage& M) : FM(M) {}
  static TLMessage Make(int64_t X, int64_t Y) { return {LM_MOVE, 0, PointToLParam(X, Y), 0}; }
  int16_t XPos() const { return LParamX(FM.LParam); }
  int16_t YPos() const { return LParamY(FM.LParam); }
  void SetPos(int64_t X, int64_t Y) { FM.LParam = PointToLParam(X, Y); }

 private:
  TLMessage& FM;
};

// The window's new place and size; whoever handles the message may change
// them, and the control takes what the record says afterwards.
struct TWindowPos {
  uintptr_t Hwnd = 0;
  uintptr_t HwndInsertAfter = 0;
  int32_t X = 0, Y = 0, Cx = 0, Cy = 0;
  uint32_t Flags = 0;
};

class TLMWindowPosChanged {
 public:
  explicit TLMWindowPosChanged(TLMessage& M) : FM(M) {}
  static TLMessage Make(TWindowPos* Pos) {
    return {LM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(Pos), 0};
  }
  TWindowPos* WindowPos() const { return reinterpret_cast<TWindowPos*>(FM.LParam); }

 private:
  TLMessage& FM;
};

// Context menu: the pointer's screen position (-1, -1 when asked from the
// keyboard).
class TLMContextMenu {
 public:
  explicit TLMContextMenu(TLMessage& M) : FM(M) {}
  static TLMessage Make(uintptr_t Window, int64_t ScreenX, int64_t ScreenY) {
    return {LM_CONTEXTMENU, Window, PointToLParam(ScreenX, ScreenY), 0};
  }
  int16_t XPos() const { return LParamX(FM.LParam); }
  int16_t YPos() const { return LParamY(FM.LParam); }

 private:
  TLMessage& FM;
};

}  // namespace lcl
