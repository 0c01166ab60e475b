/*
 * Tests the naming helpers the Go code generation relies on: how LCL type names map to Go types,
 * which file names a design produces, how parameter and handler names are formed, and how handler
 * parameter lists come from event type metadata. It also covers how a design position is packed
 * into DesignInfo, and the validators for file names, module paths, design names and component
 * names. Each validator returns an empty string for an accepted name and otherwise a reason, and
 * the tests only look for one keyword in that reason. The handler parameter test reads its event
 * types from the registered class catalogue, so its counts depend on which classes are registered.
 */
#include "codegen/uGoNames.h"

#include <gtest/gtest.h>

#include <map>

#include "lcl/classes.h"

using namespace lcl;

namespace {

// Every event type the catalogue's classes publish, by name.
std::map<std::string, const TTypeInfo*> CatalogueEventTypes() {
  // Keyed by type name, so an event type that many classes publish appears only once; emplace
  // keeps the first TTypeInfo seen for each name.
  std::map<std::string, const TTypeInfo*> Types;
  for (const TClassInfo* C : AllClassInfos())
    for (const TPropInfo& P : C->Props)
      if (P.Kind() == TTypeKind::tkMethod) Types.emplace(std::string(P.PropType->Name), P.PropType);
  return Types;
}

}  // namespace

TEST(GoNames, TypeTablesAndNames) {
  // Basic is what IsGoBasicType says about the mapped Go name: Word becomes uint16, which is
  // basic, while Char stays Char, a named type and not basic.
  struct {
    const char* Lcl;
    const char* Go;
    bool Basic;
  } Types[] = {
      {"LongInt", "int32", true},
      {"Integer", "int32", true},
      {"TObject", "IObject", false},
      {"Word", "uint16", true},
      {"TCustomTreeView", "TTreeView", false},
      {"Char", "Char", false},
      {"TColor", "TColor", false},
      {"TRect", "TRect", false},
      {"Pointer", "uintptr", true},
      {"longint", "longint", false},
  };
  // The lower-case "longint" row expects the name back unchanged, so the mapping is
  // case-sensitive.
  for (const auto& T : Types) {
    EXPECT_EQ(LclToGoType(T.Lcl), T.Go) << T.Lcl;
    EXPECT_EQ(IsGoBasicType(LclToGoType(T.Lcl)), T.Basic) << T.Lcl;
  }
  EXPECT_TRUE(IsGoInterfaceName("IWinControl"));
  EXPECT_FALSE(IsGoInterfaceName("iobject"));

  // GoFileName replaces only the last extension of the final path element, or appends ".go" when
  // that element has none. A dot in a directory ("/p.d") or an inner dot ("name.tar") is kept, and
  // backslashes count as separators too.
  struct {
    const char* In;
    const char* Go;
    const char* Impl;
  } Files[] = {
      {"/p/Form1.pvd", "/p/Form1.go", "/p/Form1Impl.go"},
      {"/p.d/Form1", "/p.d/Form1.go", "/p.d/Form1Impl.go"},
      {"C:\\a.b\\x.lfm", "C:\\a.b\\x.go", "C:\\a.b\\xImpl.go"},
      {"name.tar.pvd", "name.tar.go", "name.tarImpl.go"},
  };
  for (const auto& F : Files) {
    EXPECT_EQ(GoFileName(F.In), F.Go) << F.In;
    EXPECT_EQ(ImplFileName(GoFileName(F.In)), F.Impl) << F.In;
  }
  // Without a ".go" ending, ImplFileName simply appends "Impl" and adds no extension.
  EXPECT_EQ(ImplFileName("/p.d/x"), "/p.d/xImpl");

  // Only the first character is lowered: "UTF8Key" becomes "uTF8Key", the empty name stays empty
  // and a non-ASCII first letter is left as it is.
  EXPECT_EQ(GoParamName("UTF8Key"), "uTF8Key");
  EXPECT_EQ(GoParamName("sender"), "sender");
  EXPECT_EQ(GoParamName(""), "");
  EXPECT_EQ(GoParamName("Ärger"), "Ärger");
  // Any dotted qualifier is dropped and only the part after the last dot gets the "On" prefix.
  EXPECT_EQ(HandlerMethodName("Button1Click"), "OnButton1Click");
  EXPECT_EQ(HandlerMethodName("Form1.Button1.Button1Click"), "OnButton1Click");

  // By these cases, upper-case letters, digits and non-ASCII letters start a field, while a
  // lower-case ASCII letter, an underscore or an empty name do not.
  for (const char* Field : {"Button1", "2nd", "Ärger"})
    EXPECT_TRUE(IsComponentField(Field)) << Field;
  for (const char* NoField : {"button1", "_tmp", ""})
    EXPECT_FALSE(IsComponentField(NoField)) << NoField;
}

