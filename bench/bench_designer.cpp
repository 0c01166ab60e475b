// The designer on large designs, offscreen, with the main window as a user
// has it: a rectangle selection of every control, a drag of all of them
// (per mouse step, repaint included, with snapping too), placing one control, pasting a
// thousand, and one undo and redo on ten thousand components; the object
// inspector beside them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QToolButton>
#include <string>

#include "app/uMain.h"
#include "app/uUserDialogs.h"
#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "inspector/uIDEIntf.h"
#include "inspector/uOIComponentTree.h"
#include "inspector/uOIPropertyGrid.h"
#include "inspector/uObjectInspector.h"
#include "lcl/lcltype.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/objecttext.h"
#include "palette/gui/uComponentPalette.h"
#include "silent_dialogs.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

// Count buttons of 20 x 10 in rows of 60, 24 and 14 pixels apart.
std::string ButtonsText(int Count, int FirstNumber = 1) {
  std::string S;
  for (int I = 0; I < Count; ++I) {
    const int N = FirstNumber + I;
    S += "  object B" + std::to_string(N) +
         ": TButton\n    Left = " + std::to_string(4 + (I % 60) * 24) +
         "\n    Height = 10\n    Top = " + std::to_string(4 + (I / 60) * 14) +
         "\n    Width = 20\n    Caption = 'b'\n    TabOrder = " + std::to_string(I) + "\n  end\n";
  }
  return S;
}

std::string FormText(int Count) {
  return "object Form1: TForm\n  Left = 0\n  Height = " +
         std::to_string(20 + (Count / 60 + 1) * 14) +
         "\n  Top = 0\n  Width = 1460\n  Caption = 'Big'\n" + ButtonsText(Count) + "end\n";
}

struct TDesignerBench {
  TSilentDialogs Dialogs;
  TfrmMain Main;
  TFrameDesignerEditor* E = nullptr;
  TFormIDesigner* D = nullptr;

  explicit TDesignerBench(int Count) {
    SetUserDialogs(&Dialogs);
    Main.resize(1600, 1000);
    Main.show();
    E = Main.NewDocument(false);
    D = E->Designer();
    const std::string Binary = lcl::ObjectTextToBinary(FormText(Count));
    lcl::TMemoryStream S;
    S.Write(Binary.data(), Binary.size());
    S.SetPosition(0);
    // Read as opening a file does, then shown.
    ReadDesignInto(S);
    QApplication::processEvents();
  }
  ~TDesignerBench() { SetUserDialogs(nullptr); }

  void ReadDesignInto(lcl::TStream& S);

  QPoint Global(lcl::TPoint P) const {
    const lcl::TPoint G = E->DesignForm()->ClientToScreen(P);
    return {G.X, G.Y};
  }
  void Mouse(QEvent::Type T, lcl::TPoint P, Qt::MouseButton B, Qt::MouseButtons Held,
             Qt::KeyboardModifiers M = Qt::NoModifier, QWidget* Target = nullptr) {
    const QPoint G = Global(P);
    QWidget* W = Target;
    if (!W) {
      QWidget* F = lcl::qt::WidgetOf(E->DesignForm());
      W = F->childAt(F->mapFromGlobal(G));
      if (!W) W = F;
    }
    const QPointF L = W->mapFromGlobal(QPointF(G));
    QMouseEvent Ev(T, L, L, QPointF(G), B, Held, M);
    QApplication::sendEvent(W, &Ev);
  }
};

}  // namespace

#include "document/uOpenDesign.h"

void TDesignerBench::ReadDesignInto(lcl::TStream& S) {
  TDesignContent Content;
  RecogniseDesign(S, Content);
  ReadDesign(E->DesignForm(), Content);
  E->DesignLoaded();
}

