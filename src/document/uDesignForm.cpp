#include "uDesignForm.h"

using namespace lcl;

// { TDesignForm }

const TClassInfo& TDesignForm::StaticClass() {
  static const TClassInfo& Info = []() -> const TClassInfo& {
    if (const TClassInfo* C = FindClassInfo("TDesignForm")) return *C;
    // Without an entry of its own: TForm's properties, styles and defaults
    // under the design form's name.
    static TClassInfo Copy = TForm::StaticClass();
    Copy.Name = "TDesignForm";
    Copy.UnitName = "uDesignForm";
    Copy.ParentName = "TForm";
    Copy.Parent = &TForm::StaticClass();
    Copy.Abstract = false;
    return Copy;
  }();
  return Info;
}

TDesignForm::TDesignForm(TComponent* AOwner) : TForm(AOwner, &StaticClass()) {
  SetBounds(Left(), Top(), 600, 400);
}

TFrame* TDesignForm::CreateFrameRoot() {
  if (FFrameRoot) return FFrameRoot;
  FFrameRoot = new TFrame(this);
  FFrameRoot->SetDesigning(HasState(csDesigning));
  FFrameRoot->SetParent(this);
  FFrameRoot->SetBounds(0, 0, ClientWidth(), ClientHeight());
  return FFrameRoot;
}

// A frame document's frame is the form's only child and is never aligned in
// it: the form takes the frame's size, and the frame the form's.
void TDesignForm::ChildBoundsChanged(TControl* Child) {
  if (!FFrameRoot) return TForm::ChildBoundsChanged(Child);
  if (Child != FFrameRoot || FFittingFrame) return;
  FFittingFrame = true;
  SetBounds(Left(), Top(), Width() - ClientWidth() + FFrameRoot->Width(),
            Height() - ClientHeight() + FFrameRoot->Height());
  // Anchors keep the distances to the form's edges as they are now (none),
  // not as they were before the form took the frame's size.
  FFrameRoot->SetBounds(FFrameRoot->Left(), FFrameRoot->Top(), FFrameRoot->Width(),
                        FFrameRoot->Height());
  FFittingFrame = false;
}

void TDesignForm::DoLayout() {
  if (!FFrameRoot) return TForm::DoLayout();
  if (FFittingFrame) return;
  FFittingFrame = true;
  FFrameRoot->SetBounds(FFrameRoot->Left(), FFrameRoot->Top(), ClientWidth(), ClientHeight());
  FFittingFrame = false;
}

void TDesignForm::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FFrameRoot) FFrameRoot = nullptr;
}

void TDesignForm::DoShowWindow() {
  if (!FFirstShowPending) return;
  if (HasState(csDesigning)) SetControlStyle(ControlStyle() | csOpaque);
  HandleNeeded();
  FFirstShowPending = false;
}

void TDesignForm::SetName(const std::string& NewName) {
  std::string OldName = Name();
  TForm::SetName(NewName);
  if (OnRename) OnRename(*this, OldName, NewName);
}

void TDesignForm::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  int32_t OldWidth = Width(), OldHeight = Height();
  TForm::SetBounds(ALeft, ATop, AWidth, AHeight);
  if ((Width() != OldWidth || Height() != OldHeight) && OnAfterResize) OnAfterResize(*this);
}