TEST(GoNames, HandlerParamsOfTheCatalogueEventTypes) {
  const auto Types = CatalogueEventTypes();
  // Guards against an empty or partial catalogue, which would make the loop below prove nothing.
  ASSERT_GT(Types.size(), 100u);
  // The rows show the rules: var and out parameters become pointers (TKeyEvent's Word key becomes
  // *uint16) and a TObject sender becomes the vcl.IObject interface. Other classes become pointers
  // to vcl types, records, enums and sets are qualified with "types.", a string array becomes
  // []string, and names start lower-case.
  const std::map<std::string, std::string> Worked = {
      {"TNotifyEvent", "sender vcl.IObject"},
      {"TKeyEvent", "sender vcl.IObject, key *uint16, shift types.TShiftState"},
      {"TMouseEvent",
       "sender vcl.IObject, button types.TMouseButton, shift types.TShiftState, x int32, y int32"},
      {"TCloseQueryEvent", "sender vcl.IObject, canClose *bool"},
      {"TKeyPressEvent", "sender vcl.IObject, key *types.Char"},
      {"TStartDragEvent", "sender vcl.IObject, dragObject *vcl.TDragObject"},
      {"TDrawItemEvent",
       "control *vcl.TWinControl, index int32, aRect types.TRect, state types.TOwnerDrawState"},
      {"TLVCustomDrawEvent", "sender *vcl.TListView, aRect types.TRect, defaultDraw *bool"},
      {"TDropFilesEvent", "sender vcl.IObject, fileNames []string"},
      {"TFilterNodeEvent", "itemNode *vcl.TTreeNode, done *bool"},
  };
  // The tree filter edit's event is not published by a catalogue class; its
  // stored parameters are these.
  static const TParamInfo FilterNodeParams[] = {{pfHidden | pfSelf, "$self", "Pointer"},
                                                {pfAddress, "ItemNode", "TTreeNode"},
                                                {pfOut, "Done", "Boolean"}};
  // Built by hand from FilterNodeParams: the hidden $self entry must vanish, the address parameter
  // becomes *vcl.TTreeNode and the out Boolean becomes *bool.
  TTypeInfo FilterNode;
  FilterNode.Kind = TTypeKind::tkMethod;
  FilterNode.Name = "TFilterNodeEvent";
  FilterNode.Params = FilterNodeParams;
  for (const auto& [Name, Want] : Worked) {
    auto It = Types.find(Name);
    const TTypeInfo* Type = It != Types.end() ? It->second : nullptr;
    // The hand-built type always wins for this name, whether or not the catalogue happens to
    // contain one.
    if (Name == "TFilterNodeEvent") Type = &FilterNode;
    ASSERT_NE(Type, nullptr) << Name << " is not published by any catalogue class";
    std::string Got;
    ASSERT_TRUE(HandlerParams(Type, Got)) << Name;
    EXPECT_EQ(Got, Want) << Name;
  }
  // Every event type yields a list, and none keeps a hidden parameter.
  for (const auto& [Name, Type] : Types) {
    std::string Got;
    EXPECT_TRUE(HandlerParams(Type, Got)) << Name;
    // A '$' in the output would mean a hidden entry such as $self leaked into the Go parameter
    // list.
    EXPECT_EQ(Got.find('$'), std::string::npos) << Name << ": " << Got;
  }
  std::string None;
  TTypeInfo NotAMethod;
  NotAMethod.Kind = TTypeKind::tkInteger;
  // HandlerParams returns false for a type that is not a method and for null; None only receives
  // the output.
  EXPECT_FALSE(HandlerParams(&NotAMethod, None));
  EXPECT_FALSE(HandlerParams(nullptr, None));
}

