// The collection editor on a real design: keys and tool-bar clicks add,
// move and delete items, each as one step of the hook's edit path; the
// chosen item reaches the hook; the window follows refreshes and closes
// when its owner goes away or leaves the lookup root.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include "editors/uCollectionEditor.h"
#include "editors_support.h"
#include "ideintf/propedits.h"
#include "lcl/collection.h"
#include "lcl/comctrls.h"
#include "lcl/forms.h"
#include "lcl/typinfo.h"

using namespace lcl;

namespace {

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

struct CollectionEditor : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  TForm* Form = Root.get();
  TPropertyEditorHook Hook;
  TScriptedEditorDialogs Dialogs;
  std::vector<std::string> Steps;  // the captions the edit path recorded
  std::vector<std::vector<TPersistent*>> Selections;
  std::function<void()> BeforeChange;

  CollectionEditor() {
    EnsureGuiApp();
    Form->SetName("Form1");
    Hook.SetLookupRoot(Form);
    Hook.SetChangeHandler(
        this, [this](const std::string& Caption, const std::vector<TComponent*>& Components,
                     const std::function<void()>& Change) {
          EXPECT_EQ(Components.size(), 1u);
          if (BeforeChange) BeforeChange();
          Change();
          Steps.push_back(Caption);
        });
    Hook.AddHandlerSetSelection(
        this, [this](const std::vector<TPersistent*>& S) { Selections.push_back(S); });
  }
  ~CollectionEditor() override { CloseCollectionEditors(&Hook); }

  template <class T = TComponent>
  T* Add(const char* ClassName, const char* Name) {
    TComponent* C = ClassInfoOf(ClassName).CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Form);
    return dynamic_cast<T*>(C);
  }
  static TCollection* CollectionOf(TComponent* C, const char* Prop) {
    return dynamic_cast<TCollection*>(GetObjectProp(C, Prop));
  }
  TfrmCollectionEditor* Open(TComponent* Owner, const char* Prop) {
    ShowCollectionEditor(nullptr, &Hook, Owner, CollectionOf(Owner, Prop), Prop);
    TfrmCollectionEditor* E = FindCollectionEditor(Owner, Prop);
    if (E) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(E));
    }
    return E;
  }
  static QStringList Rows(const TfrmCollectionEditor* E) {
    QStringList R;
    for (int I = 0; I < E->lstItems->count(); ++I) R << E->lstItems->item(I)->text();
    return R;
  }
  static void ClickRow(TfrmCollectionEditor* E, int Row) {
    const QRect R = E->lstItems->visualItemRect(E->lstItems->item(Row));
    QTest::mouseClick(E->lstItems->viewport(), Qt::LeftButton, {}, R.center());
  }
  static void ClickTool(TfrmCollectionEditor* E, QAction* A) {
    QTest::mouseClick(E->tbrActions->widgetForAction(A), Qt::LeftButton);
  }
};

}  // namespace

TEST_F(CollectionEditor, AddsMovesAndDeletesStatusPanelsAsUndoSteps) {
  auto* Bar = Add("TStatusBar", "StatusBar1");
  TCollection* Panels = CollectionOf(Bar, "Panels");
  ASSERT_NE(Panels, nullptr);
  TfrmCollectionEditor* E = Open(Bar, "Panels");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->windowTitle(), QStringLiteral("Editing StatusBar1.Panels"));
  EXPECT_FALSE(E->actDelete->isEnabled());

  // Ins on the list, and the Add button.
  E->lstItems->setFocus();
  QTest::keyClick(E->lstItems, Qt::Key_Insert);
  QTest::keyClick(E->lstItems, Qt::Key_Insert);
  ClickTool(E, E->actAdd);
  ASSERT_EQ(Panels->Count(), 3);
  EXPECT_EQ(Steps.size(), 3u);
  EXPECT_EQ(Steps.front(), "Add to StatusBar1.Panels");
  // The new item is chosen and shown by the inspector.
  ASSERT_FALSE(Selections.empty());
  EXPECT_EQ(Selections.back(), std::vector<TPersistent*>{Panels->Items(2)});

  // An edit elsewhere (the inspector) reaches the list through the refresh.
  SetStrProp(Panels->Items(1), "Text", "Ready");
  Hook.RefreshPropertyValues();
  EXPECT_EQ(Rows(E), (QStringList{"0 - TStatusPanel", "1 - Ready", "2 - TStatusPanel"}));

  ClickRow(E, 1);
  TCollectionItem* Ready = Panels->Items(1);
  EXPECT_EQ(Selections.back(), std::vector<TPersistent*>{Ready});
  QTest::keyClick(E->lstItems, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(Ready->Index(), 0);
  EXPECT_EQ(Steps.back(), "Move item up");
  EXPECT_FALSE(E->actMoveUp->isEnabled());  // the chosen item is first now
  ClickTool(E, E->actMoveDown);
  QTest::keyClick(E->lstItems, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Ready->Index(), 2);
  EXPECT_EQ(Rows(E).last(), QStringLiteral("2 - Ready"));
  EXPECT_EQ(Steps.size(), 6u);
  // Nothing below the last: no step.
  QTest::keyClick(E->lstItems, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Steps.size(), 6u);

  // Delete: the inspector lets go of the item first, then the neighbour is chosen.
  Selections.clear();
  QTest::keyClick(E->lstItems, Qt::Key_Delete);
  ASSERT_EQ(Panels->Count(), 2);
  EXPECT_EQ(Steps.back(), "Delete item");
  ASSERT_GE(Selections.size(), 2u);
  EXPECT_EQ(Selections.front(), std::vector<TPersistent*>{Bar});
  EXPECT_EQ(Selections.back(), std::vector<TPersistent*>{Panels->Items(1)});
  EXPECT_EQ(Rows(E), (QStringList{"0 - TStatusPanel", "1 - TStatusPanel"}));

  // A change that did not come through the window (an undo) shows on the next refresh.
  Panels->Add();
  Hook.RefreshPropertyValues();
  EXPECT_EQ(Rows(E).size(), 3);
  EXPECT_TRUE(E->lstItems->item(1)->isSelected());  // the chosen item stays chosen

  // Several at once, by the Delete button.
  E->lstItems->selectAll();
  ClickTool(E, E->actDelete);
  EXPECT_EQ(Panels->Count(), 0);
  EXPECT_EQ(Steps.back(), "Delete items");
  EXPECT_EQ(Selections.back(), std::vector<TPersistent*>{Bar});
  EXPECT_TRUE(Rows(E).isEmpty());
}

