// Messages of designed controls, with no widget: they reach the designer of
// the form (a frame's too) with their numbers and fields intact, a designer
// that consumes a message keeps it from the control, a rewritten place is
// taken, and key flags and key data give the platform's shift states.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "lcl/forms.h"

using namespace lcl;

namespace {

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

class TRecordingDesigner : public TIDesigner {
 public:
  struct TSeen {
    TControl* Sender;
    TLMessage Message;
  };
  std::vector<TSeen> Seen;
  bool Consume = true;
  // Rewrites the place of moves, as a designer keeping its form still does.
  bool PinAt8 = false;

  bool IsDesignMsg(TControl* Sender, TLMessage& Message) override {
    Seen.push_back({Sender, Message});
    if (PinAt8 && Message.Msg == LM_MOVE) {
      TLMMove(Message).SetPos(8, 8);
      return false;
    }
    if (PinAt8 && Message.Msg == LM_WINDOWPOSCHANGED) {
      TLMWindowPosChanged(Message).WindowPos()->X = 8;
      TLMWindowPosChanged(Message).WindowPos()->Y = 8;
      return false;
    }
    if (Message.Msg == LM_CONTEXTMENU) Message.Result = 1;
    return Consume;
  }
  void UTF8KeyPress(std::string&) override {}
  void Modified() override {}
  void Notification(TComponent*, TOperation) override {}
  void PaintGrid() override {}
  void ValidateRename(TComponent*, const std::string&, const std::string&) override {}
  TShiftState GetShiftState() override { return 0; }
  void SelectOnlyThisComponent(TComponent*) override {}
  std::string UniqueName(const std::string& BaseName) override { return BaseName; }
  void PrepareFreeDesigner(bool) override {}
};

struct Messages : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Root{new TForm(nullptr)};
  TForm* Form = Root.get();
  TRecordingDesigner Designer;

  Messages() { Form->SetDesigner(&Designer); }
  ~Messages() override { Form->SetDesigner(nullptr); }

  template <class T = TControl>
  T* Add(const char* ClassName, TWinControl* Parent, TComponent* Owner = nullptr) {
    auto* C = dynamic_cast<T*>(ClassInfoOf(ClassName).CreateComponent(Owner ? Owner : Form));
    C->SetParent(Parent);
    return C;
  }
};

}  // namespace

TEST_F(Messages, DesignedControlsHandTheirMessagesToTheFormsDesigner) {
  auto* Panel = Add<TWinControl>("TPanel", Form);
  auto* Button = Add("TButton", Panel);
  // A frame document's root: the frame is its own owner's root, yet it sits
  // on the design form, whose designer sees its controls.
  auto* Frame = Add<TWinControl>("TFrame", Form);
  auto* InFrame = Add("TLabel", Frame, Frame);
  Form->SetDesigning(true, true);
  Frame->SetDesigning(true, true);

  EXPECT_EQ(FindRootDesigner(InFrame), &Designer);
  EXPECT_EQ(GetParentForm(InFrame), Form);
  EXPECT_EQ(GetDesignerForm(Button), Form);

  struct TCase {
    TControl* Sender;
    TLMessage Message;
  };
  TWindowPos Pos{0, 0, 1, 2, 3, 4, 0};
  const TCase Cases[] = {
      {Button, TLMMouse::Make(LM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 5, -6)},
      {Panel, TLMMouse::Make(LM_MOUSEMOVE, 0, 70000, -70000)},
      {InFrame, TLMKey::Make(LM_KEYDOWN, VK_RIGHT, KF_CTRLDOWN_DATA)},
      {Form, TLMMouseWheel::Make(MK_CONTROL, -120, 300, 400)},
      {Form, TLMWindowPosChanged::Make(&Pos)},
      {Frame, {CM_MOUSEENTER, 0, 0, 0}},
  };
  for (const TCase& C : Cases) {
    TLMessage M = C.Message;
    C.Sender->WndProc(M);
  }
  ASSERT_EQ(Designer.Seen.size(), std::size(Cases));
  for (size_t I = 0; I < std::size(Cases); ++I) {
    EXPECT_EQ(Designer.Seen[I].Sender, Cases[I].Sender) << I;
    EXPECT_EQ(Designer.Seen[I].Message.Msg, Cases[I].Message.Msg) << I;
  }
  // The fields arrive as they were packed; far points are clamped, not wrapped.
  TLMMouse Press(Designer.Seen[0].Message);
  EXPECT_EQ(Press.XPos(), 5);
  EXPECT_EQ(Press.YPos(), -6);
  EXPECT_EQ(KeysToShiftState(Press.Keys()), ShiftBit(ssShift) | ShiftBit(ssLeft));
  TLMMouse Far(Designer.Seen[1].Message);
  EXPECT_EQ(Far.XPos(), 32767);
  EXPECT_EQ(Far.YPos(), -32768);
  TLMKey Key(Designer.Seen[2].Message);
  EXPECT_EQ(Key.CharCode(), VK_RIGHT);
  EXPECT_EQ(KeyDataToShiftState(Key.KeyData()), ShiftBit(ssCtrl));
  TLMMouseWheel Wheel(Designer.Seen[3].Message);
  EXPECT_EQ(Wheel.WheelDelta(), -120);
  EXPECT_EQ(Wheel.Keys(), MK_CONTROL);
  EXPECT_EQ(Wheel.YPos(), 400);
  EXPECT_EQ(TLMWindowPosChanged(Designer.Seen[4].Message).WindowPos(), &Pos);

  // The answer the designer gives comes back through Perform.
  EXPECT_EQ(Button->Perform(LM_CONTEXTMENU, 0, 0), 1);
}

