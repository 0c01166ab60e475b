// The generated catalogue against the facts it was made from, read here with a
// reader of our own: a generator bug cannot hide behind itself.
#include "lcl/catalogue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "lcl/typinfo.h"
#include "minijson.h"
#include "testdata.h"

using namespace lcl;
using minijson::TValue;

namespace {

// The source tree is taken as two levels above the test data directory.
std::string SourceDir() {
  return testdata::DataDir() + "/../..";
}
std::string FactsDir() {
  return SourceDir() + "/src/lcl/data";
}

// classes.json (the LCL's classes) followed by extra_classes.json (ours).
const std::vector<TValue>& FactClasses() {
  // The list is built once by an immediately invoked lambda. The LCL classes come first, then the
  // entries under "classes" in the extra file, each moved out of its parsed tree.
  static const std::vector<TValue> All = [] {
    std::vector<TValue> Out;
    TValue Lcl = minijson::Parse(testdata::ReadFile(FactsDir() + "/classes.json"));
    TValue Extra = minijson::Parse(testdata::ReadFile(FactsDir() + "/extra_classes.json"));
    for (auto& C : Lcl.Items) Out.push_back(std::move(C));
    for (auto& C : Extra["classes"].Items) Out.push_back(std::move(C));
    return Out;
  }();
  return All;
}

// Both overloads turn their input into std::vector<std::string>, so catalogue names and facts
// arrays compare with one EXPECT_EQ.
std::vector<std::string> Strings(const TValue& Array) {
  std::vector<std::string> Out;
  for (const TValue& V : Array.Items) Out.push_back(V.Str);
  return Out;
}

std::vector<std::string> Strings(std::span<const std::string_view> Names) {
  return {Names.begin(), Names.end()};
}

// These kinds carry an integer Default and an Initial.Ord value in CheckProp.
bool IsOrdinal(const std::string& Kind) {
  return Kind == "tkInteger" || Kind == "tkChar" || Kind == "tkEnumeration" || Kind == "tkBool" ||
         Kind == "tkInt64" || Kind == "tkSet" || Kind == "tkWChar";
}

// The spellings match the stored_spec strings in the facts. "?" is only returned for a value
// outside the listed cases.
const char* StoredSpecName(TStoredSpec S) {
  switch (S) {
    case TStoredSpec::ssTrue: return "true";
    case TStoredSpec::ssFalse: return "false";
    case TStoredSpec::ssField: return "field";
    case TStoredSpec::ssMethod: return "method";
    case TStoredSpec::ssVirtualMethod: return "virtual_method";
  }
  return "?";
}

// The table is indexed by the enum's underlying value, so its order must match TOrdType's
// declaration order. FloatTypeName below does the same for TFloatType.
const char* OrdTypeName(TOrdType T) {
  static const char* Names[] = {"otSByte", "otUByte", "otSWord",  "otUWord",
                                "otSLong", "otULong", "otSQWord", "otUQWord"};
  return Names[size_t(T)];
}

const char* FloatTypeName(TFloatType T) {
  static const char* Names[] = {"ftSingle", "ftDouble", "ftExtended", "ftComp", "ftCurr"};
  return Names[size_t(T)];
}

void CheckType(const TPropInfo& P, const TValue& F) {
  const TTypeInfo* T = P.PropType;
  const std::string Kind = F["kind"].Str;
  if (Kind == "tkInteger" || Kind == "tkChar" || Kind == "tkInt64") {
    // Integer-like kinds are checked against ord_type only when the facts give one. Their bounds
    // are always checked.
    if (F.Has("ord_type")) {
      EXPECT_STREQ(OrdTypeName(T->OrdType), F["ord_type"].Str.c_str());
    }
    EXPECT_EQ(T->MinValue, F["min"].Int);
    EXPECT_EQ(T->MaxValue, F["max"].Int);
    // An ident map must be present exactly when the facts list one, and it must be named after the
    // property's own type.
    EXPECT_EQ(T->IdentMap != nullptr, F.Has("ident_map"));
    if (T->IdentMap) {
      EXPECT_EQ(T->IdentMap->TypeName, T->Name);
    }
  } else if (Kind == "tkEnumeration" || Kind == "tkBool") {
    EXPECT_STREQ(OrdTypeName(T->OrdType), F["ord_type"].Str.c_str());
    EXPECT_EQ(Strings(T->Names), Strings(F["values"]));
    // Names are looked up from MinValue upward. For a type starting at 2, value 2 must give the
    // first listed name.
    for (size_t I = 0; I < F["values"].Items.size(); ++I)
      EXPECT_EQ(T->EnumName(T->MinValue + int64_t(I)), F["values"].Items[I].Str);
    // A base_type marks a type built on another enumeration. Without one, the enumeration must
    // start at 0.
    if (F.Has("base_type")) {
      ASSERT_NE(T->BaseType, nullptr);
      EXPECT_EQ(T->BaseType->Name, F["base_type"].Str);
    } else {
      EXPECT_EQ(T->BaseType, nullptr);
      EXPECT_EQ(T->MinValue, 0);
    }
    // The value range must hold exactly the listed names, for example 0..3 for four values.
    EXPECT_EQ(T->MaxValue - T->MinValue + 1, int64_t(F["values"].Items.size()));
  } else if (Kind == "tkSet") {
    // A set is checked through its element type: name, kind and value names.
    ASSERT_NE(T->CompType, nullptr);
    EXPECT_EQ(T->CompType->Name, F["element_type"].Str);
    EXPECT_EQ(TypeKindName(T->CompType->Kind), F["element_kind"].Str);
    EXPECT_EQ(Strings(T->CompType->Names), Strings(F["values"]));
  } else if (Kind == "tkFloat") {
    EXPECT_STREQ(FloatTypeName(T->FloatType), F["float_type"].Str.c_str());
  } else if (Kind == "tkClass") {
    ASSERT_NE(T->ClassType, nullptr);
    EXPECT_EQ(T->ClassType->Name, F["class"].Str);
    EXPECT_EQ(T->ClassType->UnitName, F["class_unit"].Str);
    EXPECT_EQ(T->ClassType->IsComponent, F["class_is_component"].Bool);
  } else if (Kind == "tkMethod") {
    const TValue& M = F["method"];
    EXPECT_EQ(M["method_type"].Str, T->Name);
    // Only function versus procedure is compared for the method kind.
    EXPECT_EQ(T->MethodKind == TMethodKind::mkFunction, M["method_kind"].Str == "mkFunction");
    ASSERT_EQ(T->Params.size(), M["params"].Items.size());
    for (size_t I = 0; I < T->Params.size(); ++I) {
      const TValue& A = M["params"].Items[I];
      EXPECT_EQ(T->Params[I].Flags, A["flags"].Int) << I;
      EXPECT_EQ(T->Params[I].Name, A["name"].Str);
      EXPECT_EQ(T->Params[I].TypeName, A["type"].Str);
    }
    // A null result in the facts stands for no result type, which the catalogue holds as an empty
    // string.
    EXPECT_EQ(T->ResultType, M["result"].IsNull() ? "" : M["result"].Str);
  }
}

void CheckProp(const TPropInfo& P, const TValue& F) {
  const std::string Kind = F["kind"].Str;
  EXPECT_EQ(P.Name, F["name"].Str);
  ASSERT_NE(P.PropType, nullptr);
  EXPECT_EQ(TypeKindName(P.Kind()), Kind);
  EXPECT_EQ(P.PropType->Name, F["type"].Str);
  const TValue* Default = F.Find("default");
  // A numeric default is expected only for ordinal and float kinds. Any other kind, or a missing
  // or non-numeric default, must give NoDefault.
  if ((IsOrdinal(Kind) || Kind == "tkFloat") && Default && Default->IsNumber())
    EXPECT_EQ(P.Default, Default->Int);
  else
    EXPECT_EQ(P.Default, NoDefault);
  EXPECT_EQ(P.Index, F.Has("index") ? F["index"].Int : NoIndex);
  EXPECT_STREQ(StoredSpecName(P.StoredSpec), F["stored_spec"].Str.c_str());
  EXPECT_EQ(P.Readable, F["readable"].Bool);
  EXPECT_EQ(P.Writable, F["writable"].Bool);
  // The stored-on-fresh flag is checked only for properties whose facts record it.
  if (F.Has("stored")) {
    EXPECT_EQ(P.StoredOnFresh, F["stored"].Bool);
  }
  // The initial value is checked only when present and not null, and only in the field that
  // matches the kind.
  if (const TValue* V = F.Find("value"); V && !V->IsNull()) {
    if (IsOrdinal(Kind)) {
      EXPECT_EQ(P.Initial.Ord, V->Int);
    }
    if (Kind == "tkFloat") {
      EXPECT_EQ(double(P.Initial.Float), V->Number());
    }
    if (Kind == "tkAString") {
      EXPECT_EQ(P.Initial.Str, V->Str);
    }
  }
  CheckType(P, F);
}

void CheckClass(const TValue& F) {
  const std::string Name = F["name"].Str;
  SCOPED_TRACE(Name);
  const TClassInfo* C = FindClassInfo(Name);
  ASSERT_NE(C, nullptr);
  EXPECT_EQ(C->Name, Name);
  EXPECT_EQ(C->UnitName, F["unit"].Str);
  EXPECT_FALSE(C->Abstract);
  // The parent chain is the ancestor list, linked.
  const TClassInfo* A = C->Parent;
  for (const TValue& Anc : F["ancestors"].Items) {
    ASSERT_NE(A, nullptr) << Anc.Str;
    EXPECT_EQ(A->Name, Anc.Str);
    A = A->Parent;
  }
  EXPECT_EQ(A, nullptr);
  // at(0) requires every listed class to have at least one ancestor.
  EXPECT_EQ(C->ParentName, F["ancestors"].Items.at(0).Str);
  EXPECT_EQ(C->IsComponent, F["is_component"].Bool);
  EXPECT_EQ(C->IsControl, F["is_control"].Bool);
  EXPECT_EQ(C->IsWinControl, F["is_wincontrol"].Bool);
  EXPECT_EQ(C->IsCollection, F["is_collection"].Bool);
  EXPECT_EQ(C->IsCollectionItem, F["is_collection_item"].Bool);

  const auto& Props = F["properties"].Items;
  // The properties must match in count and in order, since they are paired by index.
  ASSERT_EQ(C->Props.size(), Props.size());
  for (size_t I = 0; I < Props.size(); ++I) {
    SCOPED_TRACE(Props[I]["name"].Str);
    CheckProp(C->Props[I], Props[I]);
  }

  // Defined properties are compared as ordered name and binary-flag pairs. A class without the
  // entry must have none.
  std::vector<std::pair<std::string, bool>> Want, Have;
  if (const TValue* D = F.Find("defined_properties"))
    for (const TValue& DP : D->Items) Want.emplace_back(DP["name"].Str, DP["binary"].Bool);
  for (const TDefinedPropInfo& DP : C->DefinedProps) Have.emplace_back(DP.Name, DP.Binary);
  EXPECT_EQ(Have, Want);

  if (const TValue* Item = F.Find("item_class")) {
    EXPECT_EQ(C->ItemClassName, Item->Str);
    ASSERT_NE(C->ItemClass, nullptr);
    EXPECT_EQ(C->ItemClass->Name, Item->Str);
  } else {
    EXPECT_EQ(C->ItemClass, nullptr);
  }
  if (const TValue* Size = F.Find("size")) {
    // The class default size is a [width, height] pair in the facts.
    EXPECT_EQ(C->DefaultWidth, (*Size)["class_default"].Items.at(0).Int);
    EXPECT_EQ(C->DefaultHeight, (*Size)["class_default"].Items.at(1).Int);
  }
  // A missing style entry in the facts means the catalogue's list must be empty.
  EXPECT_EQ(Strings(C->ControlStyle),
            F.Has("control_style") ? Strings(F["control_style"]) : std::vector<std::string>());
  EXPECT_EQ(Strings(C->ComponentStyle),
            F.Has("component_style") ? Strings(F["component_style"]) : std::vector<std::string>());
}

}  // namespace

