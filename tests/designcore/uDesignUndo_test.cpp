// Undo and redo of design actions: every action undone gives back the design
// stream byte for byte, redone gives the stream after it; merging, the save
// point, the memory cap and a failing restore; and a long seeded run of
// random actions with undo and redo mixed in.
#include "designer/core/uDesignUndo.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "designer/core/uDesignUndoState.h"
#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "lcl/actnlist.h"
#include "lcl/changenotify.h"
#include "lcl/forms.h"
#include "lcl/graphics.h"
#include "lcl/layout.h"
#include "lcl/menus.h"
#include "lcl/streaming/streams.h"

using namespace lcl;

namespace {

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

// A small design: a panel with two buttons, a label anchored to the first,
// a popup menu the first button uses, a timer placed on the surface, and an
// action list whose action the second button is linked to.
struct TDesign {
  // The form has no owner and is freed through TFreeLater when the TDesign goes away. Make passes
  // this form as owner to every component it creates, so FindComponent on it reaches nested
  // controls too.
  std::unique_ptr<TDesignForm, TFreeLater> Form{new TDesignForm(nullptr)};
  // Targets are made and named before anything refers to them, so each lookup through C finds its
  // object. The layout engine is activated last, once every anchor is set.
  TDesign() {
    Form->SetDesigning(true);
    Form->SetName("Form1");
    auto* Panel = Make<TWinControl>("TPanel", "Panel1", Form.get());
    Panel->SetBounds(8, 8, 200, 120);
    Make<TControl>("TButton", "Button1", Panel)->SetBounds(10, 10, 75, 25);
    Make<TControl>("TButton", "Button2", Panel)->SetBounds(10, 50, 75, 25);
    auto* Label = Make<TControl>("TLabel", "Label1", Form.get());
    Label->SetBounds(220, 20, 40, 15);
    // With the label anchored to Button1, deleting Button1 clears this reference (checked below),
    // and undo must point it at the recreated button.
    SetPropValue(Label, "AnchorSideLeft.Control", TPropValue::Object(C("Button1")));
    SetPropValue(Label, "AnchorSideLeft.Side", TPropValue::Ordinal(1));  // asrBottom
    SetPropValue(Label, "FocusControl", TPropValue::Object(C("Button2")));
    auto* Popup = Make<TComponent>("TPopupMenu", "PopupMenu1");
    auto* Item = Make<TComponent>("TMenuItem", "MenuItem1");
    // MenuItem1 goes into the popup's Items. The random test never deletes a TMenuItem on its own.
    static_cast<TMenu*>(Popup)->Items()->Add(static_cast<TMenuItem*>(Item));
    SetPropValue(C("Button1"), "PopupMenu", TPropValue::Object(Popup));
    // Two 16-bit values packed into one int: 40 in the high half and 300 in the low, 40*65536+300
    // = 2621740.
    Make<TComponent>("TTimer", "Timer1")->SetDesignInfo((40 << 16) | 300);
    auto* List = Make<TComponent>("TActionList", "ActionList1");
    auto* Act = Make<TComponent>("TAction", "Action1");
    static_cast<TContainedAction*>(Act)->SetActionList(static_cast<TCustomActionList*>(List));
    SetStrProp(Act, "Caption", "Run");
    // Linking Button2 to Action1 gives "delete action" a reference that undo has to restore.
    SetPropValue(C("Button2"), "Action", TPropValue::Object(Act));
    // Deleting Button1 clears the active control, and undo must set it again.
    Form->SetActiveControl(static_cast<TWinControl*>(C("Button1")));
    // Laid out as when shown, so anchors move what undo was not told about.
    TLayoutEngine::Activate(Form.get());
  }
  // The cast to T is unchecked, so T must fit the class named by Class.
  template <class T>
  T* Make(const char* Class, const char* Name, TWinControl* Parent = nullptr) {
    // The owner is always the form, whatever Parent is.
    TComponent* X = ClassInfoOf(Class).CreateComponent(Form.get());
    X->SetName(Name);
    // The cast to TControl means a Parent may only be given for control classes.
    if (Parent) static_cast<TControl*>(X)->SetParent(Parent);
    return static_cast<T*>(X);
  }
  // Returns null when no component has the name; several tests compare against nullptr.
  TComponent* C(const char* Name) const { return Form->FindComponent(Name); }
  TControl* Ctl(const char* Name) const { return static_cast<TControl*>(C(Name)); }
  // The serialized form is the state fingerprint that every test compares byte for byte.
  std::string Stream() const {
    TMemoryStream S;
    TComponentManager::WriteComponentToStream(Form.get(), S);
    return std::string(S.View());
  }
};

using TAction_ = std::function<void(TDesign&, TDesignUndo&)>;

// One designer action as the designer records it.
void Move(TDesign& D, TDesignUndo& U, const char* Name, int DX, int DY) {
  // WillChange comes before SetBounds so the prior state is captured. The "move" key lets
  // consecutive moves of the same component merge into one step.
  TControl* X = D.Ctl(Name);
  U.BeginAction("Move", {X}, "move");
  U.WillChange(X);
  X->SetBounds(X->Left() + DX, X->Top() + DY, X->Width(), X->Height());
  U.EndAction({X});
}

// WillDestroy must run while X and everything referring to it still exist. EndAction gets an empty
// selection because X is gone.
void Delete(TDesign& D, TDesignUndo& U, const char* Name) {
  TComponent* X = D.C(Name);
  U.BeginAction("Delete", {X});
  U.WillDestroy(X);
  X->Free();
  U.EndAction({});
}

struct TCase {
  const char* Name;
  TAction_ Do;
};

// Each lambda is one whole action on a fresh TDesign. The names are looked up verbatim by the
// whole-table test below.
const TCase Cases[] = {
    {"move", [](TDesign& D, TDesignUndo& U) { Move(D, U, "Button1", 16, 8); }},
    {"size",
     [](TDesign& D, TDesignUndo& U) {
       TControl* X = D.Ctl("Panel1");
       // No merge key here, so a size never joins a run of moves.
       U.BeginAction("Size", {X});
       U.WillChange(X);
       X->SetBounds(4, 4, 260, 180);
       U.EndAction({X});
     }},
    {"caption",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Caption", {});
       U.WillChange(D.C("Button2"));
       D.Ctl("Button2")->SetCaption("Go on");
       U.EndAction({});
     }},
    {"font",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Font", {});
       // Both font changes live on a sub-object, so a single WillChange on the owning panel covers
       // them.
       U.WillChange(D.C("Panel1"));
       D.Ctl("Panel1")->Font()->SetSize(14);
       SetOrdProp(D.Ctl("Panel1")->Font(), "Style", 1);
       U.EndAction({});
     }},
    {"timer place",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Move", {}, "move");
       U.WillChange(D.C("Timer1"));
       // Same packing as the timer's starting value: 80*65536+24 = 5242904.
       D.C("Timer1")->SetDesignInfo((80 << 16) | 24);
       U.EndAction({});
     }},
    {"rename",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Rename", {});
       U.WillChange(D.C("PopupMenu1"));
       // Button1's PopupMenu still points at this component, so the stream after the rename names
       // Menu9 in that reference as well.
       D.C("PopupMenu1")->SetName("Menu9");
       U.EndAction({});
     }},
    {"delete panel with children", [](TDesign& D, TDesignUndo& U) { Delete(D, U, "Panel1"); }},
    {"delete referenced popup", [](TDesign& D, TDesignUndo& U) { Delete(D, U, "PopupMenu1"); }},
    {"delete action", [](TDesign& D, TDesignUndo& U) { Delete(D, U, "Action1"); }},
    {"delete a selection holding parent and child",
     [](TDesign& D, TDesignUndo& U) {
       // Destruction is announced both before and between frees. Button2 is announced before its
       // parent panel is freed, and the timer only after.
       U.BeginAction("Delete", {});
       U.WillDestroy(D.C("Panel1"));
       U.WillDestroy(D.C("Button2"));  // goes with the panel
       D.C("Panel1")->Free();
       U.WillDestroy(D.C("Timer1"));
       D.C("Timer1")->Free();
       U.EndAction({});
     }},
    {"delete anchored-to button", [](TDesign& D, TDesignUndo& U) { Delete(D, U, "Button1"); }},
    {"create",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Add", {});
       auto* B = D.Make<TControl>("TButton", "Button3", static_cast<TWinControl*>(D.C("Panel1")));
       B->SetBounds(100, 10, 60, 25);
       // Made below the first button in z-order and early in the owner's list.
       B->SetZOrderPosition(0);
       // Index 1 puts it second in the form's component list, so undo and redo must reproduce that
       // position rather than append.
       B->SetComponentIndex(1);
       // Reported only once the button is fully placed, so redo can recreate it exactly as it
       // stands here.
       U.Created(B);
       U.EndAction({B});
     }},
    {"create then reference",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Add", {});
       U.WillChange(D.C("Button2"));
       auto* M = D.Make<TComponent>("TPopupMenu", "PopupMenu2");
       U.Created(M);
       // A second WillChange on the same component within one action, this time after M exists and
       // just before the reference to it is set.
       U.WillChange(D.C("Button2"));
       SetPropValue(D.C("Button2"), "PopupMenu", TPropValue::Object(M));
       U.EndAction({M});
     }},
    {"reorder",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Bring to front", {});
       // WillReorder captures the z-order before BringToFront changes it.
       U.WillReorder(D.Ctl("Button1"));
       D.Ctl("Button1")->BringToFront();
       U.EndAction({});
     }},
    {"reparent",
     [](TDesign& D, TDesignUndo& U) {
       U.BeginAction("Move out", {});
       // Both buttons are announced before either moves, and they then move out in the opposite
       // order.
       U.WillChange(D.C("Button1"));
       U.WillChange(D.C("Button2"));
       D.Ctl("Button2")->SetParent(D.Form.get());
       D.Ctl("Button1")->SetParent(D.Form.get());
       U.EndAction({});
     }},
    {"event binding",
     [](TDesign& D, TDesignUndo& U) {
       // The static byte gives the method value a code address that stays fixed across actions.
       // The form is its data half.
       static const char Token = 0;
       U.BeginAction("Event", {});
       U.WillChange(D.C("Button1"));
       SetPropValue(D.C("Button1"), "OnClick", TPropValue::Method({&Token, D.Form.get()}));
       U.EndAction({});
     }},
    {"nested commands",
     [](TDesign& D, TDesignUndo& U) {
       // The inner Begin/End pairs fold into the outer action: this case counts as one step in the
       // 15 below.
       U.BeginAction("Align", {});
       for (const char* N : {"Button1", "Button2"}) {
         U.BeginAction("Move", {});
         U.WillChange(D.C(N));
         D.Ctl(N)->SetLeft(40);
         U.EndAction({});
       }
       U.EndAction({});
     }},
};

