#include "uComponentPalette.h"

#include <QTabWidget>
#include <QToolButton>

void BuildComponentPalette(QTabWidget* Notebook, TPaletteClickHandler) {
  if (Notebook->count() > 0) Notebook->setCurrentIndex(0);
}

QWidget* FindPalettePage(QTabWidget*, const QString&) {
  return nullptr;
}

void TToolComponentSelection::SelectTool(QToolButton* B) {
  FToolButton = B;
}

const lcl::TClassInfo* TToolComponentSelection::ToolClass() const {
  return nullptr;
}

TToolComponentSelection& ToolSelection() {
  static TToolComponentSelection Selection;
  return Selection;
}