// The count check guards against a facts file that failed to load or lost most of its entries.
TEST(Catalogue, EveryClassMatchesItsFacts) {
  ASSERT_GT(FactClasses().size(), 120u);
  for (const TValue& C : FactClasses()) CheckClass(C);
}

TEST(Catalogue, AncestorOnlyClassesFillTheChains) {
  std::set<std::string> Listed, Ancestors;
  // Listed collects the classes with their own facts. Ancestors collects every name appearing in
  // any ancestor chain.
  for (const TValue& C : FactClasses()) {
    Listed.insert(C["name"].Str);
    for (const TValue& A : C["ancestors"].Items) Ancestors.insert(A.Str);
  }
  for (const std::string& A : Ancestors) {
    if (Listed.count(A)) continue;
    SCOPED_TRACE(A);
    const TClassInfo* C = FindClassInfo(A);
    ASSERT_NE(C, nullptr);
    // A class known only as an ancestor has no properties, and only TObject lacks a parent name.
    EXPECT_TRUE(C->Props.empty());
    EXPECT_EQ(C->ParentName.empty(), A == "TObject");
  }
  // Nothing but the facts and their ancestors.
  std::set<std::string> All = Listed;
  All.insert(Ancestors.begin(), Ancestors.end());
  // Comparing sizes proves the catalogue holds no classes beyond the facts and their ancestors.
  EXPECT_EQ(AllClassInfos().size(), All.size());

  // Only-ancestors that are never made alone are abstract; these are made alone.
  struct TCase {
    const char* Name;
    bool Abstract;
  } Cases[] = {{"TObject", true},      {"TPersistent", true},      {"TControl", true},
               {"TWinControl", true},  {"TCustomButton", true},    {"TComponent", false},
               {"TCollection", false}, {"TCollectionItem", false}, {"TOwnedCollection", false},
               {"TStrings", false}};
  // Each class in this table must exist, since FindClassInfo's result is dereferenced without a
  // check.
  for (const TCase& K : Cases) EXPECT_EQ(FindClassInfo(K.Name)->Abstract, K.Abstract) << K.Name;
}