TEST(GoNames, DesignPositionRange) {
  TComponent C(nullptr);
  // The first argument goes into the low 16 bits and the second into the high 16 bits, each as a
  // signed 16-bit value, so -5 and 32767 both fit. 32768 and -32769 are each one past the range,
  // and either one throws.
  SetDesignPosition(&C, -5, 32767);
  EXPECT_EQ(int16_t(C.DesignInfo() & 0xFFFF), -5);
  EXPECT_EQ(int16_t(uint32_t(C.DesignInfo()) >> 16), 32767);
  EXPECT_THROW(SetDesignPosition(&C, 32768, 0), ERangeError);
  EXPECT_THROW(SetDesignPosition(&C, 0, -32769), ERangeError);
}

TEST(GoNames, FileNamesGoBuildsEverywhere) {
  struct TCase {
    const char* Path;
    bool Embed;
    const char* Why;  // a word of the reason; null: accepted
  };
  // The suffix after the last "_" must not exactly match "test", a GOOS or a GOARCH, or go build
  // would treat the generated file as a test or as constrained. Names starting with "_" or "." are
  // ignored by go build. Brackets and quotes are refused only under go:embed.
  const TCase Cases[] = {
      {"/d/Form1.pvd", false, nullptr},
      {"/d/my form.pvd", true, nullptr},
      {"/d/linux.pvd", false, nullptr},  // no "_": no constraint
      {"/d/x_linuxish.pvd", false, nullptr},
      {"/d/x_Linux.pvd", false, nullptr},  // go/build compares exactly
      {"/d/x_test.pvd", false, "test"},
      {"/d/x_linux.pvd", false, "linux"},
      {"/d/x_amd64.pvd", false, "amd64"},
      {"/d/x_windows_amd64.pvd", false, "amd64"},
      {"/d/x_wasip1.pvd", false, "wasip1"},
      {"/d/_x.pvd", false, "begin"},
      {"/d/.x.pvd", false, "begin"},
      {"/d/a[1].pvd", false, nullptr},
      {"/d/a[1].pvd", true, "go:embed"},
      {"/d/a'b.pvd", true, "go:embed"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Path) + (C.Embed ? " embed" : ""));
    const std::string Why = GoFileNameProblem(C.Path, C.Embed);
    if (!C.Why)
      EXPECT_EQ(Why, "");
    else
      EXPECT_NE(Why.find(C.Why), std::string::npos) << Why;
  }
  // A plain name is used as the pattern unchanged; a name with a space is wrapped in double quotes
  // so the directive reads it as one pattern.
  EXPECT_EQ(GoEmbedPattern("Form1.pvd"), "Form1.pvd");
  EXPECT_EQ(GoEmbedPattern("my form.pvd"), "\"my form.pvd\"");
}

