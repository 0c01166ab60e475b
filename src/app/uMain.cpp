/*
 * Builds the main designer window and keeps its parts in step: a TDesignManager that reports
 * design changes, modified state and errors, one tab per open design, the component palette and
 * the object inspector. The constructor creates actions, regions, menus and toolbars, restores the
 * saved layout, and sets up TDocumentBackups before opening the given files and a new document. An
 * application-wide event filter gives the tab row a pop-up and echoes tooltips in the status bar.
 * Closing asks about each modified design and stores the layout; the destructor cuts connections
 * before removing the pages.
 */
#include "uMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "document/uDisplayText.h"
#include "ideintf/propedits.h"
#include "inspector/uObjectInspector.h"
#include "lcl/forms.h"
#include "lcl/streaming/streams.h"
#include "os/uOSServices.h"
#include "palette/gui/uComponentPalette.h"
#include "uAbout.h"
#include "uConfig.h"
#include "uHelp.h"
#include "uRecovery.h"
#include "uSettings.h"
#include "uUserDialogs.h"
#include "workspace/uDesignManager.h"
#include "workspace/uFrameDesignerEditor.h"
#include "workspace/uPreviewForm.h"

namespace {

// Height in pixels, from the top of the tab bar, within which a right release opens the tab menu.
constexpr int TabRowHeight = 24;

}  // namespace

// { TfrmMain }

QString TfrmMain::ProgramName() {
  return tr("Simple Pavex UI Designer");
}

TfrmMain::TfrmMain(const QStringList& Files, QWidget* Parent) : QMainWindow(Parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(ProgramName());
  setAcceptDrops(true);
  FManager = new TDesignManager(this);
  // The manager gets the editor command here and again after the settings dialog is accepted.
  FManager->SetEditorCommand(AppConfig().EditorCommand());
  connect(FManager, &TDesignManager::DesignChanged, this, [this] { FBackups->Changed(); });
  connect(FManager, &TDesignManager::ModifiedChanged, this, [this] { UpdateTitle(); });
  // When placing a component ends, the palette's chosen tool is cleared.
  connect(FManager, &TDesignManager::PlacingEnded, this,
          [] { ToolSelection().SelectTool(nullptr); });
  connect(FManager, &TDesignManager::Error, this,
          [this](const QString& Message) { UserDialogs().ShowError(this, Message); });
  CreateActions();
  CreateRegions();
  CreateMenus();
  CreateToolBars();
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  resize(1383, 700);
  setMinimumHeight(700);
  // Restored after the regions exist, because it sets the splitters' sizes.
  RestoreLayout();
  // Only a splitter dragged by the user marks the layout as changed, which tells StoreLayout to
  // save it.
  for (QSplitter* S : {Splitter1, Splitter3})
    connect(S, &QSplitter::splitterMoved, this, [this] { FLayoutTouched = true; });

  // Before any document exists, so every one of them is watched.
  FBackups = new TDocumentBackups(QString(), this);
  // Backups ask for the editors whenever they run by walking the tab pages, so tabs opened or
  // closed later are included.
  FBackups->Editors = [this] {
    std::vector<TFrameDesignerEditor*> Result;
    for (int p = 0; p < enDesignerTabs->count(); ++p)
      if (TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p))) Result.push_back(E);
    return Result;
  };
  FBackups->CaptionOf = [](TFrameDesignerEditor* E) { return E->Title(); };

  // Creation order: palette, inspector, files, new document.
  BuildComponentPalette(enComponentTabs, [this](QToolButton* B) { PaletteClick(B); });
  CreateObjectInspector();
  QStringList Skipped;
  // Only names that IsDesignFileName accepts are opened; the rest are escaped for display and
  // reported together in one error.
  for (const QString& F : Files) {
    if (IsDesignFileName(F))
      OpenDesignFile(F);
    else
      Skipped << QStringLiteral("  ") + QString::fromStdString(EscapeForDisplay(F.toStdString()));
  }
  if (!Skipped.isEmpty())
    UserDialogs().ShowError(this, tr("Only design files (.pvd, .lfm) can be opened; these "
                                     "arguments were left out:\n%1")
                                      .arg(Skipped.join(QLatin1Char('\n'))));
  // Called whether or not any files were opened.
  NewDocument(false);

  // Connected after the first tabs are added, so opening them does not run these handlers.
  connect(enDesignerTabs, &QTabWidget::currentChanged, this, [this] {
    UpdateInspector();
    CheckDiskChange();
  });
  connect(enDesignerTabs, &QTabWidget::tabCloseRequested, this, [this](int Index) {
    // The close button may belong to a tab other than the current one, so that tab is made current
    // first because CloseCurrentTab only acts on the current tab.
    enDesignerTabs->setCurrentIndex(Index);
    CloseCurrentTab();
  });
  enDesignerTabs->tabBar()->installEventFilter(this);
  // Application-wide, so eventFilter sees Enter, Leave and Resize events of every widget,
  // including pnlLeftInspector.
  qApp->installEventFilter(this);
  UpdateActions();
}

