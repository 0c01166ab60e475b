// A seeded monkey on the shown offscreen designer: random placing, clicks,
// moves, handle drags, nudges, copy and paste, deletes, alignment, z-order,
// undo and redo, all through real mouse and key events. After every step
// the design writes, converts to text and back to the same bytes, and reads
// back; after undoing everything it is the empty form it started as.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <random>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "document/uDesignForm.h"
#include "document/uOpenDesign.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"
#include "workspace/uDesignRender.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

// The eight palette classes that cases 0 and 1 of Step choose from, each with a chance of one in
// eight.
const char* const Classes[] = {"TButton", "TPanel",    "TLabel",    "TEdit",
                               "TTimer",  "TCheckBox", "TGroupBox", "TPopupMenu"};

// The design reads back into a fresh form.
void ExpectReadsBack(const std::string& Stream) {
  // Write leaves the position at the end of the bytes, so the stream is rewound before
  // RecogniseDesign reads it.
  lcl::TMemoryStream S;
  S.Write(Stream.data(), Stream.size());
  S.SetPosition(0);
  TDesignContent Content;
  RecogniseDesign(S, Content);
  // Nothing is compared here: a failure shows only as an exception, which the test's
  // ASSERT_NO_THROW reports.
  TDesignFormPtr Form(new TDesignForm(nullptr));
  ReadDesign(Form.get(), Content);
}

}  // namespace

