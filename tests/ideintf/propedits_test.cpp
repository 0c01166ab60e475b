// The property editors over catalogue components: every kind read, written,
// refused and reverted through the one edit path; multi-selection; that every
// published property gets a real editor; sets by element rows; events.
#include <gtest/gtest.h>

#include <typeinfo>

#include "lcl/comctrls.h"
#include "lcl/imglist.h"
#include "propeditsfixture.h"

using namespace lcl;
using namespace propedits_test;

namespace {

// Each case writes a value and reads it back. The row must then be non-default, with exactly one
// change call naming only that component. If the case has a bad text, it must be refused with a
// message holding the hint and the property name, and the value must stay as written. Revert must
// then make the row default again.
TEST_F(PropEdits, EveryKindReadsWritesRefusesAndReverts) {
  auto* Toolbar = Add("TToolBar", "ToolBar1");
  auto* Images = Add("TImageList", "ImageList1");
  // ToolButton1 is placed under a toolbar that has an image list, so the ImageIndex case at the
  // end has a list to check against.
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
  // Read-back texts are normalised: "akTop, akBottom" without brackets becomes "[akTop,akBottom]",
  // "shift+ctrl+f1" becomes "Shift+Ctrl+F1", and Color "255" reads back as "clRed". The Tag value
  // below -2^32 shows that 64-bit values pass through.
  const TCase Cases[] = {
      {"TButton", "Width", "120", "120", "abc",
       "\"abc\" is not a valid value for Width: a whole number from 0 to 16777216 is expected"},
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
      // Values the widgets or the font would change without a word.
      {"TButton", "Height", "200", "200", "99999999", "from 0 to 16777216"},
      {"TButton", "Left", "-20", "-20", "2147483647", "from -16777216 to 16777216"},
      {"TButton", "Font.Size", "12", "12", "2147483647", "from -32768 to 32767"},
      {"TLabeledEdit", "EditLabel.Caption", "Name:", "Name:", nullptr, ""},
      {"TStringGrid", "TitleFont.Size", "14", "14", "big", "a whole number"},
      {"TToolButton", "ImageIndex", "3", "3", "three", "a whole number"},
  };
  int N = 0;
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Class) + "." + C.Path);
    // The form case uses the fixture's root, and the tool button case reuses ToolButton1 so its
    // toolbar's list applies. Every other case adds a fresh component named Obj1, Obj2 and so on,
    // because N only counts added ones.
    TComponent* Obj = SameText(C.Class, "TForm") ? Form
                      : SameText(C.Class, "TToolButton")
                          ? Form->FindComponent("ToolButton1")
                          : Add(C.Class, "Obj" + std::to_string(++N));
    TPropertyEditor* Ed = Find({Obj}, C.Path);
    ASSERT_NE(Ed, nullptr);
    // Finding only the base editor class would mean no dedicated editor handled this kind.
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
      // The refusal message must name the property, e.g. "Width" in the first case's full message.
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
  // Moving Button3 to 0 shifts the others up: Button1 becomes 1 and Button2 becomes 2.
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

// Only the listed bits are required, since the mask lets any others be set too. Name needs none,
// and Listed null skips the value list check.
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
  // 0x0000FF is 255, the same number that the table above shows reading back as clRed.
  EXPECT_EQ(Find({Btn}, "Color")->GetSwatchColor("clRed"), 0x0000FF);
  EXPECT_EQ(Find({Btn}, "Font")->GetValue(), "(TFont)");
}

// Width differs between the two components (80 and 60) while Height is 30 on both. Name belongs to
// each component alone and ModalResult only to the button, so neither appears for the pair.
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
  // Differing values read as an empty string. Equal values, as with Height, show the shared value.
  EXPECT_FALSE(W->AllEqual());
  EXPECT_EQ(W->GetValue(), "");
  EXPECT_EQ(Find({Btn, Lbl}, "Height")->GetValue(), "30");
  Calls.clear();
  // One write to the shared row gives a single change call captioned with the property name. That
  // call lists both components, and both get the value.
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
  // The handler throws without running the function it is given. GetValue still reading Before
  // shows that nothing was written, and the handler's message comes out unchanged.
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

