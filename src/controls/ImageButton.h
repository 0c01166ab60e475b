// TImageButton: a button drawn from one picture holding up to five equal
// cells (normal, hover, pressed, disabled) side by side or stacked.
#pragma once

#include "lcl/controls.h"
#include "uExtraControls.h"

namespace lcl {

class TPicture;

enum class TImageOrientation : uint8_t { ioHorizontal, ioVertical };

class TImageButton : public TGraphicControl {
  LCL_DECLARE_CLASS(TImageButton)

 public:
  using TGraphicControl::TGraphicControl;

  TButtonState State() const { return FState; }
  TPicture* Picture() const;
  // Between 1 and 5, whatever was stored.
  int ImageCount() const;
  TImageOrientation Orientation() const;
  // The picture cut into ImageCount cells: how many there are (0 without
  // a picture or when a cell would be empty) and the size of one.
  int CellCount() const;
  bool CellSize(int& Width, int& Height) const;
  // The cell the state shows; -1 when no cell is drawn.
  int CellIndex() const;
  static int CellIndexFor(int Cells, TButtonState State);

  void SetAutoSize(bool Value) override;
  void SetEnabled(bool Value) override;
  void Changed(std::string_view PropName) override;
  // Pointer states and the click at run time; a designed button stays normal.
  void Dispatch(TLMessage& Message) override;
  // Hands ModalResult to the form the button sits on.
  void Click();

 private:
  void FitSize();
  void SetState(TButtonState Value);
  TButtonState FState = TButtonState::bsNormal;
  bool FPointerOutside = false;
  bool FPressed = false;
  bool FClamping = false;
};

}  // namespace lcl