TfrmMain::~TfrmMain() {
  // Nothing may reach the half-destroyed window: focus moves and tab changes
  // fire while the children go.
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(enDesignerTabs, nullptr, this, nullptr);
  disconnect(FManager, nullptr, this, nullptr);
  qApp->removeEventFilter(this);
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) {
    Hook->SetLookupRoot(nullptr);
    Hook->RemoveAllHandlersForObject(this);
  }
  // Editors before the window: they own their design forms.
  while (enDesignerTabs->count() > 0) RemovePage(enDesignerTabs->widget(0));
  if (FObjectInspector) FObjectInspector->SetPropertyEditorHook(nullptr);
}

void TfrmMain::SetForms(TfrmAbout* About, TfrmHelp* Help, TfrmSettings* Settings) {
  FAbout = About;
  FHelp = Help;
  FSettings = Settings;
}

void TfrmMain::CreateRegions() {
  auto* Central = new QWidget(this);
  auto* Layout = new QVBoxLayout(Central);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->setSpacing(0);

  pnlTop = new QWidget(Central);
  pnlTop->setObjectName(QStringLiteral("pnlTop"));
  pnlTop->setFixedHeight(80);
  auto* TopLayout = new QHBoxLayout(pnlTop);
  TopLayout->setContentsMargins(0, 0, 0, 0);
  Splitter3 = new QSplitter(Qt::Horizontal, pnlTop);
  Splitter3->setObjectName(QStringLiteral("Splitter3"));
  pnlTopBar = new QWidget(Splitter3);
  pnlTopBar->setObjectName(QStringLiteral("pnlTopBar"));
  auto* TopBarLayout = new QVBoxLayout(pnlTopBar);
  TopBarLayout->setContentsMargins(2, 2, 2, 2);
  ToolBar1 = new QToolBar(QStringLiteral("ToolBar1"), pnlTopBar);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  TopBarLayout->addWidget(ToolBar1);
  TopBarLayout->addStretch(1);
  enComponentTabs = new QTabWidget(Splitter3);
  enComponentTabs->setObjectName(QStringLiteral("enComponentTabs"));
  const std::pair<const char*, QString> Pages[] = {
      {"tsComponentsStandard", tr("Standard")},
      {"tsComponentsAdditional", tr("Additional")},
      {"tsComponentsCommonControls", tr("Common Controls")},
      {"tsComponentsDialogs", tr("Dialogs")},
      {"tsComponentsSystem", tr("System")},
      {"tsComponentsMisc", tr("Misc")}};
  for (const auto& [Name, Caption] : Pages) {
    auto* Page = new QWidget;
    Page->setObjectName(QString::fromLatin1(Name));
    enComponentTabs->addTab(Page, Caption);
  }
  Splitter3->addWidget(pnlTopBar);
  Splitter3->addWidget(enComponentTabs);
  Splitter3->setStretchFactor(1, 1);
  Splitter3->setSizes({263, 1120});
  TopLayout->addWidget(Splitter3);
  Layout->addWidget(pnlTop);

  Splitter1 = new QSplitter(Qt::Horizontal, Central);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  pnlLeftInspector = new QWidget(Splitter1);
  pnlLeftInspector->setObjectName(QStringLiteral("pnlLeftInspector"));
  pnlLeftInspector->setMinimumWidth(100);
  pnlDesignContent = new QWidget(Splitter1);
  pnlDesignContent->setObjectName(QStringLiteral("pnlDesignContent"));
  auto* ContentLayout = new QVBoxLayout(pnlDesignContent);
  ContentLayout->setContentsMargins(0, 0, 0, 0);
  ContentLayout->setSpacing(0);
  pnlToolbar = new QWidget(pnlDesignContent);
  pnlToolbar->setObjectName(QStringLiteral("pnlToolbar"));
  pnlToolbar->setFixedHeight(32);
  auto* ToolbarLayout = new QHBoxLayout(pnlToolbar);
  ToolbarLayout->setContentsMargins(0, 0, 0, 0);
  ToolBar2 = new QToolBar(QStringLiteral("ToolBar2"), pnlToolbar);
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ToolbarLayout->addWidget(ToolBar2);
  ContentLayout->addWidget(pnlToolbar);
  pnlDesign = new QWidget(pnlDesignContent);
  pnlDesign->setObjectName(QStringLiteral("pnlDesign"));
  auto* DesignLayout = new QVBoxLayout(pnlDesign);
  DesignLayout->setContentsMargins(0, 0, 0, 0);
  enDesignerTabs = new QTabWidget(pnlDesign);
  enDesignerTabs->setObjectName(QStringLiteral("enDesignerTabs"));
  enDesignerTabs->setTabsClosable(true);
  enDesignerTabs->setMovable(true);
  enDesignerTabs->setUsesScrollButtons(true);
  DesignLayout->addWidget(enDesignerTabs);
  ContentLayout->addWidget(pnlDesign, 1);
  Splitter1->addWidget(pnlLeftInspector);
  Splitter1->addWidget(pnlDesignContent);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({258, 1125});
  Layout->addWidget(Splitter1, 1);
  setCentralWidget(Central);
}

