// The component palette: a tool bar of class buttons on each page of the main
// window's component notebook, and the tool chosen for placing.
#pragma once

#include <QPoint>
#include <functional>

class QTabWidget;
class QToolButton;
class QWidget;
class QString;

namespace lcl {
struct TClassInfo;
}

// Every palette button's OnClick; Sender is the clicked button.
using TPaletteClickHandler = std::function<void(QToolButton* Sender)>;

// Fills the six pages of Notebook (found by their tab-sheet object names) and
// makes the first page current.
void BuildComponentPalette(QTabWidget* Notebook, TPaletteClickHandler OnClick);
// The page named "tsComponents" + Caption with its first blank removed.
QWidget* FindPalettePage(QTabWidget* Notebook, const QString& Caption);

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
  QToolButton* FToolButton = nullptr;
  QPoint FStartPoint;
};

TToolComponentSelection& ToolSelection();
