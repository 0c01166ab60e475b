/*
 * Turns the design command table into window actions and sends each command either to the focused
 * text field or to the active editor's designer. It recomputes every action's enabled state
 * whenever focus, a field's selection, the clipboard or the design changes. Each added editor's
 * designer callbacks are wired here, but selection and modification reach the inspector only for
 * the active editor. The manager also connects the object inspector and the global property-editor
 * hook to the active design, so that inspector edits become undo steps and event handlers are
 * recorded by their Go method names. Finally, it opens a handler's line in an external editor.
 */
#include "uDesignManager.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTextEdit>
#include <QUrl>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "codegen/uGoImplementation.h"
#include "codegen/uGoNames.h"
#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "editors/uQuickEdit.h"
#include "editors/uShortCutDialog.h"
#include "editors/uTabOrderEditor.h"
#include "ideintf/propeditorclasses.h"
#include "ideintf/propedits.h"
#include "inspector/uOIComponentTree.h"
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

// A null entry gives an empty sequence, which CreateActions then drops.
QKeySequence KeyOf(const char* Text) {
  return Text ? ShortCutToKeySequence(lcl::TextToShortCut(Text)) : QKeySequence();
}

// Knows only the three edit classes. Any other widget counts as having no selection.
bool EditHasSelection(QWidget* W) {
  if (auto* L = qobject_cast<QLineEdit*>(W)) return L->hasSelectedText();
  if (auto* P = qobject_cast<QPlainTextEdit*>(W)) return P->textCursor().hasSelection();
  if (auto* T = qobject_cast<QTextEdit*>(W)) return T->textCursor().hasSelection();
  return false;
}

// An unknown widget counts as read-only, so Cut, Delete and Paste stay off for it.
bool EditReadOnly(QWidget* W) {
  if (auto* L = qobject_cast<QLineEdit*>(W)) return L->isReadOnly();
  if (auto* P = qobject_cast<QPlainTextEdit*>(W)) return P->isReadOnly();
  if (auto* T = qobject_cast<QTextEdit*>(W)) return T->isReadOnly();
  return true;
}

// Hands the concrete pointer to a generic lambda, so each widget's own copy, cut, paste and
// selectAll are called. Any other widget is ignored.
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
  // The actions must exist before the first UpdateActions, which looks them up by command id.
  CreateActions(Window);
  InstallHookHandlers();
  // The commands follow the focus, the focused field's selection and the
  // clipboard.
  connect(qApp, &QApplication::focusChanged, this, [this] {
    // Moves the single selection watch to the newly focused field, or drops it when the focus left
    // all text fields.
    WatchEditSelection(FocusedEdit());
    UpdateActions();
  });
  // Only Paste depends on the clipboard, but every state is recomputed.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
}

TDesignManager::~TDesignManager() {
  // The inspector may outlive the manager while its window comes down.
  if (FInspector) {
    // These callbacks capture this. Clearing them keeps a surviving inspector from calling into a
    // destroyed manager.
    FInspector->OnSelectionChanged = nullptr;
    FInspector->OnError = nullptr;
    FInspector->ComponentTree->ComponentNote = nullptr;
    FInspector->PropertyGrid->ValueNote = nullptr;
  }
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(QApplication::clipboard(), nullptr, this, nullptr);
  disconnect(FSelectionWatch);
  // Removes every handler that InstallHookHandlers registered under this object.
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) Hook->RemoveAllHandlersForObject(this);
}

QAction* TDesignManager::Action(TDesignCommandId Id) const {
  // Indexes by the id's numeric value. Each command's Id must therefore equal its position in
  // DesignCommands(), which is the order CreateActions appends in.
  return FActions[static_cast<size_t>(Id)];
}