// Module paths go into import lines between quotes; the shapes go mod refuses
// (and a quote or line break, which would inject code) are refused here too.
TEST(GoNames, ModulePaths) {
  const char* Good[] = {"github.com/pavex-go/pavex", "example.com",
                        "example.com/a_b/c~d/e.f",   "example.com/x/v2",
                        "example.com/x/v10",         "gitlab.example.org/G/Sub"};
  for (const char* P : Good) EXPECT_EQ(GoModulePathProblem(P), "") << P;
  // Each pair is a refused path and a word its reason must contain. The first element needs a dot
  // and must be lower-case without underscores or a leading dash. Windows device names (also with
  // an extension) and "~digit" short names are refused, and a trailing /vN must be v2 or higher
  // with no leading zero or fraction.
  const std::pair<const char*, const char*> Bad[] = {
      {"", "empty"},
      {"example.com/x\"\nfunc init() {}//", "character \""},
      {"example.com/x\nfunc", "control"},
      {"example.com/x\"", "\""},
      {"example.com/my pkg", "space"},
      {"/example.com/x", "empty element"},
      {"example.com/x/", "empty element"},
      {"example.com//x", "empty element"},
      {"example.com/./x", "\".\""},
      {"example.com/../x", "\"..\""},
      {"example.com/.x", "begins with a dot"},
      {"example.com/x.", "ends with a dot"},
      {"localhost/x", "no dot"},
      {"Example.com/x", "lower-case"},
      {"ex_ample.com/x", "lower-case"},
      {"-example.com/x", "dash"},
      {"example.com/con", "device"},
      {"example.com/LPT1.txt", "device"},
      {"example.com/PROGRA~1", "short"},
      {"example.com/x/v1", "/v2"},
      {"example.com/x/v0", "/v2"},
      {"example.com/x/v02", "/v2"},
      {"example.com/x/v2.1", "/v2"},
      {"example.com/x\\y", "\\"},
      {"example.com/é", "control"},
  };
  for (const auto& [P, Word] : Bad) {
    const std::string Why = GoModulePathProblem(P);
    EXPECT_NE(Why.find(Word), std::string::npos) << P << ": " << Why;
  }
  // The check compares with DefaultBindingModuleRoot, so it assumes no earlier step in this
  // process changed the root.
  EXPECT_THROW(SetBindingModuleRoot("example.com/x\"\n"), EArgumentException);
  EXPECT_EQ(BindingModuleRoot(), DefaultBindingModuleRoot) << "a refused path changes nothing";
}

// Exactly the names that make the generated files fail to build (checked with
// the Go toolchain against the stub binding): a form's name becomes a package
// variable, a frame's only prefixes other names.
TEST(GoNames, DesignNamesThatBreakTheBuild) {
  // Keywords, predeclared types, the vcl and types package names, main, init and the blank
  // identifier are refused for a form but accepted for a frame.
  const char* FormOnly[] = {"type", "func",  "map",  "var",    "main", "init",  "_",
                            "vcl",  "types", "byte", "string", "bool", "int32", "uintptr"};
  for (const char* N : FormOnly) {
    EXPECT_NE(GoRootNameProblem(N, false), "") << N;
    EXPECT_EQ(GoRootNameProblem(N, true), "") << N;
  }
  for (bool Frame : {false, true}) {
    EXPECT_NE(GoRootNameProblem("", Frame), "");
    // The escape character appears in the reason written out as \x1B, so the terminal sequence is
    // never printed raw.
    EXPECT_NE(GoRootNameProblem("a\x1b[2J", Frame).find("\\x1B"), std::string::npos);
    // Shadowing these compiles: they are refused nowhere.
    for (const char* N : {"Form1", "len", "nil", "true", "error", "Main", "TYPE"})
      EXPECT_EQ(GoRootNameProblem(N, Frame), "") << N;
  }
  // Components: only fields clash, with the embedded types and the template's method.
  EXPECT_NE(GoIdentifierProblem("Form1", "TForm", false), "");
  // The clash follows the design kind: a component TForm clashes only in a form and TFrame only in
  // a frame.
  EXPECT_EQ(GoIdentifierProblem("Form1", "TForm", true), "");
  EXPECT_NE(GoIdentifierProblem("Frame1", "TFrame", true), "");
  EXPECT_EQ(GoIdentifierProblem("Form1", "TFrame", false), "");
  for (bool Frame : {false, true}) {
    // In both kinds the generated Fields struct name and the template's OnFormCreate method clash;
    // the other names below also look generated but are accepted.
    EXPECT_NE(GoIdentifierProblem("Form1", "TForm1Fields", Frame), "");
    EXPECT_NE(GoIdentifierProblem("Form1", "OnFormCreate", Frame), "");
    for (const char* N : {"TForm1", "Form1Bytes", "NewForm1", "Form1", "tForm", "_TForm", "Vcl"})
      EXPECT_EQ(GoIdentifierProblem("Form1", N, Frame), "") << N;
  }
}