// Small actions capture components whole; large ones (forced here with a
// limit of 0) only what the change listeners heard.
constexpr size_t CaptureLimits[] = {16, 0};

TEST(DesignUndo, EveryActionUndoesAndRedoesToTheExactStream) {
  // Every case runs on a fresh design at each limit. The second Undo checks that a redone step can
  // be undone again.
  for (size_t Limit : CaptureLimits)
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(std::string(Case.Name) + " limit " + std::to_string(Limit));
      TDesign D;
      TDesignUndo U(D.Form.get());
      U.SetFullCaptureLimit(Limit);
      const std::string Before = D.Stream();
      Case.Do(D, U);
      const std::string After = D.Stream();
      ASSERT_TRUE(U.CanUndo());
      U.Undo();
      EXPECT_EQ(D.Stream(), Before);
      U.Redo();
      EXPECT_EQ(D.Stream(), After);
      U.Undo();
      EXPECT_EQ(D.Stream(), Before);
    }
}

TEST(DesignUndo, TheWholeTableUndoesAndRedoesInOneRun) {
  for (size_t Limit : CaptureLimits) {
    SCOPED_TRACE(Limit);
    TDesign D;
    TDesignUndo U(D.Form.get());
    U.SetFullCaptureLimit(Limit);
    const std::string Start = D.Stream();
    // In an order where each case still finds what it works on.
    for (std::string_view Name :
         {"move", "size", "caption", "font", "timer place", "rename", "create",
          "create then reference", "reorder", "event binding", "nested commands", "reparent",
          "delete action", "delete anchored-to button", "delete panel with children"})
      for (const TCase& Case : Cases)
        if (Case.Name == Name) Case.Do(D, U);
    const std::string End = D.Stream();
    // Fifteen names give fifteen steps: no neighbours merge, because only "move" uses the "move"
    // key.
    EXPECT_EQ(U.StepCount(), 15u);
    while (U.CanUndo()) U.Undo();
    EXPECT_EQ(D.Stream(), Start);
    while (U.CanRedo()) U.Redo();
    EXPECT_EQ(D.Stream(), End);
  }
}