void TfrmMain::Preview() {
  TFrameDesignerEditor* E = CurrentEditor();
  if (!E) return;
  // The design as saved: the form where the program opens it, not where
  // the surface shows it.
  lcl::TMemoryStream Design;
  try {
    // If writing throws, the message is shown as an error and no preview opens.
    E->WriteDesign(Design, true);
  } catch (const std::exception& Ex) {
    return UserDialogs().ShowError(this, QString::fromUtf8(Ex.what()));
  }
  TPreviewForm::ShowPreview(Design);
}

void TfrmMain::OpenInExplorer() {
  TFrameDesignerEditor* E = CurrentEditor();
  // Only a design that has a file name has a folder to show.
  if (E && !E->FileName().empty()) OSServices().OpenInExplorer(E->FileName());
}

void TfrmMain::ShowSettings() {
  if (!FSettings) return;
  FSettings->LoadFromConfig();
  // The settings are reloaded before each showing, so edits left in a cancelled dialog are
  // discarded and nothing is saved.
  if (UserDialogs().ExecModal(FSettings) != QDialog::Accepted) return;
  FSettings->SaveToConfig();
  // The manager keeps the command it was given at start-up, so it gets the new one here.
  FManager->SetEditorCommand(AppConfig().EditorCommand());
}

void TfrmMain::ShowAbout() {
  if (FAbout) UserDialogs().ExecModal(FAbout);
}