void TDesignManager::CreateActions(QWidget* Window) {
  for (const TDesignCommand& C : DesignCommands()) {
    auto* A = new QAction(Tr(C.Caption), this);
    A->setObjectName(QString::fromLatin1(C.Name));
    // An empty hint falls back to the caption with its mnemonic marks removed, so "&Copy" becomes
    // "Copy".
    const QString Hint = *C.Hint ? Tr(C.Hint) : QString(Tr(C.Caption)).remove(QLatin1Char('&'));
    A->setStatusTip(Hint);
    A->setToolTip(Hint);
    if (C.Image) A->setIcon(ResImages().ActionIcon(QString::fromLatin1(C.Image)));
    QList<QKeySequence> Keys;
    // Up to two keys per command. A null or unparsable text yields an empty sequence and is left
    // out.
    for (const char* K : {C.ShortCut, C.ShortCut2})
      if (!KeyOf(K).isEmpty()) Keys << KeyOf(K);
    A->setShortcuts(Keys);
    if (C.ShownOnly) {
      // Shown beside the command; the key runs the command that owns it.
      A->setShortcutContext(Qt::WidgetShortcut);
    } else {
      Window->addAction(A);  // shortcuts work wherever the window has the focus
    }
    // C is captured by reference, so the table entry must outlive the action.
    connect(A, &QAction::triggered, this, [this, &C] { Run(C); });
    FActions.push_back(A);
  }
}

void TDesignManager::Run(const TDesignCommand& Command) {
  // A text-routed command goes to a focused text field first. The design sees it only when no such
  // field has the focus.
  if (Command.Routing == TTextRouting::Text)
    if (QWidget* Edit = FocusedEdit()) return RunOnText(Command, Edit);
  TFormIDesigner* D = FActive ? FActive->Designer() : nullptr;
  // The key may come before the enabled state caught up with a change.
  if (D && Command.CanRun(*D)) Command.Run(*D);
  UpdateActions();
}