TEST(Catalogue, IdentMapsFollowTheirTables) {
  TValue Maps = minijson::Parse(testdata::ReadFile(FactsDir() + "/identmaps.json"));
  const TClassInfo* Button = FindClassInfo("TButton");
  ASSERT_NE(Button, nullptr);
  std::map<std::string, const TIdentMap*> ByType;
  // The ident-mapped types are reached through properties: TButton's Color and Cursor, and TFont's
  // CharSet. The facts must list exactly these.
  for (const char* Prop : {"Color", "Cursor"})
    ByType[std::string(Button->FindProp(Prop)->PropType->Name)] =
        Button->FindProp(Prop)->PropType->IdentMap;
  const TClassInfo* Font = FindClassInfo("TFont");
  ByType["TFontCharSet"] = Font->FindProp("CharSet")->PropType->IdentMap;
  ASSERT_EQ(ByType.size(), Maps.Items.size());
  for (const TValue& M : Maps.Items) {
    const TIdentMap* Map = ByType[M["type"].Str];
    ASSERT_NE(Map, nullptr) << M["type"].Str;
    EXPECT_EQ(Map->Entries.size(), M["entries"].Items.size());
    for (const TValue& E : M["entries"].Items) {
      SCOPED_TRACE(E["name"].Str);
      int64_t Value = 0;
      // An entry with a null value is a name the map must not accept.
      if (E["value"].IsNull()) {
        EXPECT_FALSE(Map->IdentToInt(E["name"].Str, Value));
        continue;
      }
      ASSERT_TRUE(Map->IdentToInt(E["name"].Str, Value));
      EXPECT_EQ(Value, E["value"].Int);
      std::string_view Written;
      // The round trip may write a different identifier than the one read, so the expected
      // spelling comes from written_as.
      ASSERT_TRUE(Map->IntToIdent(Value, Written));
      EXPECT_EQ(Written, E["written_as"].Str);
    }
  }
}

