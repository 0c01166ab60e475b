// TfrmMain: the action list, the menus and the two tool bars.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "designer/uDesigner.h"
#include "editors/uQuickEdit.h"
#include "editors/uTabOrderEditor.h"
#include "inspector/uObjectInspector.h"
#include "lcl/controls.h"
#include "palette/gui/uResImagesIntf.h"
#include "uConfig.h"
#include "uMain.h"
#include "uMaintenance.h"
#include "uUserDialogs.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

// One icon carrying the 16, 24 and 32 pixel images; null while none exists.
QIcon ActionIcon(const char* Name) {
  QIcon Result;
  for (int Size : {16, 24, 32}) {
    const int Index = ResImages().GetImageIndex(QString::fromLatin1(Name), Size);
    if (Index < 0) continue;
    const QIcon I = ResImages().Icon(Index, Size);
    if (!I.isNull()) Result.addPixmap(I.pixmap(Size, Size));
  }
  return Result;
}

}  // namespace

QAction* TfrmMain::MakeAction(const char* Name, const QString& Caption, const QString& Hint,
                              const char* Image, const QKeySequence& Shortcut) {
  auto* A = new QAction(Caption, ActionList1);
  A->setObjectName(QString::fromLatin1(Name));
  A->setStatusTip(Hint);
  A->setToolTip(Hint.isEmpty() ? QString(Caption).remove(QLatin1Char('&')) : Hint);
  if (Image) A->setIcon(ActionIcon(Image));
  A->setShortcut(Shortcut);
  addAction(A);  // shortcuts work wherever the window has the focus
  return A;
}

