// Quick edit opened from the designer's context menu and driven with real
// clicks and keys: what it offers per component, and that confirming writes
// only what changed, as one undo step.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "designer/uDesigner.h"
#include "designer_support.h"
#include "editors/uEditorDialogs.h"
#include "editors/uQuickEdit.h"
#include "inspector/uIDEIntf.h"
#include "lcl/controls.h"
#include "lcl/controlsubobjects.h"
#include "lcl/graphics.h"
#include "lcl/typinfo.h"

namespace {

// Keeps every error text the quick edit would show instead of displaying it, so a test can count
// refusals or report which ones happened.
struct TRecordingDialogs : TEditorDialogs {
  QStringList Errors;
  void ShowError(QWidget*, const QString& Text) override { Errors << Text; }
};

class QuickEditGui : public DesignerGui {
 protected:
  // The IDE interface is started before the base fixture and stopped after it, and Recording is
  // hooked in last and unhooked first, so each error raised in between lands in Errors.
  void SetUp() override {
    IDEIntfStartup();
    DesignerGui::SetUp();
    SetEditorDialogs(&Recording);
  }
  void TearDown() override {
    SetEditorDialogs(nullptr);
    DesignerGui::TearDown();
    IDEIntfShutdown();
  }

  // The context menu's "Quick Edit" on the component at P.
  TfrmQuickEdit* Open(QPoint P) {
    // The right-click opens the designer's pop-up menu on the component under P; the item is found
    // by object name, and the last match wins.
    Click(P, Qt::NoModifier, Qt::RightButton);
    QMenu* M = D->PopupMenu();
    QAction* A = nullptr;
    for (QAction* Item : M->actions())
      if (Item->objectName() == QLatin1String("miQuickEdit")) A = Item;
    EXPECT_TRUE(A && A->isEnabled());
    // The action is triggered only when found, so a missing item fails the expectation above
    // instead of crashing; the result may then be null, which callers assert on.
    if (A) A->trigger();
    M->hide();
    // Hiding the menu and running pending events lets the quick edit form show before it is looked
    // up.
    QApplication::processEvents();
    TfrmQuickEdit* Q = QuickEditForm();
    EXPECT_TRUE(Q && Q->isVisible());
    return Q;
  }
  // Select-all followed by Backspace clears the box first, so an empty Text leaves it empty, as
  // the margin test needs.
  void Type(QLineEdit* E, const QString& Text) {
    E->setFocus();
    E->selectAll();
    QTest::keyClick(E, Qt::Key_Backspace);
    QTest::keyClicks(E, Text);
  }
  void ClickOn(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton);
    // Events are processed so that slots and any hiding have finished before the caller checks.
    QApplication::processEvents();
  }
  // isHidden tests the widget's own flag, so a page can be checked even while its window or parent
  // is not visible.
  bool Shown(const QWidget* W) { return !W->isHidden(); }

  TRecordingDialogs Recording;
};

// The timer is non-visual, so it gets no text row and no align, layout or colour buttons; Open
// clicks 5 px inside the placed corner to land on the component.
TEST_F(QuickEditGui, OffersTheRowsAndPagesTheComponentHas) {
  const struct {
    const char* ClassName;
    QPoint At;
    const char* TextLabel;  // null: no text row
    bool IsControl;
    bool HasColor;
  } Cases[] = {{"TButton", {20, 20}, "Caption", true, true},
               {"TEdit", {20, 80}, "Text", true, true},
               {"TTimer", {250, 150}, nullptr, false, false}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.ClassName);
    lcl::TComponent* C = Place(Case.ClassName, Case.At, Case.At);
    ASSERT_NE(C, nullptr);
    TfrmQuickEdit* Q = Open(Case.At + QPoint(5, 5));
    ASSERT_NE(Q, nullptr);
    EXPECT_EQ(Q->Component(), C);
    EXPECT_EQ(Q->edtName->text().toStdString(), C->Name());
    EXPECT_EQ(Shown(Q->pnlCaption), Case.TextLabel != nullptr);
    if (Case.TextLabel) {
      EXPECT_EQ(Q->lbl_TextProp->text(), QLatin1String(Case.TextLabel));
      // The cast is reached only when TextLabel is set, and the table sets it only for controls.
      EXPECT_EQ(Q->edtCaption->text().toStdString(), static_cast<lcl::TControl*>(C)->Text());
    }
    EXPECT_EQ(Shown(Q->btnAlign), Case.IsControl);
    EXPECT_EQ(Shown(Q->btnLayout), Case.IsControl);
    EXPECT_EQ(Shown(Q->btnColor), Case.HasColor);
    for (QWidget* Page : {Q->pnlAlign, Q->pnlLayout, Q->pnlColor}) EXPECT_FALSE(Shown(Page));
    // With no page open the form is 310 px wide; the Align page widens it to 371.
    EXPECT_EQ(Q->width(), 310);
    // SpeedButton2 closes the form without applying anything.
    ClickOn(Q->SpeedButton2);
    EXPECT_FALSE(Q->isVisible());
  }
}

