// Go identifiers, types and file names derived from a design: the fixed
// rules every generated Go file follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lcl/typinfo.h"

namespace lcl {
class TComponent;
}

// The Go module path of the Pavex binding, used in every import line.
inline constexpr std::string_view DefaultBindingModuleRoot = "github.com/pavex-go/pavex";
const std::string& BindingModuleRoot();
void SetBindingModuleRoot(const std::string& Root);

// Platform type name to Go type name; unknown names pass through.
std::string LclToGoType(std::string_view TypeName);
bool IsGoBasicType(std::string_view GoType);
bool IsGoInterfaceName(std::string_view GoType);

// Design file path to its declaration file: the extension replaced by ".go".
std::string GoFileName(std::string_view Path);
// "Impl" inserted before the extension.
std::string ImplFileName(std::string_view Path);
// First character lowered when it is an ASCII capital.
std::string GoParamName(std::string_view Name);
// "On" + the last "."-separated segment of the proposed method name.
std::string HandlerMethodName(std::string_view ProposedName);
// The Go parameter list of an event type; false when the type is not a
// method type (then no handler is produced).
bool HandlerParams(const lcl::TTypeInfo* EventType, std::string& Params);

// A component owned by the design root becomes a field of the form type
// unless its name is empty or starts with "_" or a small ASCII letter.
bool IsComponentField(std::string_view ComponentName);

// Stores a marker position in DesignInfo; x and y must fit in 16 signed bits
// (ERangeError otherwise).
void SetDesignPosition(lcl::TComponent* Component, int X, int Y);

// Shows the file selected in the system's file manager (see src/os).
void OpenInExplorer(const std::string& Path);
// The user interface should be Chinese (PRC).
bool IsChineseLocale();
