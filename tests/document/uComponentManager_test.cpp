// The design's stream operations: what a read keeps, skips and reports.
#include "document/uComponentManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "lcl/streaming/objecttext.h"

using namespace lcl;

namespace {

// Components are released through Free, not delete. This deleter makes unique_ptr do that.
struct TFree {
  void operator()(TComponent* C) const { C->Free(); }
};
using TRoot = std::unique_ptr<TComponent, TFree>;

// A fresh TForm with no owner, named and in design mode, as the designer holds a root before
// reading into it.
TRoot NewForm(const char* Name) {
  TRoot R(ClassInfoOf("TForm").CreateComponent(nullptr));
  R->SetName(Name);
  R->SetDesigning(true);
  return R;
}

// The manager must not rely on the position the caller left.
void Fill(TMemoryStream& S, const std::string& Text) {
  // After WriteBuffer the position sits at the end of the data, not at 0, and the stream is passed
  // on as it is.
  S.WriteBuffer(ObjectTextToBinary(Text));
}

// Reads Text into Root and answers the messages the user would see.
std::vector<std::string> Read(TComponent* Root, const std::string& Text) {
  std::vector<std::string> Shown;
  // The lambda captures Shown by reference. The reporter is therefore removed on both the normal
  // and the exception path before Shown goes away, and the exception is rethrown unchanged.
  SetComponentManagerErrorReporter([&](const std::string& M) { Shown.push_back(M); });
  TMemoryStream S;
  Fill(S, Text);
  try {
    TComponentManager::ReadComponentFromStream(Root, S);
  } catch (...) {
    SetComponentManagerErrorReporter(nullptr);
    throw;
  }
  SetComponentManagerErrorReporter(nullptr);
  return Shown;
}

std::string Str(TComponent* C, const char* Prop) {
  // Reads a published property by name and gives its value as a string.
  return GetPropValue(C, Prop).AsString();
}

}  // namespace

TEST(ComponentManager, ReadsAStreamOfAnotherRootClassWithItsName) {
  // The root is a TForm named Preview, while the stream's root class is TDesignForm. The read
  // still gives the root the stream's name and caption, and Button1 becomes its owned child.
  TRoot Root = NewForm("Preview");
  std::vector<std::string> Shown = Read(Root.get(),
                                        "object Design1: TDesignForm\n"
                                        "  Caption = 'Hello'\n"
                                        "  object Button1: TButton\n"
                                        "    Caption = 'OK'\n"
                                        "  end\n"
                                        "end\n");
  EXPECT_TRUE(Shown.empty());
  EXPECT_EQ(Root->Name(), "Design1");
  EXPECT_EQ(Str(Root.get(), "Caption"), "Hello");
  TComponent* Button = Root->FindComponent("Button1");
  ASSERT_TRUE(Button);
  EXPECT_EQ(Button->Owner(), Root.get());
  EXPECT_EQ(Button->GetParentComponent(), Root.get());
  EXPECT_EQ(Str(Button, "Caption"), "OK");
}

TEST(ComponentManager, SkipsUnknownPropertiesSilentlyAndReportsUnknownClasses) {
  TRoot Root = NewForm("Form1");
  std::vector<std::string> Shown = Read(Root.get(),
                                        "object Form1: TForm1\n"
                                        "  NotAProperty = 5\n"
                                        "  Font.NotEither = 1\n"
                                        "  object Odd1: TNoSuchControl\n"
                                        "    object Inner: TButton\n"
                                        "    end\n"
                                        "  end\n"
                                        "  object Button1: TButton\n"
                                        "    OnClick = Button1Click\n"
                                        "  end\n"
                                        "  object Odd2: TNoSuchEither\n"
                                        "  end\n"
                                        "  object Timer1: TTimer\n"
                                        "  end\n"
                                        "end\n");
  // One message per failure; the unknown properties and the event say nothing.
  EXPECT_EQ(Shown, (std::vector<std::string>{"error:Class \"TNoSuchControl\" not found",
                                             "error:Class \"TNoSuchEither\" not found"}));
  TComponent* Button = Root->FindComponent("Button1");
  ASSERT_TRUE(Button);
  // The handler name in the stream is read but left unbound.
  EXPECT_FALSE(GetMethodProp(Button, GetPropInfo(Button, "OnClick")).Assigned());
  EXPECT_TRUE(Root->FindComponent("Timer1"));
  // Odd1's inner TButton is lost with its unknown parent. Components after each unknown class,
  // such as Timer1, are still read.
  EXPECT_FALSE(Root->FindComponent("Inner"));
}

