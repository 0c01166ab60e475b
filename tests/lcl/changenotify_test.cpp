// Change listeners: every way a published property changes reaches them,
// nothing does while a design is read, and listeners may remove themselves or
// free components while they are being told.
#include "lcl/changenotify.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lcl/actnlist.h"
#include "lcl/collection.h"
#include "lcl/forms.h"
#include "lcl/graphics.h"
#include "lcl/menus.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"

using namespace lcl;

namespace {

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

using TChange = std::pair<std::string, std::string>;  // component name, property

// Each notification is logged as component name and property. OnChange runs after logging, so a
// test can act while listeners are being told.
struct TRecorder : IChangeListener {
  std::vector<TChange> Log;
  std::function<void(TComponent*)> OnChange;
  void ComponentChanged(TComponent* C, std::string_view Prop) override {
    // The name is read when the notice arrives, so a rename is logged under the new name.
    Log.emplace_back(C->Name(), std::string(Prop));
    if (OnChange) OnChange(C);
  }
  bool Heard(const TChange& C) const { return std::find(Log.begin(), Log.end(), C) != Log.end(); }
};

struct ChangeListeners : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  TForm* Form = Root.get();
  TRecorder Rec;

  ChangeListeners() { Form->SetName("Form1"); }
  // The destructor body runs before members are destroyed, so every registration made with the
  // fixture as owner is dropped while Rec and the form still exist.
  ~ChangeListeners() override { RemoveChangeListeners(this); }

  template <class T = TComponent>
  T* Add(const char* ClassName, const char* Name) {
    TComponent* C = ClassInfoOf(ClassName).CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Form);
    return dynamic_cast<T*>(C);
  }
  // A null root means the listener hears changes on every design, as the registration test shows.
  void Listen(IChangeListener* L, const TComponent* ForRoot) {
    AddChangeListener(L, ForRoot, this);
  }
};

// Goes through the generic ordinal setter found by property name, not the class's typed setter.
void SetProp(TPersistent* I, const char* Name, int64_t V) {
  SetOrdProp(I, GetPropInfo(I, Name), V);
}

}  // namespace

