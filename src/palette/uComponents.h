// The registry of designable classes (what a component stream may name when a
// design is read or pasted) and the palette's page lists. Standard C++ only:
// the palette widgets read these lists.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/typinfo.h"

// { class registry }
// A list of (class name, class) pairs, filled with the designable classes on
// first use. Not sorted; a name may occur twice; lookups compare names byte for
// byte (case-sensitive) and take the first match.

struct TRegisteredClass {
  std::string Name;  // the class's own name, never chosen by the caller
  const lcl::TClassInfo* Class;
};

void RegisterComponentClass(const lcl::TClassInfo& AClass);
void RegisterComponentClasses(std::span<const lcl::TClassInfo* const> AClasses);
bool IsClassRegistered(std::string_view AClassName);
// The class of the first pair named exactly AClassName, or nullptr.
const lcl::TClassInfo* GetRegisteredClass(std::string_view AClassName);
const std::vector<TRegisteredClass>& RegisteredClasses();

// { palette pages }

struct TPalettePage {
  std::string_view Caption;       // what the page is announced as ("Common Controls")
  std::string_view TabSheetName;  // "tsComponents" + Caption without its first blank
  std::span<const std::string_view> ClassNames;  // in button order
};

// The six pages in notebook order.
std::span<const TPalettePage> PalettePages();
// Registered classes that have no palette button.
std::span<const std::string_view> ClassesWithoutButton();
