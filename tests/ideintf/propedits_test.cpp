// The property editors over catalogue components: every kind read, written,
// refused and reverted through the one edit path; multi-selection; that every
// published property gets a real editor; sets by element rows; events.
#include <gtest/gtest.h>

#include <typeinfo>

#include "ideintf/formeditingintf.h"
#include "ideintf/propeditorclasses.h"
#include "lcl/collection.h"
#include "lcl/comctrls.h"
#include "lcl/controls.h"
#include "lcl/forms.h"
#include "lcl/imglist.h"
#include "lcl/stringlist.h"
#include "lcl/sysutils.h"

using namespace lcl;

namespace {

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};

struct TChangeCall {
  std::string Caption;
  std::vector<TComponent*> Components;
};

struct PropEdits : ::testing::Test {
  std::unique_ptr<TForm, TFreeLater> Owned{new TForm(nullptr)};
  TForm* Form = Owned.get();
  TPropertyEditorHook Hook;
  std::vector<TChangeCall> Calls;
  // Editors found by path stay alive with their parents.
  std::vector<TPropertyEditorList> Kept;

  void SetUp() override {
    Form->SetName("Form1");
    Hook.SetLookupRoot(Form);
    Hook.SetChangeHandler(
        this, [this](const std::string& Caption, const std::vector<TComponent*>& Components,
                     const std::function<void()>& Change) {
          Calls.push_back({Caption, Components});
          Change();
        });
  }

  TComponent* Add(std::string_view ClassName, const std::string& Name,
                  TComponent* Parent = nullptr) {
    TComponent* C = FindClassInfo(ClassName)->CreateComponent(Form);
    C->SetName(Name);
    if (auto* Ctl = dynamic_cast<TControl*>(C)) {
      auto* P = dynamic_cast<TWinControl*>(Parent);
      Ctl->SetParent(P ? P : Form);
    }
    return C;
  }

  // The editor of a row by its path through sub-rows ("Font.Style", "Anchors.akRight").
  TPropertyEditor* Find(const std::vector<TPersistent*>& Sel, std::string_view Path,
                        bool Events = false) {
    Kept.push_back(GetPersistentProperties(Sel, &Hook, Events));
    for (;;) {
      size_t Dot = Path.find('.');
      std::string_view Step = Path.substr(0, Dot);
      TPropertyEditor* Found = nullptr;
      for (auto& E : Kept.back())
        if (SameText(E->GetName(), Step)) Found = E.get();
      if (!Found || Dot == std::string_view::npos) return Found;
      Path = Path.substr(Dot + 1);
      TPropertyEditorList Subs;
      Found->GetProperties(Subs);
      Kept.push_back(std::move(Subs));
    }
  }
};

std::string ErrorOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const EPropertyEditorError& E) {
    return E.what();
  }
  return "(no error)";
}