TEST_F(ChangeListeners, EveryKindOfEditIsHeardOnItsComponent) {
  auto* Button = Add<TControl>("TButton", "Button1");
  auto* Timer = Add("TTimer", "Timer1");
  auto* Bar = Add<TControl>("TStatusBar", "StatusBar1");
  auto* Menu = Add<TMenu>("TMainMenu", "MainMenu1");
  auto* File = Add<TMenuItem>("TMenuItem", "File1");
  auto* Open = Add<TMenuItem>("TMenuItem", "Open1");
  auto* Save = Add<TMenuItem>("TMenuItem", "Save1");
  Menu->Items()->Add(File);
  File->Add(Open);
  File->Add(Save);
  auto* List = Add("TActionList", "ActionList1");
  auto* Action = Add<TCustomAction>("TAction", "Action1");
  // Linking the action to its list through SetParentComponent.
  Action->SetParentComponent(List);
  auto* Panels = static_cast<TCollection*>(GetObjectProp(Bar, GetPropInfo(Bar, "Panels")));
  Panels->Add();
  // Listening starts only after the setup is built.
  Listen(&Rec, Form);

  // Some edits are reported under other names. Bounds report as BoundsRect, and font edits report
  // on the owning control as Font. A collection item reports on its bar with an empty property,
  // and menu structure changes report on the parent as Items.
  struct TCase {
    const char* What;
    std::function<void()> Edit;
    TChange Expected;
  } Cases[] = {
      {"typed setter", [&] { Button->SetText("Go"); }, {"Button1", "Caption"}},
      {"generic setter", [&] { SetProp(Button, "Enabled", 0); }, {"Button1", "Enabled"}},
      {"store-kept property", [&] { SetProp(Button, "Default", 1); }, {"Button1", "Default"}},
      {"bounds", [&] { Button->SetBounds(5, 6, 70, 20); }, {"Button1", "BoundsRect"}},
      {"rename", [&] { Button->SetName("OkButton"); }, {"OkButton", "Name"}},
      {"font by its setter",
       [&] { Button->Font()->SetStyle(TFontStyles(1)); },
       {"OkButton", "Font"}},
      {"font by the generic setter",
       [&] { SetProp(Button->Font(), "Style", 3); },
       {"OkButton", "Font"}},
      {"non-visual, generic", [&] { SetProp(Timer, "Interval", 250); }, {"Timer1", "Interval"}},
      {"non-visual, marker", [&] { Timer->SetDesignLeft(40); }, {"Timer1", "DesignInfo"}},
      {"tag", [&] { Timer->SetTag(7); }, {"Timer1", "Tag"}},
      {"collection item",
       [&] { SetStrProp(Panels->Items(0), GetPropInfo(Panels->Items(0), "Text"), "Ready"); },
       {"StatusBar1", ""}},
      {"action caption", [&] { Action->SetCaption("Open..."); }, {"Action1", "Caption"}},
      {"menu item caption", [&] { Open->SetCaption("&Open"); }, {"Open1", "Caption"}},
      {"menu item, generic", [&] { SetProp(Save, "Checked", 1); }, {"Save1", "Checked"}},
      {"menu item moved", [&] { Save->SetMenuIndex(0); }, {"File1", "Items"}},
      {"menu item removed", [&] { File->Remove(Open); }, {"File1", "Items"}},
      {"top-level item inserted", [&] { Menu->Items()->Insert(0, Open); }, {"MainMenu1", "Items"}},
      {"menu item freed", [&] { Save->Free(); }, {"File1", "Items"}},
  };
  // The log is cleared before each edit, and Heard checks only that the expected change is
  // present, not that it was the only one.
  for (auto& C : Cases) {
    SCOPED_TRACE(C.What);
    Rec.Log.clear();
    C.Edit();
    EXPECT_TRUE(Rec.Heard(C.Expected)) << C.Expected.first << "." << C.Expected.second;
  }
  // Menu edits also tell the form showing the menu, so its bar follows.
  Rec.Log.clear();
  File->SetCaption("&File");
  EXPECT_TRUE(Rec.Heard({"Form1", "Menu"}));
}

TEST_F(ChangeListeners, RegistrationsForARootHearOnlyThatDesign) {
  std::unique_ptr<TForm, TFreeLater> Other{new TForm(nullptr)};
  Other->SetName("Other");
  auto* Mine = Add<TControl>("TButton", "Button1");
  TRecorder Everything;
  Listen(&Rec, Form);
  // The null-root listener hears both forms, while Rec, bound to Form, hears only its own design.
  Listen(&Everything, nullptr);
  Mine->SetText("a");
  Other->SetText("b");
  EXPECT_TRUE(Rec.Heard({"Button1", "Caption"}));
  EXPECT_FALSE(Rec.Heard({"Other", "Caption"}));
  EXPECT_TRUE(Everything.Heard({"Button1", "Caption"}));
  EXPECT_TRUE(Everything.Heard({"Other", "Caption"}));

  RemoveChangeListener(&Everything);
  const size_t Before = Everything.Log.size();
  Other->SetText("c");
  // After removal, an edit on the other form leaves the log size unchanged.
  EXPECT_EQ(Everything.Log.size(), Before);
}

