/*
 * Tests building the component palette into a notebook of empty pages. Each page gets a tool bar
 * holding a pointer button, a separator and one checkable button per class. Clicks go to the
 * handler given to the build, and the built-in PaletteButtonClick drives the shared ToolSelection.
 * ToolSelection keeps one tool across pages and checks the tool page's pointer again when the tool
 * is cleared. The fixture builds a fresh notebook for each test and clears the selection before
 * and after, because the selection is shared between tests.
 */
#include "palette/gui/uComponentPalette.h"

#include <gtest/gtest.h>

#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

#include "QtApp.h"
#include "lcl/typinfo.h"
#include "palette/gui/uResImagesIntf.h"
#include "palette/uComponents.h"

namespace {

// The main window's component notebook: six empty pages named as the shell names them.
std::unique_ptr<QTabWidget> MakeNotebook(QStringList Skip = {}) {
  auto Notebook = std::make_unique<QTabWidget>();
  for (const TPalettePage& Page : PalettePages()) {
    const QString Sheet = QString::fromUtf8(Page.TabSheetName.data(), Page.TabSheetName.size());
    // Leaving a sheet out lets a test check that a missing page is passed over.
    if (Skip.contains(Sheet)) continue;
    auto* W = new QWidget;
    // FindPalettePage matches the object name, so each page is named after its sheet, while the
    // tab shows the caption.
    W->setObjectName(Sheet);
    Notebook->addTab(W, QString::fromUtf8(Page.Caption.data(), Page.Caption.size()));
  }
  return Notebook;
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApp();
    // The selection is global and may still hold a tool from an earlier test, so it is cleared
    // before the build.
    ToolSelection().SelectTool(nullptr);
    Notebook = MakeNotebook();
    // Starting on a page other than 0 lets PagesFoundByTabSheetName see that the notebook ends up
    // on page 0.
    Notebook->setCurrentIndex(2);
    // With PaletteButtonClick as handler, clicks update ToolSelection, which the choosing tests
    // rely on.
    BuildComponentPalette(Notebook.get(), PaletteButtonClick);
  }
  void TearDown() override { ToolSelection().SelectTool(nullptr); }

  QWidget* Page(const char* Caption) { return FindPalettePage(Notebook.get(), Caption); }
  TPaletteButton* Button(const char* Class) {
    // Class buttons are named Component_ followed by the class name.
    return Notebook->findChild<TPaletteButton*>(QStringLiteral("Component_") + Class);
  }
  // Button 0 of a page's tool bar.
  TPaletteButton* Pointer(const char* Caption) {
    // The pointer has no object name, so it is found as the one button that reports IsPointer.
    for (auto* B : Page(Caption)->findChildren<TPaletteButton*>())
      if (B->IsPointer()) return B;
    return nullptr;
  }

  std::unique_ptr<QTabWidget> Notebook;
};

}  // namespace

TEST_F(PaletteTest, PagesFoundByTabSheetName) {
  EXPECT_EQ(Page("Common Controls")->objectName(), "tsComponentsCommonControls");
  EXPECT_EQ(Page("Standard")->objectName(), "tsComponentsStandard");
  // A caption whose blank is already removed still matches the sheet name.
  EXPECT_EQ(Page("CommonControls")->objectName(), "tsComponentsCommonControls");
  EXPECT_EQ(Page("Common  Controls"), nullptr);  // only the first blank goes
  EXPECT_EQ(Page("standard"), nullptr);          // compared exactly
  EXPECT_EQ(Page("Nowhere"), nullptr);
  EXPECT_EQ(Notebook->currentIndex(), 0);
}

TEST_F(PaletteTest, EveryPageGetsItsButtonsInOrder) {
  for (const TPalettePage& P : PalettePages()) {
    QWidget* W = FindPalettePage(Notebook.get(), QString::fromUtf8(P.Caption.data()));
    const auto Buttons = W->findChildren<TPaletteButton*>();
    // A page holds one button per class plus the pointer.
    ASSERT_EQ(Buttons.size(), qsizetype(P.ClassNames.size() + 1)) << P.Caption;
    auto* Bar = W->findChild<QToolBar*>();
    ASSERT_NE(Bar, nullptr);
    const auto Actions = Bar->actions();
    ASSERT_EQ(Actions.size(), Buttons.size() + 1);  // pointer, separator, classes
    EXPECT_TRUE(qobject_cast<TPaletteButton*>(Bar->widgetForAction(Actions[0]))->IsPointer());
    // The separator shows as a widget 20 pixels wide.
    EXPECT_EQ(Bar->widgetForAction(Actions[1])->width(), 20);
    for (size_t I = 0; I < P.ClassNames.size(); ++I) {
      // Class buttons start at action 2, after the pointer and the separator, and keep the page's
      // class order.
      auto* B = qobject_cast<TPaletteButton*>(Bar->widgetForAction(Actions[I + 2]));
      ASSERT_NE(B, nullptr);
      EXPECT_EQ(B->ComponentClass()->Name, P.ClassNames[I]);
    }
  }
}

