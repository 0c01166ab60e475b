/*
 * Tests the component class registry and the palette page table. The registry's first 90 entries
 * are the palette classes page by page, then the classes without a button, then two repeated
 * names. Each entry points at a concrete catalogue class under its own name. Across those entries,
 * the registered names equal the classes flagged in_registry in the two JSON data files. Lookup
 * matches names exactly, and when a name is registered twice it answers the first entry.
 */
#include "palette/uComponents.h"

#include <gtest/gtest.h>

#include <set>

#include "minijson.h"
#include "testdata.h"

using lcl::TClassInfo;

namespace {

// The 75 palette buttons plus 13 classes without a button give 88 distinct names.
constexpr size_t PaletteCount = 75, WithoutButtonCount = 13, DistinctCount = 88;
constexpr size_t PairCount = 90;  // TFontDialog and TToggleBox twice

}  // namespace

TEST(ClassRegistry, HoldsThePaletteThenTheClassesWithoutButton) {
  const auto& List = RegisteredClasses();
  // Later registrations are appended after these entries, so only the first PairCount entries are
  // compared.
  ASSERT_GE(List.size(), PairCount);
  std::vector<std::string_view> Expected;
  for (const TPalettePage& P : PalettePages())
    Expected.insert(Expected.end(), P.ClassNames.begin(), P.ClassNames.end());
  ASSERT_EQ(Expected.size(), PaletteCount);
  ASSERT_EQ(ClassesWithoutButton().size(), WithoutButtonCount);
  Expected.insert(Expected.end(), ClassesWithoutButton().begin(), ClassesWithoutButton().end());
  // The repeats come last, so Expected holds 75 + 13 + 2 = 90 names, one per compared entry.
  Expected.insert(Expected.end(), {"TFontDialog", "TToggleBox"});

  std::set<std::string_view> Distinct;
  for (size_t I = 0; I < PairCount; ++I) {
    SCOPED_TRACE(List[I].Name);
    EXPECT_EQ(List[I].Name, Expected[I]);
    ASSERT_NE(List[I].Class, nullptr);
    // The key is the class's own name; the class is the catalogue's and can be made.
    EXPECT_EQ(List[I].Class->Name, List[I].Name);
    // Getting back the same pointer shows the entry is the catalogue's own record and not a copy.
    EXPECT_EQ(lcl::FindClassInfo(List[I].Name), List[I].Class);
    EXPECT_FALSE(List[I].Class->Abstract);
    Distinct.insert(List[I].Name);
  }
  // Two of the 90 names repeat, which leaves 88 in the set.
  EXPECT_EQ(Distinct.size(), DistinctCount);
}

// The registry is the LCL dump's designable classes plus the system's own.
TEST(ClassRegistry, MatchesTheFactsOfTheDesignableClasses) {
  // The data files are read from the source tree, reached relative to the test data directory.
  const std::string Dir = testdata::DataDir() + "/../../src/lcl/data";
  std::set<std::string> Facts;
  minijson::TValue Lcl = minijson::Parse(testdata::ReadFile(Dir + "/classes.json"));
  minijson::TValue Extra = minijson::Parse(testdata::ReadFile(Dir + "/extra_classes.json"));
  // Only classes whose in_registry flag is true are kept, and a name found in both files counts
  // once in the set.
  auto Collect = [&](const std::vector<minijson::TValue>& List) {
    for (const minijson::TValue& C : List)
      if (C["in_registry"].Bool) Facts.insert(C["name"].Str);
  };
  Collect(Lcl.Items);
  Collect(Extra["classes"].Items);
  std::set<std::string> Registered;
  // The set drops the two repeated names, so 88 names are compared with the facts.
  for (size_t I = 0; I < PairCount; ++I) Registered.insert(RegisteredClasses()[I].Name);
  EXPECT_EQ(Registered, Facts);
}