TEST(DesignUndo, RestoredReferencesAndSelectionNameTheNewObjects) {
  TDesign D;
  TDesignUndo U(D.Form.get());
  TComponent* Old = D.C("Button1");
  U.BeginAction("Delete", {Old});
  U.WillDestroy(Old);
  Old->Free();
  U.EndAction({});
  EXPECT_EQ(GetObjectProp(D.C("Label1"), "AnchorSideLeft.Control"), nullptr);
  EXPECT_EQ(D.Form->ActiveControl(), nullptr);

  // Undo returns the selection given to BeginAction, with Old replaced by the recreated button.
  std::vector<TPersistent*> Sel = U.Undo();
  TComponent* Again = D.C("Button1");
  ASSERT_NE(Again, nullptr);
  EXPECT_EQ(Sel, std::vector<TPersistent*>{Again});
  EXPECT_EQ(GetObjectProp(D.C("Label1"), "AnchorSideLeft.Control"), Again);
  EXPECT_EQ(D.Form->ActiveControl(), Again);
  EXPECT_EQ(GetObjectProp(Again, "PopupMenu"), D.C("PopupMenu1"));
  // Redo returns the empty selection the delete's EndAction was given.
  EXPECT_EQ(U.Redo(), std::vector<TPersistent*>{});
}

