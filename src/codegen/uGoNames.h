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

// Why the Go files of the design file DesignPath would not build as part of
// the program (a name go build skips or restricts to one platform, or one
// go:embed cannot name); empty when they are fine.
std::string GoFileNameProblem(std::string_view DesignPath, bool GoEmbed);
// The go:embed pattern naming FileName, quoted when it holds a space.
std::string GoEmbedPattern(std::string_view FileName);
