// Grab handles and moves with the pointer of a real display.
#include <QApplication>

#include "designer/uDesigner.h"
#include "display_support.h"
#include "document/uDesignForm.h"
#include "lcl/controls.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

QPoint DotCentre(TFormIDesigner* D, int Index) {
  TDot* Dot = D->DotManager()->Dot(Index);
  return Dot->mapToGlobal(Dot->rect().center());
}

struct TBounds {
  int L, T, W, H;
  bool operator==(const TBounds&) const = default;
};

std::ostream& operator<<(std::ostream& Out, const TBounds& B) {
  return Out << "(" << B.L << ", " << B.T << ", " << B.W << " x " << B.H << ")";
}

TBounds BoundsOf(const lcl::TControl* C) {
  return {C->Left(), C->Top(), C->Width(), C->Height()};
}

}  // namespace

class HandlesOnDisplay : public DisplayGui {
 protected:
  // Drags a handle by (Dx, Dy) the way a hand does: press, move in steps,
  // release at the end.
  void DragHandle(int Index, int Dx, int Dy) {
    ASSERT_TRUE(D->DotManager()->Dot(Index)->isVisible()) << "handle " << Index;
    const QPoint From = DotCentre(D, Index);
    X->MoveTo(From);
    X->Button(Qt::LeftButton, true);
    MoveGlobal(From + QPoint(Dx, Dy), 3);
    X->Button(Qt::LeftButton, false);
  }
  void DragGlobal(QPoint From, QPoint To) {
    X->MoveTo(From);
    X->Button(Qt::LeftButton, true);
    MoveGlobal(To, 4);
    X->Button(Qt::LeftButton, false);
  }
};

// Each handle moves its own edges and nothing else, and after each resize
// the control still moves by mouse.
TEST_F(HandlesOnDisplay, EveryHandleOfAControlResizesAndAMoveFollows) {
  auto* Btn = dynamic_cast<lcl::TControl*>(Place("TButton", {60, 60}, {60, 60}));
  ASSERT_NE(Btn, nullptr);
  // Edges each handle drags: left, top, right, bottom.
  const bool Edges[8][4] = {{1, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 1, 0}, {1, 0, 0, 0},
                            {0, 0, 1, 0}, {1, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 1}};
  for (int I = 0; I < 8; ++I) {
    SCOPED_TRACE("handle " + std::to_string(I));
    const TBounds Old = BoundsOf(Btn);
    // Outwards, so the control grows; along an edge it does not drag, a
    // little, which must change nothing.
    const int Dx = Edges[I][0] ? -12 : Edges[I][2] ? 12 : 5;
    const int Dy = Edges[I][1] ? -9 : Edges[I][3] ? 9 : 4;
    DragHandle(I, Dx, Dy);
    const int L = Old.L + (Edges[I][0] ? Dx : 0), T = Old.T + (Edges[I][1] ? Dy : 0);
    const int R = Old.L + Old.W + (Edges[I][2] ? Dx : 0);
    const int B = Old.T + Old.H + (Edges[I][3] ? Dy : 0);
    EXPECT_EQ(BoundsOf(Btn), (TBounds{L, T, R - L, B - T}));
    EXPECT_FALSE(D->DotManager()->Resizing());
    EXPECT_TRUE(D->DotManager()->Dot(I)->isVisible());
    if (I == 0) Screenshot("handles-after-first-resize");

    // A move by mouse right after.
    const TBounds Sized = BoundsOf(Btn);
    const QPoint Mid = Global({Btn->Left() + Btn->Width() / 2, Btn->Top() + Btn->Height() / 2});
    DragGlobal(Mid, Mid + QPoint(-7, 5));
    EXPECT_EQ(BoundsOf(Btn), (TBounds{Sized.L - 7, Sized.T + 5, Sized.W, Sized.H}));
  }
}

// The selected form shows its right, bottom and corner handles; each sizes
// the form, which stays where the surface shows it.
TEST_F(HandlesOnDisplay, TheFormsThreeHandlesResizeIt) {
  lcl::TControl* Form = E->DesignForm();
  Click({5, 5});
  ASSERT_EQ(D->Selection().size(), 1u);
  ASSERT_EQ(D->Selection().front(), Form);
  for (int I = 0; I < 8; ++I)
    EXPECT_EQ(D->DotManager()->Dot(I)->isVisible(), I == 4 || I == 6 || I == 7) << I;
  struct {
    int Index, Dx, Dy, DW, DH;
  } const Cases[] = {{4, 30, 7, 30, 0}, {6, -9, 25, 0, 25}, {7, -20, -15, -20, -15}};
  for (const auto& C : Cases) {
    SCOPED_TRACE("handle " + std::to_string(C.Index));
    const TBounds Old = BoundsOf(Form);
    DragHandle(C.Index, C.Dx, C.Dy);
    EXPECT_EQ(BoundsOf(Form), (TBounds{Old.L, Old.T, Old.W + C.DW, Old.H + C.DH}));
    EXPECT_FALSE(D->DotManager()->Resizing());
  }
  Screenshot("form-handles");
}

// A handle drag cut short by Escape or by a release that never reaches
// the handle leaves no drag behind: the next press starts afresh.
TEST_F(HandlesOnDisplay, AnInterruptedHandleDragEndsCleanly) {
  auto* Btn = dynamic_cast<lcl::TControl*>(Place("TButton", {60, 60}, {60, 60}));
  ASSERT_NE(Btn, nullptr);
  const TBounds Old = BoundsOf(Btn);
  const QPoint From = DotCentre(D, 7);
  X->MoveTo(From);
  X->Button(Qt::LeftButton, true);
  MoveGlobal(From + QPoint(10, 10), 3);
  ASSERT_TRUE(D->DotManager()->Resizing());
  X->Tap(Qt::Key_Escape);
  // Escape puts the control back and ends the drag, button still down.
  EXPECT_FALSE(D->DotManager()->Resizing());
  EXPECT_EQ(BoundsOf(Btn), Old);
  MoveGlobal(From + QPoint(20, 20), 3);
  EXPECT_EQ(BoundsOf(Btn), Old);
  X->Button(Qt::LeftButton, false);

  // The control still moves by mouse.
  const QPoint Mid = Global({Btn->Left() + 10, Btn->Top() + 10});
  DragGlobal(Mid, Mid + QPoint(6, 6));
  EXPECT_EQ(BoundsOf(Btn), (TBounds{Old.L + 6, Old.T + 6, Old.W, Old.H}));
  EXPECT_TRUE(D->DotManager()->Dot(0)->isVisible());
}