TEST(DesignUndo, ANudgeRunIsOneStepUntilSomethingComesBetween) {
  TDesign D;
  TDesignUndo U(D.Form.get());
  const std::string S0 = D.Stream();
  // Five 1-pixel moves take Button1's left from 10 to 15 in one merged step.
  for (int I = 0; I < 5; ++I) Move(D, U, "Button1", 1, 0);
  EXPECT_EQ(U.StepCount(), 1u);
  EXPECT_EQ(D.Ctl("Button1")->Left(), 15);

  // Another component, another key, an undo or a save point each end the run.
  Move(D, U, "Button2", 1, 0);
  EXPECT_EQ(U.StepCount(), 2u);
  U.BeginAction("Caption", {});
  U.WillChange(D.C("Button2"));
  D.Ctl("Button2")->SetCaption("x");
  U.EndAction({});
  Move(D, U, "Button2", 1, 0);
  // The caption step breaks the run, so the next Button2 move starts step 4 instead of merging
  // into step 2.
  EXPECT_EQ(U.StepCount(), 4u);
  U.MarkSaved();
  Move(D, U, "Button2", 1, 0);
  EXPECT_EQ(U.StepCount(), 5u);
  Move(D, U, "Button2", 1, 0);  // merges: the save point stays before it
  EXPECT_EQ(U.StepCount(), 5u);
  U.Undo();
  // The two merged moves are undone together, back to the state marked saved.
  EXPECT_TRUE(U.AtSavePoint());
  U.Redo();
  Move(D, U, "Button2", 1, 0);
  // The undo ended the run, so this move is a new step, number 6.
  EXPECT_EQ(U.StepCount(), 6u);

  while (U.CanUndo()) U.Undo();
  EXPECT_EQ(D.Stream(), S0);

  // A selection nudged together merges in whatever order its members are named.
  TDesignUndo W(D.Form.get());
  // The same pair is named in alternating order on each of the four nudges.
  const char* Pair[2][2] = {{"Button1", "Label1"}, {"Label1", "Button1"}};
  for (int I = 0; I < 4; ++I) {
    W.BeginAction("Move", {}, "move");
    for (const char* N : Pair[I % 2]) {
      W.WillChange(D.C(N));
      D.Ctl(N)->SetTop(D.Ctl(N)->Top() + 1);
    }
    W.EndAction({});
  }
  EXPECT_EQ(W.StepCount(), 1u);
  W.Undo();
  // All of U's steps were undone above, so one undo of the merged run returns to S0.
  EXPECT_EQ(D.Stream(), S0);

  // There and back again merges into nothing.
  TDesignUndo V(D.Form.get());
  Move(D, V, "Button1", 1, 0);
  // The +1 and -1 merge to no net change, and the step disappears.
  Move(D, V, "Button1", -1, 0);
  EXPECT_FALSE(V.CanUndo());
}

