// Components going away: references to them are cleared, containers take
// their children with them, and a loaded design survives having its
// components deleted one by one in any order (ASan in CI sees the rest).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "lcl/actnlist.h"
#include "lcl/comctrls.h"
#include "lcl/forms.h"
#include "lcl/menus.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"
#include "testdata.h"

using namespace lcl;

namespace {

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};
using TRoot = std::unique_ptr<TComponent, TFreeLater>;

TComponent* Make(const char* ClassName, TComponent* Owner, const char* Name,
                 TWinControl* Parent = nullptr) {
  TComponent* C = ClassInfoOf(ClassName).CreateComponent(Owner);
  C->SetName(Name);
  if (Parent) static_cast<TControl*>(C)->SetParent(Parent);
  return C;
}

TComponent* Ref(TPersistent* Holder, const char* Path) {
  return dynamic_cast<TComponent*>(GetObjectProp(Holder, Path));
}

void SetRef(TPersistent* Holder, const char* Path, TComponent* Value) {
  SetPropValue(Holder, Path, TPropValue::Object(Value));
}

}  // namespace

TEST(ComponentLifetime, NonVisualComponentsKeepTheirPlaceAsLeftTop) {
  TRoot Form(new TForm(nullptr));
  Form->SetName("Form1");
  TComponent* Timer = Make("TTimer", Form.get(), "Timer1");
  Timer->SetDesignLeft(-12);
  Timer->SetDesignTop(300);
  Make("TOpenDialog", Form.get(), "OpenDialog1");  // at 0,0: nothing written

  TMemoryStream S;
  WriteComponentAsBinaryToStream(S, Form.get());
  std::string Text = ObjectBinaryToText(S.View());
  // Negative places stream as unsigned words, as the platform writes them.
  EXPECT_NE(Text.find("object Timer1: TTimer\n    Left = 65524\n    Top = 300\n  end"),
            std::string::npos)
      << Text;
  EXPECT_NE(Text.find("object OpenDialog1: TOpenDialog\n  end"), std::string::npos) << Text;

  TRoot Copy(new TForm(nullptr));
  S.SetPosition(0);
  TReader(S).ReadRootComponent(Copy.get());
  TComponent* Read = Copy->FindComponent("Timer1");
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->DesignInfo(), Timer->DesignInfo());
}

// Holder.Path refers to Target; freeing Target must clear it, whether the two
// share an owner (the owner tells its components) or not (free notification).
TEST(ComponentLifetime, SetComponentIndexMovesWithinTheOwnersListClamped) {
  TRoot Form(ClassInfoOf("TForm").CreateComponent(nullptr));
  TComponent* A = Make("TTimer", Form.get(), "A");
  TComponent* B = Make("TTimer", Form.get(), "B");
  TComponent* C = Make("TTimer", Form.get(), "C");
  auto Order = [&] {
    std::string S;
    for (TComponent* X : Form->ComponentList()) S += X->Name();
    return S;
  };
  C->SetComponentIndex(0);
  EXPECT_EQ(Order(), "CAB");
  C->SetComponentIndex(99);
  EXPECT_EQ(Order(), "ABC");
  B->SetComponentIndex(-5);
  EXPECT_EQ(Order(), "BAC");
  // The name index follows the component, not its place.
  EXPECT_EQ(Form->FindComponent("b"), B);
  EXPECT_EQ(Form->FindComponent("A"), A);
  Form->SetComponentIndex(0);  // no owner: nothing to do
}