// B starts with only akLeft and akRight, while A has its default anchors, so the akRight row
// differs between them and reads empty. Setting True adds akRight to A and leaves B as it was, in
// one change call.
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
  // akTop is set by default on A, so clearing it makes the row non-default and Revert sets it
  // again.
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
  // The three handlers create a method (recording "Name@Path" and adding it to Known), list Known,
  // and test whether a name is in Known.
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
  // Edit on an empty event creates the name proposed from the component and the event,
  // Button1Enter, at path OnEnter, and assigns it.
  Enter->Edit();
  EXPECT_EQ(Created.back(), "Button1Enter@OnEnter");
  EXPECT_EQ(Enter->GetValue(), "Button1Enter");
  // A name not yet known goes through the create handler too, as the recorded
  // "Shared_Handler@OnEnter" shows.
  Enter->SetValue("Shared_Handler");
  EXPECT_EQ(Created.back(), "Shared_Handler@OnEnter");
  EXPECT_NE(ErrorOf([&] { Enter->SetValue("not valid"); }), "(no error)");
  std::vector<std::string> V;
  Enter->GetValues(V);
  // The value list is exactly the hook's list, which by now includes the names created above.
  EXPECT_EQ(V, Known);
  // Event rows are not offered for a selection of two components.
  EXPECT_TRUE(GetPersistentProperties({Btn, Add("TButton", "Button2")}, &Hook, true).empty());

  // For a root the prefix is "Form" or "Frame" rather than its name (Frame1 here). Other
  // components use their name, giving Button1Click.
  EXPECT_EQ(ProposedMethodName(Form, Form, "OnCreate"), "FormCreate");
  std::unique_ptr<TComponent, TFreeLater> Frame{FindClassInfo("TFrame")->CreateComponent(nullptr)};
  Frame->SetName("Frame1");
  EXPECT_EQ(ProposedMethodName(Frame.get(), Frame.get(), "OnResize"), "FrameResize");
  EXPECT_EQ(ProposedMethodName(Form, Btn, "OnClick"), "Button1Click");
  EXPECT_EQ(DefaultEventName(Btn), "OnClick");
  EXPECT_EQ(DefaultEventName(Add("TTimer", "Timer1")), "OnTimer");
}

TEST_F(PropEdits, EveryPublishedPropertyOfEveryDesignableClassGetsARealEditor) {
  int Classes = 0;
  for (const TClassInfo* Class : AllClassInfos()) {
    // Only concrete component classes are created. Forms and frames have no owner and are freed
    // through OwnRoot, while the rest are owned by Form.
    if (!Class->IsComponent || Class->Abstract) continue;
    SCOPED_TRACE(Class->Name);
    // Roots are designs of their own; the rest sit on the form.
    bool Root = Class->InheritsFrom("TCustomForm") || Class->InheritsFrom("TCustomFrame");
    std::unique_ptr<TComponent, TFreeLater> OwnRoot;
    TComponent* C = nullptr;
    try {
      C = Class->CreateComponent(Root ? nullptr : Form);
      if (Root) OwnRoot.reset(C);
    } catch (const lcl::Exception& E) {
      ADD_FAILURE() << E.what();
      continue;
    }
    ++Classes;
    for (bool Events : {false, true}) {
      TPropertyEditorList Rows = GetPersistentProperties({C}, &Hook, Events);
      // The loop is indexed because GetProperties appends sub-rows to Rows, and the appended rows
      // are visited and checked the same way.
      for (size_t I = 0; I < Rows.size(); ++I) {
        TPropertyEditor& E = *Rows[I];
        EXPECT_NE(typeid(E), typeid(TPropertyEditor)) << E.GetPath();
        // Class-typed values of the special families get their own editors.
        const TClassInfo* PC = E.PropInfo()->PropType->ClassType;
        if (PC && PC->InheritsFrom("TStrings")) {
          EXPECT_TRUE(dynamic_cast<TStringsPropertyEditor*>(&E)) << E.GetPath();
        }
        if (PC && PC->InheritsFrom("TCollection")) {
          EXPECT_TRUE(dynamic_cast<TCollectionPropertyEditor*>(&E)) << E.GetPath();
        }
        if (PC && (PC->InheritsFrom("TGraphic") || PC->InheritsFrom("TPicture"))) {
          EXPECT_TRUE(dynamic_cast<TGraphicPropertyEditor*>(&E)) << E.GetPath();
        }
        if (PC && PC->IsComponent && E.PropInfo()->Writable) {
          EXPECT_TRUE(dynamic_cast<TComponentPropertyEditor*>(&E)) << E.GetPath();
        }
        (void)E.GetValue();
        (void)E.IsNotDefault();
        if (E.GetAttributes() & paSubProperties) E.GetProperties(Rows);
      }
      // The count uses bool arithmetic: one for each readable property whose kind matches the
      // pass, events or not. Sub-rows can only add to Rows, hence at least.
      size_t Published = 0;
      for (const TPropInfo& P : Class->Props)
        Published += P.Readable && (P.Kind() == TTypeKind::tkMethod) == Events;
      EXPECT_GE(Rows.size(), Published);
    }
  }
  // More than 60 classes must have been created, so an empty or failing catalogue cannot pass.
  EXPECT_GT(Classes, 60);
}

}  // namespace