TEST_F(PropEdits, EveryKindReadsWritesRefusesAndReverts) {
  auto* Toolbar = Add("TToolBar", "ToolBar1");
  auto* Images = Add("TImageList", "ImageList1");
  SetObjectProp(Toolbar, "Images", Images);
  Add("TToolButton", "ToolButton1", Toolbar);
  Add("TPopupMenu", "PopupMenu1");
  struct TCase {
    const char* Class;
    const char* Path;
    const char* Write;
    const char* ReadBack;
    const char* Bad;  // null: every text is a value
    const char* Message;
  };
  const TCase Cases[] = {
      {"TButton", "Width", "120", "120", "abc",
       "\"abc\" is not a valid value for Width: a whole number from -2147483648 to 2147483647 "
       "is expected"},
      {"TButton", "Constraints.MaxWidth", "300", "300", "-1", "from 0 to 2147483647"},
      {"TUpDown", "MinRepeatInterval", "7", "7", "256", "from 0 to 255"},
      {"TButton", "Tag", "-5000000000", "-5000000000", "1.5", "a whole number"},
      {"TButton", "Caption", "Line one\nLine two", "Line one\nLine two", nullptr, ""},
      {"TButton", "Hint", "Tip", "Tip", nullptr, ""},
      {"TButton", "Visible", "False", "False", "maybe", "one of False, True"},
      {"TButton", "Align", "alClient", "alClient", "alMiddle", "one of alNone,"},
      {"TButton", "Anchors", "[akLeft,akRight]", "[akLeft,akRight]", "[akFront]", "akBottom"},
      {"TButton", "Anchors", "akTop, akBottom", "[akTop,akBottom]", "akTop akBottom",
       "in brackets"},
      {"TButton", "Font.Style", "[fsBold,fsItalic]", "[fsBold,fsItalic]", "[bold]", "fsBold"},
      {"TButton", "Font.CharSet", "ANSI_CHARSET", "ANSI_CHARSET", "KLINGON", "a name such as"},
      {"TButton", "Font.Color", "$00FF8000", "$00FF8000", "reddish", "colour name"},
      {"TButton", "Color", "clRed", "clRed", "#red", "colour name"},
      {"TButton", "Color", "255", "clRed", nullptr, ""},
      {"TButton", "Cursor", "crHandPoint", "crHandPoint", "crFoo", "a name such as crDefault"},
      {"TButton", "ModalResult", "mrYesToAll", "mrYesToAll", "mrMaybe", "mrNoToAll"},
      {"TButton", "ModalResult", "42", "42", "4.2", "a whole number"},
      {"TButton", "BorderSpacing.Around", "6", "6", "x", "a whole number"},
      {"TButton", "AnchorSideLeft.Side", "asrBottom", "asrBottom", "asrMiddle", "asrTop"},
      {"TButton", "PopupMenu", "PopupMenu1", "PopupMenu1", "Nothing1", "TPopupMenu of this design"},
      {"TEdit", "PasswordChar", "*", "*", "ab",
       "a single character or a character code such as #9"},
      {"TEdit", "PasswordChar", "#9", "#9", "#300", "character code"},
      {"TLabel", "Alignment", "taCenter", "taCenter", "middle", "taLeftJustify"},
      {"TTimer", "Interval", "250", "250", "-1", "from 0 to 4294967295"},
      {"TFloatSpinEdit", "Increment", "0.25", "0.25", "1,5", "a number"},
      {"TDateTimePicker", "Date", "2024-02-29", "2024-02-29", "2023-02-30", "yyyy-mm-dd"},
      {"TDateTimePicker", "Time", "12:30:05", "12:30:05", "25:00:00", "hh:nn:ss"},
      {"TCalendar", "DateTime", "1850-06-01 06:00:00", "1850-06-01 06:00:00", "tomorrow",
       "yyyy-mm-dd hh:nn:ss"},
      {"TAction", "ShortCut", "shift+ctrl+f1", "Shift+Ctrl+F1", "Ctrl+Foo", "Ctrl+S"},
      {"TAction", "ShortCut", "Ctrl+S", "Ctrl+S", "Hyper+S", "(None)"},
      {"TForm", "AlphaBlendValue", "128", "128", "300", "from 0 to 255"},
      {"TLabeledEdit", "EditLabel.Caption", "Name:", "Name:", nullptr, ""},
      {"TStringGrid", "TitleFont.Size", "14", "14", "big", "a whole number"},
      {"TToolButton", "ImageIndex", "3", "3", "three", "a whole number"},
  };
  int N = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Class) + "." + C.Path);
    TComponent* Obj = SameText(C.Class, "TForm") ? Form
                      : SameText(C.Class, "TToolButton")
                          ? Form->FindComponent("ToolButton1")
                          : Add(C.Class, "Obj" + std::to_string(++N));
    TPropertyEditor* Ed = Find({Obj}, C.Path);
    ASSERT_NE(Ed, nullptr);
    EXPECT_NE(typeid(*Ed), typeid(TPropertyEditor));
    Calls.clear();
    Ed->SetValue(C.Write);
    EXPECT_EQ(Ed->GetValue(), C.ReadBack);
    EXPECT_TRUE(Ed->IsNotDefault());
    ASSERT_EQ(Calls.size(), 1u);
    EXPECT_EQ(Calls[0].Components, std::vector<TComponent*>{Obj});
    if (C.Bad) {
      std::string Msg = ErrorOf([&] { Ed->SetValue(C.Bad); });
      EXPECT_NE(Msg.find(C.Message), std::string::npos) << Msg;
      EXPECT_NE(Msg.find(Ed->GetName()), std::string::npos) << Msg;
      EXPECT_EQ(Ed->GetValue(), C.ReadBack);
    }
    Ed->Revert();
    EXPECT_FALSE(Ed->IsNotDefault()) << Ed->GetValue();
  }
}

