#include "uMain.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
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
#include "workspace/uFrameDesignerEditor.h"
#include "workspace/uPreviewForm.h"

namespace {

constexpr int TabRowHeight = 24;

}  // namespace

// { TfrmMain }

TfrmMain::TfrmMain(const QStringList& Files, QWidget* Parent) : QMainWindow(Parent) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(tr("Simple Pavex UI Designer"));
  setAcceptDrops(true);
  CreateActions();
  CreateRegions();
  CreateMenus();
  CreateToolBars();
  statusBar()->setObjectName(QStringLiteral("StatusBar1"));
  resize(1383, 700);
  setMinimumHeight(700);
  RestoreLayout();
  for (QSplitter* S : {Splitter1, Splitter3})
    connect(S, &QSplitter::splitterMoved, this, [this] { FLayoutTouched = true; });

  // Before any document exists, so every one of them is watched.
  FBackups = new TDocumentBackups(QString(), this);
  FBackups->Editors = [this] {
    std::vector<TFrameDesignerEditor*> Result;
    for (int p = 0; p < enDesignerTabs->count(); ++p)
      if (TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p))) Result.push_back(E);
    return Result;
  };
  FBackups->CaptionOf = [this](TFrameDesignerEditor* E) {
    return enDesignerTabs->tabText(enDesignerTabs->indexOf(E->parentWidget()));
  };

  // Creation order: palette, hooks, inspector, files, new document.
  BuildComponentPalette(enComponentTabs, [this](QToolButton* B) { PaletteClick(B); });
  InstallHookHandlers();
  CreateObjectInspector();
  QStringList Skipped;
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
  NewDocument(false);

  connect(enDesignerTabs, &QTabWidget::currentChanged, this, [this] {
    UpdateInspector();
    CheckDiskChange();
  });
  connect(enDesignerTabs, &QTabWidget::tabCloseRequested, this, [this](int Index) {
    enDesignerTabs->setCurrentIndex(Index);
    CloseCurrentTab();
  });
  enDesignerTabs->tabBar()->installEventFilter(this);
  qApp->installEventFilter(this);
  // The edit commands follow the focus, the focused editor's selection and
  // the clipboard; menus refresh them again as they open.
  connect(qApp, &QApplication::focusChanged, this, [this] {
    WatchEditSelection(FocusedEdit());
    UpdateActions();
  });
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateActions(); });
  UpdateActions();
}

