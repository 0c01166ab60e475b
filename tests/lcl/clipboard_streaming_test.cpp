// The streaming pieces copy and paste use: components written one by one
// against their design root, their text as consecutive object blocks, and
// that text read back, block by block, into another design.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lcl/collection.h"
#include "lcl/forms.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"

using namespace lcl;

namespace {

struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};
using TFormPtr = std::unique_ptr<TForm, TFreeLater>;

TFormPtr NewForm(const char* Name) {
  TFormPtr F(new TForm(nullptr));
  F->SetName(Name);
  F->SetDesigning(true);
  return F;
}

TComponent* Add(TForm* Form, const char* Class, const char* Name, TWinControl* Parent = nullptr) {
  TComponent* C = ClassInfoOf(Class).CreateComponent(Form);
  C->SetName(Name);
  if (auto* Ctl = dynamic_cast<TControl*>(C)) Ctl->SetParent(Parent ? Parent : Form);
  return C;
}

TPersistent* Obj(TPersistent* I, const char* Prop) {
  return GetObjectProp(I, GetPropInfo(I, Prop));
}

// What copying puts on the clipboard, built from the streams one by one as
// ComponentsToText should.
std::string CopyText(TForm* Root, const std::vector<TComponent*>& Selection) {
  std::vector<std::string> Streams;
  for (TComponent* C : Selection) {
    TMemoryStream S;
    WriteComponentsToStream(S, std::span(&C, 1), Root);
    Streams.emplace_back(S.View());
  }
  std::string Text = ObjectBinariesToText(Streams);
  EXPECT_EQ(ComponentsToText(Selection, Root), Text);
  // One stream of the whole selection reads as the same blocks.
  TMemoryStream All;
  WriteComponentsToStream(All, Selection, Root);
  EXPECT_EQ(All.View(), [&] {
    std::string Joined;
    for (const std::string& B : Streams) Joined += B;
    return Joined;
  }());
  return Text;
}

// What pasting does with it.
std::vector<TComponent*> Paste(TForm* Into, const std::string& Text,
                               std::vector<std::string>* Errors = nullptr) {
  std::string Joined;
  for (const std::string& B : ObjectTextToBinaries(Text)) Joined += B;
  TReadOnlyMemoryStream In(Joined);
  TReader Reader(In);
  if (Errors)
    Reader.OnError = [Errors](TReader&, const std::string& Message, bool& Handled) {
      Errors->push_back(Message);
      Handled = true;
    };
  std::vector<TComponent*> Read;
  Reader.ReadComponents(Into, Into, [&](TComponent* C) { Read.push_back(C); });
  return Read;
}

// A design with references inside the selection and out of it, nesting, a
// collection, a non-visual component and a caption in Chinese.
struct Copying : ::testing::Test {
  TFormPtr Source = NewForm("Form1");
  TForm* Form = Source.get();
  TComponent* Popup = Add(Form, "TPopupMenu", "PopupMenu1");
  TWinControl* Panel = static_cast<TWinControl*>(Add(Form, "TPanel", "Panel1"));
  TControl* Button = static_cast<TControl*>(Add(Form, "TButton", "Button1", Panel));
  TControl* Label = static_cast<TControl*>(Add(Form, "TLabel", "Label1", Panel));
  TComponent* Edit = Add(Form, "TEdit", "Edit1");
  TComponent* Bar = Add(Form, "TStatusBar", "StatusBar1");
  TComponent* Timer = Add(Form, "TTimer", "Timer1");

  Copying() {
    Button->SetText("确定");
    Button->SetBounds(16, 24, 90, 30);
    SetObjectProp(Button, GetPropInfo(Button, "PopupMenu"), Popup);
    SetObjectProp(Label, GetPropInfo(Label, "FocusControl"), Edit);
    auto* Panels = static_cast<TCollection*>(Obj(Bar, "Panels"));
    TCollectionItem* First = Panels->Add();
    SetStrProp(First, GetPropInfo(First, "Text"), "就绪");
    Panels->Add();
    Timer->SetDesignLeft(200);
    Timer->SetDesignTop(-8);
  }
};

}  // namespace

TEST_F(Copying, OneComponentIsWrittenAsItsRootWritesIt) {
  const std::string Text = CopyText(Form, {Panel});
  // The block is exactly the one the whole design's text holds for it.
  TMemoryStream Whole;
  WriteComponentAsBinaryToStream(Whole, Form);
  const std::string WholeText = ObjectBinaryToText(Whole.View(), TObjectTextEncoding::oteLFM);
  std::string Indented;
  for (size_t Pos = 0; Pos < Text.size();) {
    size_t End = Text.find('\n', Pos) + 1;
    Indented += "  " + Text.substr(Pos, End - Pos);
    Pos = End;
  }
  EXPECT_NE(WholeText.find(Indented), std::string::npos) << Text;
  EXPECT_NE(Text.find("PopupMenu = PopupMenu1\n"), std::string::npos);
  EXPECT_NE(Text.find("FocusControl = Edit1\n"), std::string::npos);
  EXPECT_NE(Text.find("Caption = '确定'\n"), std::string::npos);

  // The root, and what the root does not own, are no selection.
  TMemoryStream S;
  TComponent* Root = Form;
  EXPECT_THROW(WriteComponentsToStream(S, std::span(&Root, 1), Form), EInvalidOperation);
  TFormPtr Other = NewForm("Other");
  TComponent* Foreign = Add(Other.get(), "TButton", "Foreign");
  EXPECT_THROW(WriteComponentsToStream(S, std::span(&Foreign, 1), Form), EInvalidOperation);
  EXPECT_EQ(S.Size(), 0);
}