void TfrmMain::ShowHelp() {
  if (!FHelp) return;
  // Shown without blocking, and brought to the front if already open, while About and Settings run
  // modal.
  FHelp->show();
  FHelp->raise();
  FHelp->activateWindow();
}

void TfrmMain::PaletteClick(QToolButton* Sender) {
  if (!Sender) return;
  PaletteButtonClick(Sender);
  // The manager places whatever class the palette now has selected.
  FManager->SetPlacingClass(ToolSelection().ToolClass());
}

void TfrmMain::UpdateActions() {
  TFrameDesignerEditor* E = CurrentEditor();
  actFileSave->setEnabled(E != nullptr);
  actFileSaveAs->setEnabled(E != nullptr);
  actFileSaveAll->setEnabled(E != nullptr);
  actFileClose->setEnabled(E != nullptr);
  // Enabled only while the settings still hold at least one recent file.
  actClearHistory->setEnabled(!AppConfig().RecentFiles().isEmpty());
  actPreview->setEnabled(E != nullptr);
  actCloseCurTab->setEnabled(enDesignerTabs->count() > 0);
  actOpenInExplorer->setEnabled(E && !E->FileName().empty());
  FManager->UpdateActions();
}

void TfrmMain::UpdateTitle() {
  // "Form1*" on a tab (the editor marks its own), "Form1* - program" above.
  TFrameDesignerEditor* E = CurrentEditor();
  // Qt shows the modified mark in place of [*] once setWindowModified is true.
  setWindowTitle(E ? E->Title() + QStringLiteral("[*] - ") + ProgramName() : ProgramName());
  setWindowModified(E && E->IsModified());
}

// { window events }

void TfrmMain::closeEvent(QCloseEvent* Event) {
  // Each modified design is made current and asked about in turn; Cancel, or a save that fails,
  // stops the close at once and leaves the later tabs unasked.
  for (int p = 0; p < enDesignerTabs->count(); ++p) {
    TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p));
    if (!E || !E->IsModified()) continue;
    enDesignerTabs->setCurrentIndex(p);
    switch (UserDialogs().AskSaveChanges(this, E->Title())) {
      case TSaveChoice::scSave:
        if (SaveDocument(E)) break;
        // A failed save is treated as Cancel.
        [[fallthrough]];
      case TSaveChoice::scCancel: Event->ignore(); return;
      // A discarded design is dropped from the backups.
      case TSaveChoice::scDiscard: FBackups->Forget(E); break;
    }
  }
  // Reached only when every modified design was saved or discarded.
  StoreLayout();
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) {
    Hook->SetLookupRoot(nullptr);
    Hook->RemoveAllHandlersForObject(this);
  }
  Event->accept();
}

void TfrmMain::changeEvent(QEvent* Event) {
  QMainWindow::changeEvent(Event);
  // Each time the window becomes active, the current design is checked against its file on disk.
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) CheckDiskChange();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* Event) {
  // Any drag carrying URLs is accepted; dropEvent keeps only local files and DropFiles handles
  // those.
  if (Event->mimeData()->hasUrls()) Event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* Event) {
  QStringList Files;
  for (const QUrl& Url : Event->mimeData()->urls())
    if (Url.isLocalFile()) Files << Url.toLocalFile();
  Event->acceptProposedAction();
  DropFiles(Files);
}