TEST_F(PropEdits, TabOrderMovesTheControlAmongItsSiblings) {
  auto* A = Add("TButton", "Button1");
  auto* B = Add("TButton", "Button2");
  auto* C = Add("TButton", "Button3");
  Find({C}, "TabOrder")->SetValue("0");
  EXPECT_EQ(Find({C}, "TabOrder")->GetValue(), "0");
  EXPECT_EQ(Find({A}, "TabOrder")->GetValue(), "1");
  EXPECT_EQ(Find({B}, "TabOrder")->GetValue(), "2");
  std::string Msg = ErrorOf([&] { Find({A}, "TabOrder")->SetValue("-2"); });
  EXPECT_NE(Msg.find("from -1 to 32767"), std::string::npos) << Msg;
  // -1 takes it out of its place: the end of the order, as the platform does.
  Find({C}, "TabOrder")->SetValue("-1");
  EXPECT_EQ(Find({C}, "TabOrder")->GetValue(), "2");
}

TEST_F(PropEdits, ValueListsAndAttributesOfSpecialKinds) {
  auto* Btn = Add("TButton", "Button1");
  auto* Act = Add("TAction", "Action1");
  struct TCase {
    TPersistent* Obj;
    const char* Path;
    uint32_t Attrs;
    const char* Listed;  // one of GetValues
  };
  const TCase Cases[] = {
      {Btn, "Visible", paCheckBox | paValueList, "True"},
      {Btn, "Color", paValueList | paPickList | paColorSwatch | paDialog, "clBtnFace"},
      {Btn, "Cursor", paValueList | paPickList, "crHourGlass"},
      {Btn, "ModalResult", paValueList | paPickList, "mrClose"},
      {Btn, "Caption", paDialog | paMultiLine, nullptr},
      {Btn, "Anchors", paSubProperties, nullptr},
      {Btn, "Font", paSubProperties | paDialog | paReadOnly, nullptr},
      {Btn, "Constraints", paSubProperties | paReadOnly, nullptr},
      {Btn, "Name", 0, nullptr},
      {Act, "ShortCut", paValueList | paKeyCapture | paDialog, "Ctrl+S"},
      {Btn, "PopupMenu", paValueList, "(none)"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Path);
    TPropertyEditor* Ed = Find({C.Obj}, C.Path);
    ASSERT_NE(Ed, nullptr);
    EXPECT_EQ(Ed->GetAttributes() & C.Attrs, C.Attrs);
    if (C.Listed) {
      std::vector<std::string> V;
      Ed->GetValues(V);
      EXPECT_NE(std::find(V.begin(), V.end(), C.Listed), V.end());
    }
  }
  EXPECT_FALSE(Find({Btn}, "Name")->GetAttributes() & paMultiSelect);
  EXPECT_EQ(Find({Btn}, "Color")->GetSwatchColor("clRed"), 0x0000FF);
  EXPECT_EQ(Find({Btn}, "Font")->GetValue(), "(TFont)");
}

TEST_F(PropEdits, ReferencesOfferOnlyFittingComponentsOfTheDesign) {
  auto* A = Add("TButton", "ButtonA");
  Add("TButton", "ButtonB");
  auto* Panel = Add("TPanel", "Panel1");
  Add("TButton", "Inner", Panel);
  Add("TPopupMenu", "PopupMenu1");
  // Another design's popup is never offered.
  std::unique_ptr<TForm, TFreeLater> Other{new TForm(nullptr)};
  FindClassInfo("TPopupMenu")->CreateComponent(Other.get())->SetName("Foreign1");

  std::vector<std::string> V;
  Find({A}, "PopupMenu")->GetValues(V);
  EXPECT_EQ(V, (std::vector<std::string>{"(none)", "PopupMenu1"}));
  EXPECT_NE(ErrorOf([&] { Find({A}, "PopupMenu")->SetValue("Foreign1"); }), "(no error)");

  // An anchor goes to a sibling or the parent, never to the control itself
  // nor into another container.
  V.clear();
  Find({A}, "AnchorSideLeft.Control")->GetValues(V);
  EXPECT_EQ(V, (std::vector<std::string>{"(none)", "Form1", "ButtonB", "Panel1"}));
  TPropertyEditor* Side = Find({A}, "AnchorSideLeft.Control");
  Side->SetValue("Panel1");
  EXPECT_EQ(Side->GetValue(), "Panel1");
  Side->SetValue("(none)");
  EXPECT_EQ(Side->GetValue(), "");
}

