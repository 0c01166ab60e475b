// The designer controller as the platform sees it: the form's Designer for
// exactly as long as it lives (so the widgetset routes the design's messages
// to it), and the naming rule behind UniqueName.
#include <gtest/gtest.h>

#include "designer/uDesigner.h"
#include "gui_support.h"
#include "lcl/forms.h"
#include "workspace/uDesignRender.h"

using namespace lcl;

TEST(FormIDesigner, IsTheFormsDesignerWhileItLives) {
  EnsureGuiApp();
  TDesignFormPtr Form(new TDesignForm(nullptr));
  auto* Panel = dynamic_cast<TWinControl*>(ClassInfoOf("TPanel").CreateComponent(Form.get()));
  Panel->SetParent(Form.get());
  auto* Button = dynamic_cast<TControl*>(ClassInfoOf("TButton").CreateComponent(Form.get()));
  Button->SetParent(Panel);
  {
    TFormIDesigner Designer(Form.get(), nullptr);
    EXPECT_EQ(Form->Designer(), &Designer);
    EXPECT_EQ(Designer.LookupRoot(), Form.get());
    EXPECT_EQ(FindRootDesigner(Button), &Designer);
    EXPECT_TRUE(Button->HasState(csDesigning));
    // Input is the designer's; moves and sizes pass on to the control.
    TLMessage M = TLMMouse::Make(LM_MOUSEMOVE, 0, 1, 1);
    EXPECT_TRUE(Button->DoDesignMsg(M));
    TLMessage Move = TLMMove::Make(3, 4);
    EXPECT_FALSE(Button->DoDesignMsg(Move));
  }
  EXPECT_EQ(Form->Designer(), nullptr);
  EXPECT_EQ(FindRootDesigner(Button), nullptr);
  EXPECT_FALSE(Button->HasState(csDesigning));
}

TEST(FormIDesigner, UniqueNameDropsTheFirstCharacterAndTakesTheFirstFreeNumber) {
  EnsureGuiApp();
  TDesignFormPtr Form(new TDesignForm(nullptr));
  TFormIDesigner Designer(Form.get(), nullptr);
  for (const char* Name : {"Button1", "Button3"})
    ClassInfoOf("TButton").CreateComponent(Form.get())->SetName(Name);
  EXPECT_EQ(Designer.UniqueName("TButton"), "Button2");
  EXPECT_EQ(Designer.UniqueName("Button"), "utton1");
  EXPECT_EQ(Designer.UniqueName("TAction"), "Action1");
  // Names are compared as the platform does, ignoring case.
  EXPECT_EQ(Designer.UniqueName("Tbutton"), "button2");
  // No cap: the first free number, however far.
  for (int I = 1; I <= 150; ++I)
    ClassInfoOf("TTimer").CreateComponent(Form.get())->SetName("Timer" + std::to_string(I));
  EXPECT_EQ(Designer.UniqueName("TTimer"), "Timer151");
}