void TDesignManager::RunOnText(const TDesignCommand& Command, QWidget* Edit) {
  // Command ids other than the five handled here do nothing on a text field.
  WithEdit(Edit, [&](auto* W) {
    switch (Command.Id) {
      case TDesignCommandId::Copy: W->copy(); break;
      case TDesignCommandId::Cut: W->cut(); break;
      case TDesignCommandId::Paste: W->paste(); break;
      case TDesignCommandId::SelectAll: W->selectAll(); break;
      case TDesignCommandId::Delete:
        // W is the concrete pointer type here. Line edits delete through del(), and the two text
        // edits remove the selection through a cursor on their document.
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
  // Only one field is watched at a time. The previous connection is dropped before the new one is
  // made.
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
  // With no focused field, both Writable and Selected are false.
  const bool Writable = Edit && !EditReadOnly(Edit);
  const bool Selected = Edit && EditHasSelection(Edit);
  const bool ClipText = !QApplication::clipboard()->text().isEmpty();
  for (const TDesignCommand& C : DesignCommands()) {
    bool On = D && C.CanRun(*D);
    // Example: a read-only line edit with selected text enables Copy and Select All, disables Cut,
    // Delete and Paste, and ignores what the designer allows.
    if (C.Routing == TTextRouting::Text && Edit) {
      // A focused text field takes the clipboard commands; the design only
      // when none has the focus.
      switch (C.Id) {
        case TDesignCommandId::Copy: On = Selected; break;
        case TDesignCommandId::Cut:
        case TDesignCommandId::Delete: On = Writable && Selected; break;
        case TDesignCommandId::Paste: On = Writable && ClipText; break;
        // Any other text-routed command stays on while a field has the focus.
        default: On = true; break;
      }
    } else if (C.Id == TDesignCommandId::Paste) {
      // Without a focused field, Paste needs both the designer's consent and text on the
      // clipboard.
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
    // Every editor keeps its callbacks, but only the active one passes its selection on.
    if (Editor == FActive) DesignerSelectionChanged(Sel);
  };
  D->OnModified = [this, Editor](TFormIDesigner*) {
    // Both signals go out for any editor, active or not. Actions and the inspector are refreshed
    // only for the active one.
    emit DesignChanged(Editor);
    emit ModifiedChanged(Editor);
    if (Editor != FActive) return;
    UpdateActions();
    if (FInspector) FInspector->RefreshPropertyValues();
  };
  D->OnDefaultAction = [this](lcl::TComponent* C) { CreateDefaultHandler(C); };
  D->OnQuickEdit = [](lcl::TComponent* C) { ShowQuickEdit(C); };
  D->OnEditTabOrder = [this, Editor] { EditTabOrder(Editor); };
  D->HasDefaultHandler = [this, Editor](lcl::TComponent* C) {
    // True only when the default event's Go method already exists in the document.
    return !DefaultHandler(Editor, C).empty();
  };
  D->OnGoToHandler = [this, Editor](lcl::TComponent* C) {
    GoToHandler(Editor, DefaultHandler(Editor, C));
  };
  D->OnSelectPersistents = [this](const std::vector<lcl::TPersistent*>& Items) {
    if (FInspector) FInspector->SetSelection(Items);
  };
  D->OnError = [this](const std::string& Message) { emit Error(QString::fromStdString(Message)); };
  // The designer reads the class chosen on the palette each time it asks. OnPlacingEnded clears
  // that class.
  D->PlacingClass = [this] { return FPlacingClass; };
  D->OnPlacingEnded = [this] {
    FPlacingClass = nullptr;
    emit PlacingEnded();
  };
  using TId = TDesignCommandId;
  D->SetContextActions({Action(TId::QuickEdit), Action(TId::GoToHandler), nullptr,
                        Action(TId::Copy), Action(TId::Cut), Action(TId::Paste), nullptr,
                        Action(TId::BringToFront), Action(TId::SendToBack), nullptr,
                        Action(TId::Delete)});
  // Refreshes the enabled states just before the context menu appears, because the menu shows the
  // shared actions.
  connect(D->PopupMenu(), &QMenu::aboutToShow, this, &TDesignManager::UpdateActions);
  // Saves, reloads and restores reach the tab's mark through the session.
  Editor->Session().AddChangeListener([this, Editor] { emit ModifiedChanged(Editor); });
}

void TDesignManager::RemoveEditor(TFrameDesignerEditor* Editor) {
  std::erase(FEditors, Editor);
  // Dropping the active editor also empties the inspector's lookup root and disables the design
  // commands.
  if (Editor == FActive) SetActiveEditor(nullptr);
}

void TDesignManager::SetActiveEditor(TFrameDesignerEditor* Editor) {
  // The inspector is updated before the actions, so both see the new active editor.
  FActive = Editor;
  UpdateInspector();
  UpdateActions();
}

// { the inspector and the hook }

QString TDesignManager::PrivateNameNote() {
  return tr(
      "Private to the design: a name that starts with a small letter or \"_\" gets no "
      "field in the Go form type, so Go code cannot reach this component. Start the name "
      "with a capital letter to use it from Go.");
}

QStringList TDesignManager::PrivateComponentNames(const TFrameDesignerEditor* Editor) {
  QStringList Names;
  lcl::TComponent* Root = Editor->DesignRoot();
  // Covers only the components owned directly by the root. Unnamed components are skipped.
  for (int I = 0; I < Root->ComponentCount(); ++I) {
    const std::string& Name = Root->Components(I)->Name();
    if (!Name.empty() && !IsComponentField(Name)) Names << QString::fromStdString(Name);
  }
  return Names;
}

void TDesignManager::SetInspector(TObjectInspectorDlg* Inspector) {
  FInspector = Inspector;
  if (!Inspector) return;
  // Where names are read, a name Go code cannot reach says so.
  Inspector->ComponentTree->ComponentNote = [this](const lcl::TComponent* C) {
    // Notes only components owned by the active design's root. Other components, and the root
    // itself, get no note.
    return FActive && C->Owner() == FActive->DesignRoot() && !IsComponentField(C->Name())
               ? PrivateNameNote().toStdString()
               : std::string();
  };
  Inspector->PropertyGrid->ValueNote = [this](const TPropertyEditor& Row,
                                              const std::string& Value) {
    // Applies only to the Name row, and judges the value being typed rather than the stored name,
    // so the note appears while editing. Only the first target is checked.
    if (!FActive || Row.GetPath() != "Name" || Row.Targets().empty()) return QString();
    const lcl::TComponent* C = Row.Targets().front().Component;
    return C && C->Owner() == FActive->DesignRoot() && !IsComponentField(Value) ? PrivateNameNote()
                                                                                : QString();
  };
  Inspector->OnSelectionChanged = [this](const std::vector<lcl::TPersistent*>& Sel) {
    InspectorSelectionChanged(Sel);
  };
  Inspector->OnError = [this](const QString& Message) { emit Error(Message); };
}

void TDesignManager::UpdateInspector() {
  TPropertyEditorHook* Hook = GlobalDesignHook();
  // The lookup root is cleared first, so nothing is left pointing at the previous design.
  if (Hook) Hook->SetLookupRoot(nullptr);
  if (!FActive) {
    if (FInspector) FInspector->LookupRootChanged();
    return;
  }
  if (Hook) Hook->RefreshPropertyValues();
  lcl::TComponent* Root = FActive->DesignRoot();
  if (Hook) Hook->SetLookupRoot(Root);
  if (FInspector) FInspector->LookupRootChanged();
  // A newly active design starts with its root selected, which also refills the inspector.
  FActive->Designer()->SelectOnlyThisComponent(Root);
  FActive->DesignFormResize();
}

void TDesignManager::InstallHookHandlers() {
  TPropertyEditorHook* Hook = GlobalDesignHook();
  if (!Hook) return;
  Hook->AddHandlerRefreshPropertyValues(this, [this] {
    // Every property refresh makes the active designer reposition its DotManager.
    if (FActive) FActive->Designer()->DotManager()->Reposition();
  });
  // An inspector edit is one undo step of the active design.
  Hook->SetChangeHandler(
      this, [this](const std::string& Caption, const std::vector<lcl::TComponent*>& Components,
                   const std::function<void()>& Change) {
        // With no active design, the change is applied directly and leaves no undo step.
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
        // Fails when nothing is active or when the event type has no Go parameter list.
        if (!FActive || !HandlerParams(Event, Params)) return false;
        FActive->AddEvent(HandlerMethodName(Name), Params);
        // A stub still to be written is unsaved work.
        FActive->Session().MarkModified();
        emit DesignChanged(FActive);
        UpdateActions();
        return true;
      },
      [this](const lcl::TTypeInfo* Event, std::vector<std::string>& Names) {
        std::string Params;
        if (!FActive || !HandlerParams(Event, Params)) return;
        // Offers only the existing methods with the same parameters whose names start with "On"
        // plus at least one more letter, with the prefix removed. For example, "OnButton1Click" is
        // offered as "Button1Click".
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
  // A double-click on an event that has its handler opens the code.
  Hook->SetShowMethodHandler(this, [this](const std::string& Name) {
    if (FActive) GoToHandler(FActive, HandlerMethodName(Name));
  });
  // The inspector shows (and takes) the method name the binding calls.
  Hook->SetMethodNaming(
      this, [](const std::string& Name) { return HandlerMethodName(Name); },
      [](const std::string& Shown) {
        // The inverse naming for text typed into the inspector. "OnClick" becomes "Click", while
        // "On" alone and names without the prefix pass through unchanged.
        return Shown.size() > 2 && Shown.starts_with("On") ? Shown.substr(2) : Shown;
      });
}

void TDesignManager::DesignerSelectionChanged(const std::vector<lcl::TPersistent*>& Selection) {
  UpdateActions();
  // FSyncingSelection stops the selection the inspector just sent from being echoed back to it.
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
  // Only components reach the designer. Collection items stay selected in the inspector alone.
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
  // Does nothing when the component has no default event, or when there is no active design, hook
  // or inspector.
  if (!FActive || !GlobalDesignHook() || !FInspector || Event.empty()) return;
  // Shown on the Events page, as the handler the double-click made.
  FInspector->NoteBook->setCurrentWidget(FInspector->EventGrid);
  if (QTreeWidgetItem* Row = FInspector->EventGrid->RowOf(QString::fromStdString(Event))) {
    FInspector->EventGrid->setCurrentItem(Row);
    // Starts the edit on the event's row, which is the same path as creating the handler from the
    // inspector.
    FInspector->EventGrid->RunEdit(Row);
  }
}

void TDesignManager::EditTabOrder(TFrameDesignerEditor* Editor) {
  TFormIDesigner* D = Editor->Designer();
  auto* Sel =
      D->Selection().empty() ? nullptr : dynamic_cast<lcl::TComponent*>(D->Selection().front());
  // Selecting the root, or finding no container for the selection, falls back to the design's root
  // control.
  lcl::TWinControl* Container = Sel == Editor->DesignRoot() ? nullptr : TabOrderContainerOf(Sel);
  ShowTabOrderEditor(D, Container ? Container : D->DesignRootControl(),
                     dynamic_cast<lcl::TControl*>(Sel));
}

// { the palette }

void TDesignManager::SetPlacingClass(const lcl::TClassInfo* Class) {
  FPlacingClass = Class;
}

// { the user's editor }

std::string TDesignManager::DefaultHandler(TFrameDesignerEditor* Editor, lcl::TComponent* C) const {
  const std::string Event = DefaultEventName(C);
  // Returns an empty name both when the component has no default event and when its proposed
  // method is not yet in the document.
  if (Event.empty()) return {};
  const std::string Go = HandlerMethodName(ProposedMethodName(Editor->DesignRoot(), C, Event));
  for (const auto& M : Editor->Document().HandlerMethods())
    if (M.GoName == Go) return Go;
  return {};
}

QStringList TDesignManager::DefaultEditorCommand() {
  // VISUAL is tried before EDITOR. For example, EDITOR="vim -p" gives {"vim", "-p", "+{line}",
  // "{file}"}.
  for (const char* Name : {"VISUAL", "EDITOR"}) {
    const QString Value = qEnvironmentVariable(Name).trimmed();
    if (Value.isEmpty()) continue;
    // Editors of this kind take "+line" before the file.
    return QProcess::splitCommand(Value) << QStringLiteral("+{line}") << QStringLiteral("{file}");
  }
  // Falls back to the "code" executable when it is on PATH. Otherwise the empty result makes
  // GoToHandler open the file with the desktop's default program.
  if (!QStandardPaths::findExecutable(QStringLiteral("code")).isEmpty())
    return {QStringLiteral("code"), QStringLiteral("-g"), QStringLiteral("{file}:{line}")};
  return {};
}

void TDesignManager::GoToHandler(TFrameDesignerEditor* Editor, const std::string& GoMethod) {
  if (!Editor || GoMethod.empty()) return;
  const QString Method = QString::fromStdString(GoMethod);
  // A design that was never saved has no Go implementation file to search.
  if (Editor->FileName().empty()) {
    emit Error(tr("The handler %1 is written at the first save of the design; save it, then "
                  "open the handler again.")
                   .arg(Method));
    return;
  }
  const std::string Impl = ImplFileName(GoFileName(Editor->FileName()));
  std::string Bytes;
  // A missing or unreadable file leaves Bytes empty, so no line is found and the "not in ... yet"
  // error follows.
  if (std::ifstream In{Impl, std::ios::binary})
    Bytes.assign(std::istreambuf_iterator<char>(In), {});
  // The file names the root as it was at the last save.
  const TRenameRecord Rename = Editor->Document().Rename();
  const std::string Root = Rename.NameChanged ? Rename.OldName : Editor->DesignRoot()->Name();
  const std::string Header = HandlerHeader(Root, GoMethod);
  int Line = 0, Column = 1;
  const std::vector<std::string> Lines = ImplFileLines(Bytes);
  // Stops at the first line holding the header followed, after any spaces, by "(". Line numbers
  // are 1-based.
  for (size_t I = 0; I < Lines.size() && !Line; ++I) {
    const size_t At = Lines[I].find(Header);
    if (At == std::string::npos) continue;
    const size_t After = Lines[I].find_first_not_of(' ', At + Header.size());
    if (After != std::string::npos && Lines[I][After] == '(') {
      Line = int(I) + 1;
      // The header ends with the method name, so the column points at the name's first letter. For
      // example, a 30-character header at offset 0 with a 12-character name gives column 19.
      Column = int(At + Header.size() - GoMethod.size()) + 1;
    }
  }
  const QString File = QString::fromStdString(Impl);
  if (!Line) {
    emit Error(
        tr("%1 is not in \"%2\" yet: it is written there at the next save.").arg(Method, File));
    return;
  }
  // A command configured by the user always takes priority over the environment.
  const QStringList Command = FEditorCommand.isEmpty() ? DefaultEditorCommand() : FEditorCommand;
  if (Command.isEmpty()) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(File)))
      emit Error(tr("No program opens \"%1\". Choose the editor command in Settings.").arg(File));
    return;
  }
  // Each argument on its own: no shell sees the file name.
  QStringList Args;
  for (QString A : Command)
    Args << A.replace(QStringLiteral("{file}"), File)
                .replace(QStringLiteral("{line}"), QString::number(Line))
                .replace(QStringLiteral("{column}"), QString::number(Column));
  // The first element is the program, and the rest are passed through as its arguments.
  const QString Program = Args.takeFirst();
  const QString Found = QStandardPaths::findExecutable(Program);
  // Accepts a name found on PATH or a path that is itself executable.
  if (Found.isEmpty() && !QFileInfo(Program).isExecutable()) {
    emit Error(
        tr("The editor \"%1\" was not found. Choose the editor command in Settings.").arg(Program));
    return;
  }
  // Launches the editor without waiting for it. A launch that fails is reported through Error
  // rather than thrown.
  if (!QProcess::startDetached(Found.isEmpty() ? Program : Found, Args))
    emit Error(tr("The editor \"%1\" could not be started.").arg(Program));
}