// The owner's name index against a plain model, renamed and freed in random
// order: in a small table (runs wrap around its end) and in one grown to
// hundreds of names, every live name is found in any letter case, a freed or
// old name is not, and a name taken in another case is refused.
TEST(ComponentLifetime, NamesAreFoundThroughRenamesAndFreesInAnyOrder) {
  auto Lower = [](std::string S) {
    for (char& C : S) C = char(std::tolower(uint8_t(C)));
    return S;
  };
  auto Upper = [](std::string S) {
    for (char& C : S) C = char(std::toupper(uint8_t(C)));
    return S;
  };
  struct TWalk {
    size_t MinLive, MaxLive;
    int Steps;
  };
  for (const TWalk& W : {TWalk{2, 7, 20000}, TWalk{50, 800, 6000}}) {
    SCOPED_TRACE(W.MaxLive);
    TRoot Form(ClassInfoOf("TForm").CreateComponent(nullptr));
    std::map<std::string, TComponent*> Model;  // lower-case name -> component
    auto Check = [&](const std::string& Name) {
      auto It = Model.find(Lower(Name));
      TComponent* Want = It == Model.end() ? nullptr : It->second;
      ASSERT_EQ(Form->FindComponent(Name), Want) << Name;
      ASSERT_EQ(Form->FindComponent(Upper(Name)), Want) << Name;
    };
    std::mt19937 Rng(20261217);
    std::vector<TComponent*> Live;
    int Serial = 0;
    for (int Step = 0; Step < W.Steps; ++Step) {
      const unsigned Op = Live.size() < W.MinLive    ? 0
                          : Live.size() >= W.MaxLive ? 2 + Rng() % 2
                                                     : Rng() % 4;
      if (Op <= 1) {  // a new component, named in mixed case
        const std::string Name = (Serial % 3 ? "Button" : "bUTTON_") + std::to_string(Serial);
        ++Serial;
        TComponent* C = Make("TTimer", Form.get(), Name.c_str());
        Live.push_back(C);
        Model[Lower(Name)] = C;
        Check(Name);
      } else {
        const size_t K = Rng() % Live.size();
        TComponent* C = Live[K];
        const std::string Old = C->Name();
        Model.erase(Lower(Old));
        if (Op == 2) {  // renamed; the old name is free again
          const std::string Name = "Renamed" + std::to_string(Serial++);
          C->SetName(Name);
          Model[Lower(Name)] = C;
          Check(Name);
        } else {
          Live.erase(Live.begin() + std::ptrdiff_t(K));
          C->Free();
        }
        Check(Old);
      }
      if (Step % 97 == 0)
        for (TComponent* C : Live) Check(C->Name());
    }
    for (TComponent* C : Live) Check(C->Name());
    // Names differing only in case are the same name.
    ASSERT_GE(Live.size(), 2u);
    const std::string Taken = Upper(Live.front()->Name());
    EXPECT_THROW(Live.back()->SetName(Taken), EComponentError);
    EXPECT_EQ(Form->FindComponent(Taken), Live.front());
    EXPECT_EQ(Form->FindComponent(""), nullptr);
    // A name a design file cannot hold whole is refused, not cut later.
    const std::string Old = Live.back()->Name();
    EXPECT_NO_THROW(Live.back()->SetName("N" + std::string(254, 'a')));
    EXPECT_THROW(Live.back()->SetName("N" + std::string(255, 'a')), EComponentError);
    EXPECT_EQ(Live.back()->Name(), "N" + std::string(254, 'a'));
    Live.back()->SetName(Old);
  }
}

TEST(ComponentLifetime, ReferencesAreClearedWhenTheTargetGoes) {
  struct TCase {
    const char* HolderClass;
    const char* Path;
    const char* TargetClass;
  };
  const TCase Cases[] = {
      {"TButton", "PopupMenu", "TPopupMenu"},
      {"TButton", "Action", "TAction"},
      {"TMenuItem", "Action", "TAction"},
      {"TActionList", "Images", "TImageList"},
      {"TMainMenu", "Images", "TImageList"},
      {"TLabel", "FocusControl", "TEdit"},
      {"TForm", "ActiveControl", "TEdit"},
      {"TForm", "Menu", "TMainMenu"},
      {"TButton", "AnchorSideLeft.Control", "TEdit"},
      {"TButton", "AnchorSideBottom.Control", "TPanel"},
  };
  for (bool SameOwner : {true, false}) {
    for (const TCase& C : Cases) {
      SCOPED_TRACE(std::string(C.HolderClass) + "." + C.Path + (SameOwner ? "" : " (other owner)"));
      TRoot Form(new TForm(nullptr));
      TRoot Other(new TForm(nullptr));
      TComponent* TargetOwner = SameOwner ? Form.get() : Other.get();
      auto* TargetParent = static_cast<TWinControl*>(TargetOwner);
      bool Visual = ClassInfoOf(C.TargetClass).IsControl;
      TComponent* Target =
          Make(C.TargetClass, TargetOwner, "Target", Visual ? TargetParent : nullptr);
      TPersistent* Holder = Form.get();
      if (std::string(C.HolderClass) != "TForm")
        Holder =
            Make(C.HolderClass, Form.get(), "Holder",
                 ClassInfoOf(C.HolderClass).IsControl ? static_cast<TForm*>(Form.get()) : nullptr);
      SetRef(Holder, C.Path, Target);
      ASSERT_EQ(Ref(Holder, C.Path), Target);
      Target->Free();
      EXPECT_EQ(Ref(Holder, C.Path), nullptr);
    }
  }
}