TEST_F(CollectionEditor, OneWindowPerPropertyClosingWithItsOwner) {
  auto* Bar = Add("TStatusBar", "StatusBar1");
  auto* Grid = Add("TStringGrid", "StringGrid1");
  TfrmCollectionEditor* E = Open(Bar, "Panels");
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(Open(Bar, "Panels"), E);  // raised, not a second window
  TfrmCollectionEditor* G = Open(Grid, "Columns");
  ASSERT_NE(G, nullptr);
  EXPECT_NE(G, E);

  QPointer<TfrmCollectionEditor> Watched(E);
  Bar->Free();
  EXPECT_FALSE(E->isVisible());
  EXPECT_EQ(FindCollectionEditor(Bar, "Panels"), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Watched.isNull());
  // Its refresh handler went with it.
  Hook.RefreshPropertyValues();
  EXPECT_TRUE(G->isVisible());

  // Another design shown in the inspector: the grid's window closes too.
  std::unique_ptr<TForm, TFreeLater> Other{new TForm(nullptr)};
  Hook.SetLookupRoot(Other.get());
  Hook.RefreshPropertyValues();
  EXPECT_FALSE(G->isVisible());
  EXPECT_EQ(FindCollectionEditor(Grid, "Columns"), nullptr);
  // And none opens for a component outside the lookup root.
  ShowCollectionEditor(nullptr, &Hook, Grid, CollectionOf(Grid, "Columns"), "Columns");
  EXPECT_EQ(FindCollectionEditor(Grid, "Columns"), nullptr);
}

TEST_F(CollectionEditor, RowsShowTheItemsOwnText) {
  auto* Grid = Add("TStringGrid", "StringGrid1");
  auto* List = Add("TListView", "ListView1");
  auto* Header = Add("THeaderControl", "HeaderControl1");
  TCollection* Columns = CollectionOf(Grid, "Columns");
  Columns->Add();
  SetStrProp(Columns->Add(), "Title.Caption", "Name");
  SetStrProp(CollectionOf(List, "Columns")->Add(), "Caption", "Size");
  SetStrProp(CollectionOf(Header, "Sections")->Add(), "Text", "two\nlines");
  struct TCase {
    TCollectionItem* Item;
    const char* Text;
  };
  const TCase Cases[] = {
      {Columns->Items(0), "0 - Title"},  // a new column's title caption
      {Columns->Items(1), "1 - Name"},
      {CollectionOf(List, "Columns")->Items(0), "0 - Size"},
      {CollectionOf(Header, "Sections")->Items(0), "0 - two lines"},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(TfrmCollectionEditor::ItemText(C.Item), QString::fromUtf8(C.Text));
}

TEST_F(CollectionEditor, RefusedChangeIsReportedAndLeavesTheList) {
  auto* Grid = Add("TStringGrid", "StringGrid1");
  TfrmCollectionEditor* E = Open(Grid, "Columns");
  ASSERT_NE(E, nullptr);
  BeforeChange = [] { throw EPropertyEditorError("The design is read-only."); };
  QTest::keyClick(E->lstItems, Qt::Key_Insert);
  EXPECT_EQ(CollectionOf(Grid, "Columns")->Count(), 0);
  EXPECT_EQ(Dialogs.Errors, QStringList{"The design is read-only."});
  EXPECT_EQ(E->lstItems->count(), 0);
  EXPECT_TRUE(E->isVisible());
}
