// Guides and snapping while dragging, and the alignment palette's further
// commands, through real mouse events and the main window's actions.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>

#include "app/uConfig.h"
#include "designer/uDesigner.h"
#include "designer_support.h"
#include "document/uDesignForm.h"
#include "lcl/controls.h"
#include "workspace/uFrameDesignerEditor.h"

using lcl::TControl;

namespace {

lcl::TRect Bounds(const TControl* C) {
  return {C->Left(), C->Top(), C->Left() + C->Width(), C->Top() + C->Height()};
}

// Snapping is one setting for the whole program: a test that turns it on
// leaves it off for the next.
struct TSnapOn {
  TfrmMain& Main;
  explicit TSnapOn(TfrmMain& M) : Main(M) {
    if (!Act(Main, "actSnapToGuides")->isChecked()) Act(Main, "actSnapToGuides")->trigger();
  }
  ~TSnapOn() {
    if (Act(Main, "actSnapToGuides")->isChecked()) Act(Main, "actSnapToGuides")->trigger();
  }
};

}  // namespace

TEST_F(DesignerGui, DragsSnapToANeighbourWithGuidesUnlessAltIsHeld) {
  auto* A = dynamic_cast<TControl*>(Place("TButton", {20, 20}, {95, 45}));
  auto* B = dynamic_cast<TControl*>(Place("TButton", {200, 100}, {275, 125}));
  ASSERT_TRUE(A && B);
  EXPECT_FALSE(Act(*Main, "actSnapToGuides")->isChecked()) << "off until the user turns it on";
  // Off: a move is pixel-exact, 2 px beside A's right edge.
  Drag({210, 110}, {107, 110});
  EXPECT_EQ(Bounds(B), (lcl::TRect{97, 100, 172, 125}));
  Drag({107, 110}, {210, 110});

  TSnapOn Snap(*Main);
  EXPECT_TRUE(AppConfig().SnapToGuides());
  // On: the left edge comes within 5 px of A's right edge and lands on it,
  // with a guide along it while the button is held.
  Press({210, 110});
  MoveTo({107, 110});
  EXPECT_EQ(B->Left(), 95);
  const std::vector<QLine>& Guides = D->DotManager()->Marks()->Guides();
  ASSERT_EQ(Guides.size(), 1u);
  const lcl::TRect AOnSurface = D->DotManager()->ComponentRect(A);
  EXPECT_EQ(Guides[0].x1(), AOnSurface.Right);
  EXPECT_EQ(Guides[0].x2(), AOnSurface.Right);
  Release({107, 110});
  EXPECT_TRUE(D->DotManager()->Marks()->Guides().empty()) << "guides go with the release";
  EXPECT_EQ(Bounds(B), (lcl::TRect{95, 100, 170, 125}));
  // One drag, one undo step.
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(B->Left(), 200);

  // Alt held: this drag places freely.
  Drag({210, 110}, {107, 110}, Qt::AltModifier);
  EXPECT_EQ(B->Left(), 97);
  EXPECT_TRUE(D->DotManager()->Marks()->Guides().empty());
  // Keyboard nudges never snap.
  Key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(B->Left(), 96);

  // Sizing snaps only the edge the handle drags: A's bottom (45) pulled to
  // 98 lands on B's top; A's top and sides stay.
  TDot* Dot = D->DotManager()->Dot(6);
  Click({30, 30});
  ASSERT_TRUE(Dot->isVisible());
  const QPoint G0 = Dot->mapToGlobal(Dot->rect().center());
  auto Send = [&](QEvent::Type T, QPoint G, Qt::MouseButton Btn, Qt::MouseButtons Held) {
    const QPointF L = Dot->mapFromGlobal(QPointF(G));
    QMouseEvent Ev(T, L, L, QPointF(G), Btn, Held, Qt::NoModifier);
    QApplication::sendEvent(Dot, &Ev);
  };
  Send(QEvent::MouseButtonPress, G0, Qt::LeftButton, Qt::LeftButton);
  for (int Y : {10, 20, 30, 40, 50, 53})
    Send(QEvent::MouseMove, G0 + QPoint(0, Y), Qt::NoButton, Qt::LeftButton);
  EXPECT_FALSE(D->DotManager()->Marks()->Guides().empty());
  Send(QEvent::MouseButtonRelease, G0 + QPoint(0, 53), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(Bounds(A), (lcl::TRect{20, 20, 95, 100}));
  EXPECT_TRUE(D->DotManager()->Marks()->Guides().empty());
}

TEST_F(DesignerGui, AlignmentPaletteCentresSpacesAndSizesAsOneUndoStepEach) {
  auto* A = dynamic_cast<TControl*>(Place("TButton", {10, 10}, {40, 30}));
  auto* B = dynamic_cast<TControl*>(Place("TButton", {60, 60}, {110, 90}));
  auto* C = dynamic_cast<TControl*>(Place("TButton", {200, 20}, {220, 35}));
  ASSERT_TRUE(A && B && C);
  const lcl::TRect RA = Bounds(A), RB = Bounds(B), RC = Bounds(C);

  // One control: centring works, spacing and sizing need more.
  Click({15, 15});
  EXPECT_TRUE(Act(*Main, "actAlignCenterH")->isEnabled());
  EXPECT_FALSE(Act(*Main, "actAlignSpaceH")->isEnabled());
  EXPECT_FALSE(Act(*Main, "actAlignSameWidth")->isEnabled());
  Act(*Main, "actAlignCenterH")->trigger();
  EXPECT_EQ(A->Left(), (E->DesignForm()->ClientWidth() - 30) / 2);
  EXPECT_EQ(A->Top(), 10);
  Act(*Main, "actAlignCenterV")->trigger();
  EXPECT_EQ(A->Top(), (E->DesignForm()->ClientHeight() - 20) / 2);
  Act(*Main, "actEditUndo")->trigger();
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Bounds(A), RA);

  Click({15, 15});
  Click({70, 70}, Qt::ShiftModifier);
  EXPECT_FALSE(Act(*Main, "actAlignSpaceH")->isEnabled()) << "two are no row to space";
  Click({205, 25}, Qt::ShiftModifier);
  ASSERT_EQ(D->Selection().size(), 3u);
  ASSERT_TRUE(Act(*Main, "actAlignSpaceH")->isEnabled());
  Act(*Main, "actAlignSpaceH")->trigger();
  // 10 .. 220 holds 100 px of buttons: two gaps of 55.
  EXPECT_EQ(A->Left(), 10);
  EXPECT_EQ(B->Left(), 95);
  EXPECT_EQ(C->Left(), 200);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Bounds(A), RA);
  EXPECT_EQ(Bounds(B), RB);
  EXPECT_EQ(Bounds(C), RC);
  Act(*Main, "actEditRedo")->trigger();
  EXPECT_EQ(B->Left(), 95);

  Act(*Main, "actAlignSameHeight")->trigger();
  EXPECT_EQ(A->Height(), 30);
  EXPECT_EQ(C->Height(), 30);
  Act(*Main, "actAlignSameWidth")->trigger();
  EXPECT_EQ(C->Width(), 50);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(C->Width(), 20);
  EXPECT_EQ(C->Height(), 30);
}
