// The nearest registered ancestor decides, whatever order the registrations
// came in; painters, widget kinds and layout kinds all rely on it.
#include "lcl/classregistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lcl/classes.h"

using namespace lcl;

namespace {

using TRegistration = std::pair<const char*, std::string>;

// Each pair is a class name and the value registered for it; the test below rotates and reverses
// this list, so no entry may depend on where it sits.
const std::vector<TRegistration> Registrations = {
    {"TControl", "control"},
    {"TWinControl", "container"},
    {"TButtonControl", "button control"},
    {"TCustomButton", "button"},
    {"TCustomCheckBox", "check box"},
    {"TToggleBox", "toggle"},
    {"TCustomBitBtn", "bit button"},
    {"TCustomSpeedButton", "speed button"},
    {"TCustomFrame", "frame"},
    {"TScrollingWinControl", "scrolling"},
    {"TCustomComboBox", "combo"},
    {"TCustomCheckCombo", "check combo"},
};

// One lookup and the value that the class's nearest registered ancestor, or the class itself, must
// give.
struct TExpect {
  const char* ClassName;
  const char* Value;
};
// Only TToggleBox is registered under its own name here; every other class must get its value
// through an ancestor, so TRadioButton must give "check box" and TLabel the plain "control".
const TExpect Expected[] = {
    {"TToggleBox", "toggle"}, {"TCheckBox", "check box"},  {"TRadioButton", "check box"},
    {"TButton", "button"},    {"TBitBtn", "bit button"},   {"TSpeedButton", "speed button"},
    {"TFrame", "frame"},      {"TScrollBox", "scrolling"}, {"TCheckComboBox", "check combo"},
    {"TComboBox", "combo"},   {"TPanel", "container"},     {"TLabel", "control"},
};

}  // namespace

TEST(ClassRegistry, NearestRegisteredAncestorWinsInAnyOrder) {
  std::vector<TRegistration> Order = Registrations;
  // Forward, backward and every rotation: no order may change the answer.
  std::vector<std::vector<TRegistration>> Orders;
  // Twelve rotations by one, each stored with its reverse, give 24 orders; the twelfth rotation
  // brings back the original order, so forward and backward are both among them.
  for (size_t I = 0; I < Order.size(); ++I) {
    std::rotate(Order.begin(), Order.begin() + 1, Order.end());
    Orders.push_back(Order);
    Orders.emplace_back(Order.rbegin(), Order.rend());
  }
  for (const auto& O : Orders) {
    SCOPED_TRACE("first registered: " + std::string(O.front().first));
    // A fresh registry for each order, so no earlier registration can leak into the answer.
    TClassRegistry<std::string> R;
    for (const auto& [Name, Value] : O) R.Register(Name, Value);
    for (const TExpect& E : Expected) {
      SCOPED_TRACE(E.ClassName);
      bool Found = false;
      // Every expected class has a registered ancestor, so the "none" default must never come back
      // and Found must be set.
      EXPECT_EQ(R.Find(&ClassInfoOf(E.ClassName), "none", &Found), E.Value);
      EXPECT_TRUE(Found);
    }
  }
}

TEST(ClassRegistry, FallbackAndLateRegistrations) {
  TClassRegistry<int> R;
  const TClassInfo* Toggle = &ClassInfoOf("TToggleBox");
  // Found starts true so the check below proves that Find writes false.
  bool Found = true;
  EXPECT_EQ(R.Find(Toggle, -1, &Found), -1);
  EXPECT_FALSE(Found);
  EXPECT_EQ(R.Find(&ClassInfoOf("TComponent"), -1), -1);
  // A registration after a lookup is seen: the cached answer is dropped.
  R.Register("TCustomCheckBox", 1);
  EXPECT_EQ(R.Find(Toggle, -1), 1);
  // The class's own entry now beats the TCustomCheckBox ancestor entry.
  R.Register("ttogglebox", 2);  // class names are case-insensitive
  EXPECT_EQ(R.Find(Toggle, -1), 2);
  // The toggle box entry does not change what a sibling class finds.
  EXPECT_EQ(R.Find(&ClassInfoOf("TCheckBox"), -1), 1);
  R.Register("TToggleBox", 3);  // replaces
  EXPECT_EQ(R.Find(Toggle, -1), 3);
}
