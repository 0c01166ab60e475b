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
// Raises EArgumentException when Root is not a Go module path: it is written
// into import lines between quotes.
void SetBindingModuleRoot(const std::string& Root);
// Why Path is not a Go module path (the rules of go mod's path check: a
// lower-case first element holding a dot, elements of letters, digits and
// - . _ ~, no empty, dot-led or dot-ended elements, no Windows device names,
// a major version suffix /v2 or above); empty when it is one.
std::string GoModulePathProblem(std::string_view Path);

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
// The handler method the object inspector proposes for an event of a
// component: HandlerMethodName of the name followed by the event's name
// without its "On" ("btnOK", "OnClick" -> "OnbtnOKClick").
std::string ComponentHandlerName(std::string_view ComponentName, std::string_view EventName);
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

// Why the design root named Root would make the generated Go files fail to
// build (Go keywords, names the package already declares or imports, the
// basic types handler stubs use: a form's global variable would shadow
// them); empty when it is fine. A frame declares no variable of its name.
std::string GoRootNameProblem(std::string_view Root, bool IsFrame);
// Why a component named Name in the design rooted at Root would make the
// form type fail to build: a field may not repeat the embedded form type or
// fields type, nor a method the implementation template declares. Names that
// are not fields (lower-case, "_") are always fine.
std::string GoIdentifierProblem(std::string_view Root, std::string_view Name, bool IsFrame);
// The first problem of the root's name or of a component it owns; empty when
// none.
std::string GoDesignNamesProblem(lcl::TComponent* Root, bool IsFrame);
