// TXButton: a flat owner-drawn button whose colours follow the pointer.
// The colours, border, picture and draw mode are catalogue properties; this
// class keeps the state they are picked by.
#pragma once

#include "lcl/controls.h"
#include "uExtraControls.h"

namespace lcl {

enum class TDrawImageMode : uint8_t { dimNormal, dimCenter, dimStretch };

class TXButton : public TGraphicControl {
  LCL_DECLARE_CLASS(TXButton)

 public:
  using TGraphicControl::TGraphicControl;

  TButtonState State() const { return FState; }
  bool PointerInside() const { return FPointerInside; }
  TDrawImageMode DrawMode() const;

  void SetEnabled(bool Value) override;
  // Pointer states at run time; a designed button stays normal.
  void Dispatch(TLMessage& Message) override;

 private:
  void SetState(TButtonState Value);
  TButtonState FState = TButtonState::bsNormal;
  bool FPointerInside = false;
};

// The grey the button turns a colour into when disabled: the rounded
// luminance (halves to even), the same in all three channels.
uint8_t XButtonGrey(uint8_t R, uint8_t G, uint8_t B);

}  // namespace lcl