TEST_F(PropEdits, NameIsCheckedForTheDesignAndTheGeneratedGo) {
  auto* A = Add("TButton", "Button1");
  Add("TButton", "Button2");
  TPropertyEditor* Name = Find({A}, "Name");
  struct TCase {
    const char* Text;
    const char* Why;
  };
  const TCase Refused[] = {
      {"1Button", "letters, digits and _"},
      {"", "needs a name"},
      {"button2", "already exists"},
      {"Form1", "the form itself"},
  };
  for (const TCase& C : Refused) {
    std::string Msg = ErrorOf([&] { Name->SetValue(C.Text); });
    EXPECT_NE(Msg.find(C.Why), std::string::npos) << C.Text << ": " << Msg;
    EXPECT_EQ(A->Name(), "Button1");
  }
  Name->SetValue("OkButton");
  EXPECT_EQ(A->Name(), "OkButton");
  // The root renames through SetName, checked against what Go needs.
  TPropertyEditor* RootName = Find({Form}, "Name");
  RootName->SetValue("MainForm");
  EXPECT_EQ(Form->Name(), "MainForm");
  EXPECT_NE(ErrorOf([&] { RootName->SetValue("string"); }), "(no error)");
  EXPECT_NE(ErrorOf([&] { RootName->SetValue("OkButton"); }).find("already exists"),
            std::string::npos);
  EXPECT_EQ(Form->Name(), "MainForm");
}

TEST_F(PropEdits, MultiSelectionSharesCommonPropertiesAndOneStep) {
  auto* Btn = Add("TButton", "Button1");
  auto* Lbl = Add("TLabel", "Label1");
  SetOrdProp(Btn, "Width", 80);
  SetOrdProp(Lbl, "Width", 60);
  SetOrdProp(Btn, "Height", 30);
  SetOrdProp(Lbl, "Height", 30);
  auto Eds = GetPersistentProperties({Btn, Lbl}, &Hook, false);
  std::vector<std::string> Names;
  for (auto& E : Eds) {
    Names.push_back(E->GetName());
    EXPECT_TRUE(E->GetAttributes() & paMultiSelect) << E->GetName();
  }
  auto Has = [&](const char* N) { return std::find(Names.begin(), Names.end(), N) != Names.end(); };
  EXPECT_TRUE(Has("Width"));
  EXPECT_FALSE(Has("Name"));         // one component's only
  EXPECT_FALSE(Has("ModalResult"));  // a button's only
  EXPECT_FALSE(Has("WordWrap") && !Has("Width"));

  TPropertyEditor* W = Find({Btn, Lbl}, "Width");
  EXPECT_FALSE(W->AllEqual());
  EXPECT_EQ(W->GetValue(), "");
  EXPECT_EQ(Find({Btn, Lbl}, "Height")->GetValue(), "30");
  Calls.clear();
  W->SetValue("99");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Caption, "Width");
  EXPECT_EQ(Calls[0].Components, (std::vector<TComponent*>{Btn, Lbl}));
  EXPECT_EQ(GetOrdProp(Btn, "Width"), 99);
  EXPECT_EQ(GetOrdProp(Lbl, "Width"), 99);
  EXPECT_EQ(W->GetValue(), "99");
}

TEST_F(PropEdits, AThrowingChangeLeavesTheValueAndReportsTheError) {
  auto* Btn = Add("TButton", "Button1");
  Hook.SetChangeHandler(
      this, [](const std::string&, const std::vector<TComponent*>&, const std::function<void()>&) {
        throw EPropertyEditorError("refused by the design");
      });
  TPropertyEditor* W = Find({Btn}, "Width");
  std::string Before = W->GetValue();
  EXPECT_EQ(ErrorOf([&] { W->SetValue("200"); }), "refused by the design");
  EXPECT_EQ(W->GetValue(), Before);

  // A setter's own error comes out as the editor's error, without a handler too.
  Hook.RemoveAllHandlersForObject(this);
  Add("TButton", "Button2");
  std::string Msg = ErrorOf([&] { Find({Btn}, "Name")->SetValue("Button2"); });
  EXPECT_NE(Msg.find("already exists"), std::string::npos) << Msg;
}

