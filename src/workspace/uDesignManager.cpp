#include "uDesignManager.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "codegen/uGoNames.h"
#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "editors/uQuickEdit.h"
#include "editors/uShortCutDialog.h"
#include "editors/uTabOrderEditor.h"
#include "ideintf/propeditorclasses.h"
#include "ideintf/propedits.h"
#include "inspector/uOIPropertyGrid.h"
#include "inspector/uObjectInspector.h"
#include "lcl/shortcuts.h"
#include "palette/gui/uResImagesIntf.h"
#include "uFrameDesignerEditor.h"

namespace {

QString Tr(const char* Text) {
  // The table's texts are translated where they always were.
  return QCoreApplication::translate("TfrmMain", Text);
}

QKeySequence KeyOf(const char* Text) {
  return Text ? ShortCutToKeySequence(lcl::TextToShortCut(Text)) : QKeySequence();
}

bool EditHasSelection(QWidget* W) {
  if (auto* L = qobject_cast<QLineEdit*>(W)) return L->hasSelectedText();
  if (auto* P = qobject_cast<QPlainTextEdit*>(W)) return P->textCursor().hasSelection();
  if (auto* T = qobject_cast<QTextEdit*>(W)) return T->textCursor().hasSelection();
  return false;
}

bool EditReadOnly(QWidget* W) {
  if (auto* L = qobject_cast<QLineEdit*>(W)) return L->isReadOnly();
  if (auto* P = qobject_cast<QPlainTextEdit*>(W)) return P->isReadOnly();
  if (auto* T = qobject_cast<QTextEdit*>(W)) return T->isReadOnly();
  return true;
}

template <typename F>
void WithEdit(QWidget* W, F Call) {
  if (auto* L = qobject_cast<QLineEdit*>(W))
    Call(L);
  else if (auto* P = qobject_cast<QPlainTextEdit*>(W))
    Call(P);
  else if (auto* T = qobject_cast<QTextEdit*>(W))
    Call(T);
}

}  // namespace

// { TDesignManager }

TDesignManager::TDesignManager(QWidget* Window) : QObject(Window) {
  setObjectName(QStringLiteral("DesignManager"));
  CreateActions(Window);
  InstallHookHandlers();
  // The commands follow the focus, the focused field's selection and the
  // clipboard.
  connect(qApp, &QApplication::focusChanged, this, [this] {
    WatchEditSelection(FocusedEdit());
    UpdateActions();
  });
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
}

TDesignManager::~TDesignManager() {
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(QApplication::clipboard(), nullptr, this, nullptr);
  disconnect(FSelectionWatch);
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) Hook->RemoveAllHandlersForObject(this);
}

QAction* TDesignManager::Action(TDesignCommandId Id) const {
  return FActions[static_cast<size_t>(Id)];
}

void TDesignManager::CreateActions(QWidget* Window) {
  for (const TDesignCommand& C : DesignCommands()) {
    auto* A = new QAction(Tr(C.Caption), this);
    A->setObjectName(QString::fromLatin1(C.Name));
    const QString Hint = *C.Hint ? Tr(C.Hint) : QString(Tr(C.Caption)).remove(QLatin1Char('&'));
    A->setStatusTip(Hint);
    A->setToolTip(Hint);
    if (C.Image) A->setIcon(ResImages().ActionIcon(QString::fromLatin1(C.Image)));
    QList<QKeySequence> Keys;
    for (const char* K : {C.ShortCut, C.ShortCut2})
      if (!KeyOf(K).isEmpty()) Keys << KeyOf(K);
    A->setShortcuts(Keys);
    if (C.ShownOnly) {
      // Shown beside the command; the key runs the command that owns it.
      A->setShortcutContext(Qt::WidgetShortcut);
    } else {
      Window->addAction(A);  // shortcuts work wherever the window has the focus
    }
    connect(A, &QAction::triggered, this, [this, &C] { Run(C); });
    FActions.push_back(A);
  }
}

void TDesignManager::Run(const TDesignCommand& Command) {
  if (Command.Routing == TTextRouting::Text)
    if (QWidget* Edit = FocusedEdit()) return RunOnText(Command, Edit);
  TFormIDesigner* D = FActive ? FActive->Designer() : nullptr;
  // The key may come before the enabled state caught up with a change.
  if (D && Command.CanRun(*D)) Command.Run(*D);
  UpdateActions();
}

void TDesignManager::RunOnText(const TDesignCommand& Command, QWidget* Edit) {
  WithEdit(Edit, [&](auto* W) {
    switch (Command.Id) {
      case TDesignCommandId::Copy: W->copy(); break;
      case TDesignCommandId::Cut: W->cut(); break;
      case TDesignCommandId::Paste: W->paste(); break;
      case TDesignCommandId::SelectAll: W->selectAll(); break;
      case TDesignCommandId::Delete:
        if constexpr (std::is_same_v<decltype(W), QLineEdit*>)
          W->del();
        else
          W->textCursor().removeSelectedText();
        break;
      default: break;
    }
  });
  UpdateActions();
}

