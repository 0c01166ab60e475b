// Date texts both ways, and the form-editing hooks unset and set.
#include <gtest/gtest.h>

#include "ideintf/formeditingintf.h"
#include "ideintf/propeditorclasses.h"
#include "lcl/sysutils.h"

namespace {

// Values count days from 1899-12-30 with the fraction as time of day, so 2.5 reads as 1900-01-01
// 12:00. For negative values the fraction still counts forward within the day: -1.25 is day -1
// (1899-12-29) plus 0.25 (06:00), not floor(-1.25) = -2 plus 0.75.
TEST(PropEditTexts, DatesReadBackAsWritten) {
  struct TCase {
    const char* Text;
    double Value;
  };
  const TCase Dates[] = {{"1899-12-30 00:00:00", 0},
                         {"1900-01-01 12:00:00", 2.5},
                         {"1899-12-29 06:00:00", -1.25},
                         {"2024-02-29 00:00:00", 45351},
                         {"1752-09-14 00:00:00", -53797}};
  // Each case is checked both ways: the text must parse to the value, and the value must format
  // back to exactly the same text.
  for (const TCase& C : Dates) {
    long double R = 0;
    ASSERT_TRUE(TextToDateTime(C.Text, true, true, R)) << C.Text;
    EXPECT_DOUBLE_EQ(double(R), C.Value) << C.Text;
    EXPECT_EQ(DateTimeToText(C.Value, true, true), C.Text);
  }
  // One millisecond is 1/86400000 of a day, so noon plus that shows as ".001". With the first flag
  // false, no date part is written.
  EXPECT_EQ(DateTimeToText(0.5 + 1.0 / 86400000, false, true), "12:00:00.001");
  long double R = 0;
  // The test expects each of these to be rejected: a February 29 in a non-leap year, month 13,
  // hour 24, unpadded fields and free text.
  for (const char* Bad : {"2023-02-29", "2023-13-01", "24:00:00", "2023-1-1", "noon"})
    EXPECT_FALSE(TextToDateTime(Bad, true, true, R)) << Bad;
}

// Only the pure virtual is overridden, so every other answer below comes from the base class's
// defaults.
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
  // Editor is a local, so the global hook is cleared before it goes out of scope; later tests
  // would otherwise see a dangling pointer.
  SetFormEditingHook(nullptr);

  // With no LazIDESelectDirectory set, the call answers an empty string.
  EXPECT_EQ(SelectIDEDirectory("Pick", "/tmp"), "");
  LazIDESelectDirectory = [](const std::string& T, const std::string& D) { return D + "/" + T; };
  EXPECT_EQ(SelectIDEDirectory("x", "d"), "d/x");
  // The global callbacks are reset after use so they do not leak into other tests.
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
