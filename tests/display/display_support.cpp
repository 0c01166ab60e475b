/*
 * Feeds real input to the application through the X server and waits until Qt has seen it.
 * TEventLog, installed on the whole application, counts presses, releases, moves and key events
 * that reach a window, and keeps the last mouse position. TXInput sends one fake event over its
 * xtest connection, then runs the event loop until the matching counter rises or the position
 * matches, or a timeout passes. DisplayGui builds the suite's mouse and key helpers on that. Its
 * SetUp requires a DISPLAY, the xcb platform and XTest before the designer starts, and its
 * TearDown lets go of any held button or modifier first.
 */
#include "display_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QWindow>
#include <cstdlib>

#include "inspector/uIDEIntf.h"
#include "workspace/uFrameDesignerEditor.h"
#include "xtest_input.h"

// { TEventLog }

TEventLog::TEventLog() {
  // Installed on qApp, so every object's events pass through here; the destructor must remove it
  // because the log lives and dies inside TXInput.
  qApp->installEventFilter(this);
}

TEventLog::~TEventLog() {
  qApp->removeEventFilter(this);
}

bool TEventLog::eventFilter(QObject* Watched, QEvent* Event) {
  // Counted once, where the display hands it over: at the window.
  if (!qobject_cast<QWindow*>(Watched)) return false;
  switch (Event->type()) {
    case QEvent::MouseButtonPress:
    // A double-click counts as a press, so a wait for the second press of a double-click still
    // sees the counter rise.
    case QEvent::MouseButtonDblClick:
      ++Presses;
      LastMouse = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
      break;
    case QEvent::MouseButtonRelease:
      ++Releases;
      LastMouse = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
      break;
    case QEvent::MouseMove:
      ++Moves;
      LastMouse = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
      break;
    case QEvent::KeyPress: ++KeyPresses; break;
    case QEvent::KeyRelease: ++KeyReleases; break;
    default: break;
  }
  // Always false: the log only watches, and every event still reaches its target.
  return false;
}

// { TXInput }

namespace {

// Letters, digits and F1 to F12 map by offset, e.g. Qt::Key_C gives SymOfLetter('c') and Qt::Key_3
// gives SymDigit0 + 3; any key not listed yields 0.
unsigned long KeySymOf(Qt::Key K) {
  using namespace xtest;
  if (K >= Qt::Key_A && K <= Qt::Key_Z) return SymOfLetter(char('a' + (K - Qt::Key_A)));
  if (K >= Qt::Key_0 && K <= Qt::Key_9) return SymDigit0 + (K - Qt::Key_0);
  if (K >= Qt::Key_F1 && K <= Qt::Key_F12) return SymF1 + (K - Qt::Key_F1);
  switch (K) {
    case Qt::Key_Escape: return SymEscape;
    case Qt::Key_Tab: return SymTab;
    case Qt::Key_Return: return SymReturn;
    case Qt::Key_Delete: return SymDelete;
    case Qt::Key_Space: return SymSpace;
    case Qt::Key_Left: return SymLeft;
    case Qt::Key_Right: return SymRight;
    case Qt::Key_Up: return SymUp;
    case Qt::Key_Down: return SymDown;
    case Qt::Key_Shift: return SymShift;
    case Qt::Key_Control: return SymControl;
    case Qt::Key_Alt: return SymAlt;
    default: return 0;
  }
}

// X numbers the buttons 1 left, 2 middle, 3 right; anything other than right or middle is sent as
// 1.
unsigned ButtonNumber(Qt::MouseButton B) {
  return B == Qt::RightButton ? 3 : B == Qt::MiddleButton ? 2 : 1;
}

}  // namespace

// FConnection is null without a display or without XTest; Ok() reports that, and SetUp asserts it
// before any input is sent.
TXInput::TXInput() : FConnection(xtest::Open()) {}

TXInput::~TXInput() {
  xtest::Close(FConnection);
}

