// The main window's part in hosting the object inspector: creating it in the
// left column. Its wiring to the designs is the design manager's.
#include <QEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ideintf/propedits.h"
#include "inspector/uIDEIntf.h"
#include "inspector/uOIComponentTree.h"
#include "inspector/uObjectInspector.h"
#include "palette/gui/uResImagesIntf.h"
#include "uMain.h"
#include "workspace/uDesignManager.h"

// Creates the object inspector once; a second call returns at once. It gives the component tree a
// 16-pixel image index for each node kind and hooks the inspector to the global design hook. It
// then fills the left panel with the inspector through a margin-free layout and hands it to the
// design manager and the fake form editor. Finally it filters the panel's events and calls
// LeftColumnResized to set the first height.
void TfrmMain::CreateObjectInspector() {
  if (FObjectInspector) return;
  FObjectInspector = new TObjectInspectorDlg(pnlLeftInspector);
  TComponentTreeView* Tree = FObjectInspector->ComponentTree;
  auto Img = [](const char* Name) {
    return ResImages().GetImageIndex(QString::fromLatin1(Name), 16);
  };
  Tree->ImgIndexForm = Img("oi_form");
  Tree->ImgIndexComponent = Img("oi_comp");
  Tree->ImgIndexControl = Img("oi_control");
  Tree->ImgIndexBox = Img("oi_box");
  Tree->ImgIndexCollection = Img("oi_collection");
  Tree->ImgIndexItem = Img("oi_item");
  FObjectInspector->SetPropertyEditorHook(GlobalDesignHook());
  auto* Layout = new QVBoxLayout(pnlLeftInspector);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(FObjectInspector);
  FObjectInspector->resize(300, FObjectInspector->height());
  FObjectInspector->ShowInfoBox = false;
  FManager->SetInspector(FObjectInspector);
  FObjectInspector->show();
  if (TFakeFormEditor* F = FakeFormEditor()) F->FInspector = FObjectInspector;
  pnlLeftInspector->installEventFilter(this);
  LeftColumnResized();
}

// Keeps the component panel at a third of the left panel's height plus 10, so a 600-pixel panel
// gives 210. Before the inspector exists it does nothing.
void TfrmMain::LeftColumnResized() {
  if (FObjectInspector)
    FObjectInspector->ComponentPanel->setFixedHeight(pnlLeftInspector->height() / 3 + 10);
}