TEST(DesignUndo, SavePointFollowsUndoRedoAndIsLostWithItsBranch) {
  TDesign D;
  TDesignUndo U(D.Form.get());
  // An empty history counts as saved.
  EXPECT_TRUE(U.AtSavePoint());
  Move(D, U, "Button1", 5, 0);
  EXPECT_FALSE(U.AtSavePoint());
  U.MarkSaved();
  Move(D, U, "Button2", 5, 0);
  EXPECT_FALSE(U.AtSavePoint());
  U.Undo();
  EXPECT_TRUE(U.AtSavePoint());
  // Undoing past the saved step leaves the save point.
  U.Undo();
  EXPECT_FALSE(U.AtSavePoint());
  // A new action from here drops the branch that held the saved state.
  Move(D, U, "Panel1", 5, 0);
  EXPECT_FALSE(U.AtSavePoint());
  U.Undo();
  EXPECT_FALSE(U.AtSavePoint());
  // After the branch is dropped, any redo left must be the Panel1 move.
  EXPECT_FALSE(U.CanRedo() && U.RedoCaption() != "Move");
}

TEST(DesignUndo, EmptyAndCancelledActionsLeaveNoStep) {
  TDesign D;
  TDesignUndo U(D.Form.get());
  U.BeginAction("Nothing", {});
  U.WillChange(D.C("Button1"));
  U.EndAction({});
  EXPECT_FALSE(U.CanUndo());

  const std::string S0 = D.Stream();
  U.BeginAction("Outer", {});
  U.BeginAction("Inner", {});
  U.WillChange(D.C("Button1"));
  D.Ctl("Button1")->SetCaption("kept");
  // One cancel ends the whole nesting, so the following EndAction has no open action to close.
  U.CancelAction();
  EXPECT_FALSE(U.InAction());
  U.EndAction({});
  EXPECT_FALSE(U.CanUndo());
  EXPECT_NE(D.Stream(), S0);  // cancelling records nothing and changes nothing
}

