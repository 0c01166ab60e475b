// Real Qt input on an embedded design form, through the widgetset's design
// filter: mouse and keys reach the form's designer as the platform's
// messages with client positions, key flags and key data; the pointer's
// screen position is current in Mouse; paints let the designer draw over
// the control; designed widgets never take input; and the model's client
// origins are where Qt shows the children.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include "lcl/canvas.h"
#include "lcl/layout.h"
#include "lcl/menus.h"
#include "lcl/qt/qtwidgetset.h"
#include "lclqt_support.h"
#include "workspace/uDesignRender.h"

using namespace lcl;

namespace {

// Records each message the widgetset's design filter hands to the form's designer, together with
// its sender, and can pin a move or let messages through. The fixture builds a design form holding
// a panel with a button, an edit and a main menu, then embeds it in a shown host widget. Each test
// drives real Qt input, paints or moves, then reads the log through Take to check message kinds,
// client coordinates, key flags and key data, the cursor position, drawing over controls and the
// client origins of children. Consume sets what IsDesignMsg returns except for a pinned move.
class TRecordingDesigner : public TIDesigner {
 public:
  struct TSeen {
    TControl* Sender;
    TLMessage Message;
  };
  // Every message in arrival order, stored by value at arrival, so a move later pinned is logged
  // with its original position; tests clear it first because showing the form already logs moves
  // and sizes.
  std::vector<TSeen> Seen;
  bool Consume = true;
  // When set, every LM_MOVE is rewritten to 8,8 and let through.
  bool PinAt8 = false;
  // Counts only PaintGrid calls made while the form has a canvas.
  int Grids = 0;
  TCustomForm* Form = nullptr;
  std::string Typed;

  bool IsDesignMsg(TControl* Sender, TLMessage& Message) override {
    Seen.push_back({Sender, Message});
    // Only Button1's paints are marked, so the paint test knows where to look for the red square.
    if (Message.Msg == LM_PAINT && Sender->Name() == "Button1") {
      // Drawn after the button painted itself, so it stays on top.
      TCanvas* C = TLMPaint(Message).DC();
      C->Brush()->SetColor(clRed);
      C->FillRect(Rect(0, 0, 4, 4));
    }
    if (PinAt8 && Message.Msg == LM_MOVE) {
      TLMMove(Message).SetPos(8, 8);
      return false;  // the form still moves, to where the message now says
    }
    return Consume;
  }
  // Characters typed reach the designer here as text, apart from the LM_CHAR messages logged in
  // Seen.
  void UTF8KeyPress(std::string& Key) override { Typed += Key; }
  void Modified() override {}
  void Notification(TComponent*, TOperation) override {}
  void PaintGrid() override {
    if (Form && Form->Canvas()) ++Grids;
  }
  void ValidateRename(TComponent*, const std::string&, const std::string&) override {}
  TShiftState GetShiftState() override { return 0; }
  void SelectOnlyThisComponent(TComponent*) override {}
  std::string UniqueName(const std::string& BaseName) override { return BaseName; }
  void PrepareFreeDesigner(bool) override {}

  // Copies of all logged messages with id Msg, oldest first; the log is left as it is, so the same
  // id can be taken again.
  std::vector<TSeen> Take(uint32_t Msg) {
    std::vector<TSeen> Out;
    for (const TSeen& S : Seen)
      if (S.Message.Msg == Msg) Out.push_back(S);
    return Out;
  }
};

class DesignMessages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { EnsureQtWidgetSet(); }

  // The designer is attached before controls are added and the form is shown, so messages from
  // setting everything up are logged as well.
  void SetUp() override {
    Form.reset(new TDesignForm(nullptr));
    Form->SetBounds(8, 8, 400, 300);
    Designer.Form = Form.get();
    Form->SetDesigner(&Designer);
    Panel = Add<TWinControl>("TPanel", Form.get(), 20, 30, 200, 150);
    Button = Add<TControl>("TButton", Panel, 10, 12, 90, 25);
    Button->SetName("Button1");
    Edit = Add<TControl>("TEdit", Form.get(), 240, 30, 100, 23);
    // The main menu gives the form a menu bar, which puts client coordinates on the form
    // MainMenuBarHeight below the widget's own.
    auto* Menu = static_cast<TMainMenu*>(ClassInfoOf("TMainMenu").CreateComponent(Form.get()));
    auto* Item = static_cast<TMenuItem*>(ClassInfoOf("TMenuItem").CreateComponent(Form.get()));
    Item->SetCaption("File");
    Menu->Items()->Add(Item);
    Form->SetMenu(Menu);
    Form->SetDesigning(true, true);
    Host.setGeometry(50, 60, 600, 500);
    Host.show();
    // Embedding in the shown host creates the Qt widgets that WidgetOf returns and the tests send
    // input to.
    lcl::qt::EmbedForm(Form.get(), &Host);
  }
  // Members are destroyed in reverse declaration order, Designer before Form, so the form is
  // detached and freed here while the recorder still exists.
  void TearDown() override {
    Form->SetDesigner(nullptr);
    Form.reset();
  }