TEST_F(QuickEditGui, ConfirmingWritesOnlyWhatChangedAsOneStep) {
  auto* Panel = dynamic_cast<lcl::TControl*>(Place("TPanel", {20, 20}, {220, 120}));
  ASSERT_NE(Panel, nullptr);
  // With ParentColor on, any write of Color would turn it off, so the check after OK catches a
  // stray write of an unchanged colour.
  Panel->SetParentColor(true);
  ASSERT_TRUE(lcl::GetBoolProp(Panel, "ParentColor"));
  const std::string Before = Stream();

  TfrmQuickEdit* Q = Open({60, 60});
  ASSERT_NE(Q, nullptr);
  // The Align page opens with the control's alignment pressed and is wider.
  ClickOn(Q->btnAlign);
  EXPECT_TRUE(Shown(Q->pnlAlign));
  EXPECT_EQ(Q->width(), 371);
  EXPECT_TRUE(Q->btnAlignNone->isChecked());
  // Opening the Colour page hides the Align page and gives back the narrow width.
  ClickOn(Q->btnColor);
  EXPECT_FALSE(Shown(Q->pnlAlign));
  EXPECT_EQ(Q->width(), 310);
  Type(Q->edtCaption, QStringLiteral("Hello"));
  ClickOn(Q->btnOk);
  EXPECT_FALSE(Q->isVisible());

  EXPECT_EQ(Panel->Caption(), "Hello");
  EXPECT_TRUE(lcl::GetBoolProp(Panel, "ParentColor")) << "an unchanged Color is not written";
  EXPECT_EQ(Panel->Align(), lcl::TAlign::alNone);
  // The design's text holds no Color line, so Color was not stored at all.
  EXPECT_EQ(Text().find("Color ="), std::string::npos) << Text();
  Act(*Main, "actEditUndo")->trigger();
  // A single undo restores the whole earlier stream, which shows the caption change was recorded
  // as one step.
  EXPECT_EQ(Stream(), Before);
}

TEST_F(QuickEditGui, NameAlignSpacingAndColorAreApplied) {
  auto* Button = dynamic_cast<lcl::TControl*>(Place("TButton", {20, 20}, {20, 20}));
  ASSERT_NE(Button, nullptr);
  const std::string Before = Stream();
  TfrmQuickEdit* Q = Open({25, 25});
  ASSERT_NE(Q, nullptr);
  // The surrounding spaces are trimmed, since the component is then found as "btnGo".
  Type(Q->edtName, QStringLiteral("  btnGo  "));
  ClickOn(Q->btnAlign);
  ClickOn(Q->btnAlignTop);
  ClickOn(Q->btnLayout);
  EXPECT_EQ(Q->edtMarginsLeft->text(), QStringLiteral("0"));
  // An emptied margin box is stored as 3, while Right stays at 0 because it was never touched.
  Type(Q->edtMarginsLeft, QString());
  Type(Q->edtMarginsTop, QStringLiteral("7"));
  ClickOn(Q->btnColor);
  // The colour is chosen by setting the combo's index directly, not by clicking in the list.
  Q->cbbColor->setCurrentIndex(Q->cbbColor->findText(QStringLiteral("clRed")));
  ClickOn(Q->btnOk);

  // The errors are joined into the failure message so that an unexpected refusal shows its text.
  EXPECT_TRUE(Recording.Errors.isEmpty()) << Recording.Errors.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(Find("btnGo"), Button);
  EXPECT_EQ(Button->Align(), lcl::TAlign::alTop);
  const lcl::TControlBorderSpacing* S = Button->FindBorderSpacing();
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->Left(), 3) << "an empty box gives 3";
  EXPECT_EQ(S->Top(), 7);
  EXPECT_EQ(S->Right(), 0);
  EXPECT_EQ(lcl::GetOrdProp(Button, "Color"), lcl::clRed);
  Act(*Main, "actEditUndo")->trigger();
  EXPECT_EQ(Stream(), Before);
}

// Two buttons exist so that "Button2" is a name already taken; "1bad" begins with a digit. Each
// case is refused once, keeps the window open, writes neither the name nor the typed caption, and
// Cancel then closes without writing.
TEST_F(QuickEditGui, ARefusedNameKeepsTheWindowAndChangesNothing_CancelDiscards) {
  Place("TButton", {20, 20}, {20, 20});
  Place("TButton", {120, 20}, {120, 20});
  const std::string Before = Stream();
  const bool CouldUndo = Act(*Main, "actEditUndo")->isEnabled();
  const struct {
    const char* Name;
    bool Refused;
  } Cases[] = {{"1bad", true}, {"Button2", true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TfrmQuickEdit* Q = Open({25, 25});
    ASSERT_NE(Q, nullptr);
    Type(Q->edtName, QLatin1String(Case.Name));
    Type(Q->edtCaption, QStringLiteral("Changed"));
    // Clearing before OK makes the count cover only this confirm.
    Recording.Errors.clear();
    ClickOn(Q->btnOk);
    EXPECT_EQ(Recording.Errors.size(), 1);
    EXPECT_TRUE(Q->isVisible());
    EXPECT_EQ(Stream(), Before);
    ClickOn(Q->SpeedButton2);
    EXPECT_FALSE(Q->isVisible());
    EXPECT_EQ(Stream(), Before);
  }
  // The Undo action's state is unchanged, so no refused attempt pushed a step.
  EXPECT_EQ(Act(*Main, "actEditUndo")->isEnabled(), CouldUndo);
  EXPECT_EQ(Control("Button1")->Caption(), "Button1");
}

}  // namespace

namespace {

TEST_F(QuickEditGui, ClickingElsewhereDiscardsWhatWasTyped) {
  Place("TButton", {20, 20}, {20, 20});
  const std::string Before = Stream();
  TfrmQuickEdit* Q = Open({25, 25});
  ASSERT_NE(Q, nullptr);
  // The form must really be active first, so that activating the main window is a true change of
  // focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Q));
  Type(Q->edtName, QStringLiteral("Elsewhere"));
  Main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
  // QTRY_VERIFY keeps polling, because the form is hidden only after the activation events arrive.
  QTRY_VERIFY(!Q->isVisible());
  EXPECT_EQ(Stream(), Before);
  EXPECT_NE(Find("Button1"), nullptr);
}

}  // namespace