TEST(DesignUndo, TheMemoryCapDropsTheOldestSteps) {
  TDesign D;
  TDesignUndo Probe(D.Form.get());
  Delete(D, Probe, "Panel1");
  // Probe measures a single panel delete so the cap below can be set from it. For example, 1000
  // bytes gives a cap of 1500, which fits one delete but not a delete plus the caption step.
  const size_t OneDelete = Probe.MemoryUsed();
  ASSERT_GT(OneDelete, 0u);
  // Brings Panel1 back so that U can delete it again.
  Probe.Undo();

  TDesignUndo U(D.Form.get(), OneDelete * 3 / 2);
  U.BeginAction("Caption", {});
  U.WillChange(D.C("Button1"));
  D.Ctl("Button1")->SetCaption("first");
  U.EndAction({});
  Delete(D, U, "Panel1");
  EXPECT_EQ(U.StepCount(), 1u);
  EXPECT_EQ(U.UndoCaption(), "Delete");
  EXPECT_LE(U.MemoryUsed(), OneDelete * 3 / 2);
  // The newest step stays even when it alone is over the cap.
  TDesignUndo Tiny(D.Form.get(), 1);
  // The newest step stays even though a 1-byte cap cannot hold it.
  Move(D, Tiny, "Label1", 1, 1);
  EXPECT_TRUE(Tiny.CanUndo());
}

TEST(DesignUndo, AStreamThatCannotBeReadLeavesNothingHalfMade) {
  TDesign D;
  const std::string Whole = designundo::WriteSubtree(D.C("Panel1"), D.Form.get());
  const int Count = D.Form->ComponentCount();
  D.C("Panel1")->Free();
  const int Left = D.Form->ComponentCount();
  // Cut inside the second button: the panel and the first button were made.
  const size_t Cut = Whole.find("Button2") + 10;
  EXPECT_ANY_THROW(designundo::ReadSubtree(Whole.substr(0, Cut), D.Form.get(), D.Form.get()));
  // The failed read removes what it had already made, so the count returns to the one taken after
  // the panel was freed.
  EXPECT_EQ(D.Form->ComponentCount(), Left);
  EXPECT_EQ(D.Form->ControlCount(), 1);  // the label
  // The uncut stream restores the panel and both buttons, bringing the count back to its starting
  // value.
  designundo::ReadSubtree(Whole, D.Form.get(), D.Form.get());
  EXPECT_EQ(D.Form->ComponentCount(), Count);
}

TEST(DesignUndo, AFailingRestoreLeavesTheDesignAsItWas) {
  TDesign D;
  TDesignUndo U(D.Form.get());
  // One step: the timer goes, then the label moves (undone first).
  U.BeginAction("Delete and move", {});
  U.WillDestroy(D.C("Timer1"));
  D.C("Timer1")->Free();
  U.WillChange(D.C("Label1"));
  D.Ctl("Label1")->SetLeft(300);
  U.EndAction({});
  // Behind undo's back the name is taken: the timer cannot come back.
  D.Make<TComponent>("TTimer", "Timer1")->SetTag(7);
  const std::string S = D.Stream();
  const int Count = D.Form->ComponentCount();
  // Steps are undone in reverse, so the label's move is reverted before the timer's recreation
  // throws. That reversion must itself be rolled back.
  EXPECT_ANY_THROW(U.Undo());
  EXPECT_EQ(D.Stream(), S);  // the label is back where the step left it
  EXPECT_EQ(D.Form->ComponentCount(), Count);
  // The failed step stays undoable and nothing becomes redoable.
  EXPECT_TRUE(U.CanUndo());
  EXPECT_FALSE(U.CanRedo());

  // With the name free again the step undoes.
  D.C("Timer1")->Free();
  U.Undo();
  EXPECT_NE(D.C("Timer1"), nullptr);
  // 220 is the left the constructor gave Label1.
  EXPECT_EQ(D.Ctl("Label1")->Left(), 220);
}