  // Creates a control of the named class owned by the form whatever its parent, sets bounds
  // relative to the parent's client area, then gives it that parent.
  template <class T>
  T* Add(const char* Class, TWinControl* Parent, int X, int Y, int W, int H) {
    auto* C = dynamic_cast<T*>(ClassInfoOf(Class).CreateComponent(Form.get()));
    C->SetBounds(X, Y, W, H);
    C->SetParent(Parent);
    return C;
  }
  QWidget* W(const TControl* C) { return lcl::qt::WidgetOf(C); }

  QWidget Host;
  TDesignFormPtr Form;
  TRecordingDesigner Designer;
  TWinControl* Panel = nullptr;
  TControl* Button = nullptr;
  TControl* Edit = nullptr;
};

}  // namespace

TEST_F(DesignMessages, MouseEventsArriveWithClientPositionsAndKeyFlags) {
  QWidget* B = W(Button);
  ASSERT_TRUE(B);
  QTest::mousePress(B, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
  const QPoint Global = B->mapToGlobal(QPoint(5, 6));
  // Mouse must already hold the press's screen position once the press event has been handled.
  EXPECT_EQ(Mouse().CursorPos(), (TPoint{Global.x(), Global.y()}));
  QTest::mouseMove(B, QPoint(9, 10));  // a drag: the button is held
  QTest::mouseRelease(B, Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 8));
  // Below the menu bar on the form itself: client y is under the bar.
  QTest::mousePress(W(Form.get()), Qt::RightButton, Qt::ControlModifier, QPoint(12, 40));
  QTest::mouseRelease(W(Form.get()), Qt::RightButton, Qt::ControlModifier, QPoint(12, 40));
  QTest::mouseDClick(W(Panel), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));
  QTest::mouseRelease(W(Panel), Qt::LeftButton, Qt::NoModifier, QPoint(3, 4));

  struct TCase {
    uint32_t Msg;
    TControl* Sender;
    int X, Y;
    TShiftState Shift;
  };
  const TShiftState Shift = ShiftBit(ssShift), Ctrl = ShiftBit(ssCtrl);
  const TShiftState Left = ShiftBit(ssLeft), Right = ShiftBit(ssRight);
  // A down message carries its own button in the key flags while an up message carries only the
  // modifiers; on the form, y 40 becomes 40 minus the bar height, e.g. 18 if the bar were 22 high.
  const TCase Cases[] = {
      {LM_LBUTTONDOWN, Button, 5, 6, Shift | Left},
      {LM_LBUTTONUP, Button, 7, 8, Shift},
      {LM_MOUSEMOVE, Button, 9, 10, Left},
      {LM_RBUTTONDOWN, Form.get(), 12, 40 - TLayoutEngine::MainMenuBarHeight(), Ctrl | Right},
      {LM_LBUTTONDBLCLK, Panel, 3, 4, Left | ShiftBit(ssDouble)},
  };
  for (const TCase& C : Cases) {
    // Only the first message of each kind is checked, so repeats from the drag or the double click
    // do not matter.
    std::vector<TRecordingDesigner::TSeen> Seen = Designer.Take(C.Msg);
    ASSERT_FALSE(Seen.empty()) << C.Msg;
    TLMMouse M(Seen.front().Message);
    EXPECT_EQ(Seen.front().Sender, C.Sender) << C.Msg;
    EXPECT_EQ(M.XPos(), C.X) << C.Msg;
    EXPECT_EQ(M.YPos(), C.Y) << C.Msg;
    EXPECT_EQ(KeysToShiftState(M.Keys()), C.Shift) << C.Msg;
  }
  // The designed button never handled the press itself, so Qt does not show it held down.
  EXPECT_FALSE(static_cast<QPushButton*>(B)->isDown());
}