TEST(ComponentLifetime, ContainersTakeTheirChildrenWithThem) {
  TRoot Root(new TForm(nullptr));
  auto* Form = static_cast<TForm*>(Root.get());
  auto* Panel = static_cast<TWinControl*>(Make("TPanel", Form, "Panel1", Form));
  Make("TButton", Form, "Button1", Panel);
  auto* Inner = static_cast<TWinControl*>(Make("TGroupBox", Form, "GroupBox1", Panel));
  Make("TEdit", Form, "Edit1", Inner);
  Make("TLabel", Form, "Label1", Form);
  auto* Menu = static_cast<TMainMenu*>(Make("TMainMenu", Form, "MainMenu1"));
  auto* File = static_cast<TMenuItem*>(Make("TMenuItem", Form, "File1"));
  Menu->Items()->Add(File);
  File->Add(static_cast<TMenuItem*>(Make("TMenuItem", Form, "Open1")));
  auto* List = static_cast<TCustomActionList*>(Make("TActionList", Form, "ActionList1"));
  static_cast<TContainedAction*>(Make("TAction", Form, "Action1"))->SetActionList(List);

  Panel->Free();
  File->Free();
  List->Free();
  std::vector<std::string> Left;
  for (TComponent* C : Form->ComponentList()) Left.push_back(C->Name());
  EXPECT_EQ(Left, (std::vector<std::string>{"Label1", "MainMenu1"}));
  ASSERT_EQ(Form->ControlCount(), 1);
  EXPECT_EQ(Form->Controls(0)->Name(), "Label1");
  EXPECT_EQ(Menu->Items()->Count(), 0);
}

// While a design closes, a listener that looks components up by name finds
// none (a dying owner drops its name index at once): it must never be handed
// one already freed, also from an owner whose own components had other parents.
TEST(ComponentLifetime, ADyingOwnerHandsOutNoComponentByName) {
  struct TWatch : TComponent {
    TWatch() : TComponent(nullptr) {}
    std::vector<TComponent*> Found;
    TComponent* Form = nullptr;
    TComponent* Panel = nullptr;
    void Notification(TComponent* AComponent, TOperation Operation) override {
      if (Operation == TOperation::opRemove && AComponent == Panel)
        for (const char* Name : {"Button1", "Inner1", "Panel1"}) {
          Found.push_back(Form->FindComponent(Name));
          Found.push_back(Panel->FindComponent(Name));
        }
      TComponent::Notification(AComponent, Operation);
    }
  } Watch;
  TRoot Root(new TForm(nullptr));
  auto* Form = static_cast<TForm*>(Root.get());
  auto* Panel = static_cast<TWinControl*>(Make("TPanel", Form, "Panel1", Form));
  // Owned by the panel but placed on the form after it: freed first.
  Make("TButton", Panel, "Inner1", Form);
  Make("TButton", Form, "Button1", Form);
  ASSERT_NE(Panel->FindComponent("Inner1"), nullptr);
  Watch.Form = Form;
  Watch.Panel = Panel;
  Panel->FreeNotification(&Watch);
  Root.reset();
  EXPECT_EQ(Watch.Found, std::vector<TComponent*>(6, nullptr));
}

TEST(ComponentLifetime, TheActivePageGoesToANeighbour) {
  TRoot Root(new TForm(nullptr));
  auto* Form = static_cast<TForm*>(Root.get());
  auto* Pages = static_cast<TPageControl*>(Make("TPageControl", Form, "PageControl1", Form));
  TComponent* Sheets[3];
  for (int I = 0; I < 3; ++I)
    Sheets[I] = Make("TTabSheet", Form, ("TabSheet" + std::to_string(I + 1)).c_str(), Pages);
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]);  // the first page to join
  Pages->SetTabIndex(1);
  Sheets[1]->Free();
  EXPECT_EQ(Pages->ActivePage(), Sheets[2]);
  EXPECT_EQ(Pages->TabIndex(), 1);
  Sheets[2]->Free();
  EXPECT_EQ(Pages->ActivePage(), Sheets[0]);
  Sheets[0]->Free();
  EXPECT_EQ(Pages->ActivePage(), nullptr);
  EXPECT_EQ(Pages->TabIndex(), -1);
}

// { deleting a loaded design piece by piece }

