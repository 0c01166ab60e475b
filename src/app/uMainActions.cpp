// TfrmMain: the action list, the menus and the two tool bars.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <optional>

#include "designer/uDotManager.h"
#include "inspector/uObjectInspector.h"
#include "palette/gui/uResImagesIntf.h"
#include "uConfig.h"
#include "uMain.h"
#include "uMaintenance.h"
#include "uUserDialogs.h"
#include "workspace/uDesignManager.h"
#include "workspace/uFrameDesignerEditor.h"

// Each action is owned by ActionList1, so FindAction finds it as a direct child by the object name
// given here. The hint goes to the status bar. When the hint is empty, the tooltip is the caption
// without its mnemonic ampersands: "&Settings..." with no hint shows "Settings...".
QAction* TfrmMain::MakeAction(const char* Name, const QString& Caption, const QString& Hint,
                              const char* Image, const QKeySequence& Shortcut) {
  auto* A = new QAction(Caption, ActionList1);
  A->setObjectName(QString::fromLatin1(Name));
  A->setStatusTip(Hint);
  A->setToolTip(Hint.isEmpty() ? QString(Caption).remove(QLatin1Char('&')) : Hint);
  // A null image leaves the action without an icon; otherwise the name is looked up among the
  // resource images' action icons.
  if (Image) A->setIcon(ResImages().ActionIcon(QString::fromLatin1(Image)));
  A->setShortcut(Shortcut);
  addAction(A);  // shortcuts work wherever the window has the focus
  return A;
}