TEST_F(Copying, SeveralComponentsPasteIntoAnotherDesignAndCopyBackTheSame) {
  const std::vector<TComponent*> Selection{Panel, Edit, Bar, Timer};
  const std::string Text = CopyText(Form, Selection);
  ASSERT_EQ(ObjectTextToBinaries(Text).size(), 4u);

  // The target has a PopupMenu1 of its own: the outside reference finds it.
  TFormPtr Target = NewForm("Form2");
  TComponent* TargetPopup = Add(Target.get(), "TPopupMenu", "PopupMenu1");
  std::vector<TComponent*> Read = Paste(Target.get(), Text);
  ASSERT_EQ(Read.size(), 4u);
  auto* Button2 = dynamic_cast<TControl*>(Target->FindComponent("Button1"));
  ASSERT_TRUE(Button2);
  EXPECT_EQ(Button2->Parent(), Target->FindComponent("Panel1"));
  EXPECT_EQ(Button2->Text(), "确定");
  EXPECT_EQ(Obj(Button2, "PopupMenu"), TargetPopup);
  EXPECT_EQ(Obj(Target->FindComponent("Label1"), "FocusControl"), Target->FindComponent("Edit1"));
  EXPECT_EQ(Target->FindComponent("Timer1")->DesignInfo(), Timer->DesignInfo());
  auto* Panels = static_cast<TCollection*>(Obj(Target->FindComponent("StatusBar1"), "Panels"));
  ASSERT_EQ(Panels->Count(), 2);

  EXPECT_EQ(CopyText(Target.get(), Read), Text);
}

TEST_F(Copying, AReferenceTheTargetCannotResolveIsReportedAndLeftEmpty) {
  TFormPtr Target = NewForm("Form2");
  std::vector<std::string> Errors;
  std::vector<TComponent*> Read = Paste(Target.get(), CopyText(Form, {Panel}), &Errors);
  ASSERT_EQ(Read.size(), 1u);
  // Button1's menu and Label1's Edit1 were left behind.
  ASSERT_EQ(Errors.size(), 2u);
  EXPECT_NE(Errors[0].find("PopupMenu1"), std::string::npos) << Errors[0];
  EXPECT_NE(Errors[1].find("Edit1"), std::string::npos) << Errors[1];
  EXPECT_EQ(Obj(Target->FindComponent("Button1"), "PopupMenu"), nullptr);
  EXPECT_EQ(Obj(Target->FindComponent("Label1"), "FocusControl"), nullptr);
}

TEST(ObjectTextBlocks, EachTopLevelBlockBecomesItsOwnStream) {
  const std::string A =
      "object Button1: TButton\n"
      "  Caption = '中文 caption'\n"
      "  object Inner: TLabel\n"
      "  end\n"
      "end\n";
  const std::string B =
      "inline Frame1: TFrame1\n"
      "  Items = <  \n"  // the platform's printer leaves the blanks

      "    item\n"
      "      Text = 'x'\n"
      "    end>\n"
      "end\n";
  const std::vector<std::string> Bins = ObjectTextToBinaries(A + B);
  ASSERT_EQ(Bins.size(), 2u);
  EXPECT_EQ(Bins[0], ObjectTextToBinary(A));
  EXPECT_EQ(Bins[1], ObjectTextToBinary(B));
  // UTF-8 survives the way back unchanged.
  EXPECT_EQ(ObjectBinariesToText(Bins), A + B);

  // Blanks around and between blocks, and no final line break, are fine.
  EXPECT_EQ(ObjectTextToBinaries("\n  " + A + "\r\n\t" + B.substr(0, B.size() - 1)).size(), 2u);
  EXPECT_TRUE(ObjectTextToBinaries("").empty());
  EXPECT_TRUE(ObjectTextToBinaries(" \r\n ").empty());
}

TEST(ObjectTextBlocks, ErrorsNameTheBlockThatFailed) {
  const std::string Good = "object A: TButton\nend\n";
  struct TCase {
    std::string Text;
    std::string Expected;
  } Cases[] = {
      {"object A: TButton\n  Caption = \nend\n", "Block 1 (object A: TButton): "},
      {Good + "object B: TButton\n  Caption = 'open\nend\n", "Block 2 (object B: TButton): "},
      {Good + "junk\n", "Block 2 (junk): "},
      {Good + Good + "object C: TPanel\n  object D: TButton\n  end\n",
       "Block 3 (object C: TPanel): "},
      {Good + "object E: TButton\n  Left = 99999999999999999999\nend\n",
       "Block 2 (object E: TButton)"},
      {Good + "  object " + std::string(200, 'N') + ": T\n", "Block 2 (object NNN"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    try {
      ObjectTextToBinaries(C.Text);
      ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      EXPECT_EQ(std::string(E.Message()).rfind(C.Expected, 0), 0u) << E.Message();
      EXPECT_NE(E.Message().find("line"), std::string::npos) << E.Message();
    }
  }

  // Streams back to text: the broken one is named.
  std::vector<std::string> Bins = ObjectTextToBinaries(Good + Good);
  Bins[1].resize(Bins[1].size() - 3);
  try {
    ObjectBinariesToText(Bins);
    ADD_FAILURE() << "no error";
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Message().rfind("Block 2: ", 0), 0u) << E.Message();
  }
}