TEST_F(Messages, OnlyDesignedControlsWithADesignerAreRouted) {
  auto* Button = Add("TButton", Form);
  Button->Perform(LM_LBUTTONDOWN, 0, 0);  // not being designed
  EXPECT_TRUE(Designer.Seen.empty());

  Form->SetDesigning(true, true);
  TLMessage M{LM_LBUTTONDOWN, 0, 0, 0};
  EXPECT_TRUE(Button->DoDesignMsg(M));
  Designer.Consume = false;
  EXPECT_FALSE(Button->DoDesignMsg(M));

  // A designed control on no form, or on a form without designer.
  auto* Loose = Add("TButton", nullptr);
  Loose->SetDesigning(true);
  EXPECT_FALSE(Loose->DoDesignMsg(M));
  Form->SetDesigner(nullptr);
  EXPECT_FALSE(Button->DoDesignMsg(M));
  EXPECT_EQ(FindRootDesigner(Button), nullptr);
  EXPECT_EQ(Designer.Seen.size(), 2u);
}

TEST_F(Messages, ARewrittenPlaceIsTakenAndAnUntouchedOneIsNot) {
  Form->SetDesigning(true, true);
  Designer.PinAt8 = true;
  Form->SetBounds(40, 50, 300, 200);
  TLMessage Move = TLMMove::Make(Form->Left(), Form->Top());
  Form->WndProc(Move);
  EXPECT_EQ(Form->BoundsRect(), (TRect{8, 8, 308, 208}));

  Form->SetBounds(70, 80, 300, 200);
  TWindowPos Pos{0, 0, 70, 80, 300, 200, 0};
  TLMessage Changed = TLMWindowPosChanged::Make(&Pos);
  Form->WndProc(Changed);
  EXPECT_EQ(Form->BoundsRect(), (TRect{8, 8, 308, 208}));

  // A place beyond 16 bits travels clamped; that alone is no request to move.
  Designer.PinAt8 = false;
  Designer.Consume = false;
  auto* Far = Add("TButton", Form);
  Far->SetBounds(100000, -100000, 10, 10);
  TLMessage FarMove = TLMMove::Make(Far->Left(), Far->Top());
  Far->WndProc(FarMove);
  EXPECT_EQ(Far->Left(), 100000);
  EXPECT_EQ(Far->Top(), -100000);
}