namespace {

// Everything the root owns, at any depth.
void CollectOwned(TComponent* C, std::set<const TComponent*>& Out) {
  Out.insert(C);
  for (TComponent* Sub : C->ComponentList()) CollectOwned(Sub, Out);
}

// Touches every reference and link of the model, so a dangling one is read
// (ASan) or found outside the live set.
void CheckModel(TComponent* Root, std::vector<std::string>& Problems) {
  std::set<const TComponent*> Live;
  CollectOwned(Root, Live);
  auto Check = [&](const TComponent* From, const TComponent* To, const std::string& What) {
    if (To && !Live.count(To)) Problems.push_back(From->Name() + "." + What + " dangles");
  };
  std::function<void(TComponent*, TPersistent*, int)> Walk = [&](TComponent* C, TPersistent* Obj,
                                                                 int Depth) {
    if (Depth > 3) return;
    for (const TPropInfo& P : GetPropList(Obj)) {
      if (P.Kind() != TTypeKind::tkClass) continue;
      TPersistent* V = GetObjectProp(Obj, &P);
      if (auto* Comp = dynamic_cast<TComponent*>(V))
        Check(C, Comp, std::string(P.Name));
      else if (V)
        Walk(C, V, Depth + 1);
    }
  };
  for (const TComponent* L : Live) {
    auto* C = const_cast<TComponent*>(L);
    Walk(C, C, 0);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) {
      Check(C, Ctl->Parent(), "Parent");
      if (Ctl->Parent() && Ctl->Parent()->GetControlIndex(Ctl) < 0)
        Problems.push_back(C->Name() + " is missing from its parent");
    }
    if (auto* W = dynamic_cast<TWinControl*>(C))
      for (TControl* Child : W->ControlList()) Check(C, Child, "Controls[]");
    if (auto* Item = dynamic_cast<TMenuItem*>(C))
      for (int I = 0; I < Item->Count(); ++I) Check(C, Item->Items(I), "Items[]");
    if (auto* List = dynamic_cast<TCustomActionList*>(C))
      for (int I = 0; I < List->ActionCount(); ++I) Check(C, List->Actions(I), "Actions[]");
  }
}

TRoot LoadDesign(const std::string& Binary) {
  TRoot Root(new TForm(nullptr));
  TReadOnlyMemoryStream In(Binary);
  TReader R(In);
  // As the designer reads: unknown classes and properties are skipped.
  R.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
    Skip = true;
  };
  R.OnError = [](TReader&, const std::string&, bool& Handled) { Handled = true; };
  R.ReadRootComponent(Root.get());
  return Root;
}

}  // namespace

TEST(ComponentLifetime, DeletingEveryComponentOfCorpusDesignsInAnyOrder) {
  auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "the shared corpus folder is absent";
  std::vector<std::string> Files;
  for (const auto& E : std::filesystem::directory_iterator(*Shared + "/corpus/real"))
    if (E.path().extension() == ".bin" && E.path().string().find(".lrs.") == std::string::npos &&
        E.path().string().find(".rt.") == std::string::npos)
      Files.push_back(E.path().string());
  std::sort(Files.begin(), Files.end());
  ASSERT_FALSE(Files.empty());

  std::mt19937 Random(20240611);
  int Designs = 0, Deleted = 0;
  for (const std::string& File : Files) {
    std::string Binary = testdata::ReadFile(File);
    for (int Pass = 0; Pass < 2; ++Pass) {
      TRoot Root;
      try {
        Root = LoadDesign(Binary);
      } catch (const std::exception&) {
        break;  // a stream the reader refuses as a whole
      }
      size_t Count = Root->ComponentCount();
      if (Count > 600) break;  // keeps the suite quick; big designs add nothing new
      ++Designs;
      // Pass 0: last to first; pass 1: a shuffled order.
      std::vector<TComponent*> Order(Root->ComponentList().rbegin(), Root->ComponentList().rend());
      if (Pass == 1) std::shuffle(Order.begin(), Order.end(), Random);
      std::vector<std::string> Problems;
      for (size_t I = 0; I < Order.size(); ++I) {
        const auto& Now = Root->ComponentList();
        if (std::find(Now.begin(), Now.end(), Order[I]) == Now.end())
          continue;  // went with a container
        Order[I]->Free();
        ++Deleted;
        if (Count <= 150 || I % 25 == 0) CheckModel(Root.get(), Problems);
      }
      EXPECT_TRUE(Problems.empty()) << File << ": " << Problems.front();
      EXPECT_EQ(Root->ComponentCount(), 0) << File;
      EXPECT_EQ(static_cast<TWinControl*>(Root.get())->ControlCount(), 0) << File;
    }
  }
  EXPECT_GT(Designs, 100);
  std::printf("  %d loads of corpus designs emptied, %d deletions\n", Designs, Deleted);
}
