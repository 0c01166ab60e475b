// The design manager on its own, without the main window: one action per
// command, enabled in one place from the active design; the context menu
// shows those very actions; the palette's class reaches the designer
// through it; the modified state is told as it changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

#include "designer/uDesigner.h"
#include "document/uDesignForm.h"
#include "gui_support.h"
#include "lcl/classes.h"
#include "workspace/uDesignManager.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

struct TWorkspace {
  QWidget Window;
  QTabWidget* Tabs = new QTabWidget(&Window);
  TDesignManager* Manager = new TDesignManager(&Window);
  std::vector<TFrameDesignerEditor*> Editors;

  TFrameDesignerEditor* Add(const char* Name) {
    auto* Sheet = new QWidget;
    Tabs->addTab(Sheet, QString());
    TFrameDesignerEditor* E = TFrameDesignerEditor::CreateEditor(Sheet, false);
    E->DesignForm()->SetName(Name);
    E->MarkUnmodified();
    Manager->AddEditor(E);
    Editors.push_back(E);
    return E;
  }
  ~TWorkspace() {
    for (TFrameDesignerEditor* E : Editors) Manager->RemoveEditor(E);
  }
};

}  // namespace

TEST(DesignManager, CommandsFollowTheActiveDesignAndItsHistory) {
  EnsureGuiApp();
  TWorkspace W;
  W.Tabs->resize(900, 700);
  W.Window.resize(900, 700);
  W.Window.show();
  TFrameDesignerEditor* First = W.Add("Form1");
  TFrameDesignerEditor* Second = W.Add("Form2");
  W.Manager->SetActiveEditor(First);
  for (const TDesignCommand& C : DesignCommands()) {
    QAction* A = W.Manager->Action(C.Id);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->objectName(), QLatin1String(C.Name));
    // An image the row names is one the program carries.
    if (C.Image) EXPECT_FALSE(A->icon().isNull()) << C.Name;
  }
  QAction* Undo = W.Manager->Action(TDesignCommandId::Undo);
  QAction* Copy = W.Manager->Action(TDesignCommandId::Copy);
  EXPECT_FALSE(Undo->isEnabled());
  EXPECT_FALSE(Copy->isEnabled()) << "the form alone is selected";

  // The palette's choice places on the next press and release, then ends.
  std::vector<TFrameDesignerEditor*> Told;
  QObject::connect(W.Manager, &TDesignManager::ModifiedChanged,
                   [&](TFrameDesignerEditor* E) { Told.push_back(E); });
  int Ended = 0;
  QObject::connect(W.Manager, &TDesignManager::PlacingEnded, [&] { ++Ended; });
  W.Manager->SetPlacingClass(&lcl::ClassInfoOf("TButton"));
  TFormIDesigner* D = First->Designer();
  D->MouseDown(true, 0, {20, 20});
  D->MouseUp(true, 0, {20, 20});
  EXPECT_EQ(Ended, 1);
  EXPECT_EQ(W.Manager->PlacingClass(), nullptr);
  ASSERT_NE(First->DesignRoot()->FindComponent("Button1"), nullptr);
  EXPECT_TRUE(First->IsModified());
  EXPECT_FALSE(Second->IsModified());
  EXPECT_NE(std::find(Told.begin(), Told.end(), First), Told.end());
  EXPECT_TRUE(Undo->isEnabled());
  EXPECT_TRUE(Copy->isEnabled());

  // The right-click menu holds the very actions, in their state.
  D->MouseDown(false, 0, {25, 25});
  D->MouseUp(false, 0, {25, 25});
  QMenu* M = D->PopupMenu();
  EXPECT_TRUE(M->actions().contains(Copy));
  EXPECT_TRUE(M->actions().contains(W.Manager->Action(TDesignCommandId::Delete)));
  M->hide();

  // Another design active: its (empty) history decides.
  W.Manager->SetActiveEditor(Second);
  EXPECT_FALSE(Undo->isEnabled());
  W.Manager->SetActiveEditor(First);
  EXPECT_TRUE(Undo->isEnabled());
  Undo->trigger();
  EXPECT_EQ(First->DesignRoot()->FindComponent("Button1"), nullptr);
  EXPECT_FALSE(First->IsModified()) << "back at the save point";
  EXPECT_FALSE(Undo->isEnabled());
}