TEST_F(DesignMessages, WheelContextMenuAndHoverArriveToo) {
  Designer.Seen.clear();  // showing the form moved and sized everything
  QWidget* B = W(Button);
  const QPoint Local(4, 5), Global = B->mapToGlobal(Local);
  // An angle delta of 0,-120 is one wheel notch downward; the message must carry -120 and Ctrl in
  // its key flags.
  QWheelEvent Wheel(Local, Global, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QContextMenuEvent Menu(QContextMenuEvent::Mouse, Local, Global);
  QEnterEvent Enter(Local, Local, Global);
  QEvent Leave(QEvent::Leave);
  // Sent straight to the button widget in the order the expected list repeats.
  for (QEvent* E : std::initializer_list<QEvent*>{&Wheel, &Menu, &Enter, &Leave})
    QApplication::sendEvent(B, E);

  const std::vector<uint32_t> Want{LM_MOUSEWHEEL, LM_CONTEXTMENU, CM_MOUSEENTER, CM_MOUSELEAVE};
  std::vector<uint32_t> Got;
  // Paints may come between the other messages at any point, so they are left out of the
  // comparison.
  for (const auto& S : Designer.Seen)
    if (S.Message.Msg != LM_PAINT) Got.push_back(S.Message.Msg);
  EXPECT_EQ(Got, Want);
  TLMessage WheelMsg = Designer.Take(LM_MOUSEWHEEL).at(0).Message;
  EXPECT_EQ(TLMMouseWheel(WheelMsg).WheelDelta(), -120);
  EXPECT_EQ(KeysToShiftState(TLMMouseWheel(WheelMsg).Keys()), ShiftBit(ssCtrl));
  // Both carry the pointer's screen position, which Mouse follows too.
  TLMessage MenuMsg = Designer.Take(LM_CONTEXTMENU).at(0).Message;
  EXPECT_EQ(TLMContextMenu(MenuMsg).XPos(), Global.x());
  EXPECT_EQ(TLMContextMenu(MenuMsg).YPos(), Global.y());
  EXPECT_EQ(Mouse().CursorPos(), (TPoint{Global.x(), Global.y()}));
}

TEST_F(DesignMessages, KeysArriveAsVirtualKeysWithTheirShiftState) {
  QWidget* F = W(Form.get());
  EXPECT_EQ(F->focusPolicy(), Qt::ClickFocus);  // so a clicked design form gets the keys
  struct TCase {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    uint32_t DownMsg;
    uint16_t Vk;
    TShiftState Shift;
  };
  // Alt makes the down message a system key down, and Page Down maps to VK_NEXT.
  const TCase Cases[] = {
      {Qt::Key_Right, Qt::ControlModifier, LM_KEYDOWN, VK_RIGHT, ShiftBit(ssCtrl)},
      {Qt::Key_Up, Qt::ShiftModifier, LM_KEYDOWN, VK_UP, ShiftBit(ssShift)},
      {Qt::Key_Delete, Qt::NoModifier, LM_KEYDOWN, VK_DELETE, 0},
      {Qt::Key_Escape, Qt::NoModifier, LM_KEYDOWN, VK_ESCAPE, 0},
      {Qt::Key_F5, Qt::NoModifier, LM_KEYDOWN, VK_F5, 0},
      {Qt::Key_PageDown, Qt::NoModifier, LM_KEYDOWN, VK_NEXT, 0},
      {Qt::Key_X, Qt::AltModifier, LM_SYSKEYDOWN, VK_X, ShiftBit(ssAlt)},
      {Qt::Key_7, Qt::NoModifier, LM_KEYDOWN, VK_7, 0},
  };
  // QTest presses the modifier keys first; each key is found by its code.
  auto Find = [&](uint16_t Vk, bool Down) -> const TLMessage* {
    for (const auto& S : Designer.Seen) {
      const uint32_t M = S.Message.Msg;
      const bool IsDown = M == LM_KEYDOWN || M == LM_SYSKEYDOWN;
      const bool IsUp = M == LM_KEYUP || M == LM_SYSKEYUP;
      // Matching by the code in WParam and by the form as sender skips the messages of the
      // modifier keys pressed around the key.
      if ((Down ? IsDown : IsUp) && S.Message.WParam == Vk && S.Sender == Form.get())
        return &S.Message;
    }
    return nullptr;
  };
  for (const TCase& C : Cases) {
    // Cleared for each case so Find cannot match a message left from an earlier key.
    Designer.Seen.clear();
    QTest::keyClick(F, C.Key, C.Mods);
    const TLMessage* Down = Find(C.Vk, true);
    ASSERT_TRUE(Down) << C.Vk;
    EXPECT_EQ(Down->Msg, C.DownMsg) << C.Vk;
    // The modifiers are read back from the key data in LParam.
    EXPECT_EQ(KeyDataToShiftState(Down->LParam), C.Shift) << C.Vk;
    EXPECT_TRUE(Find(C.Vk, false)) << C.Vk;
  }
  // Typed text comes as text and as characters after the key.
  Designer.Seen.clear();
  Designer.Typed.clear();
  // One character key must give exactly one LM_CHAR and the same character through UTF8KeyPress.
  QTest::keyClick(F, 'a');
  std::vector<TRecordingDesigner::TSeen> Chars = Designer.Take(LM_CHAR);
  ASSERT_EQ(Chars.size(), 1u);
  EXPECT_EQ(TLMKey(Chars[0].Message).CharCode(), 'a');
  EXPECT_EQ(Designer.Typed, "a");
}

TEST_F(DesignMessages, InputNeverReachesDesignedWidgetsEvenWhenNotConsumed) {
  auto* B = qobject_cast<QPushButton*>(W(Button));
  auto* E = qobject_cast<QLineEdit*>(W(Edit));
  ASSERT_TRUE(B && E);
  bool Clicked = false;
  QObject::connect(B, &QPushButton::clicked, B, [&] { Clicked = true; });
  // Run once with the recorder letting messages through and once with no designer at all, so only
  // the widgetset's own filtering keeps the widgets inert.
  for (bool WithDesigner : {true, false}) {
    Designer.Consume = false;
    Form->SetDesigner(WithDesigner ? &Designer : nullptr);
    QTest::mouseClick(B, Qt::LeftButton);
    QTest::keyClicks(E, "typed");
    // Space on a push button with focus would click it, so keys are checked as well as the mouse.
    QTest::keyClick(B, Qt::Key_Space);
    EXPECT_FALSE(Clicked) << WithDesigner;
    EXPECT_TRUE(E->text().isEmpty()) << WithDesigner;
  }
  // Put back so TearDown detaches the recorder as in every other test.
  Form->SetDesigner(&Designer);
}

TEST_F(DesignMessages, PaintsLetTheDesignerDrawOverTheControl) {
  Designer.Seen.clear();
  // Grabbing renders the form widget, which sends the paint messages logged here.
  const QImage Image = W(Form.get())->grab().toImage();
  EXPECT_FALSE(Designer.Take(LM_PAINT).empty());
  EXPECT_GT(Designer.Grids, 0);  // the form painted its grid through its designer
  // The designer's red square sits over the button's top left corner.
  const QPoint Corner = W(Button)->mapTo(W(Form.get()), QPoint(1, 1));
  EXPECT_EQ(Image.pixelColor(Corner), QColor(Qt::red));
  // And the paint message always carries a canvas.
  for (const auto& S : Designer.Take(LM_PAINT)) {
    TLMessage M = S.Message;
    EXPECT_TRUE(TLMPaint(M).DC());
  }
}

TEST_F(DesignMessages, AMoveTheDesignerRewritesIsTaken) {
  Designer.PinAt8 = true;
  // The form asks for 60,70, the designer rewrites the move to 8,8 and lets it through, so the
  // model and the Qt widget both end at 8,8.
  Form->SetBounds(60, 70, 400, 300);
  EXPECT_EQ(Form->Left(), 8);
  EXPECT_EQ(Form->Top(), 8);
  EXPECT_EQ(W(Form.get())->pos(), QPoint(8, 8));
}

TEST_F(DesignMessages, ClientOriginsAreWhereQtShowsTheChildren) {
  // A captioned group box holding a label and a nested panel with a button adds levels whose
  // client origins must add up too.
  auto* Box = Add<TWinControl>("TGroupBox", Panel, 100, 20, 90, 100);
  Box->SetCaption("Group");
  auto* InBox = Add<TControl>("TLabel", Box, 4, 5, 40, 15);
  auto* Deep = Add<TWinControl>("TPanel", Box, 10, 40, 60, 40);
  auto* InDeep = Add<TControl>("TButton", Deep, 2, 3, 30, 20);
  auto Global = [](TControl* C) {
    QPoint G = lcl::qt::WidgetOf(C)->mapToGlobal(QPoint(0, 0));
    return TPoint{G.x(), G.y()};
  };
  auto Plus = [](TPoint A, int X, int Y) { return TPoint{A.X + X, A.Y + Y}; };
  for (TControl* C :
       std::initializer_list<TControl*>{Panel, Button, Edit, Box, InBox, Deep, InDeep}) {
    ASSERT_TRUE(W(C)) << C->Name();
    // A child's screen position must be its parent's client origin plus its Left and Top, e.g.
    // origin 100,200 with Left 10 and Top 12 gives 110,212.
    EXPECT_EQ(Plus(C->Parent()->ClientOrigin(), C->Left(), C->Top()), Global(C))
        << C->ClassName() << " at " << C->Left() << "," << C->Top();
  }
  // The form's client area starts below its menu bar.
  EXPECT_EQ(Form->ClientOrigin(), Plus(Global(Form.get()), 0, TLayoutEngine::MainMenuBarHeight()));
  // The button's client origin is expected at its widget's own screen top left.
  EXPECT_EQ(Button->ClientOrigin(), Global(Button));
}