// Must run before CreateMenus and CreateToolBars, which add these actions by pointer. ActionList1
// is made first because MakeAction parents every action to it.
void TfrmMain::CreateActions() {
  // A plain object owned by the window: it only owns the actions and lets FindAction look them up
  // by name.
  ActionList1 = new QObject(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));

  actNewForm = MakeAction("actNewForm", tr("New Form"), tr("New Form"), "act_new_form",
                          QKeySequence(Qt::CTRL | Qt::Key_N));
  actFileOpen = MakeAction("actFileOpen", tr("&Open"), tr("Open a design file"), "act_open",
                           QKeySequence(Qt::CTRL | Qt::Key_O));
  actFileSave = MakeAction("actFileSave", tr("&Save"), tr("Save the current design to a file."),
                           "act_save", QKeySequence(Qt::CTRL | Qt::Key_S));
  actFileExit = MakeAction("actFileExit", tr("E&xit"), tr("exit the program"), "act_exit");
  actViewInspector =
      MakeAction("actViewInspector", tr("Object &Inspector"),
                 tr("Bring the object inspector forward, ready to filter its properties"), nullptr,
                 QKeySequence(Qt::Key_F11));
  actSnapToGuides =
      MakeAction("actSnapToGuides", tr("S&nap to Guides"),
                 tr("Snap dragged controls to their neighbours and the parent's edges; hold Alt "
                    "while dragging to place freely"));
  // The checked state comes from the configuration. It is copied into TDotManager by hand because
  // the toggled handler is connected only further down, so setting it here reaches no handler.
  actSnapToGuides->setCheckable(true);
  actSnapToGuides->setChecked(AppConfig().SnapToGuides());
  TDotManager::SnapToGuides = actSnapToGuides->isChecked();
  actPreview = MakeAction("actPreview", tr("Pre&view"), tr("Preview the currently designed window"),
                          "act_preview", QKeySequence(Qt::Key_F9));
  actCloseCurTab =
      MakeAction("actCloseCurTab", tr("C&lose"), tr("Close the current TabSheet"), "act_close");
  actOpenInExplorer = MakeAction("actOpenInExplorer", tr("Open in Explorer"),
                                 tr("Open in Explorer"), "act_explorer");
  // No hint given, so the tooltip falls back to the caption.
  actSetSettings = MakeAction("actSetSettings", tr("&Settings..."), QString(), "act_settings");
  actAboutHelp = MakeAction("actAboutHelp", tr("&Help"), tr("Help"), "act_help");
  actAssociatedFile = MakeAction("actAssociatedFile", tr("Associate Design Files"), QString());
  actAbout = MakeAction("actAbout", tr("&About"), QString(), "act_about");
  actToolsWindowsResEditor =
      MakeAction("actToolsWindowsResEditor", tr("Windows Resource Editor"), QString());
  actToolsFixPvd = MakeAction("actToolsFixPvd", tr("Fix Old pvd"),
                              tr("Rewrite an old design file as a plain binary design stream"));

  actFileSaveAs = MakeAction("actFileSaveAs", tr("Save &As..."), tr("Save current design as file"),
                             nullptr, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
  actFileSaveAll =
      MakeAction("actFileSaveAll", tr("Save All"), tr("Save all currently opened files"),
                 "act_save_all", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  actFileSaveProject =
      MakeAction("actFileSaveProject", tr("Save As Project"),
                 tr("Export the opened window design file to a main.go file"), "act_save_project");
  actFileClose = MakeAction("actFileClose", tr("&Close"), tr("Close the current design window"),
                            nullptr, QKeySequence(Qt::CTRL | Qt::Key_W));
  actClearHistory =
      MakeAction("actClearHistory", tr("Clear history"), tr("Forget the recently opened files"));
  actQuickCopyName = MakeAction("actQuickCopyName", tr("Quick Copy Name"), QString());
  actQuickEdit = MakeAction("actQuickEdit", tr("Quickly edit components"), QString());
  actQuickAddLabel = MakeAction("actQuickAddLabel", tr("Label"), QString());
  actQuickAddEdit = MakeAction("actQuickAddEdit", tr("Edit"), QString());
  actQuickAddButton = MakeAction("actQuickAddButton", tr("Button"), QString());
  actQuickAddPanel = MakeAction("actQuickAddPanel", tr("Panel"), QString());
  actQuickAddImageList = MakeAction("actQuickAddImageList", tr("ImageList"), QString());
  actQuickAddMainMenu = MakeAction("actQuickAddMainMenu", tr("MainMenu"), QString());
  actQuickAddPopupMenu = MakeAction("actQuickAddPopupMenu", tr("PopupMenu"), QString());
  actQuickAddActionList = MakeAction("actQuickAddActionList", tr("ActionList"), QString());
  // Commands without behaviour yet: present and disabled (Quick Edit is the
  // context menu's miQuickEdit).
  for (QAction* A : {actFileSaveProject, actQuickCopyName, actQuickEdit, actQuickAddLabel,
                     actQuickAddEdit, actQuickAddButton, actQuickAddPanel, actQuickAddImageList,
                     actQuickAddMainMenu, actQuickAddPopupMenu, actQuickAddActionList})
    A->setEnabled(false);

  // The File command always makes a form, never a frame; the returned editor is not needed here.
  connect(actNewForm, &QAction::triggered, this, [this] { NewDocument(false); });
  connect(actFileOpen, &QAction::triggered, this, &TfrmMain::FileOpen);
  connect(actFileSave, &QAction::triggered, this, &TfrmMain::FileSave);
  // Save As does nothing when the current tab holds no editor, for example when no tab is open.
  connect(actFileSaveAs, &QAction::triggered, this, [this] {
    if (TFrameDesignerEditor* E = CurrentEditor()) SaveDocumentAs(E);
  });
  // The result of SaveAll is not used here: a cancel or failure simply stops the loop.
  connect(actFileSaveAll, &QAction::triggered, this, &TfrmMain::SaveAll);
  connect(actFileClose, &QAction::triggered, this, &TfrmMain::CloseCurrentTab);
  // Clearing writes an empty list and flushes it at once, as AddRecentFile does, then refreshes
  // the commands' enabled states.
  connect(actClearHistory, &QAction::triggered, this, [this] {
    AppConfig().SetRecentFiles({});
    AppConfig().Flush();
    UpdateActions();
  });
  // Exit goes through close(), so closeEvent runs exactly as it does for the window's own close
  // button.
  connect(actFileExit, &QAction::triggered, this, &QWidget::close);
  // The new state takes effect for the next drag at once and is written to the configuration
  // straight away.
  connect(actSnapToGuides, &QAction::toggled, this, [](bool On) {
    TDotManager::SnapToGuides = On;
    AppConfig().SetSnapToGuides(On);
    AppConfig().Flush();
  });
  // Does nothing until the inspector has been created.
  connect(actViewInspector, &QAction::triggered, this, [this] {
    if (FObjectInspector) FObjectInspector->FocusFilter();
  });
  connect(actPreview, &QAction::triggered, this, &TfrmMain::Preview);
  connect(actCloseCurTab, &QAction::triggered, this, &TfrmMain::CloseCurrentTab);
  connect(actOpenInExplorer, &QAction::triggered, this, &TfrmMain::OpenInExplorer);
  connect(actSetSettings, &QAction::triggered, this, &TfrmMain::ShowSettings);
  connect(actAboutHelp, &QAction::triggered, this, &TfrmMain::ShowHelp);
  connect(actAbout, &QAction::triggered, this, &TfrmMain::ShowAbout);
  // Association and repair are handed to the maintenance helpers, with this window as the parent
  // of their dialogs.
  connect(actAssociatedFile, &QAction::triggered, this, [this] { RunAssociationCommand(this); });
  connect(actToolsFixPvd, &QAction::triggered, this, [this] { RunRepairCommand(this); });
  // The command exists in the menus' naming but only reports that it is not implemented.
  connect(actToolsWindowsResEditor, &QAction::triggered, this,
          [this] { UserDialogs().ShowInfo(this, tr("not implemented.")); });
}

// Needs the actions from CreateActions and a design manager in FManager, because Command takes the
// design commands from the manager.
void TfrmMain::CreateMenus() {
  QMenuBar* Bar = menuBar();
  Bar->setObjectName(QStringLiteral("appMainMenu"));
  QMenu* File = Bar->addMenu(tr("&File"));
  File->addAction(actNewForm);
  File->addSeparator();
  File->addAction(actFileOpen);
  // The submenu is emptied and rebuilt from the configuration each time it opens, in
  // FillRecentMenu.
  mnuRecent = File->addMenu(tr("Open &Recent"));
  mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
  connect(mnuRecent, &QMenu::aboutToShow, this, &TfrmMain::FillRecentMenu);
  File->addSeparator();
  File->addAction(actFileSave);
  File->addAction(actFileSaveAs);
  File->addAction(actFileSaveAll);
  File->addSeparator();
  File->addAction(actFileClose);
  File->addSeparator();
  File->addAction(actFileExit);
  using TId = TDesignCommandId;
  // Null: a separator.
  auto AddCommands = [this](QMenu* M, std::initializer_list<std::optional<TId>> Ids) {
    for (const auto& Id : Ids) {
      // An empty optional stands where a separator goes: {Undo, Redo, {}, Copy} gives Undo, Redo,
      // a line, then Copy.
      if (Id)
        M->addAction(Command(*Id));
      else
        M->addSeparator();
    }
  };
  QMenu* Edit = Bar->addMenu(tr("&Edit"));
  // The list ends with an empty entry, so a separator comes before the Align submenu that is added
  // next.
  AddCommands(Edit, {TId::Undo,
                     TId::Redo,
                     {},
                     TId::Copy,
                     TId::Cut,
                     TId::Paste,
                     {},
                     TId::Delete,
                     {},
                     TId::SelectAll,
                     {},
                     TId::BringToFront,
                     TId::SendToBack,
                     TId::TabOrder,
                     {}});
  // Added after the edit commands, so it sits under the trailing separator, followed by Snap to
  // Guides and the inspector command.
  QMenu* Arrange = Edit->addMenu(tr("A&lign"));
  Arrange->setObjectName(QStringLiteral("mnuAlign"));
  AddCommands(Arrange, {TId::AlignLeft,
                        TId::AlignTop,
                        TId::AlignRight,
                        TId::AlignBottom,
                        {},
                        TId::CenterHorizontally,
                        TId::CenterVertically,
                        TId::SpaceHorizontally,
                        TId::SpaceVertically,
                        {},
                        TId::MatchHeight,
                        TId::MatchWidth,
                        TId::SameSize,
                        TId::SameWidth,
                        TId::SameHeight,
                        {},
                        TId::MirrorHorizontally,
                        TId::MirrorVertically});
  Edit->addAction(actSnapToGuides);
  Edit->addSeparator();
  Edit->addAction(actViewInspector);
  QMenu* Tools = Bar->addMenu(tr("&Tools"));
  Tools->setObjectName(QStringLiteral("mnuTools"));
  Tools->addAction(actToolsFixPvd);
  QMenu* Settings = Bar->addMenu(tr("&Settings"));
  Settings->addAction(actSetSettings);
  QMenu* Help = Bar->addMenu(tr("&Help"));
  Help->addAction(actAboutHelp);
  Help->addSeparator();
  Help->addAction(actAssociatedFile);
  Help->addSeparator();
  Help->addAction(actAbout);

  // The tab context menu. Both of its commands act on the current tab or its file, not on a tab
  // chosen by position.
  pmFormsTab = new QMenu(this);
  pmFormsTab->setObjectName(QStringLiteral("pmFormsTab"));
  pmFormsTab->addAction(actCloseCurTab);
  pmFormsTab->addSeparator();
  pmFormsTab->addAction(actOpenInExplorer);

  // Enabled states are right when a menu shows, whatever changed unseen
  // (the design commands' are kept right by the manager).
  for (QMenu* M : {File, Edit, Arrange, Tools, Settings, Help, pmFormsTab})
    connect(M, &QMenu::aboutToShow, this, &TfrmMain::UpdateActions);
}

// Needs ToolBar1 and ToolBar2 to exist and the actions to be created. Like the menus, it takes the
// design commands from the manager through Command.
void TfrmMain::CreateToolBars() {
  for (QToolBar* T : {ToolBar1, ToolBar2}) {
    // The settings are the same for both bars: 24-pixel icons, no text, and fixed in place.
    T->setIconSize(QSize(24, 24));
    T->setToolButtonStyle(Qt::ToolButtonIconOnly);
    T->setMovable(false);
    T->setFloatable(false);
  }
  // The same New Form action appears on both bars, so its enabled state and shortcut are shared.
  ToolBar1->addAction(actNewForm);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actFileOpen);
  // Drawn with a drop-down arrow; the menu holds nothing.
  if (auto* B = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(actFileOpen))) {
    B->setMenu(new QMenu(B));
    // The button is split: clicking its body still triggers actFileOpen, while the arrow opens the
    // empty menu.
    B->setPopupMode(QToolButton::MenuButtonPopup);
  }
  ToolBar1->addAction(actFileSave);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actFileSaveAll);
  ToolBar1->addSeparator();
  // actFileSaveProject was disabled in CreateActions, so this button shows as disabled.
  ToolBar1->addAction(actFileSaveProject);

  ToolBar2->addAction(actNewForm);
  using TId = TDesignCommandId;
  // Each group is preceded by a separator, so ToolBar2 reads New Form | Undo Redo | DeleteDesign |
  // four aligns | three size matches | centre, space and same-size commands | Preview.
  for (const auto& Group : {std::vector<TId>{TId::Undo, TId::Redo},
                            {TId::DeleteDesign},
                            {TId::AlignLeft, TId::AlignTop, TId::AlignRight, TId::AlignBottom},
                            {TId::MatchHeight, TId::MatchWidth, TId::SameSize},
                            {TId::CenterHorizontally, TId::CenterVertically, TId::SpaceHorizontally,
                             TId::SpaceVertically, TId::SameWidth, TId::SameHeight}}) {
    ToolBar2->addSeparator();
    for (TId Id : Group) ToolBar2->addAction(Command(Id));
  }
  ToolBar2->addSeparator();
  ToolBar2->addAction(actPreview);
}

// There is no null check: FManager must already be set before any menu or tool bar is built.
QAction* TfrmMain::Command(TDesignCommandId Id) const {
  return FManager->Action(Id);
}

// The design manager is searched first, so when both lists hold a name the manager's action is
// returned. Only direct children are searched; the result is null when neither list has the name.
QAction* TfrmMain::FindAction(const QString& Name) const {
  if (auto* A = FManager->findChild<QAction*>(Name, Qt::FindDirectChildrenOnly)) return A;
  return ActionList1->findChild<QAction*>(Name, Qt::FindDirectChildrenOnly);
}
