/*
 * Reads Picture, ImageCount and Orientation through published properties and cuts the picture into
 * equal cells; CellIndex picks the cell for FState. Dispatch moves FState between hover, down and
 * normal from mouse messages and calls Click, which hands ModalResult to the form through the
 * installed sink. Changed clamps ImageCount, resets the state and refits the size when the picture
 * or layout changes.
 */
#include "ImageButton.h"

#include <algorithm>

#include "lcl/forms.h"
#include "lcl/picture.h"

namespace lcl {

// { TImageButton }

TPicture* TImageButton::Picture() const {
  return dynamic_cast<TPicture*>(GetObjectProp(this, "Picture"));
}

int TImageButton::ImageCount() const {
  // Defaults to 3 when unset. Example: a stored 9 gives 5, and a stored 0 gives 1.
  return int(std::clamp<int64_t>(GetOrdProp(this, "ImageCount", 3), 1, 5));
}

TImageOrientation TImageButton::Orientation() const {
  return GetOrdProp(this, "Orientation") == 1 ? TImageOrientation::ioVertical
                                              : TImageOrientation::ioHorizontal;
}

bool TImageButton::CellSize(int& Width, int& Height) const {
  Width = Height = 0;
  const TPicture* P = Picture();
  int W = 0, H = 0;
  if (!P || P->Empty() || !P->Graphic()->GetSize(W, H) || W <= 0 || H <= 0) return false;
  const bool Horz = Orientation() == TImageOrientation::ioHorizontal;
  // Integer division drops the remainder. Example: a picture 100 wide with 3 cells gives 33. One 2
  // wide gives 0, so the function answers false.
  Width = Horz ? W / ImageCount() : W;
  Height = Horz ? H : H / ImageCount();
  return Width > 0 && Height > 0;
}

int TImageButton::CellCount() const {
  int W, H;
  return CellSize(W, H) ? ImageCount() : 0;
}

int TImageButton::CellIndexFor(int Cells, TButtonState State) {
  if (Cells < 1 || Cells > 5) return -1;
  // Cells 0..3 are normal, hover, down, disabled; fewer cells share the last.
  const int Wanted = int(State);
  // Example: with 2 cells and bsDisabled (3), min(3, 1) picks cell 1. With 5 cells the limit is 3,
  // so the fifth cell is never chosen.
  return std::min(Wanted, Cells == 5 ? 3 : Cells - 1);
}

int TImageButton::CellIndex() const {
  return CellIndexFor(CellCount(), FState);
}

void TImageButton::FitSize() {
  int W, H;
  if (!AutoSize() || !CellSize(W, H)) return;
  const TAlign A = Align();
  int32_t NW = Width(), NH = Height();
  // Only a side that the alignment leaves free follows the cell. alLeft and alRight fit the width,
  // alTop and alBottom the height, and other alignments neither.
  if (A == TAlign::alNone || A == TAlign::alLeft || A == TAlign::alRight) NW = W;
  if (A == TAlign::alNone || A == TAlign::alTop || A == TAlign::alBottom) NH = H;
  SetBounds(Left(), Top(), NW, NH);
}

void TImageButton::SetAutoSize(bool Value) {
  TGraphicControl::SetAutoSize(Value);
  FitSize();
}

void TImageButton::SetEnabled(bool Value) {
  TGraphicControl::SetEnabled(Value);
  SetState(Value ? TButtonState::bsNormal : TButtonState::bsDisabled);
}

void TImageButton::Changed(std::string_view PropName) {
  TGraphicControl::Changed(PropName);
  // FClamping stops the Changed raised by SetOrdProp below from being handled again.
  if (HasState(csLoading) || HasState(csDestroying) || FClamping) return;
  if (PropName == "ImageCount") {
    // Stored as given would let the platform's button cut 0 or 9 cells.
    const int64_t V = GetOrdProp(this, "ImageCount", 3);
    if (V != ImageCount()) {
      FClamping = true;
      SetOrdProp(this, "ImageCount", ImageCount());
      FClamping = false;
    }
    FState = Enabled() ? TButtonState::bsNormal : TButtonState::bsDisabled;
    FitSize();
  } else if (PropName.empty() || PropName == "Picture") {
    FState = Enabled() ? TButtonState::bsNormal : TButtonState::bsDisabled;
    FitSize();
  } else if (PropName == "Orientation" || PropName == "Align") {
    FitSize();
  }
}

void TImageButton::SetState(TButtonState Value) {
  if (FState == Value) return;
  FState = Value;
  Invalidate();
}

void TImageButton::Click() {
  // Nothing happens without a parent form or an installed sink.
  if (TCustomForm* F = GetParentForm(this, false))
    if (TModalResultSink Sink = ModalResultSink()) Sink(F, GetOrdProp(this, "ModalResult"));
}

void TImageButton::Dispatch(TLMessage& Message) {
  TGraphicControl::Dispatch(Message);
  // The base handler runs first. A designed or disabled button keeps its state.
  if (HasState(csDesigning) || !Enabled()) return;
  switch (Message.Msg) {
    case CM_MOUSEENTER:
      FPointerOutside = false;
      SetState(TButtonState::bsHover);
      break;
    case CM_MOUSELEAVE:
      FPointerOutside = true;
      SetState(TButtonState::bsNormal);
      break;
    case LM_MOUSEMOVE:
      // Hover is set on a move with no enter message before it, but a press shown during a drag is
      // kept.
      if (FState != TButtonState::bsHover && FState != TButtonState::bsDown)
        SetState(TButtonState::bsHover);
      break;
    case LM_LBUTTONDOWN:
    case LM_RBUTTONDOWN:
    case LM_MBUTTONDOWN:
      FPointerOutside = false;
      // Right and middle presses show the pressed cell but never click.
      FPressed = Message.Msg == LM_LBUTTONDOWN;
      SetState(TButtonState::bsDown);
      break;
    case LM_LBUTTONUP:
    case LM_RBUTTONUP:
    case LM_MBUTTONUP: {
      SetState(FPointerOutside ? TButtonState::bsNormal : TButtonState::bsHover);
      // A click needs a left press and a left release with no leave in between.
      const bool Clicked = FPressed && Message.Msg == LM_LBUTTONUP && !FPointerOutside;
      FPressed = false;
      if (Clicked) Click();
      break;
    }
    default: break;
  }
}

}  // namespace lcl