namespace {

void BM_RectangleSelectAll(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  const lcl::TPoint From{1, 1}, To{1455, B.E->DesignForm()->Height() - 2};
  for (auto _ : State) {
    B.D->SelectOnlyThisComponent(B.D->DesignRoot());
    B.Mouse(QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QWidget* Grab = lcl::qt::WidgetOf(B.E->DesignForm());
    B.Mouse(QEvent::MouseMove, To, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier, Grab);
    B.Mouse(QEvent::MouseButtonRelease, To, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier,
            Grab);
    QApplication::processEvents();
  }
  if (B.D->Selection().size() != size_t(State.range(0))) State.SkipWithError("not all selected");
  State.SetLabel(std::to_string(State.range(0)) + " controls");
}
BENCHMARK(BM_RectangleSelectAll)->Arg(2700)->Unit(benchmark::kMillisecond);

// One mouse step of a Ctrl+drag that sweeps from corner to corner over
// every control in 100 steps (the selection's marks show as it grows).
void BM_RectangleStep(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  B.D->SelectOnlyThisComponent(B.D->DesignRoot());
  const lcl::TPoint From{1, 1};
  const lcl::TPoint To{1455, B.E->DesignForm()->Height() - 2};
  B.Mouse(QEvent::MouseButtonPress, From, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
  QWidget* Grab = lcl::qt::WidgetOf(B.E->DesignForm());
  int Step = 0;
  lcl::TPoint P = From;
  for (auto _ : State) {
    ++Step;
    P = {From.X + (To.X - From.X) * Step / 100, From.Y + (To.Y - From.Y) * Step / 100};
    B.Mouse(QEvent::MouseMove, P, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier, Grab);
    QApplication::processEvents();
  }
  B.Mouse(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier, Grab);
  QApplication::processEvents();
  if (B.D->Selection().size() != size_t(State.range(0))) State.SkipWithError("not all selected");
  State.SetLabel("over " + std::to_string(State.range(0)) + " controls");
}
BENCHMARK(BM_RectangleStep)->Arg(2700)->Iterations(100)->Unit(benchmark::kMillisecond);

// What every change over the whole form costs at least: painting it.
void BM_RepaintForm(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  QWidget* F = lcl::qt::WidgetOf(B.E->DesignForm());
  for (auto _ : State) F->repaint();
  State.SetLabel(std::to_string(State.range(0)) + " controls");
}
BENCHMARK(BM_RepaintForm)->Arg(2700)->Unit(benchmark::kMillisecond);

// One mouse step of a drag that moves every control, repaint included.
void BM_DragAllOneStep(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  B.D->SelectAll();
  QApplication::processEvents();
  lcl::TPoint P{8, 8};  // inside the first button
  B.Mouse(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton);
  QWidget* Grab =
      lcl::qt::WidgetOf(static_cast<lcl::TControl*>(B.D->DesignRoot()->FindComponent("B1")));
  int Step = 0;
  for (auto _ : State) {
    // Back and forth, so the design stays on the form.
    P.X += (Step++ / 50) % 2 ? -1 : 1;
    B.Mouse(QEvent::MouseMove, P, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, Grab);
    QApplication::processEvents();
  }
  B.Mouse(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, Grab);
  State.SetLabel(std::to_string(State.range(0)) + " controls selected");
}
BENCHMARK(BM_DragAllOneStep)->Arg(2700)->Iterations(100)->Unit(benchmark::kMillisecond);

// One mouse step of a drag with snapping on, repaint included: Arg 1 drags
// one button among all the others (every sibling a target), Arg 0 drags
// them all (their box against the form's edges).
void BM_DragSnapOneStep(benchmark::State& State) {
  const bool One = State.range(1) == 1;
  TDesignerBench B(int(State.range(0)));
  TDotManager::SnapToGuides = true;
  if (One)
    B.D->SelectOnlyThisComponent(B.D->DesignRoot()->FindComponent("B1"));
  else
    B.D->SelectAll();
  QApplication::processEvents();
  lcl::TPoint P{8, 8};  // inside the first button
  B.Mouse(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton);
  QWidget* Grab =
      lcl::qt::WidgetOf(static_cast<lcl::TControl*>(B.D->DesignRoot()->FindComponent("B1")));
  int Step = 0;
  for (auto _ : State) {
    // Over the neighbours' edges and back: snapping and letting go in turn.
    P.X += (Step / 40) % 2 ? -1 : 1;
    P.Y += (Step++ / 40) % 2 ? -1 : 1;
    B.Mouse(QEvent::MouseMove, P, Qt::NoButton, Qt::LeftButton, Qt::NoModifier, Grab);
    QApplication::processEvents();
  }
  B.Mouse(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, Grab);
  TDotManager::SnapToGuides = false;
  State.SetLabel(std::to_string(State.range(0)) + (One ? " controls, one dragged" : " dragged"));
}
BENCHMARK(BM_DragSnapOneStep)
    ->Args({2700, 1})
    ->Args({2700, 0})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

void BM_PlaceOneControl(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  auto* Tool = B.Main.findChild<QToolButton*>(QStringLiteral("Component_TButton"));
  const lcl::TPoint P{10, B.E->DesignForm()->Height() - 12};
  for (auto _ : State) {
    ToolSelection().SelectTool(Tool);
    B.Mouse(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton);
    QWidget* Grab = lcl::qt::WidgetOf(B.E->DesignForm());
    B.Mouse(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton, Qt::NoModifier, Grab);
    QApplication::processEvents();
    State.PauseTiming();
    B.D->Undo();
    QApplication::processEvents();
    State.ResumeTiming();
  }
  State.SetLabel("on " + std::to_string(State.range(0)) + " controls");
}
BENCHMARK(BM_PlaceOneControl)->Arg(2700)->Unit(benchmark::kMillisecond);

void BM_PasteControls(benchmark::State& State) {
  TDesignerBench B(10);
  QApplication::clipboard()->setText(
      QString::fromStdString(ButtonsText(int(State.range(0)), 1000)));
  for (auto _ : State) {
    B.D->SelectOnlyThisComponent(B.D->DesignRoot());
    if (!B.D->PasteSelection()) State.SkipWithError("nothing pasted");
    QApplication::processEvents();
    State.PauseTiming();
    B.D->Undo();
    QApplication::processEvents();
    State.ResumeTiming();
  }
  State.SetLabel(std::to_string(State.range(0)) + " controls");
}
BENCHMARK(BM_PasteControls)->Arg(1000)->Unit(benchmark::kMillisecond);

// One undo and one redo of a move, on a large design.
void BM_UndoRedoMove(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  auto* C = static_cast<lcl::TControl*>(B.D->DesignRoot()->FindComponent("B1"));
  B.D->SelectOnlyThisComponent(C);
  B.D->Nudge(lcl::VK_RIGHT, lcl::ShiftBit(lcl::ssCtrl));
  for (auto _ : State) {
    B.D->Undo();
    B.D->Redo();
    QApplication::processEvents();
  }
  State.SetLabel(std::to_string(State.range(0)) + " components");
}
BENCHMARK(BM_UndoRedoMove)->Arg(10000)->Unit(benchmark::kMillisecond);

// { the object inspector beside a large design }

// A click on another control or on the form: the designer's selection
// reaches the inspector,
// whose pages get the control's rows; the component tree stays as it is.
void BM_InspectorSelectControl(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  TObjectInspectorDlg* OI = B.Main.ObjectInspector();
  const int Rebuilds = OI->ComponentTree->RebuildCount();
  int N = 0;
  for (auto _ : State) {
    // A control, then the form (a gap between controls), and so on.
    const lcl::TPoint P{4 + (N % 60) * 24 + (N % 2 ? 22 : 5), 4 + 5};
    ++N;
    B.Mouse(QEvent::MouseButtonPress, P, Qt::LeftButton, Qt::LeftButton);
    B.Mouse(QEvent::MouseButtonRelease, P, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
  }
  if (OI->ComponentTree->RebuildCount() != Rebuilds) State.SkipWithError("the tree was rebuilt");
  if (OI->PropertyGrid->topLevelItemCount() < 20) State.SkipWithError("no rows");
  State.SetLabel("a control and the form by turns, " + std::to_string(State.range(0)) +
                 " controls");
}
BENCHMARK(BM_InspectorSelectControl)->Arg(2700)->Unit(benchmark::kMillisecond);

// The pages' rows alone for a new selection: a control, or the form with
// its hundred properties.
void BM_InspectorRows(benchmark::State& State) {
  TDesignerBench B(100);
  TObjectInspectorDlg* OI = B.Main.ObjectInspector();
  lcl::TPersistent* Target = State.range(0) ? static_cast<lcl::TPersistent*>(B.E->DesignForm())
                                            : B.E->DesignForm()->Components(0);
  for (auto _ : State) {
    OI->PropertyGrid->BuildRows({Target});
    OI->EventGrid->BuildRows({Target});
    QApplication::processEvents();
  }
  State.SetLabel(std::to_string(OI->PropertyGrid->topLevelItemCount()) + " properties, " +
                 std::to_string(OI->EventGrid->topLevelItemCount()) + " events");
}
BENCHMARK(BM_InspectorRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The component tree of a large design built anew (a design opened).
void BM_InspectorTreeBuild(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  TComponentTreeView* Tree = B.Main.ObjectInspector()->ComponentTree;
  for (auto _ : State) {
    Tree->SetRoot(nullptr);
    Tree->SetRoot(B.D->DesignRoot());
  }
  State.SetLabel(std::to_string(Tree->topLevelItem(0)->childCount()) + " controls");
}
BENCHMARK(BM_InspectorTreeBuild)->Arg(2700)->Unit(benchmark::kMillisecond);

// What every change costs the inspector: the values of the shown rows, and
// the check that the tree still shows the design.
void BM_InspectorRefreshValues(benchmark::State& State) {
  TDesignerBench B(int(State.range(0)));
  TObjectInspectorDlg* OI = B.Main.ObjectInspector();
  B.D->SelectOnlyThisComponent(B.E->DesignForm()->Components(0));
  QApplication::processEvents();
  for (auto _ : State) OI->RefreshPropertyValues();
}
BENCHMARK(BM_InspectorRefreshValues)->Arg(2700)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  IDEIntfStartup();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  IDEIntfShutdown();
  return 0;
}