TEST_F(PropEdits, SetElementRowsToggleTheirBitOnEachTarget) {
  auto* A = Add("TButton", "Button1");
  auto* B = Add("TButton", "Button2");
  SetOrdProp(B, "Anchors", 0b0110);  // akLeft, akRight
  TPropertyEditor* Right = Find({A, B}, "Anchors.akRight");
  ASSERT_NE(Right, nullptr);
  EXPECT_TRUE(Right->GetAttributes() & paCheckBox);
  EXPECT_FALSE(Right->AllEqual());
  EXPECT_EQ(Right->GetValue(), "");
  Calls.clear();
  Right->SetValue("True");
  EXPECT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Find({A}, "Anchors")->GetValue(), "[akTop,akLeft,akRight]");
  EXPECT_EQ(Find({B}, "Anchors")->GetValue(), "[akLeft,akRight]");
  EXPECT_EQ(Right->GetValue(), "True");
  TPropertyEditor* Top = Find({A}, "Anchors.akTop");
  EXPECT_FALSE(Top->IsNotDefault());
  Top->SetValue("False");
  EXPECT_TRUE(Top->IsNotDefault());
  EXPECT_EQ(Find({A}, "Anchors")->GetValue(), "[akLeft,akRight]");
  Top->Revert();
  EXPECT_EQ(Find({A}, "Anchors")->GetValue(), "[akTop,akLeft,akRight]");
}

TEST_F(PropEdits, EventsGoByTheConventionalHandlerName) {
  auto* Btn = Add("TButton", "Button1");
  std::vector<std::string> Created, Known = {"Button1Click"};
  Hook.SetMethodHandlers(
      this,
      [&](const std::string& Name, const TTypeInfo* Event, TPersistent* Instance,
          const std::string& Path) {
        EXPECT_EQ(Event->Kind, TTypeKind::tkMethod);
        Created.push_back(Name + "@" + Path);
        Known.push_back(Name);
        return true;
      },
      [&](const TTypeInfo*, std::vector<std::string>& Names) { Names = Known; },
      [&](const std::string& Name) {
        return std::find(Known.begin(), Known.end(), Name) != Known.end();
      });
  auto Events = GetPersistentProperties({Btn}, &Hook, true);
  ASSERT_FALSE(Events.empty());
  for (auto& E : Events) {
    EXPECT_EQ(E->PropInfo()->Kind(), TTypeKind::tkMethod);
    EXPECT_NE(dynamic_cast<TMethodPropertyEditor*>(E.get()), nullptr);
    EXPECT_FALSE(E->GetAttributes() & paMultiSelect);
  }
  TPropertyEditor* Click = Find({Btn}, "OnClick", true);
  EXPECT_EQ(Click->GetValue(), "Button1Click");
  EXPECT_TRUE(Click->IsNotDefault());
  TPropertyEditor* Enter = Find({Btn}, "OnEnter", true);
  EXPECT_EQ(Enter->GetValue(), "");
  Enter->Edit();
  EXPECT_EQ(Created.back(), "Button1Enter@OnEnter");
  EXPECT_EQ(Enter->GetValue(), "Button1Enter");
  Enter->SetValue("Shared_Handler");
  EXPECT_EQ(Created.back(), "Shared_Handler@OnEnter");
  EXPECT_NE(ErrorOf([&] { Enter->SetValue("not valid"); }), "(no error)");
  std::vector<std::string> V;
  Enter->GetValues(V);
  EXPECT_EQ(V, Known);
  EXPECT_TRUE(GetPersistentProperties({Btn, Add("TButton", "Button2")}, &Hook, true).empty());

  EXPECT_EQ(ProposedMethodName(Form, Form, "OnCreate"), "FormCreate");
  EXPECT_EQ(ProposedMethodName(Form, Btn, "OnClick"), "Button1Click");
  EXPECT_EQ(DefaultEventName(Btn), "OnClick");
  EXPECT_EQ(DefaultEventName(Add("TTimer", "Timer1")), "OnTimer");
}