TEST_F(ChangeListeners, NothingIsHeardWhileADesignIsRead) {
  Listen(&Rec, nullptr);
  const std::string Text =
      "object Form1: TForm\n"
      "  Caption = 'Read'\n"
      "  Menu = MainMenu1\n"
      "  object Panel1: TPanel\n"
      "    Caption = 'P'\n"
      "    Font.Style = [fsBold]\n"
      "    object Button1: TButton\n"
      "      Caption = 'B'\n"
      "    end\n"
      "  end\n"
      "  object MainMenu1: TMainMenu\n"
      "    Left = 10\n"
      "    object File1: TMenuItem\n"
      "      Caption = 'File'\n"
      "      object Open1: TMenuItem\n"
      "        Caption = 'Open'\n"
      "        Checked = True\n"
      "      end\n"
      "    end\n"
      "  end\n"
      "  object Timer1: TTimer\n"
      "    Interval = 5\n"
      "  end\n"
      "end\n";
  const std::string Bin = ObjectTextToBinary(Text);
  TReadOnlyMemoryStream In(Bin);
  TReader Reader(In);
  // The whole design, including the menu, font and timer values, is read with no change reported.
  Reader.ReadRootComponent(Form);
  EXPECT_EQ(Rec.Log, std::vector<TChange>{});
  ASSERT_NE(Form->FindComponent("Open1"), nullptr);

  // Pasting into a design is reading too.
  const std::string Piece = ObjectTextToBinary(
      "object Panel2: TPanel\n"
      "  object Button2: TButton\n"
      "  end\n"
      "end\n");
  TReadOnlyMemoryStream PieceIn(Piece);
  TReader Paster(PieceIn);
  // Components read into an existing design, with the form as both owner and parent, are also not
  // reported.
  Paster.ReadComponents(Form, Form, nullptr);
  EXPECT_EQ(Rec.Log, std::vector<TChange>{});
  ASSERT_NE(Form->FindComponent("Button2"), nullptr);
}

TEST_F(ChangeListeners, ListenersMayRemoveListenersWhileBeingTold) {
  auto* Button = Add<TControl>("TButton", "Button1");
  TRecorder First, Second, Late;
  // During the first notice, First removes itself and Second, then adds Late.
  First.OnChange = [&](TComponent*) {
    RemoveChangeListener(&First);
    RemoveChangeListener(&Second);
    AddChangeListener(&Late, nullptr, this);
  };
  Listen(&First, nullptr);
  Listen(&Second, nullptr);
  Button->SetText("x");
  EXPECT_EQ(First.Log.size(), 1u);
  // Second registered before the change began, yet its removal takes effect within the same round,
  // so it is never told.
  EXPECT_TRUE(Second.Log.empty());
  EXPECT_TRUE(Late.Log.empty());  // added during the change: hears the next one
  Button->SetText("y");
  EXPECT_EQ(First.Log.size(), 1u);
  // First stays at one entry after removing itself, and Late hears only the second edit.
  EXPECT_EQ(Late.Log, (std::vector<TChange>{{"Button1", "Caption"}}));
}

TEST_F(ChangeListeners, AComponentFreedWhileBeingToldIsNotHandedOn) {
  auto* Button = Add<TControl>("TButton", "Button1");
  auto* Timer = Add("TTimer", "Timer1");
  auto* Item = Add<TMenuItem>("TMenuItem", "Item1");
  auto* Label = Add<TControl>("TLabel", "Label1");
  TRecorder Killer, After;
  // Killer frees whatever component it is told about.
  Killer.OnChange = [&](TComponent* C) { C->Free(); };
  Listen(&Killer, Form);
  // Killer is registered before After, so the test expects listeners to be told in registration
  // order and the freed component never to reach After.
  Listen(&After, Form);
  // Generic setters (typed or store-kept underneath), bounds, menu items.
  SetProp(Button, "Enabled", 0);
  SetProp(Timer, "Interval", 5);
  Item->SetCaption("y");
  Label->SetBounds(1, 2, 3, 4);
  for (const char* Name : {"Button1", "Timer1", "Item1", "Label1"}) {
    EXPECT_EQ(Form->FindComponent(Name), nullptr) << Name;
    // Every edited component must be gone, and After's log must hold no entry for any of them.
    for (const TChange& C : After.Log) EXPECT_NE(C.first, Name);
  }
}