// One TTypeInfo per type name: every property of a type shares it.
TEST(Catalogue, TypesAreSharedByName) {
  // The first property seen for each type name fixes its TTypeInfo pointer. Every later property
  // of that name must share the same pointer.
  std::map<std::string_view, const TTypeInfo*> Seen;
  for (const TClassInfo* C : AllClassInfos())
    for (const TPropInfo& P : C->Props) {
      auto [It, New] = Seen.emplace(P.PropType->Name, P.PropType);
      EXPECT_EQ(It->second, P.PropType) << C->Name << "." << P.Name;
    }
}

// The committed tables are what the generator writes from the committed facts.
TEST(Catalogue, GeneratedSourceIsUpToDate) {
  // The test is skipped rather than failed when python3 cannot run.
  if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3 here";
  std::string Out = testdata::TempDir() + "/catalogue_gen.cpp";
  std::string Cmd =
      "python3 '" + SourceDir() + "/tools/gencatalogue.py' --output '" + Out + "' > /dev/null";
  ASSERT_EQ(std::system(Cmd.c_str()), 0);
  // The generated file and the committed copy must be identical byte for byte.
  EXPECT_TRUE(testdata::ReadFile(Out) ==
              testdata::ReadFile(SourceDir() + "/src/lcl/generated/catalogue_gen.cpp"))
      << "run python3 tools/gencatalogue.py and commit the result";
}
