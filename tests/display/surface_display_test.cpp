// Selecting, the context menu, editors, page tabs, dropped files and the
// preview, with the pointer and keys of a real display.
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "designer/uDesigner.h"
#include "display_support.h"
#include "document/uDesignForm.h"
#include "editors/uCollectionEditor.h"
#include "ideintf/propedits.h"
#include "lcl/collection.h"
#include "lcl/comctrls.h"
#include "lcl/qt/qtwidgetset.h"
#include "lcl/typinfo.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

using TNames = std::vector<std::string>;

TNames SelectedNames(TFormIDesigner* D) {
  TNames Names;
  for (lcl::TPersistent* P : D->Selection())
    if (auto* C = dynamic_cast<lcl::TComponent*>(P)) Names.push_back(C->Name());
  return Names;
}

// The control a widget shows, or the nearest one above it.
std::string ControlNameOf(QWidget* W) {
  for (; W; W = W->parentWidget())
    if (lcl::TControl* C = lcl::qt::ControlOf(W)) return C->Name();
  return {};
}

}  // namespace

class SurfaceOnDisplay : public DisplayGui {
 protected:
  // Pastes component text into the design, the form selected.
  void PasteText(const char* Text) {
    QApplication::clipboard()->setText(QString::fromUtf8(Text));
    Click({590, 390});
    ASSERT_TRUE(D->PasteSelection());
  }
  QPoint At(const char* Name, QPoint Inside) {
    const lcl::TPoint S = Control(Name)->ClientToScreen({Inside.x(), Inside.y()});
    return {S.X, S.Y};
  }
  // Clicks a menu's item where the display shows it.
  void ClickItem(QMenu* M, const char* Name) {
    QAction* A = nullptr;
    for (QAction* Item : M->actions())
      if (Item->objectName() == QLatin1String(Name)) A = Item;
    ASSERT_NE(A, nullptr) << Name;
    ASSERT_TRUE(A->isEnabled()) << Name;
    ClickGlobal(M->mapToGlobal(M->actionGeometry(A).center()));
    ASSERT_TRUE(TXInput::WaitFor([&] { return !M->isVisible(); }));
  }
};

TEST_F(SurfaceOnDisplay, PlacingAndSelectingByClickShiftCtrlAndTheBand) {
  // By rectangle, then by click at the class's own size.
  auto* B1 = dynamic_cast<lcl::TControl*>(Place("TButton", {20, 20}, {120, 60}));
  ASSERT_NE(B1, nullptr);
  EXPECT_EQ(B1->Width(), 100);
  EXPECT_EQ(B1->Height(), 40);
  ASSERT_NE(Place("TButton", {200, 20}, {200, 20}), nullptr);
  ASSERT_NE(Place("TEdit", {20, 150}, {20, 150}), nullptr);

  Click({30, 30});
  EXPECT_EQ(SelectedNames(D), (TNames{"Button1"}));
  Click({210, 30}, Qt::ShiftModifier);
  EXPECT_EQ(SelectedNames(D), (TNames{"Button1", "Button2"}));
  Click({210, 30}, Qt::ShiftModifier);
  EXPECT_EQ(SelectedNames(D), (TNames{"Button1"}));
  // Ctrl+drag spans a band that adds what it touches.
  Drag({10, 140}, {60, 200}, Qt::ControlModifier);
  EXPECT_EQ(SelectedNames(D), (TNames{"Button1", "Edit1"}));
  EXPECT_TRUE(D->DotManager()->Marks()->Band().isEmpty());
  // Moving one of two moves both.
  const int L1 = B1->Left(), L3 = Control("Edit1")->Left();
  Drag({40, 40}, {55, 40});
  EXPECT_EQ(B1->Left(), L1 + 15);
  EXPECT_EQ(Control("Edit1")->Left(), L3 + 15);
  Screenshot("selection");
}

