/*
 * Drives the main window, shown offscreen with one new document, through synthesized Qt mouse and
 * key events addressed to the widgets a real pointer would reach. Points are given in the design
 * form's client coordinates, and Global converts them to global ones. Press, MoveTo and Release
 * share the grabbed widget, the held buttons, the last pointer position and the drag modifiers:
 * Press picks the widget, MoveTo walks the pointer toward a target in small steps, and Release
 * ends the walk and drops the grab. Place chooses a palette tool and clicks or drags it onto the
 * form, Stream and Text capture the design as it is saved, and GoBuildSaved compiles saved output
 * offline.
 */
#include "designer_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "codegen/uGoNames.h"
#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

void DesignerGui::SetUp() {
  EnsureGuiApp();
  Main = std::make_unique<TfrmMain>();
  Main->resize(1200, 800);
  Main->show();
  // The window must be exposed and active before any test, because Key sends to the focused
  // widget.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
  Main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
  // E and D come from Main's new document, and every helper below uses them.
  E = Main->NewDocument(false);
  D = E->Designer();
  QApplication::processEvents();
}

void DesignerGui::TearDown() {
  // The window is destroyed first, then pending events run, before the next test's SetUp.
  Main.reset();
  QApplication::processEvents();
}

QWidget* DesignerGui::FormWidget() const {
  return lcl::qt::WidgetOf(E->DesignForm());
}

QPoint DesignerGui::Global(QPoint P) const {
  const lcl::TPoint S = E->DesignForm()->ClientToScreen({P.x(), P.y()});
  return {S.X, S.Y};
}

namespace {

// The deepest visible widget at a global point inside Root, as Qt would hit.
QWidget* WidgetAt(QWidget* Root, QPoint G) {
  // childAt is null over the root's own area, and the root itself then receives the event.
  QWidget* W = Root->childAt(Root->mapFromGlobal(G));
  return W ? W : Root;
}

void Send(QWidget* W, QEvent::Type T, QPoint G, Qt::MouseButton B, Qt::MouseButtons Buttons,
          Qt::KeyboardModifiers M) {
  const QPointF L = W->mapFromGlobal(QPointF(G));
  QMouseEvent Ev(T, L, L, QPointF(G), B, Buttons, M);
  QApplication::sendEvent(W, &Ev);
}

}  // namespace

void DesignerGui::Press(QPoint P, Qt::KeyboardModifiers M, Qt::MouseButton B) {
  const QPoint G = Global(P);
  // The widget under the press point receives every later event until Release, as Qt's implicit
  // mouse grab does.
  FGrab = WidgetAt(Main.get(), G);
  // The button is added before sending, so the press event reports it among the held buttons.
  FButtons |= B;
  FLast = P;
  QCursor::setPos(G);
  Send(FGrab, QEvent::MouseButtonPress, G, B, FButtons, M);
}

// Walks from FLast toward P, with each axis moving at most Step pixels per event; from (10, 10) to
// (22, 13) with Step 5, moves are sent at (15, 13), (20, 13) and (22, 13).
void DesignerGui::MoveTo(QPoint P, int Step) {
  while (FLast != P) {
    QPoint N = FLast;
    N.rx() += std::clamp(P.x() - FLast.x(), -Step, Step);
    N.ry() += std::clamp(P.y() - FLast.y(), -Step, Step);
    FLast = N;
    const QPoint G = Global(N);
    QCursor::setPos(G);
    // A held button keeps the widget it pressed; a free pointer meets what
    // is under it.
    QWidget* W = FGrab && FButtons ? FGrab.data() : WidgetAt(Main.get(), G);
    // The modifiers combine those held through a Drag with the application's current ones.
    Send(W, QEvent::MouseMove, G, Qt::NoButton, FButtons,
         FHeld | QApplication::keyboardModifiers());
  }
}

void DesignerGui::Release(QPoint P, Qt::KeyboardModifiers M, Qt::MouseButton B) {
  // The pointer reaches P first, so a release away from the last position is preceded by moves.
  MoveTo(P);
  const QPoint G = Global(P);
  // Qt's release event reports only the buttons still held, so B is removed before sending.
  FButtons &= ~B;
  QWidget* W = FGrab ? FGrab.data() : WidgetAt(Main.get(), G);
  Send(W, QEvent::MouseButtonRelease, G, B, FButtons, M);
  // With the grab cleared, later free moves find the widget under the pointer again.
  FGrab = nullptr;
  QApplication::processEvents();
}

