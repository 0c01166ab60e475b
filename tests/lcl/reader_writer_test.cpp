// TReader and TWriter over the test classes of streamtest.h: every value
// kind, sub-objects, string lists, collections and references, with
// expectations written as text forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcl/collection.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"
#include "lcl/stringlist.h"
#include "streamtest.h"

using namespace lcl;
using namespace streamtest;

namespace {

// { round trip }

const char* const RichDesign =
    "object Form1: TTestControl\n"
    "  Tag = 5000000000\n"
    "  Left = -100000\n"
    "  Caption = 'Café'\n"
    "  Color = clRed\n"
    "  Cursor = crHand\n"
    "  Visible = False\n"
    "  Align = alClient\n"
    "  Anchors = []\n"
    "  Ratio = 1.50000000000000000000E+0000\n"
    "  Big = 0\n"
    "  PasswordChar = '*'\n"
    "  WideText = 'wide '#1055\n"
    "  Font.Color = clRed\n"
    "  Font.Height = -12\n"
    "  Lines.Strings = (\n"
    "    'first'\n"
    "    ''\n"
    "    'third'\n"
    "  )\n"
    "  Items = <  \n"
    "    item\n"
    "      Caption = 'one'\n"
    "      Control = Panel1\n"
    "    end  \n"
    "    item\n"
    "      Width = 80\n"
    "    end>\n"
    "  Buddy = Edit1\n"
    "  object Panel1: TTestControl\n"
    "    Big = 1\n"
    "    Items = <>\n"
    "    Buddy = Owner\n"
    "    object Edit1: TTestControl\n"
    "      Big = 2\n"
    "      Items = <>\n"
    "      Buddy = Panel1\n"
    "    end\n"
    "  end\n"
    "  object Timer1: TTestTimer\n"
    "    Left = 16\n"
    "    Top = 65528\n"
    "  end\n"
    "end\n";

// Reading the rich design and writing it back must give exactly its canonical text. Writing binary
// must match what the text-to-binary converter makes of the same design, so the reader, the writer
// and the converter agree byte for byte.
TEST(ReaderWriter, RoundTripIsByteExact) {
  TReadResult R = ReadText(RichDesign);
  // gtest evaluates the streamed message only when the expectation fails, so front() is called
  // only when Errors holds something.
  EXPECT_TRUE(R.Errors.empty()) << R.Errors.front();
  EXPECT_EQ(WriteText(R.Root.get()), Canonical(RichDesign));
  EXPECT_EQ(WriteBinary(R.Root.get()), ObjectTextToBinary(RichDesign));
}

// Each value kind must land in the model. Tag at 5000000000 needs 64 bits, clRed reads as 0xFF,
// crHand reads as -21, and the #1055 after 'wide ' joins the text as П.
TEST(ReaderWriter, ReadsValuesIntoTheModel) {
  TReadResult R = ReadText(RichDesign);
  TComponent* Root = R.Root.get();
  EXPECT_EQ(Root->Name(), "Form1");
  EXPECT_EQ(GetOrdProp(Root, Prop("Tag")), 5000000000);
  EXPECT_EQ(GetStrProp(Root, Prop("Caption")), "Café");
  EXPECT_EQ(GetOrdProp(Root, Prop("Color")), 0xFF);
  EXPECT_EQ(GetOrdProp(Root, Prop("Cursor")), -21);
  EXPECT_EQ(GetOrdProp(Root, Prop("Anchors")), 0);
  EXPECT_EQ(GetFloatProp(Root, Prop("Ratio")), 1.5L);
  EXPECT_EQ(GetOrdProp(Root, Prop("PasswordChar")), '*');
  EXPECT_EQ(GetStrProp(Root, Prop("WideText")), "wide П");
  auto* Lines = dynamic_cast<TStrings*>(GetObjectProp(Root, Prop("Lines")));
  ASSERT_TRUE(Lines);
  EXPECT_EQ(Lines->Count(), 3);
  EXPECT_EQ(Lines->Strings(2), "third");
  auto* Items = dynamic_cast<TCollection*>(GetObjectProp(Root, Prop("Items")));
  ASSERT_TRUE(Items);
  ASSERT_EQ(Items->Count(), 2);
  // The item's Control is a forward reference to Panel1, which comes later in the stream, yet it
  // is resolved by the end of the read.
  EXPECT_EQ(GetObjectProp(Items->Items(0), ItemInfo.FindProp("Control")), Find(Root, "Panel1"));
  EXPECT_EQ(Items->Items(1)->GetNamePath(), "Form1.Items[1]");

  // Children are owned by the root and parented to what they are nested in;
  // references resolve forward, backward and to the root.
  TTestControl* Panel = Find(Root, "Panel1");
  TTestControl* Edit = Find(Root, "Edit1");
  ASSERT_TRUE(Panel && Edit);
  EXPECT_EQ(Edit->Owner(), Root);
  EXPECT_EQ(Edit->FParent, Panel);
  EXPECT_EQ(Panel->FParent, Root);
  EXPECT_EQ(GetObjectProp(Root, Prop("Buddy")), Edit);
  EXPECT_EQ(GetObjectProp(Panel, Prop("Buddy")), Root);
  EXPECT_EQ(GetObjectProp(Edit, Prop("Buddy")), Panel);
  // Timer1's Left and Top end up in DesignInfo. Top 65528 is kept as the 16-bit value -8, that is
  // 0xFFF8, in the high word, and Left 16 is kept in the low word.
  EXPECT_EQ(Find(Root, "Timer1")->DesignInfo(), int32_t(uint32_t(uint16_t(-8)) << 16 | 16));
}

// Each case sets one ordinal on a fresh root and looks for its line; a property at its default is
// left out, except Big, which has no default. Named colours are written by name (0xFF as clRed)
// and others as numbers (0x123 as 291). Anchors 9 has bits 0 and 3 set, written as akTop and
// akBottom. WideChar 0x416 is written as #1046, its decimal code.
TEST(ReaderWriter, WritesOnlyWhatDiffersFromDefaults) {
  struct TCase {
    const char* Prop;
    int64_t Value;
    const char* Line;  // nullptr: not written
  } Cases[] = {
      {"Tag", 0, nullptr},
      {"Tag", -1, "Tag = -1"},
      {"Left", 0, nullptr},
      {"Big", 0, "Big = 0"},  // no default: always written
      {"Color", 0x20000000, nullptr},
      {"Color", 0xFF, "Color = clRed"},
      {"Color", 0x123, "Color = 291"},
      {"Visible", 1, nullptr},
      {"Visible", 0, "Visible = False"},
      {"Align", 0, nullptr},
      {"Align", 2, "Align = alClient"},
      {"Anchors", 3, nullptr},
      {"Anchors", 0, "Anchors = []"},
      {"Anchors", 9, "Anchors = [akTop, akBottom]"},
      {"PasswordChar", 0, nullptr},
      {"WideChar", 0x416, "WideChar = #1046"},
  };
  for (const TCase& C : Cases) {
    TRootPtr R = NewRoot();
    SetOrdProp(R.get(), Prop(C.Prop), C.Value);
    std::string Text = WriteText(R.get());
    if (C.Line)
      EXPECT_TRUE(Contains(Text, std::string("\n  ") + C.Line + "\n")) << Text;
    else
      EXPECT_FALSE(Contains(Text, std::string("\n  ") + C.Prop + " = ")) << Text;
  }
  // Strings are written unless empty, floats unless equal to the default.
  TRootPtr R = NewRoot();
  SetStrProp(R.get(), Prop("Caption"), "x");
  SetStrProp(R.get(), Prop("Caption"), "");
  // Ratio at -0.0 is not written either, so it counts as equal to its default. The expected text
  // holds only Big and the empty Items.
  SetFloatProp(R.get(), Prop("Ratio"), -0.0L);
  // Collections are always written.
  EXPECT_EQ(WriteText(R.get()), "object TTestControl\n  Big = 0\n  Items = <>\nend\n");
}

// Integers take the narrowest stored type that holds them. 127 and -128 fit 8 bits, 128 needs 16
// and -32769 needs 32. 2^31 is one past the 32-bit maximum, so it needs 64.
TEST(ReaderWriter, WritesTheSmallestIntegerAndStringTypes) {
  struct TCase {
    const char* Prop;
    int64_t Value;
    std::string Bytes;
  } Cases[] = {
      {"Tag", 127, Raw(TValueType::vaInt8, int8_t(127))},
      {"Tag", -128, Raw(TValueType::vaInt8, int8_t(-128))},
      {"Tag", 128, Raw(TValueType::vaInt16, int16_t(128))},
      {"Tag", -32769, Raw(TValueType::vaInt32, int32_t(-32769))},
      {"Tag", int64_t(1) << 31, Raw(TValueType::vaInt64, int64_t(1) << 31)},
      {"PasswordChar", '*', std::string("\x06\x01*")},
  };
  for (const TCase& C : Cases) {
    TRootPtr R = NewRoot();
    SetOrdProp(R.get(), Prop(C.Prop), C.Value);
    EXPECT_TRUE(Contains(WriteBinary(R.get()), PropBytes(C.Prop, C.Bytes))) << C.Value;
  }
  TRootPtr R = NewRoot();
  std::string Long(256, 'x');
  // 255 characters still fit the short form, whose one-byte length is 0xFF, while 256 go as a long
  // string with a 32-bit length further down. Wide and Unicode texts store a count of UTF-16
  // units, here 1 for "П".
  SetStrProp(R.get(), Prop("Caption"), std::string(255, 'y'));
  SetStrProp(R.get(), Prop("WideText"), "П");
  SetStrProp(R.get(), Prop("UniText"), "П");
  SetFloatProp(R.get(), Prop("Ratio"), 1);
  std::string Bin = WriteBinary(R.get());
  EXPECT_TRUE(Contains(Bin, PropBytes("Caption", "\x06\xFF" + std::string(255, 'y'))));
  EXPECT_TRUE(
      Contains(Bin, PropBytes("WideText", Raw(TValueType::vaWString, uint32_t(1)) + "\x1F\x04")));
  EXPECT_TRUE(
      Contains(Bin, PropBytes("UniText", Raw(TValueType::vaUString, uint32_t(1)) + "\x1F\x04")));
  EXPECT_TRUE(Contains(Bin, PropBytes("Ratio", std::string("\x05\0\0\0\0\0\0\0\x80\xFF\x3F", 11))));
  SetStrProp(R.get(), Prop("Caption"), Long);
  EXPECT_TRUE(Contains(WriteBinary(R.get()),
                       PropBytes("Caption", Raw(TValueType::vaLString, uint32_t(256)) + Long)));
}

// With WriteText, OnClick is not written, because the method has no name. A writer whose
// OnFindMethodName names it Form1Click writes it under that name.
TEST(ReaderWriter, EventsAreWrittenOnlyUnderAName) {
  TRootPtr R = NewRoot();
  static const int Code = 0;
  SetMethodProp(R.get(), Prop("OnClick"), TMethod{&Code, R.get()});
  EXPECT_FALSE(Contains(WriteText(R.get()), "OnClick"));
  TMemoryStream S;
  {
    TWriter W(S);
    W.OnFindMethodName = [](TWriter&, const TMethod&, std::string& Name) { Name = "Form1Click"; };
    W.WriteRootComponent(R.get());
  }
  EXPECT_TRUE(Contains(ObjectBinaryToText(S.View()), "\n  OnClick = Form1Click\n"));
}

// { reading values of every stored type }

TEST(ReaderWriter, AcceptsEveryValueTypeThePlatformReads) {
  // A float property accepts other stored types: a single, a date, a plain integer and a currency.
  // The currency's integer is scaled by 10000, so 12345 gives 1.2345.
  struct TCase {
    const char* Prop;
    std::string Value;
    long double Want;
  } Floats[] = {
      {"Ratio", Raw(TValueType::vaSingle, 0.25f), 0.25L},
      {"Ratio", Raw(TValueType::vaDate, 2.5), 2.5L},
      {"Ratio", Raw(TValueType::vaCurrency, int64_t(12345)), 1.2345L},
      {"Ratio", Raw(TValueType::vaInt16, int16_t(300)), 300},
  };
  for (const TCase& C : Floats) {
    TReadResult R = ReadBinary(OneProperty(C.Prop, C.Value));
    EXPECT_TRUE(R.Errors.empty());
    EXPECT_EQ(GetFloatProp(R.Root.get(), Prop(C.Prop)), C.Want);
  }
  // Ordinal cases: a 64-bit unsigned value, and identifiers taken from any table, so Cursor takes
  // "clRed" as 0xFF. A 16-bit 0x1FF is cut to Small's size, giving 0xFF. A one-unit wide string
  // goes into a char property as 0x416.
  struct TOrdCase {
    const char* Prop;
    std::string Value;
    int64_t Want;
  } Ords[] = {
      {"Big", Raw(TValueType::vaInt64, int64_t(-5)), -5},
      {"Big", Raw(TValueType::vaQWord, uint64_t(7)), 7},
      {"Color",
       std::string("\x07\x08"
                   "clOldRed"),
       0xFF},
      {"Cursor",
       std::string("\x07\x05"
                   "clRed"),
       0xFF},                                                     // any table's identifiers
      {"Small", Raw(TValueType::vaInt16, int16_t(0x1FF)), 0xFF},  // cut to the type's size
      {"WideChar", Raw(TValueType::vaWString, uint32_t(1)) + "\x16\x04", 0x416},
  };
  for (const TOrdCase& C : Ords) {
    TReadResult R = ReadBinary(OneProperty(C.Prop, C.Value));
    EXPECT_TRUE(R.Errors.empty()) << C.Prop;
    EXPECT_EQ(GetOrdProp(R.Root.get(), Prop(C.Prop)), C.Want) << C.Prop;
  }
  // Wide and UTF-8 strings land in narrow properties as UTF-8.
  for (std::string V :
       {Raw(TValueType::vaWString, uint32_t(2)) + std::string("\x1F\x04\x3D\xD8", 4),
        Raw(TValueType::vaUTF8String, uint32_t(3)) + "\xD0\x9F?"}) {
    // Both forms come out as UTF-8. The wide string's second unit becomes "?", and the UTF-8
    // string's own "?" stays.
    TReadResult R = ReadBinary(OneProperty("Caption", V));
    EXPECT_EQ(GetStrProp(R.Root.get(), Prop("Caption")), "П?");
  }
}

// Each bad entry gives exactly one error, worded with the component and the property path. The
// read then goes on: Left = 7 and Timer1, which follow the bad entry, are still read.
TEST(ReaderWriter, BadValuesAreReportedAndSkipped) {
  struct TCase {
    const char* Text;
    const char* Error;
  } Cases[] = {
      {"Visible = 1", "Error reading Form1.Visible: Invalid value for property"},
      {"Align = alNowhere", "Error reading Form1.Align: Invalid value for property"},
      {"Anchors = [akTop, akNowhere]", "Error reading Form1.Anchors: Invalid value for property"},
      {"Color = clNoSuchColor", "Error reading Form1.Color: Invalid value for property"},
      {"PasswordChar = 'ab'", "Error reading Form1.PasswordChar: Invalid value for property"},
      {"Caption = 12", "Error reading Form1.Caption: Invalid value for property"},
      {"Left.Right = 1", "Error reading Form1.Left.Right: Invalid property path"},
      {"Font = <>", "Error reading Form1.Font: Invalid value for property"},
      {"Lines.Strings = 5", "Error reading Form1.Lines.Strings: Invalid value for property"},
      {"Lines.Strings = (\n 1\n 'b' )",
       "Error reading Form1.Lines.Strings: Invalid value for property"},
      {"Font = Edit1", "Error reading Form1.Font: Unresolved reference to \"Edit1\""},
      {"Buddy = Nobody", "Error reading Form1.Buddy: Unresolved reference to \"Nobody\""},
      {"Buddy = Timer1", "Error reading Form1.Buddy: Invalid value for property"},
      {"Nothing = 1", "Error reading Form1.Nothing: Unknown property: \"Nothing\""},
      {"Font.Nothing = 1", "Error reading Form1.Font.Nothing: Unknown property: \"Nothing\""},
      {"OnClick = Form1Click", "Error reading Form1.OnClick: Invalid value for property"},
  };
  for (const TCase& C : Cases) {
    std::string Text = std::string("object Form1: TTestControl\n  ") + C.Text +
                       "\n  Left = 7\n  object Timer1: TTestTimer\n  end\nend\n";
    TReadResult R = ReadText(Text);
    ASSERT_EQ(R.Errors.size(), 1u) << C.Text;
    EXPECT_EQ(R.Errors[0], C.Error);
    // What follows the bad value is read.
    EXPECT_EQ(GetOrdProp(R.Root.get(), Prop("Left")), 7) << C.Text;
    EXPECT_TRUE(R.Root->FindComponent("Timer1")) << C.Text;
  }
}

// Under a text limit (design files have one), a single text no real design
// comes near is refused, said with the limit, and the read goes on after it;
// a text at the limit is read, and without a limit any text is.
TEST(ReaderWriter, TextsBeyondTheLimitAreReportedAndSkipped) {
  // The limit is 1048576 bytes, as the expected message states.
  const uint32_t Max = TReader::DesignTextLimit;
  const auto Limited = [](TReader& R) { R.SetTextLimit(TReader::DesignTextLimit); };
  // Wraps one property into a design and adds Left = 7 after it, so each case can check that the
  // read went on.
  auto Design = [](std::string_view Name, const std::string& Value) {
    std::string B = OneProperty(Name, Value);
    B.insert(B.size() - 2, std::string("\x04Left\x02\x07", 7));
    return B;
  };
  // A long string of N 'x' bytes behind its 32-bit length.
  auto LString = [](uint32_t N) { return Raw(TValueType::vaLString, N) + std::string(N, 'x'); };
  const std::string Refused =
      " bytes was refused: texts are limited to 1048576 bytes, far more than any real design holds";
  // A long string exactly at the limit is read, and one byte over is refused. A wide string of Max
  // / 2 + 1 = 524289 units is 1048578 bytes, so the limit counts bytes, not units. The string list
  // case shows that the limit also holds inside a list.
  struct TCase {
    const char* Prop;
    std::string Value;
    std::string Error;  // empty: read as it is
  } Cases[] = {
      {"Caption", LString(Max), ""},
      {"Caption", LString(Max + 1), "Error reading Form1.Caption: a text of 1048577" + Refused},
      {"Caption", Raw(TValueType::vaWString, Max / 2 + 1) + std::string(Max + 2, 'a'),
       "Error reading Form1.Caption: a text of 1048578" + Refused},
      {"Lines.Strings", std::string(1, char(TValueType::vaList)) + LString(Max + 1) + '\0',
       "Error reading Form1.Lines.Strings: a text of 1048577" + Refused},
  };
  for (const TCase& C : Cases) {
    TReadResult R = ReadBinary(Design(C.Prop, C.Value), true, Limited);
    if (C.Error.empty()) {
      EXPECT_TRUE(R.Errors.empty()) << C.Prop;
      EXPECT_EQ(GetStrProp(R.Root.get(), Prop(C.Prop)).size(), Max);
    } else {
      ASSERT_EQ(R.Errors.size(), 1u) << C.Error;
      EXPECT_EQ(R.Errors[0], C.Error);
    }
    EXPECT_EQ(GetOrdProp(R.Root.get(), Prop("Left")), 7) << C.Error;
  }
  // Without a limit, the same 1048577-byte text is read whole.
  TReadResult R = ReadBinary(Design("Caption", LString(Max + 1)));
  EXPECT_TRUE(R.Errors.empty());
  EXPECT_EQ(GetStrProp(R.Root.get(), Prop("Caption")).size(), Max + 1);
}

// With the second argument false, errors are not collected: the first one escapes as an
// EReadError, and nothing is returned.
TEST(ReaderWriter, UnhandledErrorsEndTheRead) {
  std::string Bin = ObjectTextToBinary("object Form1: TTestControl\n  Nothing = 1\nend\n");
  try {
    ReadBinary(Bin, false);
    FAIL() << "no error";
  } catch (const EReadError& E) {
    EXPECT_STREQ(E.what(), "Error reading Form1.Nothing: Unknown property: \"Nothing\"");
  }
}

// { events }

TEST(ReaderWriter, EventsShapeTheRead) {
  // Each handler changes one step of the read. Unknown properties are skipped or renamed; Renamed
  // becomes Left, hence Left = 5. A found method name is recorded but no method is supplied. A
  // component's name is changed before it is set. A missing ancestor of an inherited entry is made
  // on the spot.
  std::string Bin = ObjectTextToBinary(
      "object Stored: TTestControl\n  Nothing = 1\n  Renamed = 5\n  OnClick = Form1Click\n"
      "  object Edit1: TTestControl\n  end\n"
      "  object Edit2: TTestControl\n  end\n"
      "  inherited Base: TTestControl\n    Left = 3\n  end\n"
      "  object Late: TTestControl [0]\n  end\n"
      "end\n");
  std::vector<std::string> Methods;
  // The callback sets the reader's handlers before it reads.
  TReadResult R = ReadBinary(Bin, true, [&](TReader& Reader) {
    Reader.OnPropertyNotFound = [](TReader&, TPersistent*, std::string& Name, bool IsPath,
                                   bool& Handled, bool& Skip) {
      if (Name == "Renamed") {
        Name = "Left";
        Handled = true;
      } else {
        Skip = true;
      }
    };
    Reader.OnFindMethod = [&](TReader&, const std::string& Name, TMethod&, bool& Error) {
      Methods.push_back(Name);
      Error = false;
    };
    Reader.OnSetName = [](TReader&, TComponent*, std::string& Name) {
      if (Name == "Edit2") Name = "Edit3";
    };
    Reader.OnAncestorNotFound = [](TReader& Rd, const std::string& Name, const TClassInfo* Class,
                                   TComponent*& Component) {
      Component = Class->CreateComponent(Rd.Root());
      Component->SetName(Name);
    };
  });
  TComponent* Root = R.Root.get();
  EXPECT_TRUE(R.Errors.empty()) << R.Errors.front();
  EXPECT_EQ(Root->Name(), "Stored");  // a root not in design state takes the stored name
  EXPECT_EQ(GetOrdProp(Root, Prop("Left")), 5);
  EXPECT_EQ(Methods, std::vector<std::string>{"Form1Click"});
  // OnFindMethod cleared Error but left the method empty, so OnClick stays unassigned.
  EXPECT_FALSE(GetMethodProp(Root, Prop("OnClick")).Assigned());
  EXPECT_TRUE(Find(Root, "Edit3"));
  ASSERT_TRUE(Find(Root, "Base"));
  EXPECT_EQ(GetOrdProp(Find(Root, "Base"), Prop("Left")), 3);
  // The child position moves Late in front of its siblings.
  auto* Form = static_cast<TTestControl*>(Root);
  ASSERT_FALSE(Form->FChildren.empty());
  EXPECT_EQ(Form->FChildren.front()->Name(), "Late");
}

// Reads into a root already in design state, which keeps its own name. LoadOrder, emptied first
// because it is shared, must show the root loaded first and each other component after those
// nested in it, so B comes before A. Afterwards no component is still loading or reading; at
// Loaded, each was loading but no longer reading.
TEST(ReaderWriter, DesignRootKeepsItsNameAndEverythingIsLoadedOnce) {
  TTestControl::LoadOrder().clear();
  std::string Bin = ObjectTextToBinary(
      "object Stored: TTestControl\n"
      "  object A: TTestControl\n    object B: TTestControl\n    end\n  end\n"
      "  object C: TTestControl\n  end\n"
      "end\n");
  TRootPtr Root = NewRoot();
  Root->SetName("Design1");
  Root->SetDesigning(true);
  TReadOnlyMemoryStream S(Bin);
  {
    TReader Reader(S);
    // Maps the class names in the stream to the test classes.
    Reader.OnFindComponentClass = [](TReader&, const std::string& Name, const TClassInfo*& C) {
      C = TestClass(Name);
    };
    Reader.ReadRootComponent(Root.get());
  }
  // The stream stands after what was read once the reader is gone.
  EXPECT_EQ(S.Position(), int64_t(Bin.size()));
  EXPECT_EQ(Root->Name(), "Design1");
  // The root first, then each component after what is nested in it.
  EXPECT_EQ(TTestControl::LoadOrder(), (std::vector<std::string>{"Design1", "B", "A", "C"}));
  for (TComponent* C : Root->ComponentList()) {
    EXPECT_FALSE(C->ComponentState() & (csLoading | csReading)) << C->Name();
    EXPECT_TRUE(static_cast<TTestControl*>(C)->StateAtLoaded & csLoading);
    EXPECT_FALSE(static_cast<TTestControl*>(C)->StateAtLoaded & csReading);
  }
  EXPECT_FALSE(Root->ComponentState() & (csLoading | csReading));
}

// An inherited entry for a component already read (as an object or as an
// earlier inherited entry, before or after the first inherited one) does not
// load it twice.
TEST(ReaderWriter, AComponentMetAgainIsLoadedOnce) {
  // LoadOrder is shared between tests, so it is emptied before this read.
  TTestControl::LoadOrder().clear();
  std::string Bin = ObjectTextToBinary(
      "object Design1: TTestControl\n"
      "  object A: TTestControl\n  end\n"
      "  inherited A: TTestControl\n  end\n"
      "  inherited B: TTestControl\n  end\n"
      "  inherited B: TTestControl\n  end\n"
      "  object C: TTestControl\n  end\n"
      "  inherited C: TTestControl\n  end\n"
      "  inherited A: TTestControl\n  end\n"
      "end\n");
  // The handler makes B when it is first met as an inherited entry. Later entries for A, B and C
  // find the component already present, so LoadOrder holds each name once.
  TReadResult R = ReadBinary(Bin, true, [](TReader& Reader) {
    Reader.OnAncestorNotFound = [](TReader& Rd, const std::string& Name, const TClassInfo* Class,
                                   TComponent*& Component) {
      Component = Class->CreateComponent(Rd.Root());
      Component->SetName(Name);
    };
  });
  EXPECT_TRUE(R.Errors.empty()) << R.Errors.front();
  EXPECT_EQ(TTestControl::LoadOrder(), (std::vector<std::string>{"Design1", "A", "B", "C"}));
}

// An unknown class drops its object together with everything inside it, including Inner. A second
// Edit1 is refused, and the first is kept with Left = 2. TPersistent is reported as not found too.
// The read reports all three and goes on, leaving Edit1 as the only component.
TEST(ReaderWriter, UnknownClassLosesOnlyItself) {
  TReadResult R = ReadText(
      "object Form1: TTestControl\n"
      "  object Strange1: TStrange\n    Left = 1\n    object Inner: TTestControl\n    end\n  end\n"
      "  object Edit1: TTestControl\n    Left = 2\n  end\n"
      "  object Edit1: TTestControl\n  end\n"
      "  object Abstract1: TPersistent\n  end\n"
      "end\n");
  EXPECT_EQ(R.Errors, (std::vector<std::string>{
                          "Class \"TStrange\" not found",
                          "A component named \"Edit1\" already exists",
                          "Class \"TPersistent\" not found",
                      }));
  EXPECT_FALSE(R.Root->FindComponent("Inner"));
  ASSERT_TRUE(Find(R.Root.get(), "Edit1"));
  EXPECT_EQ(GetOrdProp(Find(R.Root.get(), "Edit1"), Prop("Left")), 2);
  EXPECT_EQ(R.Root->ComponentCount(), 1);
}

// An inline component owns what is nested in it. Edit1 is found under Frame1 rather than the root,
// Frame1's Buddy resolves to it, and Frame1 carries csInline. The text also writes back in
// canonical form.
TEST(ReaderWriter, InlineComponentsOwnWhatIsNestedInThem) {
  const char* Text =
      "object Form1: TTestControl\n"
      "  Big = 0\n"
      "  Items = <>\n"
      "  inline Frame1: TTestControl\n"
      "    Big = 0\n"
      "    Items = <>\n"
      "    Buddy = Edit1\n"
      "    object Edit1: TTestControl\n"
      "      Big = 0\n"
      "      Items = <>\n"
      "    end\n"
      "  end\n"
      "end\n";
  TReadResult R = ReadText(Text);
  EXPECT_TRUE(R.Errors.empty()) << R.Errors.front();
  TTestControl* Frame = Find(R.Root.get(), "Frame1");
  ASSERT_TRUE(Frame);
  EXPECT_TRUE(Frame->ComponentState() & csInline);
  TTestControl* Edit = Find(Frame, "Edit1");
  ASSERT_TRUE(Edit);
  EXPECT_EQ(Edit->FParent, Frame);
  EXPECT_EQ(GetObjectProp(Frame, Prop("Buddy")), Edit);
  EXPECT_EQ(WriteText(R.Root.get()), Canonical(Text));
}

// { paths, sub-objects, collections }

TEST(ReaderWriter, DottedPathsReachSubObjectsAndSubComponents) {
  // A dotted path reaches a subcomponent's property. After the read, the label has left the
  // loading and reading states.
  TReadResult R = ReadText(
      "object Form1: TTestControl\n"
      "  object Labeled1: TTestLabeled\n"
      "    EditLabel.Caption = 'Name:'\n"
      "  end\n"
      "end\n");
  EXPECT_TRUE(R.Errors.empty()) << R.Errors.front();
  auto* L = dynamic_cast<TTestLabeled*>(R.Root->FindComponent("Labeled1"));
  ASSERT_TRUE(L);
  EXPECT_EQ(GetStrProp(L->FLabel, LabelInfo.FindProp("Caption")), "Name:");
  EXPECT_FALSE(L->FLabel->ComponentState() & (csLoading | csReading));
  // A subcomponent without a setter is written as its owner's sub-object.
  EXPECT_NE(WriteText(R.Root.get()).find("    EditLabel.Caption = 'Name:'\n"), std::string::npos);
}

TEST(ReaderWriter, CollectionsReplaceTheirItems) {
  // Three Items lists set the same collection. The second replaces the first's items, and the
  // third, being empty, changes nothing. The first list's reference to Gone would stay unresolved,
  // but it is dropped with its item, so no error is reported.
  TReadResult R = ReadText(
      "object Form1: TTestControl\n"
      "  Items = <\n    item\n      Control = Gone\n    end>\n"
      "  Items = <\n    item\n      Caption = 'a'\n    end\n    item\n      Control = Edit1\n"
      "    end>\n"
      "  Items = <>\n"
      "  object Edit1: TTestControl\n  end\n"
      "end\n");
  // The first list's pending reference went with its item.
  EXPECT_TRUE(R.Errors.empty()) << R.Errors.front();
  auto* Items = dynamic_cast<TCollection*>(GetObjectProp(R.Root.get(), Prop("Items")));
  ASSERT_EQ(Items->Count(), 2);  // an empty list leaves the items alone
  EXPECT_EQ(GetObjectProp(Items->Items(1), ItemInfo.FindProp("Control")),
            Find(R.Root.get(), "Edit1"));
  EXPECT_EQ(Items->Items(1)->ID(), 2);

  // An item index before the item is accepted (the text form cannot say it).
  std::string Bin =
      OneProperty("Items", std::string("\x0E\x02\x05\x01\x05Width\x02\x07\x00\x00", 14));
  TReadResult R2 = ReadBinary(Bin);
  EXPECT_TRUE(R2.Errors.empty());
  auto* Items2 = dynamic_cast<TCollection*>(GetObjectProp(R2.Root.get(), Prop("Items")));
  ASSERT_EQ(Items2->Count(), 1);
  EXPECT_EQ(GetOrdProp(Items2->Items(0), ItemInfo.FindProp("Width")), 7);

  // A freed component leaves no reference behind in items.
  Find(R.Root.get(), "Edit1")->Free();
  // Freeing Edit1 clears the item's Control reference to it.
  EXPECT_EQ(GetObjectProp(Items->Items(1), ItemInfo.FindProp("Control")), nullptr);
}

// { paste }

TEST(ReaderWriter, ReadComponentsReadsSeveralStreams) {
  // Reads clipboard data: two component streams back to back, ended by a zero byte. Each component
  // is owned by Form, parented to Host and passed to the callback in order. A's reference to B,
  // which is read later, and B's reference to the existing Host both resolve. The stream ends up
  // past the zero byte.
  TRootPtr Form = NewRoot();
  auto* Host = static_cast<TTestControl*>(ControlInfo.CreateComponent(Form.get()));
  Host->SetName("Host");
  std::string Clip = ObjectTextToBinary("object A: TTestControl\n  Buddy = B\nend\n") +
                     ObjectTextToBinary("object B: TTestControl\n  Buddy = Host\nend\n") +
                     std::string(1, '\0');
  std::vector<std::string> Heard;
  TReadOnlyMemoryStream S(Clip);
  {
    TReader Reader(S);
    Reader.OnFindComponentClass = [](TReader&, const std::string& Name, const TClassInfo*& C) {
      C = TestClass(Name);
    };
    Reader.ReadComponents(Form.get(), Host, [&](TComponent* C) { Heard.push_back(C->Name()); });
  }
  EXPECT_EQ(Heard, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(S.Position(), int64_t(Clip.size()));
  TTestControl* A = Find(Form.get(), "A");
  ASSERT_TRUE(A);
  EXPECT_EQ(A->FParent, Host);
  EXPECT_EQ(GetObjectProp(A, Prop("Buddy")), Find(Form.get(), "B"));
  EXPECT_EQ(GetObjectProp(Find(Form.get(), "B"), Prop("Buddy")), Host);
}

// { damaged input }

TEST(ReaderWriter, DamagedStreamsRaiseAndNeverCrash) {
  // The good binary form of the rich design; every strictly shorter prefix of it must raise
  // EReadError.
  std::string Good = ObjectTextToBinary(RichDesign);
  // Every truncation of a good stream fails with a read error.
  for (size_t N = 0; N < Good.size(); ++N) {
    try {
      ReadBinary(Good.substr(0, N));
      ADD_FAILURE() << "truncated at " << N << " was accepted";
    } catch (const EReadError&) {
    }
  }
  // Returns the full message of whatever is thrown, or "accepted" when the read succeeds.
  auto Message = [](const std::string& Bin) -> std::string {
    try {
      ReadBinary(Bin);
    } catch (const Exception& E) {
      return E.FullMessage();
    }
    return "accepted";
  };
  // The loop adds MaxObjectTextNesting + 2 object headers, each opening one more level before any
  // is closed, so the nesting passes the limit.
  std::string Deep = "TPF0";
  for (int I = 0; I <= MaxObjectTextNesting + 1; ++I)
    Deep += std::string("\x0CTTestControl\x00\x00", 15);
  // 2000 repeats of one byte, which the expected message shows are read as lists nested inside
  // lists.
  std::string DeepList = OneProperty("Lines.Strings", std::string(2000, '\x01'));
  // Cases: a wrong signature and an empty stream. Then lengths of 0x7FFFFFFF bytes and 0xFFFFFFFF
  // units with no data behind them, which end as plain read errors. Then an unknown value type,
  // 23, and both kinds of nesting too deep.
  struct TCase {
    std::string Bin;
    const char* Message;
  } Cases[] = {
      {"TPF1", "EReadError: Illegal stream image"},
      {"", "EReadError: Stream read error"},
      {OneProperty("Caption", Raw(TValueType::vaLString, uint32_t(0x7FFFFFFF))),
       "EReadError: Stream read error"},
      {OneProperty("Caption", Raw(TValueType::vaWString, uint32_t(0xFFFFFFFF))),
       "EReadError: Stream read error"},
      {OneProperty("Caption", "\x17"),
       "EReadError: Invalid property type from streamed property: 23"},
      {Deep, "EReadError: Component stream nested too deeply"},
      {DeepList, "EReadError: Component stream nested too deeply"},
  };
  for (const TCase& C : Cases) EXPECT_EQ(Message(C.Bin), C.Message);
}

}  // namespace