TEST_F(SurfaceOnDisplay, TheContextMenuCopiesAndPastesAtTheMouse) {
  ASSERT_NE(Place("TButton", {20, 20}, {20, 20}), nullptr);
  Click({25, 25}, Qt::NoModifier, Qt::RightButton);
  QMenu* M = D->PopupMenu();
  ASSERT_TRUE(TXInput::WaitFor([&] { return M->isVisible(); }));
  ClickItem(M, "actDesiCopy");
  Click({300, 200}, Qt::NoModifier, Qt::RightButton);
  ASSERT_TRUE(TXInput::WaitFor([&] { return M->isVisible(); }));
  Screenshot("context-menu");
  ClickItem(M, "actDesiPaste");
  lcl::TControl* Copy = Control("Button2");
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Left(), 300);
  EXPECT_EQ(Copy->Top(), 200);
}

// A double-click opens the status bar's panels editor; what it adds shows
// on the surface at once.
TEST_F(SurfaceOnDisplay, ADoubleClickOpensThePanelsEditorAndItsPanelsShow) {
  auto* Bar = dynamic_cast<lcl::TControl*>(Place("TStatusBar", {50, 50}, {50, 50}));
  ASSERT_NE(Bar, nullptr);
  QWidget* BarWidget = lcl::qt::WidgetOf(Bar);
  ASSERT_NE(BarWidget, nullptr);
  const QImage Before = BarWidget->grab().toImage();
  DoubleClickGlobal(At("StatusBar1", {20, Bar->Height() / 2}));
  TfrmCollectionEditor* Editor = nullptr;
  ASSERT_TRUE(TXInput::WaitFor([&] {
    for (QWidget* W : QApplication::topLevelWidgets())
      if (auto* E = qobject_cast<TfrmCollectionEditor*>(W); E && E->isVisible()) Editor = E;
    return Editor != nullptr;
  })) << "no panels editor; selected: "
      << ::testing::PrintToString(SelectedNames(D)) << " bar at " << Bar->Left() << ","
      << Bar->Top() << " " << Bar->Width() << "x" << Bar->Height() << " root "
      << (GlobalDesignHook()->LookupRoot() ? GlobalDesignHook()->LookupRoot()->Name() : "-");
  QWidget* Add = Editor->tbrActions->widgetForAction(Editor->actAdd);
  ASSERT_NE(Add, nullptr);
  ClickWidget(Add);
  ClickWidget(Add);
  lcl::TCollection* Panels = Editor->Collection();
  ASSERT_EQ(Panels->Count(), 2);
  lcl::SetStrProp(Panels->Items(0), "Text", "Ready");
  QApplication::processEvents();
  EXPECT_FALSE(lcl::GetBoolProp(Bar, "SimplePanel"));
  EXPECT_NE(Text().find("SimplePanel = False"), std::string::npos);
  EXPECT_NE(BarWidget->grab().toImage(), Before) << "the panels are not drawn";
  Screenshot("status-bar-panels");
  Editor->close();
}

TEST_F(SurfaceOnDisplay, AClickOnAPageTabShowsAndSelectsThePageAndCaptionsShowAtOnce) {
  PasteText(
      "object PageControl1: TPageControl\n"
      "  Left = 20\n  Top = 20\n  Width = 300\n  Height = 200\n"
      "  ActivePage = TabSheet1\n  TabIndex = 0\n"
      "  object TabSheet1: TTabSheet\n    Caption = 'First'\n  end\n"
      "  object TabSheet2: TTabSheet\n    Caption = 'Second'\n  end\n"
      "end\n");
  auto* PC = dynamic_cast<lcl::TCustomTabControl*>(Find("PageControl1"));
  ASSERT_NE(PC, nullptr);
  QTabBar* Tabs = lcl::qt::WidgetOf(PC)->findChild<QTabBar*>();
  ASSERT_NE(Tabs, nullptr);
  ClickGlobal(Tabs->mapToGlobal(Tabs->tabRect(1).center()));
  EXPECT_EQ(PC->ActivePage(), Find("TabSheet2"));
  EXPECT_EQ(SelectedNames(D), (TNames{"TabSheet2"}));
  EXPECT_EQ(Tabs->currentIndex(), 1);
  EXPECT_TRUE(lcl::qt::WidgetOf(Control("TabSheet2"))->isVisible());
  // One undo step takes the page back.
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(PC->ActivePage(), Find("TabSheet1"));

  // A caption set on a page that is not shown reaches its tab at once.
  lcl::SetStrProp(Find("TabSheet2"), "Caption", "Options");
  EXPECT_EQ(Tabs->tabText(1), QStringLiteral("Options"));
  Screenshot("page-tabs");
}