TEST(ComponentManager, RootNameComesFromTheHeaderAndShortStreamsFail) {
  TMemoryStream S;
  Fill(S, "object Main_Form: TForm1\n  Tag = 3\nend\n");
  EXPECT_EQ(TComponentManager::ReadRootName(S), "Main_Form");
  // ReadRootName only peeks: it returns the header's name and leaves the position at 0 for the
  // read that follows.
  EXPECT_EQ(S.Position(), 0);

  // Cut inside the root's header: the platform's read error reaches the caller.
  std::string Bin = ObjectTextToBinary("object Main_Form: TForm1\nend\n");
  // Each length cuts the stream before the root's header is complete.
  for (size_t Len : {size_t(4), size_t(5), size_t(11)}) {
    TMemoryStream Short;
    Short.WriteBuffer(Bin.substr(0, Len));
    TRoot Root = NewForm("Kept");
    try {
      TComponentManager::ReadComponentFromStream(Root.get(), Short);
      ADD_FAILURE() << "accepted " << Len << " bytes";
    } catch (const EReadError& E) {
      EXPECT_STREQ(E.what(), "Stream read error");
    }
    // A failed read leaves the root's name as it was.
    EXPECT_EQ(Root->Name(), "Kept");
  }
}

TEST(ComponentManager, WritesFromPositionZeroAndRewinds) {
  TRoot Root = NewForm("Form1");
  Read(Root.get(), "object Form1: TForm1\n  object Button1: TButton\n  end\nend\n");
  TMemoryStream S;
  TComponentManager::WriteComponentToStream(Root.get(), S);
  // The writer rewinds its output, so S can be read again below without a seek.
  EXPECT_EQ(S.Position(), 0);
  std::string Text = ObjectBinaryToText(S.View());
  // The header carries the root's own class, TForm, not the TForm1 from the text that was read.
  EXPECT_EQ(Text.rfind("object Form1: TForm\n", 0), 0u) << Text;
  EXPECT_NE(Text.find("  object Button1: TButton\n"), std::string::npos) << Text;

  // Read back into a fresh root, the design writes the same bytes.
  TRoot Copy = NewForm("Other");
  TComponentManager::ReadComponentFromStream(Copy.get(), S);
  TMemoryStream Again;
  TComponentManager::WriteComponentToStream(Copy.get(), Again);
  // Equal bytes after a second round mean the written result depends on what was read, not on the
  // fresh root's earlier name.
  EXPECT_EQ(Again.View(), S.View());
}

// The filer flags byte (inherited, child position, inline) may precede the
// root's class name, as in designs saved from a descendant form.
TEST(ComponentManager, RootNameSkipsTheFilerFlags) {
  const std::string Bin = ObjectTextToBinary("object Main_Form: TForm1\n  Tag = 3\nend\n");
  const std::string Prefixes[] = {
      "\xF1",                          // inherited
      "\xF4",                          // inline
      "\xF5",                          // both
      std::string("\xF2\x02\x05", 3),  // child position as an 8-bit value
      std::string("\xF3\x03\x05\x00", 4),
      std::string("\xF7\x04\x01\x00\x00\x00", 6),
  };
  for (const std::string& Prefix : Prefixes) {
    SCOPED_TRACE(testing::PrintToString(Prefix));
    TMemoryStream S;
    // The prefix goes between the first four bytes and the root's class name, where a flagged
    // stream keeps its flags byte.
    S.WriteBuffer(Bin.substr(0, 4) + Prefix + Bin.substr(4));
    EXPECT_EQ(TComponentManager::ReadRootName(S), "Main_Form");
    // Both the peek and the full read skip the flags: the name and Tag come through, and the
    // position is back at 0.
    EXPECT_EQ(S.Position(), 0);
    TRoot Root = NewForm("Kept");
    TComponentManager::ReadComponentFromStream(Root.get(), S);
    EXPECT_EQ(Root->Name(), "Main_Form");
    EXPECT_EQ(Root->Tag(), 3);
  }
  // A child position that is not an integer is damage, not a name.
  TMemoryStream Bad;
  Bad.WriteBuffer(Bin.substr(0, 4) + std::string("\xF2\x06", 2) + Bin.substr(4));
  // Here the peek throws EReadError instead of returning a name.
  EXPECT_THROW(TComponentManager::ReadRootName(Bad), EReadError);
}