TEST_F(PaletteTest, SystemPageHoldsPointerSeparatorAndTimer) {
  auto* Bar = Page("System")->findChild<QToolBar*>();
  ASSERT_NE(Bar, nullptr);
  EXPECT_EQ(Bar->height(), 36);
  EXPECT_EQ(Bar->iconSize(), QSize(24, 24));
  ASSERT_EQ(Bar->actions().size(), 3);
  TPaletteButton* P = Pointer("System");
  // The pointer's tag is -1, while a class button's tag carries its class.
  EXPECT_EQ(P->Tag(), -1);
  EXPECT_TRUE(P->isChecked());
  EXPECT_TRUE(P->toolTip().isEmpty());
  EXPECT_TRUE(P->objectName().isEmpty());
  // The pointer uses the pointer image from the 24-pixel list, matching the bar's icon size, and
  // both kinds of button are 32 by 32.
  EXPECT_EQ(P->ImageIndex(), ResImages().GetPointerImageIndex(24));
  EXPECT_EQ(P->size(), QSize(32, 32));
  TPaletteButton* Timer = Button("TTimer");
  ASSERT_NE(Timer, nullptr);
  EXPECT_EQ(Timer->parentWidget(), Bar);
  EXPECT_FALSE(Timer->isChecked());
  EXPECT_TRUE(Timer->isCheckable());
}

TEST_F(PaletteTest, ClassButtonCarriesNameHintTagAndImage) {
  TPaletteButton* B = Button("TButton");
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->toolTip(), "TButton");
  EXPECT_EQ(B->objectName(), "Component_TButton");
  ASSERT_NE(B->ComponentClass(), nullptr);
  EXPECT_EQ(B->ComponentClass(), GetRegisteredClass("TButton"));
  // The tag is the registered class pointer cast to an integer.
  EXPECT_EQ(B->Tag(), reinterpret_cast<intptr_t>(GetRegisteredClass("TButton")));
  EXPECT_EQ(B->ImageIndex(), ResImages().GetImageIndex("TButton", 24));
  EXPECT_FALSE(B->icon().isNull());
  EXPECT_EQ(B->size(), QSize(32, 32));
}

TEST_F(PaletteTest, ChoosingOnOnePage) {
  Button("TButton")->click();
  EXPECT_EQ(ToolSelection().ToolButton(), Button("TButton"));
  Button("TLabel")->click();
  // Buttons on one page are exclusive, so choosing TLabel unchecks TButton and leaves the pointer
  // unchecked.
  EXPECT_TRUE(Button("TLabel")->isChecked());
  EXPECT_FALSE(Button("TButton")->isChecked());
  EXPECT_FALSE(Pointer("Standard")->isChecked());
  EXPECT_EQ(ToolSelection().ToolClass(), GetRegisteredClass("TLabel"));

  // Clicking the chosen button again changes nothing.
  Button("TLabel")->click();
  EXPECT_TRUE(Button("TLabel")->isChecked());
  EXPECT_EQ(ToolSelection().ToolButton(), Button("TLabel"));

  // The pointer: no tool.
  Pointer("Standard")->click();
  EXPECT_EQ(ToolSelection().ToolButton(), nullptr);
  EXPECT_EQ(ToolSelection().ToolClass(), nullptr);
  EXPECT_TRUE(Pointer("Standard")->isChecked());
  EXPECT_FALSE(Button("TLabel")->isChecked());
}

