/*
 * Computes the grey used for a disabled button and keeps TXButton's pointer state. Dispatch turns
 * enter, leave and left-button messages into State, and SetState repaints only when State changes.
 */
#include "xButton.h"

#include <cmath>

namespace lcl {

uint8_t XButtonGrey(uint8_t R, uint8_t G, uint8_t B) {
  // nearbyint rounds halves to even in the default rounding mode.
  const double Y = 0.299 * R + 0.587 * G + 0.114 * B + 0.1;
  // Example: (10, 20, 30) gives 2.99 + 11.74 + 3.42 + 0.1 = 18.25, which rounds to 18. min keeps
  // white (255.1) at 255.
  return uint8_t(std::min(255.0, std::nearbyint(Y)));
}

// { TXButton }

TDrawImageMode TXButton::DrawMode() const {
  // 0 gives dimNormal and 2 gives dimStretch; any other value, 1 included, gives dimCenter.
  const int64_t M = GetOrdProp(this, "DrawMode", 1);
  return M == 0   ? TDrawImageMode::dimNormal
         : M == 2 ? TDrawImageMode::dimStretch
                  : TDrawImageMode::dimCenter;
}

void TXButton::SetState(TButtonState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
}

void TXButton::SetEnabled(bool Value) {
  TGraphicControl::SetEnabled(Value);
  SetState(Value ? TButtonState::bsNormal : TButtonState::bsDisabled);
  // Repaints even when SetState found the state unchanged, so the enabled look always follows the
  // call.
  Invalidate();
}

void TXButton::Dispatch(TLMessage& Message) {
  TGraphicControl::Dispatch(Message);
  if (HasState(csDesigning) || !Enabled()) return;
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      FPointerInside = true;
      SetState(TButtonState::bsHover);
      break;
    case CM_MOUSELEAVE:
      FPointerInside = false;
      SetState(TButtonState::bsNormal);
      break;
    case LM_LBUTTONDOWN: SetState(TButtonState::bsDown); break;
    case LM_LBUTTONUP:
      // After a click, the button shows hover again only if no leave message has come since the
      // last enter.
      SetState(FPointerInside ? TButtonState::bsHover : TButtonState::bsNormal);
      break;
    default: break;
  }
}

}  // namespace lcl