void TfrmMain::CreateActions() {
  ActionList1 = new QObject(this);
  ActionList1->setObjectName(QStringLiteral("ActionList1"));

  actNewForm = MakeAction("actNewForm", tr("New Form"), tr("New Form"), "act_new_form",
                          QKeySequence(Qt::CTRL | Qt::Key_N));
  actFileOpen = MakeAction("actFileOpen", tr("&Open"), tr("Open a design file"), "act_open",
                           QKeySequence(Qt::CTRL | Qt::Key_O));
  actFileSave = MakeAction("actFileSave", tr("&Save"), tr("Save the current design to a file."),
                           "act_save", QKeySequence(Qt::CTRL | Qt::Key_S));
  actFileExit = MakeAction("actFileExit", tr("E&xit"), tr("exit the program"), "act_exit");
  actEditUndo = MakeAction("actEditUndo", tr("&Undo"), tr("Undo the last change of the design"),
                           "act_undo", QKeySequence(Qt::CTRL | Qt::Key_Z));
  actEditRedo = MakeAction("actEditRedo", tr("&Redo"), tr("Redo the change undone last"),
                           "act_redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  // Ctrl+Y as well, as Windows programs have it.
  actEditRedo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  actSelectAll =
      MakeAction("actSelectAll", tr("Select &All"), tr("Select every component of the design"),
                 nullptr, QKeySequence(Qt::CTRL | Qt::Key_A));
  actViewInspector =
      MakeAction("actViewInspector", tr("Object &Inspector"),
                 tr("Bring the object inspector forward, ready to filter its properties"), nullptr,
                 QKeySequence(Qt::Key_F11));
  actDesiCopy = MakeAction("actDesiCopy", tr("&Copy"), tr("Copy the currently selected component"),
                           "act_copy", QKeySequence(Qt::CTRL | Qt::Key_C));
  actDesiCut = MakeAction("actDesiCut", tr("&Cut"), tr("Cut the currently selected component"),
                          "act_cut", QKeySequence(Qt::CTRL | Qt::Key_X));
  actDesiPaste =
      MakeAction("actDesiPaste", tr("&Paste"),
                 tr("Copy components from clipboard to the currently selected container"),
                 "act_paste", QKeySequence(Qt::CTRL | Qt::Key_V));
  actDesiDelSel =
      MakeAction("actDesiDelSel", tr("&Delete"), tr("Delete the currently selected component"),
                 "act_delete", QKeySequence(Qt::Key_Delete));
  actDelete2 =
      MakeAction("actDelete2", tr("&Delete"), tr("Delete the currently selected component"),
                 "act_delete", QKeySequence(Qt::Key_Delete));
  // Both deletes show Del; one key cannot run two actions, so the tool bar's
  // copy only displays it.
  actDelete2->setShortcutContext(Qt::WidgetShortcut);
  removeAction(actDelete2);

  actAlignLeft =
      MakeAction("actAlignLeft", tr("Align Left Edges"), tr("Align Left Edges"), "act_align_left");
  actAlignTop =
      MakeAction("actAlignTop", tr("Align Top Edges"), tr("Align Top Edges"), "act_align_top");
  actAlignRight = MakeAction("actAlignRight", tr("Align Right Edges"), tr("Align Right Edges"),
                             "act_align_right");
  actAlignBottom = MakeAction("actAlignBottom", tr("Align Bottom Edges"), tr("Align Bottom Edges"),
                              "act_align_bottom");
  actAlignVContent = MakeAction(
      "actAlignVContent", tr("Match Height of First Selected"),
      tr("Give the selected controls the height of the first selected one"), "act_grow_height");
  actAlignHContent = MakeAction(
      "actAlignHContent", tr("Match Width of First Selected"),
      tr("Give the selected controls the width of the first selected one"), "act_grow_width");
  actAlignAutoContent = MakeAction("actAlignAutoContent", tr("Make same size"),
                                   tr("Make same size to first selected Control"), "act_same_size");
  actAlignCenterH =
      MakeAction("actAlignCenterH", tr("Center Horizontally in Parent"),
                 tr("Center the selected controls horizontally in their parent"), "act_center_h");
  actAlignCenterV =
      MakeAction("actAlignCenterV", tr("Center Vertically in Parent"),
                 tr("Center the selected controls vertically in their parent"), "act_center_v");
  actAlignSpaceH = MakeAction(
      "actAlignSpaceH", tr("Space Equally Horizontally"),
      tr("Give three or more selected controls equal gaps from left to right"), "act_space_h");
  actAlignSpaceV = MakeAction(
      "actAlignSpaceV", tr("Space Equally Vertically"),
      tr("Give three or more selected controls equal gaps from top to bottom"), "act_space_v");
  actAlignSameWidth =
      MakeAction("actAlignSameWidth", tr("Same Width"),
                 tr("Make the selected controls as wide as the widest of them"), "act_same_width");
  actAlignSameHeight = MakeAction("actAlignSameHeight", tr("Same Height"),
                                  tr("Make the selected controls as tall as the tallest of them"),
                                  "act_same_height");
  actSnapToGuides =
      MakeAction("actSnapToGuides", tr("S&nap to Guides"),
                 tr("Snap dragged controls to their neighbours and the parent's edges; hold Alt "
                    "while dragging to place freely"));
  actSnapToGuides->setCheckable(true);
  actSnapToGuides->setChecked(AppConfig().SnapToGuides());
  TDotManager::SnapToGuides = actSnapToGuides->isChecked();
  actPreview = MakeAction("actPreview", tr("Pre&view"), tr("Preview the currently designed window"),
                          "act_preview", QKeySequence(Qt::Key_F9));
  actCloseCurTab =
      MakeAction("actCloseCurTab", tr("C&lose"), tr("Close the current TabSheet"), "act_close");
  actOpenInExplorer = MakeAction("actOpenInExplorer", tr("Open in Explorer"),
                                 tr("Open in Explorer"), "act_explorer");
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
  actControlToBack = MakeAction("actControlToBack", tr("Send to Back"),
                                tr("Put the selected controls behind their siblings"));
  actControlToFront = MakeAction("actControlToFront", tr("Bring to Front"),
                                 tr("Put the selected controls in front of their siblings"));
  actTabOrder = MakeAction("actTabOrder", tr("&Tab Order..."),
                           tr("Edit the tab order of the selected control's container"));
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
  // Commands without behaviour yet: present and disabled.
  for (QAction* A : {actFileSaveProject, actQuickCopyName, actQuickEdit, actQuickAddLabel,
                     actQuickAddEdit, actQuickAddButton, actQuickAddPanel, actQuickAddImageList,
                     actQuickAddMainMenu, actQuickAddPopupMenu, actQuickAddActionList})
    A->setEnabled(false);

  connect(actNewForm, &QAction::triggered, this, [this] { NewDocument(false); });
  connect(actFileOpen, &QAction::triggered, this, &TfrmMain::FileOpen);
  connect(actFileSave, &QAction::triggered, this, &TfrmMain::FileSave);
  connect(actFileSaveAs, &QAction::triggered, this, [this] {
    if (TFrameDesignerEditor* E = CurrentEditor()) SaveDocumentAs(E);
  });
  connect(actFileSaveAll, &QAction::triggered, this, &TfrmMain::SaveAll);
  connect(actFileClose, &QAction::triggered, this, &TfrmMain::CloseCurrentTab);
  connect(actClearHistory, &QAction::triggered, this, [this] {
    AppConfig().SetRecentFiles({});
    AppConfig().Flush();
    UpdateActions();
  });
  connect(actFileExit, &QAction::triggered, this, &QWidget::close);
  for (QAction* A : {actDesiCopy, actDesiCut, actDesiPaste, actDesiDelSel, actDelete2})
    connect(A, &QAction::triggered, this, [this, A] { EditCommand(A); });
  for (QAction* A : {actAlignLeft, actAlignTop, actAlignRight, actAlignBottom, actAlignVContent,
                     actAlignHContent, actAlignAutoContent})
    connect(A, &QAction::triggered, this, [this, A] { Align(A); });
  for (QAction* A : {actAlignCenterH, actAlignCenterV, actAlignSpaceH, actAlignSpaceV,
                     actAlignSameWidth, actAlignSameHeight})
    connect(A, &QAction::triggered, this, [this, A] { Align(A); });
  connect(actSnapToGuides, &QAction::toggled, this, [](bool On) {
    TDotManager::SnapToGuides = On;
    AppConfig().SetSnapToGuides(On);
    AppConfig().Flush();
  });
  connect(actQuickEdit, &QAction::triggered, this, [this] {
    TFrameDesignerEditor* E = CurrentEditor();
    if (!E || E->Designer()->Selection().empty()) return;
    if (auto* C = dynamic_cast<lcl::TComponent*>(E->Designer()->Selection().front()))
      ShowQuickEdit(C);
  });
  connect(actEditUndo, &QAction::triggered, this, [this] { UndoRedo(false); });
  connect(actEditRedo, &QAction::triggered, this, [this] { UndoRedo(true); });
  connect(actSelectAll, &QAction::triggered, this, &TfrmMain::SelectAll);
  connect(actViewInspector, &QAction::triggered, this, [this] {
    if (FObjectInspector) FObjectInspector->FocusFilter();
  });
  connect(actControlToFront, &QAction::triggered, this, [this] { ControlOrder(true); });
  connect(actControlToBack, &QAction::triggered, this, [this] { ControlOrder(false); });
  connect(actTabOrder, &QAction::triggered, this, [this] {
    TFrameDesignerEditor* E = CurrentEditor();
    if (!E) return;
    TFormIDesigner* D = E->Designer();
    auto* Sel =
        D->Selection().empty() ? nullptr : dynamic_cast<lcl::TComponent*>(D->Selection().front());
    lcl::TWinControl* Container = Sel == E->DesignRoot() ? nullptr : TabOrderContainerOf(Sel);
    ShowTabOrderEditor(D, Container ? Container : E->Designer()->DesignRootControl(),
                       dynamic_cast<lcl::TControl*>(Sel));
  });
  connect(actPreview, &QAction::triggered, this, &TfrmMain::Preview);
  connect(actCloseCurTab, &QAction::triggered, this, &TfrmMain::CloseCurrentTab);
  connect(actOpenInExplorer, &QAction::triggered, this, &TfrmMain::OpenInExplorer);
  connect(actSetSettings, &QAction::triggered, this, &TfrmMain::ShowSettings);
  connect(actAboutHelp, &QAction::triggered, this, &TfrmMain::ShowHelp);
  connect(actAbout, &QAction::triggered, this, &TfrmMain::ShowAbout);
  connect(actAssociatedFile, &QAction::triggered, this, [this] { RunAssociationCommand(this); });
  connect(actToolsFixPvd, &QAction::triggered, this, [this] { RunRepairCommand(this); });
  connect(actToolsWindowsResEditor, &QAction::triggered, this,
          [this] { UserDialogs().ShowInfo(this, tr("not implemented.")); });
}

void TfrmMain::CreateMenus() {
  QMenuBar* Bar = menuBar();
  Bar->setObjectName(QStringLiteral("appMainMenu"));
  QMenu* File = Bar->addMenu(tr("&File"));
  File->addAction(actNewForm);
  File->addSeparator();
  File->addAction(actFileOpen);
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
  QMenu* Edit = Bar->addMenu(tr("&Edit"));
  Edit->addAction(actEditUndo);
  Edit->addAction(actEditRedo);
  Edit->addSeparator();
  Edit->addAction(actDesiCopy);
  Edit->addAction(actDesiCut);
  Edit->addAction(actDesiPaste);
  Edit->addSeparator();
  Edit->addAction(actDesiDelSel);
  Edit->addSeparator();
  Edit->addAction(actSelectAll);
  Edit->addSeparator();
  Edit->addAction(actControlToFront);
  Edit->addAction(actControlToBack);
  Edit->addAction(actTabOrder);
  Edit->addSeparator();
  QMenu* Arrange = Edit->addMenu(tr("A&lign"));
  Arrange->setObjectName(QStringLiteral("mnuAlign"));
  for (QAction* A : {actAlignLeft, actAlignTop, actAlignRight, actAlignBottom})
    Arrange->addAction(A);
  Arrange->addSeparator();
  for (QAction* A : {actAlignCenterH, actAlignCenterV, actAlignSpaceH, actAlignSpaceV})
    Arrange->addAction(A);
  Arrange->addSeparator();
  for (QAction* A : {actAlignVContent, actAlignHContent, actAlignAutoContent, actAlignSameWidth,
                     actAlignSameHeight})
    Arrange->addAction(A);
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

  pmFormsTab = new QMenu(this);
  pmFormsTab->setObjectName(QStringLiteral("pmFormsTab"));
  pmFormsTab->addAction(actCloseCurTab);
  pmFormsTab->addSeparator();
  pmFormsTab->addAction(actOpenInExplorer);

  // Enabled states are right when a menu shows, whatever changed unseen.
  for (QMenu* M : {File, Edit, Arrange, Tools, Settings, Help, pmFormsTab})
    connect(M, &QMenu::aboutToShow, this, &TfrmMain::UpdateActions);
}

void TfrmMain::CreateToolBars() {
  for (QToolBar* T : {ToolBar1, ToolBar2}) {
    T->setIconSize(QSize(24, 24));
    T->setToolButtonStyle(Qt::ToolButtonIconOnly);
    T->setMovable(false);
    T->setFloatable(false);
  }
  ToolBar1->addAction(actNewForm);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actFileOpen);
  // Drawn with a drop-down arrow; the menu holds nothing.
  if (auto* B = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(actFileOpen))) {
    B->setMenu(new QMenu(B));
    B->setPopupMode(QToolButton::MenuButtonPopup);
  }
  ToolBar1->addAction(actFileSave);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actFileSaveAll);
  ToolBar1->addSeparator();
  ToolBar1->addAction(actFileSaveProject);

  ToolBar2->addAction(actNewForm);
  ToolBar2->addSeparator();
  ToolBar2->addAction(actEditUndo);
  ToolBar2->addAction(actEditRedo);
  ToolBar2->addSeparator();
  ToolBar2->addAction(actDelete2);
  ToolBar2->addSeparator();
  for (QAction* A : {actAlignLeft, actAlignTop, actAlignRight, actAlignBottom})
    ToolBar2->addAction(A);
  ToolBar2->addSeparator();
  for (QAction* A : {actAlignVContent, actAlignHContent, actAlignAutoContent})
    ToolBar2->addAction(A);
  ToolBar2->addSeparator();
  for (QAction* A : {actAlignCenterH, actAlignCenterV, actAlignSpaceH, actAlignSpaceV,
                     actAlignSameWidth, actAlignSameHeight})
    ToolBar2->addAction(A);
  ToolBar2->addSeparator();
  ToolBar2->addAction(actPreview);
}
