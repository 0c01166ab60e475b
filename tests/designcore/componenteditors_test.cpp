// The component-editor registry: the nearest registered ancestor's editor,
// the default one otherwise.
#include "ideintf/componenteditors.h"

#include <gtest/gtest.h>

#include "designfixture.h"

using namespace lcl;
using namespace designtest;

namespace {

// Test editor with exactly one verb; it records the index of each verb it executes and checks
// every menu item it prepares.
class TVerbEditor : public TComponentEditor {
 public:
  TVerbEditor(TComponent* C, TComponentEditorDesigner* D, std::string Verb)
      : TComponentEditor(C, D), FVerb(std::move(Verb)) {}
  int GetVerbCount() override { return 1; }
  std::string GetVerb(int) override { return FVerb; }
  void ExecuteVerb(int Index) override { Executed.push_back(Index); }
  void PrepareItem(int, TComponentEditorMenuItem& Item) override { Item.Checked = true; }
  std::vector<int> Executed;

 private:
  std::string FVerb;
};

// Verb points at a string literal, so the captured pointer stays valid for every editor the
// factory builds.
TComponentEditorFactory VerbFactory(const char* Verb) {
  return [Verb](TComponent* C, TComponentEditorDesigner* D) {
    return std::make_unique<TVerbEditor>(C, D, Verb);
  };
}

}  // namespace

TEST(ComponentEditors, NearestRegisteredAncestorWins) {
  // These registrations are global and stay in force after this test.
  RegisterComponentEditor("TMenu", VerbFactory("Menu Editor"));
  RegisterComponentEditor("TCustomCheckBox", VerbFactory("Check"));
  RegisterComponentEditor("TButtonControl", VerbFactory("Button control"));
  auto F = NewDesign();
  struct {
    const char* Class;
    const char* Verb;  // null: the default editor
  } Cases[] = {
      {"TMainMenu", "Menu Editor"},  {"TPopupMenu", "Menu Editor"}, {"TCheckBox", "Check"},
      {"TButton", "Button control"}, {"TTimer", nullptr},
  };
  for (const auto& C : Cases) {
    // The name is empty; only the class decides which editor is chosen.
    TComponent* Comp = Add(F.get(), C.Class, "");
    auto E = GetComponentEditor(Comp, nullptr);
    ASSERT_TRUE(E);
    EXPECT_EQ(E->Component(), Comp);
    if (!C.Verb) {
      // A class with no registered ancestor gets the default editor, which has no verbs.
      EXPECT_EQ(E->GetVerbCount(), 0) << C.Class;
      E->Edit();  // nothing to do, and no harm
      continue;
    }
    ASSERT_EQ(E->GetVerbCount(), 1) << C.Class;
    EXPECT_EQ(E->GetVerb(0), C.Verb) << C.Class;
    TComponentEditorMenuItem Item{E->GetVerb(0)};
    E->PrepareItem(0, Item);
    EXPECT_TRUE(Item.Checked);
    E->Edit();  // a double-click runs the first verb
    // Only classes with a verb reach this line, so E came from VerbFactory; Edit ran verb 0.
    EXPECT_EQ(static_cast<TVerbEditor&>(*E).Executed, (std::vector<int>{0}));
  }
  // Asking for a null component gives no editor.
  EXPECT_EQ(GetComponentEditor(nullptr, nullptr), nullptr);
}