// An aligned stack is ordered by where its members stand when it is laid
// out: undoing a change of alignment must not lay it out half restored.
TEST(DesignUndo, AlignedStacksComeBackInTheirOrder) {
  // A fixed seed makes the 200 random trials repeatable.
  std::mt19937 Rng(7);
  for (int Trial = 0; Trial < 200; ++Trial) {
    SCOPED_TRACE(Trial);
    std::unique_ptr<TDesignForm, TFreeLater> F(new TDesignForm(nullptr));
    F->SetDesigning(true);
    F->SetName("Form1");
    TLayoutEngine::Activate(F.get());
    std::vector<TControl*> L;
    for (int I = 0; I < 5; ++I) {
      auto* B = static_cast<TControl*>(ClassInfoOf("TButton").CreateComponent(F.get()));
      B->SetName("B" + std::to_string(I));
      B->SetParent(F.get());
      B->SetBounds(int(Rng() % 200), int(Rng() % 200), 50, 20 + int(Rng() % 20));
      B->SetAlign(TAlign(Rng() % 3));  // none, top, bottom
      L.push_back(B);
    }
    auto Stream = [&] {
      TMemoryStream S;
      TComponentManager::WriteComponentToStream(F.get(), S);
      return std::string(S.View());
    };
    TDesignUndo U(F.get());
    const std::string Before = Stream();
    TControl* C = L[Rng() % 5];
    U.BeginAction("Align", {});
    U.WillChange(C);
    // One draw in four picks the value 5, and the rest pick 0 to 2. When the first draw does not
    // pick 5, a second draw is taken.
    C->SetAlign(TAlign(Rng() % 4 == 0 ? 5 : Rng() % 3));
    U.EndAction({});
    const std::string After = Stream();
    U.Undo();
    ASSERT_EQ(Stream(), Before);
    U.Redo();
    ASSERT_EQ(Stream(), After);
  }
}

// Records every change notification as "Name.Prop".
struct TCounter : IChangeListener {
  std::vector<std::string> Heard;
  void ComponentChanged(TComponent* C, std::string_view Prop) override {
    Heard.push_back(C->Name() + "." + std::string(Prop));
  }
};

TEST(DesignUndo, ListenersHearRestoredChanges) {
  TDesign D;
  TDesignUndo U(D.Form.get());
  Move(D, U, "Button1", 4, 0);
  Delete(D, U, "Timer1");
  TCounter L;
  // Registered after both actions, so the listener hears only what the two undos restore.
  AddChangeListener(&L, D.Form.get(), &L);
  U.Undo();
  U.Undo();
  RemoveChangeListeners(&L);
  auto Has = [&](const std::string& Prefix) {
    // rfind with position 0 can only match at the start, so this checks for a prefix.
    return std::any_of(L.Heard.begin(), L.Heard.end(),
                       [&](const std::string& H) { return H.rfind(Prefix, 0) == 0; });
  };
  EXPECT_TRUE(Has("Timer1."));
  EXPECT_TRUE(Has("Button1."));
}