void DesignerGui::Click(QPoint P, Qt::KeyboardModifiers M, Qt::MouseButton B) {
  // With FLast already at P, the walk in Release sends no move between the press and the release.
  FLast = P;
  Press(P, M, B);
  Release(P, M, B);
}

void DesignerGui::Drag(QPoint From, QPoint To, Qt::KeyboardModifiers M) {
  FLast = From;
  // Stored so that MoveTo's events carry M, and cleared afterward so that later moves do not.
  FHeld = M;
  Press(From, M);
  MoveTo(To);
  Release(To, M);
  FHeld = {};
}

void DesignerGui::Key(Qt::Key K, Qt::KeyboardModifiers M) {
  QWidget* Focus = QApplication::focusWidget();
  // Without a focus widget, the key goes to the design form's widget.
  QTest::keyClick(Focus ? Focus : FormWidget(), K, M);
  QApplication::processEvents();
}

void DesignerGui::ChooseTool(const char* ClassName) {
  auto* B = Main->findChild<QToolButton*>(QStringLiteral("Component_") + QLatin1String(ClassName));
  ASSERT_NE(B, nullptr) << ClassName;
  // The page holding it shows first, as a user would pick it.
  QWidget* Page = B->parentWidget();
  // Climbs to the widget whose grandparent is a QTabWidget: a tab page sits inside the tab
  // widget's internal stack, so that widget is the page to show.
  while (Page && !qobject_cast<QTabWidget*>(
                     Page->parentWidget() ? Page->parentWidget()->parentWidget() : nullptr))
    Page = Page->parentWidget();
  // A button that is not inside any tab page is clicked without switching tabs.
  if (Page)
    if (auto* Tabs = qobject_cast<QTabWidget*>(Page->parentWidget()->parentWidget()))
      Tabs->setCurrentWidget(Page);
  QApplication::processEvents();
  QTest::mouseClick(B, Qt::LeftButton);
}

lcl::TComponent* DesignerGui::Place(const char* ClassName, QPoint From, QPoint To) {
  ChooseTool(ClassName);
  if (From == To)
    Click(From);
  else
    Drag(From, To);
  // A placement that leaves anything other than one selected component yields nullptr.
  if (D->Selection().size() != 1) return nullptr;
  return dynamic_cast<lcl::TComponent*>(D->Selection().front());
}

lcl::TComponent* DesignerGui::Find(const char* Name) const {
  return D->DesignRoot()->FindComponent(Name);
}

lcl::TControl* DesignerGui::Control(const char* Name) const {
  return dynamic_cast<lcl::TControl*>(Find(Name));
}

std::string DesignerGui::Stream() const {
  lcl::TMemoryStream S;
  E->WriteDesign(S);
  // The stream's bytes are copied out, so the string outlives S.
  return std::string(S.View());
}

std::string DesignerGui::Text() const {
  return lcl::ObjectBinaryToText(Stream());
}

std::optional<std::string> GoBuildSaved(const std::string& Dir) {
  const std::string Go = testdata::FindProgram("go");
  if (Go.empty()) return std::nullopt;
  namespace fs = std::filesystem;
  // The stub binding lives in a go directory beside the test data directory, and the replace line
  // substitutes it for the binding module.
  const std::string Stub = (fs::path(testdata::DataDir()).parent_path() / "go" / "pavex").string();
  testdata::WriteFile(Dir + "/go.mod", "module testapp\n\ngo 1.16\n\nrequire " +
                                           BindingModuleRoot() + " v0.0.0\n\nreplace " +
                                           BindingModuleRoot() + " => " + Stub + "\n");
  // GOPATH, the cache and HOME stay inside Dir, and GOPROXY=off forbids downloads, so the build
  // can use only the local stub.
  const std::vector<std::string> Env = {"GOPATH=" + Dir + "/gopath",
                                        "GOCACHE=" + Dir + "/gocache",
                                        "GOFLAGS=-mod=mod",
                                        "GOPROXY=off",
                                        "GO111MODULE=on",
                                        "HOME=" + Dir};
  auto Build = testdata::RunProcess({Go, "build", "-o", Dir + "/app", "."}, Dir, Env);
  // An empty string on exit status 0, and the process output otherwise.
  return Build.Status == 0 ? std::string() : Build.Output;
}