TEST(ShiftStates, FromMouseKeyFlagsAndKeyData) {
  struct TMouseCase {
    uintptr_t Keys;
    TShiftState Expected;
  };
  const TMouseCase MouseCases[] = {
      {0, 0},
      {MK_SHIFT, ShiftBit(ssShift)},
      {MK_CONTROL | MK_LBUTTON, ShiftBit(ssCtrl) | ShiftBit(ssLeft)},
      {MK_RBUTTON | MK_MBUTTON, ShiftBit(ssRight) | ShiftBit(ssMiddle)},
      {MK_XBUTTON1 | MK_XBUTTON2, ShiftBit(ssExtra1) | ShiftBit(ssExtra2)},
      {MK_LBUTTON | MK_DOUBLECLICK, ShiftBit(ssLeft) | ShiftBit(ssDouble)},
      {MK_TRIPLECLICK | MK_QUADCLICK, ShiftBit(ssTriple) | ShiftBit(ssQuad)},
      {MK_ALT, ShiftBit(ssAlt)},
  };
  for (const TMouseCase& C : MouseCases) {
    EXPECT_EQ(KeysToShiftState(C.Keys), C.Expected) << C.Keys;
    EXPECT_EQ(ShiftStateToKeys(C.Expected), C.Keys) << C.Keys;
  }

  struct TDataCase {
    int64_t KeyData;
    TShiftState Expected;
  };
  const TDataCase DataCases[] = {
      {0x001E0001, 0},  // repeat count and scan code say nothing of modifiers
      {0x20000001, ShiftBit(ssAlt)},
      {int64_t(0xC0000001), 0},  // released, previously down
      {KF_SHIFTDOWN_DATA | KF_CTRLDOWN_DATA, ShiftBit(ssShift) | ShiftBit(ssCtrl)},
      {KF_METADOWN_DATA | KF_ALTDOWN_DATA, ShiftBit(ssMeta) | ShiftBit(ssAlt)},
  };
  for (const TDataCase& C : DataCases)
    EXPECT_EQ(KeyDataToShiftState(C.KeyData), C.Expected) << std::hex << C.KeyData;

  // The set's bits are the platform's order (ssShift, ssAlt, ssCtrl first),
  // which KeyDown's Shift argument already uses.
  EXPECT_EQ(ShiftBit(ssShift) | ShiftBit(ssAlt) | ShiftBit(ssCtrl), 7u);
  EXPECT_EQ(ShiftBit(ssDouble), 1u << 6);
}

TEST(MessageNumbers, AreThePlatforms) {
  // Designers and widgetsets elsewhere agree on these numbers; a slip here
  // silently routes a message to the wrong case.
  const std::pair<uint32_t, uint32_t> Numbers[] = {
      {LM_MOVE, 3},
      {LM_PAINT, 15},
      {LM_WINDOWPOSCHANGED, 71},
      {LM_CONTEXTMENU, 123},
      {LM_KEYDOWN, 256},
      {LM_KEYUP, 257},
      {LM_CHAR, 258},
      {LM_SYSKEYDOWN, 260},
      {LM_KEYLAST, 264},
      {LM_SYSCOMMAND, 274},
      {LM_MOUSEMOVE, 512},
      {LM_LBUTTONDOWN, 513},
      {LM_LBUTTONUP, 514},
      {LM_LBUTTONDBLCLK, 515},
      {LM_RBUTTONDOWN, 516},
      {LM_RBUTTONUP, 517},
      {LM_MBUTTONDOWN, 519},
      {LM_MOUSEWHEEL, 522},
      {LM_MOUSELAST, 526},
      {CM_MOUSEENTER, 45075},
      {CM_MOUSELEAVE, 45076},
      {LM_LBUTTONTRIPLECLK, 66630},
      {LM_MOUSEENTER, 66636},
      {LM_XBUTTONQUADCLK, 66639},
      {VK_BACK, 8},
      {VK_TAB, 9},
      {VK_RETURN, 13},
      {VK_SHIFT, 16},
      {VK_CONTROL, 17},
      {VK_MENU, 18},
      {VK_ESCAPE, 27},
      {VK_PRIOR, 33},
      {VK_HOME, 36},
      {VK_LEFT, 37},
      {VK_DOWN, 40},
      {VK_INSERT, 45},
      {VK_DELETE, 46},
      {VK_0, 48},
      {VK_A, 65},
      {VK_Z, 90},
      {VK_F1, 112},
      {VK_F12, 123},
  };
  for (auto [Got, Want] : Numbers) EXPECT_EQ(Got, Want);
  EXPECT_TRUE(IsMouseMsg(LM_LBUTTONQUADCLK));
  EXPECT_FALSE(IsMouseMsg(CM_MOUSEENTER));
  EXPECT_TRUE(IsKeyMsg(LM_SYSCHAR));
}
