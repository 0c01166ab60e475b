// The main window's part in hosting the object inspector: creating it in the
// left column, the hook's handlers (the edit path, event handlers) and the
// selection exchange with the current designer in both directions.
#include <QEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "codegen/uGoNames.h"
#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "ideintf/propeditorclasses.h"
#include "ideintf/propedits.h"
#include "inspector/uIDEIntf.h"
#include "inspector/uOIComponentTree.h"
#include "inspector/uOIPropertyGrid.h"
#include "inspector/uObjectInspector.h"
#include "palette/gui/uResImagesIntf.h"
#include "uMain.h"
#include "uRecovery.h"
#include "uUserDialogs.h"
#include "workspace/uFrameDesignerEditor.h"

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
  FObjectInspector->OnSelectionChanged = [this](const std::vector<lcl::TPersistent*>& Sel) {
    InspectorSelectionChanged(Sel);
  };
  FObjectInspector->OnError = [this](const QString& Message) {
    UserDialogs().ShowError(this, Message);
  };
  FObjectInspector->show();
  if (TFakeFormEditor* F = FakeFormEditor()) F->FInspector = FObjectInspector;
  pnlLeftInspector->installEventFilter(this);
  LeftColumnResized();
}

void TfrmMain::LeftColumnResized() {
  if (FObjectInspector)
    FObjectInspector->ComponentPanel->setFixedHeight(pnlLeftInspector->height() / 3 + 10);
}

void TfrmMain::InstallHookHandlers() {
  TPropertyEditorHook* Hook = GlobalDesignHook();
  if (!Hook) return;
  Hook->AddHandlerRefreshPropertyValues(this, [this] {
    if (TFrameDesignerEditor* E = CurrentEditor()) E->Designer()->DotManager()->Reposition();
  });
  Hook->SetChangeHandler(
      this, [this](const std::string& Caption, const std::vector<lcl::TComponent*>& Components,
                   const std::function<void()>& Change) {
        if (TFrameDesignerEditor* E = CurrentEditor())
          E->Designer()->ChangeComponents(Caption, Components, Change);
        else
          Change();
      });
  // The design never binds a handler: the request is recorded for the next
  // save, which appends the stub; the binding finds the method by its name.
  Hook->SetMethodHandlers(
      this,
      [this](const std::string& Name, const lcl::TTypeInfo* Event, lcl::TPersistent*,
             const std::string&) {
        TFrameDesignerEditor* E = CurrentEditor();
        std::string Params;
        if (!E || !HandlerParams(Event, Params)) return false;
        E->AddEvent(HandlerMethodName(Name), Params);
        FBackups->Changed();
        UpdateActions();
        return true;
      },
      [this](const lcl::TTypeInfo* Event, std::vector<std::string>& Names) {
        TFrameDesignerEditor* E = CurrentEditor();
        std::string Params;
        if (!E || !HandlerParams(Event, Params)) return;
        for (const auto& M : E->Document().HandlerMethods())
          if (M.Params == Params && M.GoName.starts_with("On") && M.GoName.size() > 2)
            Names.push_back(M.GoName.substr(2));
      },
      [this](const std::string& Name) {
        TFrameDesignerEditor* E = CurrentEditor();
        if (!E) return false;
        const std::string Go = HandlerMethodName(Name);
        const auto& Methods = E->Document().HandlerMethods();
        return std::any_of(Methods.begin(), Methods.end(),
                           [&Go](const auto& M) { return M.GoName == Go; });
      });
}

void TfrmMain::DesignerSelectionChanged(const std::vector<lcl::TPersistent*>& Selection) {
  UpdateActions();
  if (FObjectInspector && !FSyncingSelection) FObjectInspector->SetSelection(Selection);
}

void TfrmMain::InspectorSelectionChanged(const std::vector<lcl::TPersistent*>& Selection) {
  TFrameDesignerEditor* E = CurrentEditor();
  if (!E) return;
  TFormIDesigner* D = E->Designer();
  std::vector<lcl::TPersistent*> Items = Selection;
  // The form never shares a selection with its components.
  if (Items.size() > 1) {
    std::erase(Items, static_cast<lcl::TPersistent*>(E->DesignRoot()));
    std::erase(Items, static_cast<lcl::TPersistent*>(E->DesignForm()));
    if (Items.size() != Selection.size()) FObjectInspector->SetSelection(Items);
  }
  std::vector<lcl::TPersistent*> Components;
  for (lcl::TPersistent* P : Items)
    if (dynamic_cast<lcl::TComponent*>(P)) Components.push_back(P);
  // The inspector keeps showing what it was given (a collection item too).
  FSyncingSelection = true;
  D->SetSelection(Components);
  FSyncingSelection = false;
  UpdateActions();
}

void TfrmMain::CreateDefaultHandler(lcl::TComponent* Component) {
  TFrameDesignerEditor* E = CurrentEditor();
  TPropertyEditorHook* Hook = GlobalDesignHook();
  const std::string Event = DefaultEventName(Component);
  if (!E || !Hook || !FObjectInspector || Event.empty()) return;
  // Shown on the Events page, as the handler the double-click made.
  FObjectInspector->NoteBook->setCurrentWidget(FObjectInspector->EventGrid);
  if (QTreeWidgetItem* Row = FObjectInspector->EventGrid->RowOf(QString::fromStdString(Event))) {
    FObjectInspector->EventGrid->setCurrentItem(Row);
    FObjectInspector->EventGrid->RunEdit(Row);
  }
}