TEST_F(PropEdits, EveryPublishedPropertyOfEveryDesignableClassGetsARealEditor) {
  int Classes = 0;
  for (const TClassInfo* Class : AllClassInfos()) {
    if (!Class->IsComponent || Class->Abstract || Class->InheritsFrom("TCustomForm") ||
        Class->InheritsFrom("TCustomFrame"))
      continue;
    SCOPED_TRACE(Class->Name);
    TComponent* C = nullptr;
    try {
      C = Class->CreateComponent(Form);
    } catch (const lcl::Exception& E) {
      ADD_FAILURE() << E.what();
      continue;
    }
    ++Classes;
    for (bool Events : {false, true}) {
      TPropertyEditorList Rows = GetPersistentProperties({C}, &Hook, Events);
      for (size_t I = 0; I < Rows.size(); ++I) {
        TPropertyEditor& E = *Rows[I];
        EXPECT_NE(typeid(E), typeid(TPropertyEditor)) << E.GetPath();
        // Class-typed values of the special families get their own editors.
        const TClassInfo* PC = E.PropInfo()->PropType->ClassType;
        if (PC && PC->InheritsFrom("TStrings"))
          EXPECT_TRUE(dynamic_cast<TStringsPropertyEditor*>(&E)) << E.GetPath();
        if (PC && PC->InheritsFrom("TCollection"))
          EXPECT_TRUE(dynamic_cast<TCollectionPropertyEditor*>(&E)) << E.GetPath();
        if (PC && (PC->InheritsFrom("TGraphic") || PC->InheritsFrom("TPicture")))
          EXPECT_TRUE(dynamic_cast<TGraphicPropertyEditor*>(&E)) << E.GetPath();
        if (PC && PC->IsComponent && E.PropInfo()->Writable)
          EXPECT_TRUE(dynamic_cast<TComponentPropertyEditor*>(&E)) << E.GetPath();
        (void)E.GetValue();
        (void)E.IsNotDefault();
        if (E.GetAttributes() & paSubProperties) E.GetProperties(Rows);
      }
      size_t Published = 0;
      for (const TPropInfo& P : Class->Props)
        Published += P.Readable && (P.Kind() == TTypeKind::tkMethod) == Events;
      EXPECT_GE(Rows.size(), Published);
    }
  }
  EXPECT_GT(Classes, 60);
}

TEST_F(PropEdits, ImageIndexListsTheImagesOfTheListThatApplies) {
  auto* Bar = Add("TToolBar", "ToolBar1");
  auto* Btn = Add("TToolButton", "ToolButton1", Bar);
  auto* List = dynamic_cast<TCustomImageList*>(Add("TImageList", "ImageList1"));
  TPropertyEditor* Index = Find({Btn}, "ImageIndex");
  std::vector<std::string> V;
  Index->GetValues(V);
  EXPECT_EQ(V, std::vector<std::string>{"-1"});  // no list yet
  SetObjectProp(Bar, "Images", List);
  // Three 16x16 images as the stream holds them: "Li", count, width, height.
  std::string Data("Li\3\0\0\0\x10\0\0\0\x10\0\0\0", 14);
  List->ImageData().Set("Bitmap", Data);
  V.clear();
  Index->GetValues(V);
  EXPECT_EQ(V, (std::vector<std::string>{"-1", "0", "1", "2"}));
  EXPECT_EQ(Index->GetImage("2"), std::make_pair((const TCustomImageList*)List, 2));
  EXPECT_EQ(Index->GetImage("-1").first, nullptr);
}

TEST(PropEditTexts, ShortCutsAndDatesReadBackAsWritten) {
  const char* ShortCuts[] = {"Ctrl+S", "Shift+Ctrl+F1", "Alt+BkSp", "Del", "Ctrl+Alt+Home", "F12"};
  for (const char* S : ShortCuts) {
    int64_t V = 0;
    ASSERT_TRUE(TextToShortCut(S, V)) << S;
    EXPECT_EQ(ShortCutToText(V), S);
  }
  int64_t V = -1;
  EXPECT_TRUE(TextToShortCut("(None)", V));
  EXPECT_EQ(V, 0);
  EXPECT_TRUE(TextToShortCut("Ctrl+S", V));
  EXPECT_EQ(V, 0x4000 + 'S');
  for (const char* Bad : {"Ctrl+", "Ctrl+Foo", "Super+S", "F25"})
    EXPECT_FALSE(TextToShortCut(Bad, V)) << Bad;

  struct TCase {
    const char* Text;
    double Value;
  };
  const TCase Dates[] = {{"1899-12-30 00:00:00", 0},
                         {"1900-01-01 12:00:00", 2.5},
                         {"1899-12-29 06:00:00", -1.25},
                         {"2024-02-29 00:00:00", 45351},
                         {"1752-09-14 00:00:00", -53797}};
  for (const TCase& C : Dates) {
    long double R = 0;
    ASSERT_TRUE(TextToDateTime(C.Text, true, true, R)) << C.Text;
    EXPECT_DOUBLE_EQ(double(R), C.Value) << C.Text;
    EXPECT_EQ(DateTimeToText(C.Value, true, true), C.Text);
  }
  EXPECT_EQ(DateTimeToText(0.5 + 1.0 / 86400000, false, true), "12:00:00.001");
  long double R = 0;
  for (const char* Bad : {"2023-02-29", "2023-13-01", "24:00:00", "2023-1-1", "noon"})
    EXPECT_FALSE(TextToDateTime(Bad, true, true, R)) << Bad;
}