class DesignerMonkey : public DesignerGui, public ::testing::WithParamInterface<unsigned> {
 protected:
  // Seeded from the test parameter, so each seed replays the same 1500 steps.
  std::mt19937 Rng;
  // A uniform integer in 0..N-1 drawn from Rng; for example, Pick(61) - 30 gives an offset from
  // -30 to 30.
  int Pick(int N) { return std::uniform_int_distribution<int>(0, N - 1)(Rng); }
  // x runs from 4 to 563 and y from 4 to 383, in form client coordinates.
  QPoint AnyPoint() { return {4 + Pick(560), 4 + Pick(380)}; }
  // The centre of a random control of the design, in form coordinates.
  bool ControlPoint(QPoint& P) {
    // Only visible controls among the root's components are candidates; components that are not
    // TControl are skipped.
    std::vector<lcl::TControl*> Shown;
    for (lcl::TComponent* C : D->DesignRoot()->ComponentList())
      if (auto* Ctl = dynamic_cast<lcl::TControl*>(C); Ctl && Ctl->IsVisible())
        Shown.push_back(Ctl);
    if (Shown.empty()) return false;
    lcl::TControl* C = Shown[size_t(Pick(int(Shown.size())))];
    // The centre goes from the control's own client coordinates to the screen and back into the
    // form's, so a control nested in a panel also gets form coordinates; a 75 by 25 control's
    // centre is its (37, 12).
    const lcl::TPoint At =
        E->DesignForm()->ScreenToClient(C->ClientToScreen({C->Width() / 2, C->Height() / 2}));
    P = {At.X, At.Y};
    // False when the centre lies on or beyond the form's edge, and the caller then skips its click
    // or drag.
    return P.x() > 0 && P.y() > 0 && P.x() < E->DesignForm()->Width() &&
           P.y() < E->DesignForm()->Height();
  }
  // Drags one visible grab handle by sending events straight to the handle, not through Press and
  // MoveTo.
  void DragDot() {
    std::vector<TDot*> Shown;
    // Only handles that are visible are candidates; when none is, there is no drag.
    for (int I = 0; I < 8; ++I)
      if (D->DotManager()->Dot(I)->isVisible()) Shown.push_back(D->DotManager()->Dot(I));
    if (Shown.empty()) return;
    TDot* Dot = Shown[size_t(Pick(int(Shown.size())))];
    const QPoint G0 = Dot->mapToGlobal(Dot->rect().center());
    const QPoint By(Pick(61) - 30, Pick(61) - 30);
    auto Send = [&](QEvent::Type T, QPoint G, Qt::MouseButton B, Qt::MouseButtons Held) {
      const QPointF L = Dot->mapFromGlobal(QPointF(G));
      QMouseEvent Ev(T, L, L, QPointF(G), B, Held, Qt::NoModifier);
      QApplication::sendEvent(Dot, &Ev);
    };
    Send(QEvent::MouseButtonPress, G0, Qt::LeftButton, Qt::LeftButton);
    // Three moves at thirds of the offset with the button held; By = (-30, 12) moves to G0 plus
    // (-10, 4), (-20, 8) and (-30, 12) before the release there.
    for (int I = 1; I <= 3; ++I)
      Send(QEvent::MouseMove, G0 + By * I / 3, Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, G0 + By, Qt::LeftButton, Qt::NoButton);
  }
  void Step() {
    QPoint P;
    // Pick(14) gives 0..13: placing has two cases and so twice the weight, and 13 falls to the
    // default, redo.
    switch (Pick(14)) {
      case 0:
      case 1: {
        // Past 40 components a delete takes the place of the placement, which keeps the design's
        // size bounded over 1500 steps.
        if (D->DesignRoot()->ComponentCount() > 40) return Key(Qt::Key_Delete);
        const QPoint A = AnyPoint();
        // Half the time a click placement, otherwise a drag of up to 119 by 79 pixels.
        const QPoint B = Pick(2) ? A : A + QPoint(Pick(120), Pick(80));
        Place(Classes[Pick(std::size(Classes))], A, B);
        return;
      }
      // A click anywhere, on the form or a control, with Shift one time in three.
      case 2: return Click(AnyPoint(), Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
      case 3:
        if (ControlPoint(P)) Click(P, Pick(2) ? Qt::ShiftModifier : Qt::NoModifier);
        return;
      case 4:
        if (ControlPoint(P)) Drag(P, P + QPoint(Pick(81) - 40, Pick(81) - 40));
        return;
      case 5: {
        const QPoint A = AnyPoint();
        // A Ctrl drag from a random point, with Ctrl held through every move.
        return Drag(A, A + QPoint(Pick(200), Pick(150)), Qt::ControlModifier);
      }
      case 6: return DragDot();
      case 7: {
        const Qt::Key Keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const Qt::KeyboardModifiers Mods[] = {Qt::ControlModifier, Qt::ShiftModifier,
                                              Qt::ControlModifier | Qt::ShiftModifier};
        return Key(Keys[Pick(4)], Mods[Pick(3)]);
      }
      // Copy and then paste, so the paste uses whatever the selection was.
      case 8: Key(Qt::Key_C, Qt::ControlModifier); return Key(Qt::Key_V, Qt::ControlModifier);
      case 9: return Key(Qt::Key_Delete);
      case 10: {
        QAction* Aligns[] = {Act(*Main, "actAlignLeft"),        Act(*Main, "actAlignTop"),
                             Act(*Main, "actAlignRight"),       Act(*Main, "actAlignBottom"),
                             Act(*Main, "actAlignVContent"),    Act(*Main, "actAlignHContent"),
                             Act(*Main, "actAlignAutoContent"), Act(*Main, "actControlToFront"),
                             Act(*Main, "actControlToBack")};
        // Actions are refreshed against the current state before one is triggered.
        Main->UpdateActions();
        return Aligns[Pick(int(std::size(Aligns)))]->trigger();
      }
      case 11: return Key(Qt::Key_Escape);
      case 12: return Act(*Main, "actEditUndo")->trigger();
      default: return Act(*Main, "actEditRedo")->trigger();
    }
  }
};

TEST_P(DesignerMonkey, EveryStepWritesReadsAndUndoesToTheStart) {
  // Each parameter seeds its own reproducible run.
  Rng.seed(GetParam());
  Main->UpdateActions();
  const std::string Start = Stream();
  for (int I = 0; I < 1500; ++I) {
    Step();
    Main->UpdateActions();
    const std::string Now = Stream();
    // After every step the written bytes must survive conversion to text and back unchanged; the
    // step number locates the failure within the seed.
    ASSERT_EQ(lcl::ObjectTextToBinary(lcl::ObjectBinaryToText(Now)), Now) << "step " << I;
    // Reading back runs on steps 0, 10, ..., 1490, which is 150 times per seed.
    if (I % 10 == 0) {
      ASSERT_NO_THROW(ExpectReadsBack(Now)) << "step " << I;
    }
    // Any error dialog raised by a step fails the run, and the errors are listed.
    ASSERT_TRUE(Dialogs.Errors.isEmpty())
        << "step " << I << ": " << Dialogs.Errors.join('\n').toStdString();
  }
  const std::string End = Stream();
  int Steps = 0;
  while (D->CanUndo() && Steps++ < 100000) D->Undo();
  EXPECT_EQ(Stream(), Start);
  while (D->CanRedo()) D->Redo();
  EXPECT_EQ(Stream(), End);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DesignerMonkey, ::testing::Values(1u, 2u, 3u));