TEST_F(SurfaceOnDisplay, ThePreviewTabsInTabOrder) {
  // The combo box comes before the check box in tab order, not in creation.
  PasteText(
      "object Edit1: TEdit\n  Left = 10\n  Top = 10\n  TabOrder = 0\nend\n"
      "object Edit2: TEdit\n  Left = 10\n  Top = 40\n  TabOrder = 1\nend\n"
      "object Edit3: TEdit\n  Left = 10\n  Top = 70\n  TabOrder = 2\nend\n"
      "object CheckBox1: TCheckBox\n  Left = 10\n  Top = 100\n  TabOrder = 4\nend\n"
      "object ComboBox1: TComboBox\n  Left = 10\n  Top = 130\n  TabOrder = 3\nend\n");
  // Pasted controls join at the end of the tab order, as the tab order
  // editor's user then puts them right.
  lcl::SetOrdProp(Find("ComboBox1"), "TabOrder", 3);
  ASSERT_EQ(dynamic_cast<lcl::TWinControl*>(Find("CheckBox1"))->TabOrder(), 4);
  TNames Visited;
  bool Ran = false;
  // Runs inside the preview's own loop, once it is up.
  QTimer Script;
  Script.setInterval(20);
  QObject::connect(&Script, &QTimer::timeout, [&] {
    if (!QApplication::activeModalWidget() || Ran) return;
    Ran = true;
    Script.stop();
    QWidget* Preview = QApplication::activeModalWidget();
    TXInput::WaitFor([&] { return QApplication::activeWindow() == Preview; });
    Visited.push_back(ControlNameOf(QApplication::focusWidget()));
    for (int I = 0; I < 5; ++I) {
      X->Tap(Qt::Key_Tab);
      Visited.push_back(ControlNameOf(QApplication::focusWidget()));
    }
    Screenshot("preview");
    X->Tap(Qt::Key_Escape);
  });
  Script.start();
  Key(Qt::Key_F9);
  ASSERT_TRUE(TXInput::WaitFor([&] { return Ran; }));
  EXPECT_EQ(Visited, (TNames{"Edit1", "Edit2", "Edit3", "ComboBox1", "CheckBox1", "Edit1"}));
}

// A design file dragged from another window onto the designer opens.
TEST_F(SurfaceOnDisplay, AFileDroppedOnTheWindowOpens) {
  const std::string Dir = testdata::TempDir();
  const std::string File = Dir + "/Dropped.lfm";
  testdata::WriteFile(File, "object Dropped: TForm\n  Caption = 'Dropped'\nend\n");
  const int Tabs = DesignTabs(*Main)->count();

  QWidget Source;
  Source.setWindowTitle(QStringLiteral("drag source"));
  Source.setGeometry(1300, 100, 120, 80);
  Source.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Source));
  const QPoint From = Source.mapToGlobal(QPoint(60, 40));
  X->MoveTo(From);
  X->Button(Qt::LeftButton, true);
  // The drag's own loop runs while the pointer crosses to the main window.
  const QPoint Target = DesignTabs(*Main)->mapToGlobal(QPoint(300, 300));
  QTimer::singleShot(50, [&] {
    // The drag holds the pointer: no window of ours hears these moves.
    for (int I = 1; I <= 10; ++I) {
      X->MoveTo(From + (Target - From) * I / 10, false);
      QTest::qWait(20);
    }
    X->Button(Qt::LeftButton, false, false);
  });
  auto* Drag = new QDrag(&Source);
  auto* Data = new QMimeData;
  Data->setUrls({QUrl::fromLocalFile(QString::fromStdString(File))});
  Drag->setMimeData(Data);
  Drag->exec(Qt::CopyAction);
  ASSERT_TRUE(TXInput::WaitFor([&] { return DesignTabs(*Main)->count() == Tabs + 1; }));
  EXPECT_EQ(DesignTabs(*Main)->tabText(DesignTabs(*Main)->currentIndex()),
            QStringLiteral("Dropped"));
}
