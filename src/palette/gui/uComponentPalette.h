// The component palette: a tool bar of class buttons on each page of the main
// window's component notebook, and the tool chosen for placing.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

class QTabWidget;
class QToolBar;
class QWidget;
class QString;

namespace lcl {
struct TClassInfo;
}

// Every palette button's OnClick; Sender is the clicked button.
using TPaletteClickHandler = std::function<void(QToolButton* Sender)>;

// A palette button: the pointer (Tag -1) or a button that carries its class.
class TPaletteButton : public QToolButton {
  Q_OBJECT
 public:
  TPaletteButton(const lcl::TClassInfo* AClass, QWidget* Parent);
  // -1 for the pointer; otherwise the class, as the button's tag.
  intptr_t Tag() const;
  const lcl::TClassInfo* ComponentClass() const { return FClass; }
  bool IsPointer() const { return FClass == nullptr; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Index);

 private:
  const lcl::TClassInfo* FClass;
  int FImageIndex = -1;
};

// Fills the six pages of Notebook (found by their tab-sheet object names) and
// makes the first page current.
void BuildComponentPalette(QTabWidget* Notebook, TPaletteClickHandler OnClick);
// Fills one page with the pointer, a separator and one button per class; a
// page that is missing or already holds widgets is left alone (null result).
QToolBar* AddPalettePage(QTabWidget* Notebook, const QString& Caption,
                         std::span<const std::string_view> ClassNames,
                         const TPaletteClickHandler& OnClick);
// The page named "tsComponents" + Caption with its first blank removed.
QWidget* FindPalettePage(QTabWidget* Notebook, const QString& Caption);
// The main window's click handler: presses Sender and makes it the tool (the
// pointer makes none the tool).
void PaletteButtonClick(QToolButton* Sender);

class TToolComponentSelection {
 public:
  QToolButton* ToolButton() const { return FToolButton; }
  QPoint StartPoint() const { return FStartPoint; }
  // B is a class button, or null for the pointer.
  void SelectTool(QToolButton* B);
  // The class the chosen button carries; null when no tool is chosen.
  const lcl::TClassInfo* ToolClass() const;
  void SetStartPoint(QPoint P) { FStartPoint = P; }

 private:
  // Guarded: a palette torn down (a test's notebook) must not leave a dangling tool.
  QPointer<QToolButton> FToolButton;
  QPoint FStartPoint;
};

TToolComponentSelection& ToolSelection();