QWidget* TDesignManager::FocusedEdit() {
  QWidget* W = QApplication::focusWidget();
  // Qt gives the focus to the box, not to the line edit inside it.
  if (auto* Spin = qobject_cast<QAbstractSpinBox*>(W))
    W = Spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  else if (auto* Combo = qobject_cast<QComboBox*>(W))
    W = Combo->lineEdit();
  if (qobject_cast<QLineEdit*>(W) || qobject_cast<QPlainTextEdit*>(W) ||
      qobject_cast<QTextEdit*>(W))
    return W;
  return nullptr;
}

void TDesignManager::WatchEditSelection(QWidget* Edit) {
  disconnect(FSelectionWatch);
  auto Update = [this] { UpdateActions(); };
  if (auto* L = qobject_cast<QLineEdit*>(Edit))
    FSelectionWatch = connect(L, &QLineEdit::selectionChanged, this, Update);
  else if (auto* P = qobject_cast<QPlainTextEdit*>(Edit))
    FSelectionWatch = connect(P, &QPlainTextEdit::selectionChanged, this, Update);
  else if (auto* T = qobject_cast<QTextEdit*>(Edit))
    FSelectionWatch = connect(T, &QTextEdit::selectionChanged, this, Update);
}

void TDesignManager::UpdateActions() {
  TFormIDesigner* D = FActive ? FActive->Designer() : nullptr;
  QWidget* Edit = FocusedEdit();
  const bool Writable = Edit && !EditReadOnly(Edit);
  const bool Selected = Edit && EditHasSelection(Edit);
  const bool ClipText = !QApplication::clipboard()->text().isEmpty();
  for (const TDesignCommand& C : DesignCommands()) {
    bool On = D && C.CanRun(*D);
    if (C.Routing == TTextRouting::Text && Edit) {
      // A focused text field takes the clipboard commands; the design only
      // when none has the focus.
      switch (C.Id) {
        case TDesignCommandId::Copy: On = Selected; break;
        case TDesignCommandId::Cut:
        case TDesignCommandId::Delete: On = Writable && Selected; break;
        case TDesignCommandId::Paste: On = Writable && ClipText; break;
        default: On = true; break;
      }
    } else if (C.Id == TDesignCommandId::Paste) {
      On = On && ClipText;
    }
    Action(C.Id)->setEnabled(On);
  }
}

// { sessions }

void TDesignManager::AddEditor(TFrameDesignerEditor* Editor) {
  FEditors.push_back(Editor);
  TFormIDesigner* D = Editor->Designer();
  D->OnSelectionChanged = [this, Editor](TFormIDesigner*,
                                         const std::vector<lcl::TPersistent*>& Sel) {
    if (Editor == FActive) DesignerSelectionChanged(Sel);
  };
  D->OnModified = [this, Editor](TFormIDesigner*) {
    emit DesignChanged(Editor);
    emit ModifiedChanged(Editor);
    if (Editor != FActive) return;
    UpdateActions();
    if (FInspector) FInspector->RefreshPropertyValues();
  };
  D->OnDefaultAction = [this](lcl::TComponent* C) { CreateDefaultHandler(C); };
  D->OnQuickEdit = [](lcl::TComponent* C) { ShowQuickEdit(C); };
  D->OnEditTabOrder = [this, Editor] { EditTabOrder(Editor); };
  D->OnSelectPersistents = [this](const std::vector<lcl::TPersistent*>& Items) {
    if (FInspector) FInspector->SetSelection(Items);
  };
  D->OnError = [this](const std::string& Message) { emit Error(QString::fromStdString(Message)); };
  D->PlacingClass = [this] { return FPlacingClass; };
  D->OnPlacingEnded = [this] {
    FPlacingClass = nullptr;
    emit PlacingEnded();
  };
  using TId = TDesignCommandId;
  D->SetContextActions({Action(TId::QuickEdit), nullptr, Action(TId::Copy), Action(TId::Cut),
                        Action(TId::Paste), nullptr, Action(TId::BringToFront),
                        Action(TId::SendToBack), nullptr, Action(TId::Delete)});
  connect(D->PopupMenu(), &QMenu::aboutToShow, this, &TDesignManager::UpdateActions);
  // Saves, reloads and restores reach the tab's mark through the session.
  Editor->Session().AddChangeListener([this, Editor] { emit ModifiedChanged(Editor); });
}

void TDesignManager::RemoveEditor(TFrameDesignerEditor* Editor) {
  std::erase(FEditors, Editor);
  if (Editor == FActive) SetActiveEditor(nullptr);
}

void TDesignManager::SetActiveEditor(TFrameDesignerEditor* Editor) {
  FActive = Editor;
  UpdateInspector();
  UpdateActions();
}

// { the inspector and the hook }

void TDesignManager::SetInspector(TObjectInspectorDlg* Inspector) {
  FInspector = Inspector;
  if (!Inspector) return;
  Inspector->OnSelectionChanged = [this](const std::vector<lcl::TPersistent*>& Sel) {
    InspectorSelectionChanged(Sel);
  };
  Inspector->OnError = [this](const QString& Message) { emit Error(Message); };
}