TfrmMain::~TfrmMain() {
  // Nothing may reach the half-destroyed window: focus moves and tab changes
  // fire while the children go.
  disconnect(qApp, nullptr, this, nullptr);
  disconnect(QApplication::clipboard(), nullptr, this, nullptr);
  disconnect(FSelectionWatch);
  disconnect(enDesignerTabs, nullptr, this, nullptr);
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

QWidget* TfrmMain::FocusedEdit() const {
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

void TfrmMain::WatchEditSelection(QWidget* Edit) {
  disconnect(FSelectionWatch);
  auto Update = [this] { UpdateActions(); };
  if (auto* L = qobject_cast<QLineEdit*>(Edit))
    FSelectionWatch = connect(L, &QLineEdit::selectionChanged, this, Update);
  else if (auto* P = qobject_cast<QPlainTextEdit*>(Edit))
    FSelectionWatch = connect(P, &QPlainTextEdit::selectionChanged, this, Update);
  else if (auto* T = qobject_cast<QTextEdit*>(Edit))
    FSelectionWatch = connect(T, &QTextEdit::selectionChanged, this, Update);
}

namespace {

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

bool TfrmMain::CanDeleteSelection() const {
  TFrameDesignerEditor* E = CurrentEditor();
  if (!E) return false;
  const auto& Sel = E->Designer()->Selection();
  return !Sel.empty() && std::find(Sel.begin(), Sel.end(), E->DesignRoot()) == Sel.end();
}

void TfrmMain::EditCommand(QAction* Action) {
  QWidget* Edit = Action == actDelete2 ? nullptr : FocusedEdit();
  TFrameDesignerEditor* E = CurrentEditor();
  if (Edit) {
    WithEdit(Edit, [&](auto* W) {
      if (Action == actDesiCopy)
        W->copy();
      else if (Action == actDesiCut)
        W->cut();
      else if (Action == actDesiPaste)
        W->paste();
      else if (Action == actDesiDelSel) {
        if constexpr (std::is_same_v<decltype(W), QLineEdit*>)
          W->del();
        else
          W->textCursor().removeSelectedText();
      }
    });
  } else if (E) {
    TFormIDesigner* D = E->Designer();
    if (Action == actDesiCopy)
      D->CopySelection();
    else if (Action == actDesiCut)
      D->CutSelection();
    else if (Action == actDesiPaste)
      D->PasteSelection();
    else
      D->DeleteSelection();
  }
  UpdateActions();
}

std::vector<std::pair<QAction*, TArrangeAction>> TfrmMain::ArrangeActions() const {
  return {{actAlignCenterH, TArrangeAction::CenterHorizontally},
          {actAlignCenterV, TArrangeAction::CenterVertically},
          {actAlignSpaceH, TArrangeAction::SpaceHorizontally},
          {actAlignSpaceV, TArrangeAction::SpaceVertically},
          {actAlignSameWidth, TArrangeAction::SameWidth},
          {actAlignSameHeight, TArrangeAction::SameHeight}};
}

void TfrmMain::Align(QAction* Action) {
  TFrameDesignerEditor* E = CurrentEditor();
  if (!E) return;
  if (OnAlignSelection) return OnAlignSelection(E, Action);
  // Told apart by identity, not by tag.
  const std::pair<QAction*, TAlignAction> Table[] = {
      {actAlignLeft, TAlignAction::Left},
      {actAlignTop, TAlignAction::Top},
      {actAlignRight, TAlignAction::Right},
      {actAlignBottom, TAlignAction::Bottom},
      {actAlignVContent, TAlignAction::VContent},
      {actAlignHContent, TAlignAction::HContent},
      {actAlignAutoContent, TAlignAction::AutoContent}};
  for (const auto& [A, Which] : Table)
    if (A == Action) E->Designer()->AlignSelection(Which);
  for (const auto& [A, Which] : ArrangeActions())
    if (A == Action) E->Designer()->ArrangeSelection(Which);
  UpdateActions();
}

void TfrmMain::UndoRedo(bool Redo) {
  if (FocusedEdit()) return;
  if (TFrameDesignerEditor* E = CurrentEditor()) {
    if (Redo)
      E->Designer()->Redo();
    else
      E->Designer()->Undo();
  }
  UpdateActions();
}

void TfrmMain::ControlOrder(bool ToFront) {
  if (TFrameDesignerEditor* E = CurrentEditor()) {
    if (ToFront)
      E->Designer()->BringToFront();
    else
      E->Designer()->SendToBack();
  }
  UpdateActions();
}

void TfrmMain::SelectAll() {
  if (QWidget* Edit = FocusedEdit()) {
    WithEdit(Edit, [](auto* W) { W->selectAll(); });
    return;
  }
  if (TFrameDesignerEditor* E = CurrentEditor()) E->Designer()->SelectAll();
  UpdateActions();
}

void TfrmMain::Preview() {
  TFrameDesignerEditor* E = CurrentEditor();
  if (!E) return;
  // The design as saved: the form where the program opens it, not where
  // the surface shows it.
  lcl::TMemoryStream Design;
  try {
    E->WriteDesign(Design, true);
  } catch (const std::exception& Ex) {
    return UserDialogs().ShowError(this, QString::fromUtf8(Ex.what()));
  }
  TPreviewForm::ShowPreview(Design);
}

void TfrmMain::OpenInExplorer() {
  TFrameDesignerEditor* E = CurrentEditor();
  if (E && !E->FileName().empty()) OSServices().OpenInExplorer(E->FileName());
}

void TfrmMain::ShowSettings() {
  if (!FSettings) return;
  FSettings->LoadFromConfig();
  if (UserDialogs().ExecModal(FSettings) == QDialog::Accepted) FSettings->SaveToConfig();
}

void TfrmMain::ShowAbout() {
  if (FAbout) UserDialogs().ExecModal(FAbout);
}

void TfrmMain::ShowHelp() {
  if (!FHelp) return;
  FHelp->show();
  FHelp->raise();
  FHelp->activateWindow();
}

void TfrmMain::PaletteClick(QToolButton* Sender) {
  if (Sender) PaletteButtonClick(Sender);
}

void TfrmMain::UpdateActions() {
  TFrameDesignerEditor* E = CurrentEditor();
  QWidget* Edit = FocusedEdit();
  const bool HasEdit = Edit != nullptr;
  const bool Writable = HasEdit && !EditReadOnly(Edit);
  const bool Selected = HasEdit && EditHasSelection(Edit);
  TFormIDesigner* D = E ? E->Designer() : nullptr;
  const bool CanDelete = CanDeleteSelection();

  actFileSave->setEnabled(E != nullptr);
  actFileSaveAs->setEnabled(E != nullptr);
  actFileSaveAll->setEnabled(E != nullptr);
  actFileClose->setEnabled(E != nullptr);
  actClearHistory->setEnabled(!AppConfig().RecentFiles().isEmpty());
  // A focused text editor takes the clipboard commands; the design only
  // when none has the focus.
  const bool ClipText = !QApplication::clipboard()->text().isEmpty();
  if (HasEdit) {
    actDesiCopy->setEnabled(Selected);
    actDesiCut->setEnabled(Writable && Selected);
    actDesiPaste->setEnabled(Writable && ClipText);
    actDesiDelSel->setEnabled(Writable && Selected);
  } else {
    actDesiCopy->setEnabled(D && D->CanCopy());
    actDesiCut->setEnabled(CanDelete);
    actDesiPaste->setEnabled(D && D->CanPaste() && ClipText);
    actDesiDelSel->setEnabled(CanDelete);
  }
  actDelete2->setEnabled(CanDelete);
  actEditUndo->setEnabled(!HasEdit && D && D->CanUndo());
  actEditRedo->setEnabled(!HasEdit && D && D->CanRedo());
  actSelectAll->setEnabled(HasEdit || E != nullptr);
  bool AnyControl = false;
  if (D)
    for (lcl::TPersistent* P : D->Selection())
      AnyControl |= dynamic_cast<lcl::TControl*>(P) && P != E->DesignRoot() && P != E->DesignForm();
  actControlToFront->setEnabled(AnyControl);
  actControlToBack->setEnabled(AnyControl);
  actQuickEdit->setEnabled(D && !D->Selection().empty());
  actTabOrder->setEnabled(E != nullptr);
  const bool CanAlign = D && D->Selection().size() > 1;
  for (QAction* A : {actAlignLeft, actAlignTop, actAlignRight, actAlignBottom, actAlignVContent,
                     actAlignHContent, actAlignAutoContent})
    A->setEnabled(CanAlign);
  for (const auto& [A, Which] : ArrangeActions()) A->setEnabled(D && D->CanArrange(Which));
  actPreview->setEnabled(E != nullptr);
  actCloseCurTab->setEnabled(enDesignerTabs->count() > 0);
  actOpenInExplorer->setEnabled(E && !E->FileName().empty());
}

// { window events }

void TfrmMain::closeEvent(QCloseEvent* Event) {
  for (int p = 0; p < enDesignerTabs->count(); ++p) {
    TFrameDesignerEditor* E = EditorOfPage(enDesignerTabs->widget(p));
    if (!E || !E->IsModified()) continue;
    enDesignerTabs->setCurrentIndex(p);
    switch (UserDialogs().AskSaveChanges(this, enDesignerTabs->tabText(p))) {
      case TSaveChoice::scSave:
        if (SaveDocument(E)) break;
        [[fallthrough]];
      case TSaveChoice::scCancel: Event->ignore(); return;
      case TSaveChoice::scDiscard: FBackups->Forget(E); break;
    }
  }
  StoreLayout();
  if (TPropertyEditorHook* Hook = GlobalDesignHook()) {
    Hook->SetLookupRoot(nullptr);
    Hook->RemoveAllHandlersForObject(this);
  }
  Event->accept();
}

void TfrmMain::changeEvent(QEvent* Event) {
  QMainWindow::changeEvent(Event);
  if (Event->type() == QEvent::ActivationChange && isActiveWindow()) CheckDiskChange();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* Event) {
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
        if (M->button() == Qt::RightButton && M->position().y() < TabRowHeight) {
          const int Index = enDesignerTabs->tabBar()->tabAt(M->position().toPoint());
          if (Index >= 0) enDesignerTabs->setCurrentIndex(Index);
          UpdateActions();
          pmFormsTab->popup(M->globalPosition().toPoint());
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
  const QByteArray Geometry = QByteArray::fromBase64(
      AppConfig().GetValue(QStringLiteral("Window/Geometry"), QString()).toLatin1());
  if (Geometry.isEmpty() || !restoreGeometry(Geometry)) {
    if (QScreen* S = QApplication::primaryScreen())
      move(S->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  auto RestoreSizes = [](QSplitter* S, const QString& Path) {
    const QStringList Parts = AppConfig().GetValue(Path, QString()).split(QLatin1Char(','));
    if (Parts.size() != S->count()) return;
    QList<int> Sizes;
    for (const QString& P : Parts) {
      bool Ok = false;
      const int V = P.toInt(&Ok);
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
  if (Event->spontaneous() && isVisible()) FLayoutTouched = true;
}

void TfrmMain::moveEvent(QMoveEvent* Event) {
  QMainWindow::moveEvent(Event);
  if (Event->spontaneous() && isVisible()) FLayoutTouched = true;
}

void TfrmMain::StoreLayout() {
  // A run that kept the default layout leaves no settings file behind.
  bool Stored = false;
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
