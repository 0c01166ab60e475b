// { TControl }: the window procedure. A control being designed shows its
// messages to the designer of its form first; what the designer leaves goes
// to the control's own handling.
#include <algorithm>

#include "controls.h"
#include "forms.h"

namespace lcl {

namespace {

int16_t Small(int32_t V) {
  return int16_t(std::clamp<int32_t>(V, -32768, 32767));
}

}  // namespace

bool TControl::DoDesignMsg(TLMessage& Message) {
  if (!HasState(csDesigning)) return false;
  TIDesigner* D = FindRootDesigner(this);
  return D && D->IsDesignMsg(this, Message);
}

void TControl::WndProc(TLMessage& Message) {
  if (DoDesignMsg(Message)) return;
  Dispatch(Message);
}

void TControl::Dispatch(TLMessage& Message) {
  switch (Message.Msg) {
    case LM_MOVE: {
      // The message was made from the model's place (in 16 bits); a
      // different place is what a designer asked for.
      TLMMove M(Message);
      if (M.XPos() != Small(Left()) || M.YPos() != Small(Top()))
        SetBounds(M.XPos(), M.YPos(), Width(), Height());
      break;
    }
    case LM_WINDOWPOSCHANGED: {
      const TWindowPos* P = TLMWindowPosChanged(Message).WindowPos();
      if (P && (P->X != Left() || P->Y != Top() || P->Cx != Width() || P->Cy != Height()))
        SetBounds(P->X, P->Y, P->Cx, P->Cy);
      break;
    }
    default: break;
  }
}

intptr_t TControl::Perform(uint32_t Msg, uintptr_t WParam, intptr_t LParam) {
  TLMessage M{Msg, WParam, LParam, 0};
  WndProc(M);
  return M.Result;
}

}  // namespace lcl
