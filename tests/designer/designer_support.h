// The main window shown offscreen with one new form, and the mouse and keys
// a user would use on it: every event goes through Qt to the designed
// controls' widgets, the way a real pointer's would.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QPointer>
#include <memory>
#include <optional>
#include <string>

#include "app/uMain.h"
#include "gui_support.h"

class TFormIDesigner;
class TFrameDesignerEditor;
namespace lcl {
class TComponent;
class TControl;
}  // namespace lcl

// Builds the Go program saved in Dir against the stub binding: "" when it
// built, the compiler's output when not; nullopt when no Go toolchain exists.
std::optional<std::string> GoBuildSaved(const std::string& Dir);

class DesignerGui : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QWidget* FormWidget() const;
  // Form client coordinates to the global position.
  QPoint Global(QPoint FormPoint) const;
  // The display suite sends these four through the X server instead.
  virtual void Press(QPoint P, Qt::KeyboardModifiers M = Qt::NoModifier,
                     Qt::MouseButton B = Qt::LeftButton);
  // Moves in steps of at most Step pixels, as a hand does.
  virtual void MoveTo(QPoint P, int Step = 5);
  virtual void Release(QPoint P, Qt::KeyboardModifiers M = Qt::NoModifier,
                       Qt::MouseButton B = Qt::LeftButton);
  void Click(QPoint P, Qt::KeyboardModifiers M = Qt::NoModifier,
             Qt::MouseButton B = Qt::LeftButton);
  // M is held through the whole drag, the moves included.
  void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers M = Qt::NoModifier);
  // A key on the design form, which has the focus after a click on it.
  virtual void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier);
  virtual void ChooseTool(const char* ClassName);
  // Picks ClassName from the palette and drags (or clicks, From == To) it
  // onto the form.
  lcl::TComponent* Place(const char* ClassName, QPoint From, QPoint To);
  lcl::TComponent* Find(const char* Name) const;
  lcl::TControl* Control(const char* Name) const;
  // The design as saving writes it.
  std::string Stream() const;
  std::string Text() const;

  TScriptedDialogs Dialogs;
  std::unique_ptr<TfrmMain> Main;
  TFrameDesignerEditor* E = nullptr;
  TFormIDesigner* D = nullptr;

 private:
  QPointer<QWidget> FGrab;  // the widget a pressed button keeps
  QPoint FLast;
  Qt::MouseButtons FButtons;
  Qt::KeyboardModifiers FHeld;  // through a Drag
};
