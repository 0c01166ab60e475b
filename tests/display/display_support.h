// The designer driven through a real X server: the pointer and the keys are
// faked with XTest on the server, so pointer grabs, focus and stacking are
// the display's own, as for a person at the machine. Qt runs on xcb.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <functional>

#include "designer_support.h"
#include "xtest_input.h"

// The events the application has received, as far as the waits need them.
class TEventLog : public QObject {
 public:
  TEventLog();
  ~TEventLog() override;
  int Presses = 0, Releases = 0, Moves = 0, KeyPresses = 0, KeyReleases = 0;
  QPoint LastMouse;  // global position of the last mouse event

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
};

// Fakes pointer and key input on the display the application uses.
class TXInput {
 public:
  TXInput();
  ~TXInput();
  TXInput(const TXInput&) = delete;
  TXInput& operator=(const TXInput&) = delete;
  bool Ok() const { return FConnection != nullptr; }

  // Each call returns once the application has received what it caused;
  // without Wait (a drag and drop holds the pointer), at once.
  void MoveTo(QPoint Global, bool Wait = true);
  void Button(Qt::MouseButton B, bool Down, bool Wait = true);
  void Modifiers(Qt::KeyboardModifiers M, bool Down);
  void Key(Qt::Key K, bool Down);
  void Tap(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier);
  void ReleaseAll();
  // Waits, when the next press would make a double-click with the last.
  void AvoidDoubleClick();
  // Runs the application's events until Done holds (at most Ms).
  static bool WaitFor(const std::function<bool()>& Done, int Ms = 3000);
  const TEventLog& Log() const { return FLog; }
  QPoint Pointer() const;  // where the server has the pointer

 private:
  xtest::TConnection* FConnection = nullptr;
  QElapsedTimer FLastPress;
  QPoint FLastPressAt;
  TEventLog FLog;
};

// The main window on the X server with one new form; the mouse and key
// helpers of the offscreen suite, sent through the server instead.
class DisplayGui : public DesignerGui {
 protected:
  void SetUp() override;
  void TearDown() override;

  void Press(QPoint P, Qt::KeyboardModifiers M = Qt::NoModifier,
             Qt::MouseButton B = Qt::LeftButton) override;
  void MoveTo(QPoint P, int Step = 5) override;
  void Release(QPoint P, Qt::KeyboardModifiers M = Qt::NoModifier,
               Qt::MouseButton B = Qt::LeftButton) override;
  void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) override;
  void ChooseTool(const char* ClassName) override;

  // Global-coordinate versions, for the pointer anywhere on the screen.
  void MoveGlobal(QPoint G, int Step = 5);
  void ClickGlobal(QPoint G, Qt::MouseButton B = Qt::LeftButton);
  void DoubleClickGlobal(QPoint G);
  void ClickWidget(QWidget* W, Qt::MouseButton B = Qt::LeftButton);
  // Keeps a picture of the screen in the test's output folder, for looking.
  void Screenshot(const char* Name);

  std::unique_ptr<TXInput> X;
};