// Each round handles events for up to 5 ms, then sleeps 1 ms, so the server's events get delivered
// between checks; once Ms has passed it returns false. The final processEvents lets whatever the
// awaited event set off be handled before returning true.
bool TXInput::WaitFor(const std::function<bool()>& Done, int Ms) {
  QElapsedTimer T;
  T.start();
  while (!Done()) {
    if (T.elapsed() > Ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
  QApplication::processEvents();
  return true;
}

QPoint TXInput::Pointer() const {
  int X = 0, Y = 0;
  unsigned Buttons = 0;
  xtest::Pointer(FConnection, X, Y, Buttons);
  return {X, Y};
}

// The server's mask has button 1 at bit 0, so each held button is released; the three left
// modifiers are released whether held or not, so a test that failed mid-drag leaves nothing
// pressed.
void TXInput::ReleaseAll() {
  int X = 0, Y = 0;
  unsigned Buttons = 0;
  xtest::Pointer(FConnection, X, Y, Buttons);
  for (unsigned B = 1; B <= 3; ++B)
    if (Buttons & (1u << (B - 1))) xtest::Button(FConnection, B, false);
  for (unsigned long K : {xtest::SymShift, xtest::SymControl, xtest::SymAlt})
    xtest::Key(FConnection, K, false);
  QApplication::processEvents();
}

void TXInput::MoveTo(QPoint G, bool Wait) {
  // An unchanged position makes the server report no motion, so there would be nothing new to wait
  // for.
  if (Pointer() == G) return;
  xtest::Move(FConnection, G.x(), G.y());
  // Outside every window of ours nothing arrives; the wait then just ends.
  if (Wait)
    WaitFor([&] { return FLog.LastMouse == G; }, 300);
  else
    QApplication::processEvents();
}

void TXInput::AvoidDoubleClick() {
  // A press near the last one, soon after it, would make a double-click.
  const int Interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
  // Nothing to wait for when no press has been made yet or the interval has already passed.
  if (!FLastPress.isValid() || FLastPress.elapsed() > Interval) return;
  // A press more than 20 pixels away, by Manhattan distance, is far enough not to pair.
  if ((Pointer() - FLastPressAt).manhattanLength() > 20) return;
  // Waits out the rest of the interval plus 20 ms; e.g. an interval of 400 with 150 elapsed waits
  // 270 ms.
  QTest::qWait(int(Interval - FLastPress.elapsed()) + 20);
}

void TXInput::Button(Qt::MouseButton B, bool Down, bool Wait) {
  if (Down) {
    // Time and place of each press are kept for the next AvoidDoubleClick check.
    FLastPress.start();
    FLastPressAt = Pointer();
  }
  // Read before sending, so the wait looks for a strictly newer event; with Wait false, as during
  // a drag, it returns at once.
  const int Before = Down ? FLog.Presses : FLog.Releases;
  xtest::Button(FConnection, ButtonNumber(B), Down);
  if (Wait) WaitFor([&] { return (Down ? FLog.Presses : FLog.Releases) > Before; }, 1000);
}

void TXInput::Key(Qt::Key K, bool Down) {
  const int Before = Down ? FLog.KeyPresses : FLog.KeyReleases;
  // On failure ASSERT_TRUE returns from Key, skipping the wait.
  ASSERT_TRUE(xtest::Key(FConnection, KeySymOf(K), Down)) << "no key sends Qt key " << K;
  WaitFor([&] { return (Down ? FLog.KeyPresses : FLog.KeyReleases) > Before; }, 1000);
}

// Shift, Control, Alt in that order, both going down and coming up.
void TXInput::Modifiers(Qt::KeyboardModifiers M, bool Down) {
  for (auto [Flag, K] :
       {std::pair{Qt::ShiftModifier, Qt::Key_Shift},
        std::pair{Qt::ControlModifier, Qt::Key_Control}, std::pair{Qt::AltModifier, Qt::Key_Alt}})
    if (M & Flag) Key(K, Down);
}

void TXInput::Tap(Qt::Key K, Qt::KeyboardModifiers M) {
  // Modifiers go down before the key and come up after it, so the key event carries them.
  Modifiers(M, true);
  Key(K, true);
  Key(K, false);
  Modifiers(M, false);
}

// { DisplayGui }

void DisplayGui::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display: run through ctest, which starts Xvfb";
  EnsureGuiApp();
  // Input is faked on the X server, so Qt has to receive it through xcb.
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  X = std::make_unique<TXInput>();
  ASSERT_TRUE(X->Ok()) << "the X server has no XTest extension";
  // The inspector's hook and the editors' dialogs, as the program starts them.
  IDEIntfStartup();
  DesignerGui::SetUp();
  // The main window goes to the screen's top-left corner before tests compute global points.
  Main->move(0, 0);
  QApplication::processEvents();
}

void DisplayGui::TearDown() {
  if (X) X->ReleaseAll();  // nothing held over into the next test
  DesignerGui::TearDown();
  IDEIntfShutdown();
  // TXInput goes last: it closes the X connection and its log leaves qApp.
  X.reset();
}

// Steps the pointer at most Step pixels per axis, waiting for each move; e.g. from (0,0) to (12,3)
// with Step 5 it visits (5,3), (10,3), (12,3).
void DisplayGui::MoveGlobal(QPoint G, int Step) {
  QPoint At = X->Pointer();
  while (At != G) {
    At.rx() += std::clamp(G.x() - At.x(), -Step, Step);
    At.ry() += std::clamp(G.y() - At.y(), -Step, Step);
    X->MoveTo(At);
  }
}

// Leaves the button and modifiers held; Release lets them go, button first.
void DisplayGui::Press(QPoint P, Qt::KeyboardModifiers M, Qt::MouseButton B) {
  X->MoveTo(Global(P));
  X->AvoidDoubleClick();
  X->Modifiers(M, true);
  X->Button(B, true);
}

void DisplayGui::MoveTo(QPoint P, int Step) {
  MoveGlobal(Global(P), Step);
}

void DisplayGui::Release(QPoint P, Qt::KeyboardModifiers M, Qt::MouseButton B) {
  // Walks in steps, so a drag sees the moves in between.
  MoveTo(P);
  X->Button(B, false);
  X->Modifiers(M, false);
  QApplication::processEvents();
}

void DisplayGui::Key(Qt::Key K, Qt::KeyboardModifiers M) {
  X->Tap(K, M);
}

void DisplayGui::ClickGlobal(QPoint G, Qt::MouseButton B) {
  X->MoveTo(G);
  X->AvoidDoubleClick();
  X->Button(B, true);
  X->Button(B, false);
}

void DisplayGui::DoubleClickGlobal(QPoint G) {
  X->MoveTo(G);
  X->AvoidDoubleClick();
  // No AvoidDoubleClick between the two pairs, so the second press falls within the interval at
  // the same spot.
  for (int I = 0; I < 2; ++I) {
    X->Button(Qt::LeftButton, true);
    X->Button(Qt::LeftButton, false);
  }
}

void DisplayGui::ClickWidget(QWidget* W, Qt::MouseButton B) {
  ClickGlobal(W->mapToGlobal(W->rect().center()), B);
}

void DisplayGui::ChooseTool(const char* ClassName) {
  auto* B = Main->findChild<QToolButton*>(QStringLiteral("Component_") + QLatin1String(ClassName));
  ASSERT_NE(B, nullptr) << ClassName;
  // A click on the page's tab first, when the button is on another page.
  for (QWidget* P = B->parentWidget(); P; P = P->parentWidget())
    if (auto* Tabs = qobject_cast<QTabWidget*>(P->parentWidget() ? P->parentWidget()->parentWidget()
                                                                 : nullptr)) {
      // P is a page here, with the tab widget's stack between it and the tab widget; if P is not
      // current its tab is clicked and the switch asserted, and the loop stops at the first tab
      // widget found.
      if (Tabs->currentWidget() != P) {
        const int I = Tabs->indexOf(P);
        QTabBar* Bar = Tabs->tabBar();
        ClickGlobal(Bar->mapToGlobal(Bar->tabRect(I).center()));
        ASSERT_TRUE(TXInput::WaitFor([&] { return Tabs->currentWidget() == P; }));
      }
      break;
    }
  ClickWidget(B);
}

// Saves only when PAVEX_DISPLAY_SHOTS names a folder, creating it if needed; grabWindow(0) takes
// the whole primary screen, saved as Name.png.
void DisplayGui::Screenshot(const char* Name) {
  const QString Dir = qEnvironmentVariable("PAVEX_DISPLAY_SHOTS");
  if (Dir.isEmpty()) return;
  QDir().mkpath(Dir);
  QApplication::processEvents();
  QGuiApplication::primaryScreen()->grabWindow(0).save(
      QDir(Dir).filePath(QLatin1String(Name) + QStringLiteral(".png")));
}