bool TfrmMain::eventFilter(QObject* Watched, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::Resize:
      if (Watched == pnlLeftInspector) LeftColumnResized();
      break;
    case QEvent::MouseButtonRelease:
      // The tab pop-up: a right release in the tab row.
      if (Watched == enDesignerTabs->tabBar()) {
        auto* M = static_cast<QMouseEvent*>(Event);
        // For example, a right release at y 10 opens the menu, while one at y 30 passes on to the
        // base handling.
        if (M->button() == Qt::RightButton && M->position().y() < TabRowHeight) {
          const int Index = enDesignerTabs->tabBar()->tabAt(M->position().toPoint());
          // A release on empty space in the tab row still shows the menu, but leaves the current
          // tab unchanged.
          if (Index >= 0) enDesignerTabs->setCurrentIndex(Index);
          UpdateActions();
          pmFormsTab->popup(M->globalPosition().toPoint());
          // Returning true keeps this release away from the tab bar.
          return true;
        }
      }
      break;
    case QEvent::Enter:
      // Controls with a tip but no status text (palette buttons) show their
      // tip in the status bar too.
      if (auto* W = qobject_cast<QWidget*>(Watched);
          W && W->window() == this && W->statusTip().isEmpty() && !W->toolTip().isEmpty())
        statusBar()->showMessage(W->toolTip());
      break;
    case QEvent::Leave:
      if (auto* W = qobject_cast<QWidget*>(Watched);
          W && W->window() == this && W->statusTip().isEmpty() && !W->toolTip().isEmpty())
        statusBar()->clearMessage();
      break;
    default: break;
  }
  return QMainWindow::eventFilter(Watched, Event);
}

// { layout memory }

void TfrmMain::RestoreLayout() {
  // Geometry is stored as base64 text; if it is missing or rejected, the window is centred on the
  // primary screen at its default size.
  const QByteArray Geometry = QByteArray::fromBase64(
      AppConfig().GetValue(QStringLiteral("Window/Geometry"), QString()).toLatin1());
  if (Geometry.isEmpty() || !restoreGeometry(Geometry)) {
    if (QScreen* S = QApplication::primaryScreen())
      move(S->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  auto RestoreSizes = [](QSplitter* S, const QString& Path) {
    const QStringList Parts = AppConfig().GetValue(Path, QString()).split(QLatin1Char(','));
    // A stored list whose part count differs from the splitter's pane count is ignored.
    if (Parts.size() != S->count()) return;
    QList<int> Sizes;
    for (const QString& P : Parts) {
      bool Ok = false;
      const int V = P.toInt(&Ok);
      // One part that is not a number from 0 to 100000 rejects the whole list, so "258,abc" keeps
      // the default sizes.
      if (!Ok || V < 0 || V > 100000) return;
      Sizes << V;
    }
    S->setSizes(Sizes);
  };
  RestoreSizes(Splitter1, QStringLiteral("Window/Splitter1"));
  RestoreSizes(Splitter3, QStringLiteral("Window/Splitter3"));
}

void TfrmMain::resizeEvent(QResizeEvent* Event) {
  QMainWindow::resizeEvent(Event);
  // Only window-system resizes made while the window is visible count, so resizes made by code
  // during set-up do not mark the layout.
  if (Event->spontaneous() && isVisible()) FLayoutTouched = true;
}

void TfrmMain::moveEvent(QMoveEvent* Event) {
  QMainWindow::moveEvent(Event);
  if (Event->spontaneous() && isVisible()) FLayoutTouched = true;
}

void TfrmMain::StoreLayout() {
  // A run that kept the default layout leaves no settings file behind.
  bool Stored = false;
  // Once any layout key is stored, all three are rewritten on every close, so the file follows the
  // latest layout.
  for (const char* Key : {"Window/Geometry", "Window/Splitter1", "Window/Splitter3"})
    Stored |= !AppConfig().GetValue(QString::fromLatin1(Key), QString()).isEmpty();
  if (!Stored && !FLayoutTouched) return;
  auto Join = [](QSplitter* S) {
    QStringList Parts;
    for (int V : S->sizes()) Parts << QString::number(V);
    return Parts.join(QLatin1Char(','));
  };
  AppConfig().SetValue(QStringLiteral("Window/Geometry"),
                       QString::fromLatin1(saveGeometry().toBase64()));
  AppConfig().SetValue(QStringLiteral("Window/Splitter1"), Join(Splitter1));
  AppConfig().SetValue(QStringLiteral("Window/Splitter3"), Join(Splitter3));
}