struct TNullFormEditor : TAbstractFormEditor {
  void* GetCurrentObjectInspector() override { return nullptr; }
};

TEST(FormEditingIntf, UnsetHooksAnswerEmptyAndBaseClassesAreTwo) {
  TNullFormEditor Editor;
  SetFormEditingHook(&Editor);
  ASSERT_EQ(FormEditingHook(), &Editor);
  ASSERT_EQ(Editor.StandardDesignerBaseClassesCount(), 2);
  EXPECT_EQ(Editor.StandardDesignerBaseClasses(1), "TFrame");
  Editor.SetStandardDesignerBaseClasses(0, "TCustomForm");
  EXPECT_EQ(Editor.StandardDesignerBaseClasses(0), "TCustomForm");
  EXPECT_THROW(Editor.StandardDesignerBaseClasses(2), lcl::Exception);
  EXPECT_EQ(Editor.FindComponentByName("x"), nullptr);
  EXPECT_EQ(Editor.IndexOfDesigner(nullptr), -1);
  SetFormEditingHook(nullptr);

  EXPECT_EQ(SelectIDEDirectory("Pick", "/tmp"), "");
  LazIDESelectDirectory = [](const std::string& T, const std::string& D) { return D + "/" + T; };
  EXPECT_EQ(SelectIDEDirectory("x", "d"), "d/x");
  LazIDESelectDirectory = nullptr;
  TIDEFileDialog Dlg{"Open", "", "", "*.pvd"};
  InitIDEFileDialogIfSet(Dlg);
  EXPECT_EQ(Dlg.InitialDir, "");
  InitIDEFileDialog = [](TIDEFileDialog& D) { D.InitialDir = "last"; };
  InitIDEFileDialogIfSet(Dlg);
  EXPECT_EQ(Dlg.InitialDir, "last");
  InitIDEFileDialog = nullptr;
}

}  // namespace

namespace {

// Dialogs that change what they are given, as a user confirming would.
struct TFakeDialogs : TPropertyEditorDialogs {
  bool Confirm = true;
  std::vector<std::string> Seen;
  bool EditText(const std::string& Title, std::string& Text) override {
    Seen.push_back("text " + Title);
    Text += "\nmore";
    return Confirm;
  }
  bool EditStrings(const std::string& Title, TPersistent& Strings) override {
    Seen.push_back("strings " + Title);
    dynamic_cast<TStrings&>(Strings).Add("added");
    return Confirm;
  }
  bool EditColor(const std::string& Title, int64_t& Color) override {
    Color = 0x00FF00;
    return Confirm;
  }
  bool EditFont(const std::string& Title, TPersistent& Font) override {
    Seen.push_back("font " + Title);
    SetOrdProp(&Font, "Size", 20);
    return Confirm;
  }
  bool EditGraphic(const std::string&, TPersistent&) override { return false; }
  bool EditShortCut(const std::string&, int64_t& ShortCut) override {
    ShortCut = 0x4000 + 'Q';
    return Confirm;
  }
  bool EditDateTime(const std::string&, long double& Value, bool, bool) override {
    Value = 45351;
    return Confirm;
  }
  void EditCollection(TPropertyEditorHook*, TComponent* Owner, TPersistent* Collection,
                      const std::string& PropPath) override {
    Seen.push_back("collection " + Owner->Name() + "." + PropPath);
  }
  void EditImageList(TPropertyEditorHook*, TCustomImageList*) override {}
};

}  // namespace