TEST(ClassRegistry, LooksUpExactNamesOnly) {
  struct TCase {
    const char* Name;
    bool Found;
  } Cases[] = {
      {"TButton", true},
      {"TMonthCalendar", true},
      {"TStatusPanel", true},
      {"TGauge", true},
      {"TForm", false},
      {"TDesignForm", false},
      {"TFrame", false},
      {"tbutton", false},
      {"TBUTTON", false},
      {"TButton ", false},
      {"", false},
      {"TCustomButton", false},
  };
  // Case, a trailing blank, the empty name and form or abstract base classes all miss.
  for (const TCase& K : Cases) {
    EXPECT_EQ(IsClassRegistered(K.Name), K.Found) << K.Name;
    const TClassInfo* C = GetRegisteredClass(K.Name);
    EXPECT_EQ(C != nullptr, K.Found) << K.Name;
    if (C) {
      EXPECT_EQ(C->Name, K.Name);
    }
  }
  const TClassInfo* Month = GetRegisteredClass("TMonthCalendar");
  ASSERT_NE(Month, nullptr);
  // The registered record keeps its catalogue parent name.
  EXPECT_EQ(Month->ParentName, "TCalendar");
}

TEST(ClassRegistry, AcceptsDuplicatesAndAnswersTheFirst) {
  const TClassInfo* Button = GetRegisteredClass("TButton");
  ASSERT_NE(Button, nullptr);
  // These records are static because the registry keeps their addresses after the test returns.
  static TClassInfo Impostor{.Name = "TButton"};
  static TClassInfo Fresh{.Name = "TPavexTestThing"};
  size_t Before = RegisteredClasses().size();
  const TClassInfo* Both[] = {&Impostor, &Fresh};
  RegisterComponentClasses(Both);
  // Duplicates are appended, not rejected, so the count grows by both records.
  ASSERT_EQ(RegisteredClasses().size(), Before + 2);
  EXPECT_EQ(RegisteredClasses()[Before].Name, "TButton");
  // The first TButton still answers, not the impostor appended after it.
  EXPECT_EQ(GetRegisteredClass("TButton"), Button);
  EXPECT_EQ(GetRegisteredClass("TPavexTestThing"), &Fresh);
  // Newly added names are matched case-sensitively as well.
  EXPECT_FALSE(IsClassRegistered("tpavextestthing"));
}

TEST(PalettePages, SixPagesFoundByTheirTabSheetNames) {
  struct TCase {
    std::string_view Caption;
    size_t Count;
    std::string_view First, Last;
  } Cases[] = {
      {"Standard", 17, "TMainMenu", "TActionList"},
      {"Additional", 20, "TBitBtn", "TValueListEditor"},
      {"Common Controls", 12, "TTrackBar", "TDateTimePicker"},
      {"Dialogs", 13, "TOpenDialog", "TPageSetupDialog"},
      {"System", 1, "TTimer", "TTimer"},
      {"Misc", 12, "TColorButton", "TCheckComboBox"},
  };
  auto Pages = PalettePages();
  ASSERT_EQ(Pages.size(), std::size(Cases));
  for (size_t I = 0; I < Pages.size(); ++I) {
    const TCase& K = Cases[I];
    SCOPED_TRACE(K.Caption);
    EXPECT_EQ(Pages[I].Caption, K.Caption);
    // The sheet name is tsComponents plus the caption with its first blank removed, so Common
    // Controls gives tsComponentsCommonControls.
    std::string Sheet = "tsComponents" + std::string(K.Caption);
    if (size_t Blank = Sheet.find(' '); Blank != std::string::npos) Sheet.erase(Blank, 1);
    EXPECT_EQ(Pages[I].TabSheetName, Sheet);
    ASSERT_EQ(Pages[I].ClassNames.size(), K.Count);
    EXPECT_EQ(Pages[I].ClassNames.front(), K.First);
    EXPECT_EQ(Pages[I].ClassNames.back(), K.Last);
    // Each page's classes must also be findable in the registry.
    for (std::string_view N : Pages[I].ClassNames) EXPECT_TRUE(IsClassRegistered(N)) << N;
  }
}