// Random actions on the design with undo and redo mixed in; the stream after
// each undo and redo must be the one recorded at that point of the history.
TEST(DesignUndo, SeededRandomActionsReplayExactly) {
  for (size_t Limit : CaptureLimits) {
    SCOPED_TRACE(Limit);
    TDesign D;
    TDesignUndo U(D.Form.get());
    U.SetFullCaptureLimit(Limit);
    // A distinct seed for each limit, so both runs are repeatable but different.
    std::mt19937 Rng(20261216 + unsigned(Limit));
    auto Pick = [&](int N) { return int(Rng() % unsigned(N)); };
    // History[i] is the stream at the i-th point of the undo history, and At is the index of the
    // present point.
    std::vector<std::string> History{D.Stream()};
    size_t At = 0;
    int Made = 0;
    auto Controls = [&] {
      std::vector<TControl*> L;
      for (TComponent* X : D.Form->ComponentList())
        if (auto* C = dynamic_cast<TControl*>(X)) L.push_back(C);
      return L;
    };
    for (int Op = 0; Op < 1500; ++Op) {
      // 0 and 1 try an undo or a redo. 2 to 4 move or size, 5 changes caption and font, 6 and 7
      // create, 8 deletes, 9 reorders, 10 renames, and 11 re-anchors the label. A 0 or 1 that
      // cannot undo or redo falls through to the move branch.
      const int Kind = Pick(12);
      if (Kind == 0 && U.CanUndo()) {
        U.Undo();
        ASSERT_EQ(D.Stream(), History[--At]) << "undo at op " << Op;
        continue;
      }
      if (Kind == 1 && U.CanRedo()) {
        U.Redo();
        ASSERT_EQ(D.Stream(), History[++At]) << "redo at op " << Op;
        continue;
      }
      const std::string Caption = "op" + std::to_string(Op);
      std::vector<TControl*> L = Controls();
      U.BeginAction(Caption, {});
      if (Kind <= 4 && !L.empty()) {  // move or size a few
        for (int I = 0, N = 1 + Pick(3); I < N; ++I) {
          TControl* C = L[size_t(Pick(int(L.size())))];
          U.WillChange(C);
          // Each edge shifts by -4 to +4 and the width by -2 to +2, never below 1.
          C->SetBounds(C->Left() + Pick(9) - 4, C->Top() + Pick(9) - 4,
                       std::max(1, C->Width() + Pick(5) - 2), C->Height());
        }
      } else if (Kind == 5 && !L.empty()) {
        TControl* C = L[size_t(Pick(int(L.size())))];
        U.WillChange(C);
        C->SetCaption("c" + std::to_string(Pick(50)));
        C->Font()->SetSize(8 + Pick(6));
      } else if (Kind == 6 || Kind == 7) {
        std::vector<TWinControl*> Hosts{D.Form.get()};
        for (TControl* C : L)
          if (C->InheritsFrom("TPanel")) Hosts.push_back(static_cast<TWinControl*>(C));
        const bool Panel = Pick(3) == 0;
        // Made is shared with the rename branch, so every generated name is new.
        const std::string Name = (Panel ? "PanelR" : "ButtonR") + std::to_string(++Made);
        auto* C = D.Make<TControl>(Panel ? "TPanel" : "TButton", Name.c_str(),
                                   Hosts[size_t(Pick(int(Hosts.size())))]);
        C->SetBounds(Pick(200), Pick(200), 50 + Pick(40), 25);
        U.Created(C);
        if (Pick(2) && D.C("PopupMenu1")) {
          U.WillChange(C);
          SetPropValue(C, "PopupMenu", TPropValue::Object(D.C("PopupMenu1")));
        }
      } else if (Kind == 8 && D.Form->ComponentCount() > 3) {
        TComponent* C = D.Form->Components(Pick(D.Form->ComponentCount()));
        if (!dynamic_cast<TMenuItem*>(C)) {
          U.WillDestroy(C);
          C->Free();
        }
      } else if (Kind == 9 && !L.empty()) {
        TControl* C = L[size_t(Pick(int(L.size())))];
        U.WillReorder(C);
        Pick(2) ? C->BringToFront() : C->SendToBack();
      } else if (Kind == 10 && !L.empty()) {
        TControl* C = L[size_t(Pick(int(L.size())))];
        U.WillChange(C);
        // Drops the class name's first letter, so a TButton becomes, for example, ButtonN7.
        C->SetName(std::string(C->ClassName().substr(1)) + "N" + std::to_string(++Made));
      } else if (!L.empty()) {
        TControl* C = L[size_t(Pick(int(L.size())))];
        if (auto* Label = D.C("Label1"); Label && C != Label) {
          U.WillChange(Label);
          SetPropValue(Label, "AnchorSideTop.Control", TPropValue::Object(C));
        }
      }
      U.EndAction({});
      // A new step shows as this op's caption on top with nothing to redo. It drops any redo
      // branch from History and appends the new stream. Otherwise the action left no step and the
      // design must be unchanged.
      if (U.CanUndo() && U.UndoCaption() == Caption && !U.CanRedo()) {
        History.resize(At + 1);
        History.push_back(D.Stream());
        ++At;
      } else {
        ASSERT_EQ(D.Stream(), History[At]) << "unrecorded change at op " << Op;
      }
    }
    // Unwinds every step. The stream must end at the first recorded state.
    while (U.CanUndo()) {
      U.Undo();
      --At;
    }
    EXPECT_EQ(D.Stream(), History[0]);
  }
}

}  // namespace