TEST_F(PaletteTest, ChoosingOnAnotherPageReleasesThePreviousPage) {
  Button("TButton")->click();
  Button("TBitBtn")->click();
  // Choosing on Additional returns Standard to its pointer, so only one page shows a chosen tool.
  EXPECT_TRUE(Pointer("Standard")->isChecked());
  EXPECT_FALSE(Button("TButton")->isChecked());
  EXPECT_TRUE(Button("TBitBtn")->isChecked());
  EXPECT_FALSE(Pointer("Additional")->isChecked());
  EXPECT_EQ(ToolSelection().ToolClass(), GetRegisteredClass("TBitBtn"));

  // A pointer click on a third page also releases the tool's own page.
  Pointer("System")->click();
  EXPECT_TRUE(Pointer("Additional")->isChecked());
  EXPECT_FALSE(Button("TBitBtn")->isChecked());
  EXPECT_EQ(ToolSelection().ToolButton(), nullptr);
}

// What the designer does after placing: the tool's page shows its pointer again.
TEST_F(PaletteTest, SelectingNoToolAfterPlacing) {
  Button("TTimer")->click();
  ToolSelection().SetStartPoint(QPoint(16, 24));
  EXPECT_EQ(ToolSelection().StartPoint(), QPoint(16, 24));
  // Clearing the tool with nullptr is what checks the System pointer again.
  ToolSelection().SelectTool(nullptr);
  EXPECT_TRUE(Pointer("System")->isChecked());
  EXPECT_FALSE(Button("TTimer")->isChecked());
  EXPECT_EQ(ToolSelection().ToolClass(), nullptr);
}

TEST_F(PaletteTest, SwitchingPagesKeepsTheTool) {
  Button("TEdit")->click();
  // Changing the current page neither clears the tool nor unchecks its button.
  Notebook->setCurrentIndex(3);
  EXPECT_EQ(ToolSelection().ToolClass(), GetRegisteredClass("TEdit"));
  EXPECT_TRUE(Button("TEdit")->isChecked());
}

TEST_F(PaletteTest, ToolForgottenWhenItsPaletteGoes) {
  Button("TMemo")->click();
  // Destroying the notebook destroys the chosen button, and the selection must drop its pointers
  // to it.
  Notebook.reset();
  EXPECT_EQ(ToolSelection().ToolButton(), nullptr);
  EXPECT_EQ(ToolSelection().ToolClass(), nullptr);
  ToolSelection().SelectTool(nullptr);  // and nothing breaks
}

TEST(PalettePages, MissingOrFilledPagesAreSkipped) {
  TestApp();
  // The Dialogs sheet does not exist at all.
  auto Notebook = MakeNotebook({"tsComponentsDialogs"});
  QWidget* Standard = FindPalettePage(Notebook.get(), "Standard");
  // A child widget makes Standard count as already filled, so it gets no tool bar.
  auto* Existing = new QWidget(Standard);
  // A layout alone is not content: that page is filled through it.
  auto* MiscLayout = new QVBoxLayout(FindPalettePage(Notebook.get(), "Misc"));
  int Clicks = 0;
  // A custom handler replaces PaletteButtonClick, so clicks are only counted and ToolSelection
  // stays empty.
  BuildComponentPalette(Notebook.get(), [&](QToolButton*) { ++Clicks; });
  EXPECT_EQ(Standard->findChildren<QWidget*>(Qt::FindDirectChildrenOnly),
            QList<QWidget*>{Existing});
  EXPECT_EQ(Notebook->findChild<QToolButton*>("Component_TButton"), nullptr);
  EXPECT_EQ(Notebook->findChild<QToolButton*>("Component_TOpenDialog"), nullptr);
  ASSERT_NE(Notebook->findChild<QToolButton*>("Component_TGauge"), nullptr);
  // The TGauge button's parent, the Misc tool bar, was added to the layout the page already had.
  EXPECT_NE(
      MiscLayout->indexOf(Notebook->findChild<QToolButton*>("Component_TGauge")->parentWidget()),
      -1);
  auto* Timer = Notebook->findChild<QToolButton*>("Component_TTimer");
  ASSERT_NE(Timer, nullptr);
  Timer->click();
  EXPECT_EQ(Clicks, 1);  // the given handler, not the built-in one
  EXPECT_EQ(ToolSelection().ToolButton(), nullptr);
  // A second build adds nothing: every page already holds its tool bar.
  BuildComponentPalette(Notebook.get(), nullptr);
  EXPECT_EQ(Notebook->findChildren<QToolBar*>().size(), 4);  // no Standard, no Dialogs
}