void TDesignManager::UpdateInspector() {
  TPropertyEditorHook* Hook = GlobalDesignHook();
  if (Hook) Hook->SetLookupRoot(nullptr);
  if (!FActive) {
    if (FInspector) FInspector->LookupRootChanged();
    return;
  }
  if (Hook) Hook->RefreshPropertyValues();
  lcl::TComponent* Root = FActive->DesignRoot();
  if (Hook) Hook->SetLookupRoot(Root);
  if (FInspector) FInspector->LookupRootChanged();
  FActive->Designer()->SelectOnlyThisComponent(Root);
  FActive->DesignFormResize();
}

void TDesignManager::InstallHookHandlers() {
  TPropertyEditorHook* Hook = GlobalDesignHook();
  if (!Hook) return;
  Hook->AddHandlerRefreshPropertyValues(this, [this] {
    if (FActive) FActive->Designer()->DotManager()->Reposition();
  });
  // An inspector edit is one undo step of the active design.
  Hook->SetChangeHandler(
      this, [this](const std::string& Caption, const std::vector<lcl::TComponent*>& Components,
                   const std::function<void()>& Change) {
        if (FActive)
          FActive->Designer()->ChangeComponents(Caption, Components, Change);
        else
          Change();
      });
  // The design never binds a handler: the request is recorded for the next
  // save, which appends the stub; the binding finds the method by its name.
  Hook->SetMethodHandlers(
      this,
      [this](const std::string& Name, const lcl::TTypeInfo* Event, lcl::TPersistent*,
             const std::string&) {
        std::string Params;
        if (!FActive || !HandlerParams(Event, Params)) return false;
        FActive->AddEvent(HandlerMethodName(Name), Params);
        emit DesignChanged(FActive);
        UpdateActions();
        return true;
      },
      [this](const lcl::TTypeInfo* Event, std::vector<std::string>& Names) {
        std::string Params;
        if (!FActive || !HandlerParams(Event, Params)) return;
        for (const auto& M : FActive->Document().HandlerMethods())
          if (M.Params == Params && M.GoName.starts_with("On") && M.GoName.size() > 2)
            Names.push_back(M.GoName.substr(2));
      },
      [this](const std::string& Name) {
        if (!FActive) return false;
        const std::string Go = HandlerMethodName(Name);
        const auto& Methods = FActive->Document().HandlerMethods();
        return std::any_of(Methods.begin(), Methods.end(),
                           [&Go](const auto& M) { return M.GoName == Go; });
      });
}

void TDesignManager::DesignerSelectionChanged(const std::vector<lcl::TPersistent*>& Selection) {
  UpdateActions();
  if (FInspector && !FSyncingSelection) FInspector->SetSelection(Selection);
}

void TDesignManager::InspectorSelectionChanged(const std::vector<lcl::TPersistent*>& Selection) {
  if (!FActive) return;
  std::vector<lcl::TPersistent*> Items = Selection;
  // The form never shares a selection with its components.
  if (Items.size() > 1) {
    std::erase(Items, static_cast<lcl::TPersistent*>(FActive->DesignRoot()));
    std::erase(Items, static_cast<lcl::TPersistent*>(FActive->DesignForm()));
    if (Items.size() != Selection.size() && FInspector) FInspector->SetSelection(Items);
  }
  std::vector<lcl::TPersistent*> Components;
  for (lcl::TPersistent* P : Items)
    if (dynamic_cast<lcl::TComponent*>(P)) Components.push_back(P);
  // The inspector keeps showing what it was given (a collection item too).
  FSyncingSelection = true;
  FActive->Designer()->SetSelection(Components);
  FSyncingSelection = false;
  UpdateActions();
}

void TDesignManager::CreateDefaultHandler(lcl::TComponent* Component) {
  const std::string Event = DefaultEventName(Component);
  if (!FActive || !GlobalDesignHook() || !FInspector || Event.empty()) return;
  // Shown on the Events page, as the handler the double-click made.
  FInspector->NoteBook->setCurrentWidget(FInspector->EventGrid);
  if (QTreeWidgetItem* Row = FInspector->EventGrid->RowOf(QString::fromStdString(Event))) {
    FInspector->EventGrid->setCurrentItem(Row);
    FInspector->EventGrid->RunEdit(Row);
  }
}

void TDesignManager::EditTabOrder(TFrameDesignerEditor* Editor) {
  TFormIDesigner* D = Editor->Designer();
  auto* Sel =
      D->Selection().empty() ? nullptr : dynamic_cast<lcl::TComponent*>(D->Selection().front());
  lcl::TWinControl* Container = Sel == Editor->DesignRoot() ? nullptr : TabOrderContainerOf(Sel);
  ShowTabOrderEditor(D, Container ? Container : D->DesignRootControl(),
                     dynamic_cast<lcl::TControl*>(Sel));
}

// { the palette }

void TDesignManager::SetPlacingClass(const lcl::TClassInfo* Class) {
  FPlacingClass = Class;
}