TEST_F(PropEdits, DialogsEditACopyThatIsAssignedBackInOneStep) {
  TFakeDialogs Dialogs;
  SetPropertyEditorDialogs(&Dialogs);
  auto* Btn = Add("TButton", "Button1");
  auto* Memo = Add("TMemo", "Memo1");
  auto* Bar = Add("TStatusBar", "StatusBar1");
  auto* Act = Add("TAction", "Action1");
  auto* Picker = Add("TDateTimePicker", "Picker1");

  TPropertyEditor* Font = Find({Btn}, "Font");
  EXPECT_FALSE(Font->IsNotDefault());
  Dialogs.Confirm = false;
  Font->Edit();
  EXPECT_EQ(Find({Btn}, "Font.Size")->GetValue(), "0");  // cancelled: the copy is dropped
  Dialogs.Confirm = true;
  Calls.clear();
  Font->Edit();
  EXPECT_EQ(Find({Btn}, "Font.Size")->GetValue(), "20");
  EXPECT_EQ(Calls.size(), 1u);
  EXPECT_TRUE(Font->IsNotDefault());  // a sub-property differs: the row is bold
  Font->Revert();
  EXPECT_EQ(Find({Btn}, "Font.Size")->GetValue(), "0");
  EXPECT_FALSE(Font->IsNotDefault());

  TPropertyEditor* Lines = Find({Memo}, "Lines");
  EXPECT_EQ(Lines->GetValue(), "Memo1");  // a new memo shows its name
  Lines->Edit();
  Lines->Edit();
  EXPECT_EQ(Lines->GetValue(), "Memo1 ... (3 lines)");
  EXPECT_TRUE(Lines->IsNotDefault());
  Lines->Revert();
  EXPECT_EQ(Lines->GetValue(), "(TStrings)");

  Find({Btn}, "Caption")->Edit();
  EXPECT_EQ(Find({Btn}, "Caption")->GetValue(), "Button1\nmore");
  Find({Btn}, "Color")->Edit();
  EXPECT_EQ(Find({Btn}, "Color")->GetValue(), "clLime");
  Find({Act}, "ShortCut")->Edit();
  EXPECT_EQ(Find({Act}, "ShortCut")->GetValue(), "Ctrl+Q");
  Find({Picker}, "Date")->Edit();
  EXPECT_EQ(Find({Picker}, "Date")->GetValue(), "2024-02-29");

  TPropertyEditor* Panels = Find({Bar}, "Panels");
  EXPECT_EQ(Panels->GetValue(), "(0 items)");
  Panels->Edit();
  EXPECT_EQ(Dialogs.Seen.back(), "collection StatusBar1.Panels");
  SetPropertyEditorDialogs(nullptr);
}

TEST_F(PropEdits, SubComponentRowsWriteTheSubComponentUnderItsOwnersStep) {
  auto* Edit = Add("TLabeledEdit", "LabeledEdit1");
  TPropertyEditor* Label = Find({Edit}, "EditLabel");
  ASSERT_NE(dynamic_cast<TSubComponentPropertyEditor*>(Label), nullptr);
  TPropertyEditor* Caption = Find({Edit}, "EditLabel.Caption");
  ASSERT_NE(Caption, nullptr);
  EXPECT_EQ(Caption->GetPath(), "EditLabel.Caption");
  Calls.clear();
  Caption->SetValue("First name");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Components, std::vector<TComponent*>{Edit});
  EXPECT_EQ(GetStrProp(Edit, "EditLabel.Caption"), "First name");
  EXPECT_TRUE(Label->IsNotDefault());
}

TEST_F(PropEdits, CollectionItemsAreEditedUnderTheirComponent) {
  auto* Bar = Add("TStatusBar", "StatusBar1");
  auto* Panels = dynamic_cast<TCollection*>(GetObjectProp(Bar, "Panels"));
  ASSERT_NE(Panels, nullptr);
  TCollectionItem* Item = Panels->Add();
  TPropertyEditor* Width = Find({Item}, "Width");
  ASSERT_NE(Width, nullptr);
  EXPECT_EQ(Width->Targets()[0].Component, Bar);
  EXPECT_FALSE(Width->IsNotDefault());
  Calls.clear();
  Width->SetValue("120");
  ASSERT_EQ(Calls.size(), 1u);
  EXPECT_EQ(Calls[0].Components, std::vector<TComponent*>{Bar});
  EXPECT_TRUE(Width->IsNotDefault());
  Width->Revert();
  EXPECT_FALSE(Width->IsNotDefault());
  EXPECT_EQ(Find({Bar}, "Panels")->GetValue(), "(1 item)");
  EXPECT_TRUE(Find({Bar}, "Panels")->IsNotDefault());
}
