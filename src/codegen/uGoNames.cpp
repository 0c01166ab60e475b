/*
 * Derives Go names, types and file names from a design and checks that the generated code will
 * build. A process-wide module root, held in a function-local static, feeds every import line and
 * can only be replaced by a path that passes GoModulePathProblem. The type tables turn platform
 * parameter types into the Go spellings HandlerParams writes into handler signatures. Each
 * *Problem function returns a readable reason or an empty string: module paths by go mod's element
 * rules, file names by go build's skip and platform-suffix rules, identifiers against Go keywords
 * and the names the form type declares. GoDesignNamesProblem chains the root and component checks
 * and stops at the first problem.
 */
#include "uGoNames.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "lcl/classes.h"

using namespace lcl;

namespace {

// A function-local static is built on first call, so the default is in place whichever translation
// unit asks first; the getter and the setter both go through here.
std::string& ModuleRoot() {
  static std::string Root(DefaultBindingModuleRoot);
  return Root;
}

// Matching is exact and case-sensitive, so "integer" or "TButton" pass through LclToGoType
// unchanged while "LongInt" becomes "int32".
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> LclToGoTypes = {{
    {"TObject", "IObject"},
    {"Boolean", "bool"},
    {"Integer", "int32"},
    {"Word", "uint16"},
    {"LongInt", "int32"},
    {"TCustomTreeView", "TTreeView"},
    {"TCustomListView", "TListView"},
    {"TConstraintSize", "int32"},
    {"AnsiString", "string"},
    {"Int64", "int64"},
    {"UInt64", "uint64"},
    {"WideString", "string"},
    {"Pointer", "uintptr"},
}};

// HandlerParams writes these without a "types." prefix, and GoRootNameProblem refuses them as form
// names because the form's variable would hide them.
constexpr std::array<std::string_view, 14> GoBasicTypes = {
    "bool",  "int32",  "uint16", "uint",   "int",   "int16",  "byte",
    "uint8", "uint32", "int8",   "string", "int64", "uint64", "uintptr"};

// HandlerParams gives var, out and address parameters of these types no "*", as they are
// interfaces and so already refer to an object.
constexpr std::array<std::string_view, 4> GoInterfaceNames = {"IObject", "IComponent", "IControl",
                                                              "IWinControl"};

// The extension starts at the last "." after the last path delimiter.
size_t ExtensionStart(std::string_view Path) {
  // "a/b.lfm" gives 3; "dir.v2/form" has its dot before the slash and gives the full length, so
  // the name is taken to have no extension.
  size_t Dot = Path.rfind('.');
  size_t Delim = Path.find_last_of("/\\");
  if (Dot == std::string_view::npos) return Path.size();
  if (Delim != std::string_view::npos && Dot < Delim) return Path.size();
  return Dot;
}

// Control bytes shown as \xNN, so a message cannot drive the terminal.
std::string EscapedName(std::string_view S) {
  // A tab (9) becomes "\x09" and DEL becomes "\x7F"; bytes from 128 upwards are copied unchanged,
  // so multi-byte UTF-8 names keep their characters.
  static const char Hex[] = "0123456789ABCDEF";
  std::string R;
  for (unsigned char C : S) {
    if (C < 32 || C == 127) {
      R += "\\x";
      R += Hex[C >> 4];
      R += Hex[C & 15];
    } else {
      R += char(C);
    }
  }
  return R;
}

// Drops every byte with a code up to 32 from both ends; the uint8_t cast keeps non-ASCII bytes
// (above 127) from reading as negative and being dropped.
std::string_view Trim33(std::string_view S) {
  while (!S.empty() && uint8_t(S.front()) < 33) S.remove_prefix(1);
  while (!S.empty() && uint8_t(S.back()) < 33) S.remove_suffix(1);
  return S;
}

}  // namespace

const std::string& BindingModuleRoot() {
  return ModuleRoot();
}
// The path is checked before it is stored, so a rejected root throws and leaves the previous one
// in place; it is escaped in the message because it may hold control bytes.
void SetBindingModuleRoot(const std::string& Root) {
  const std::string Problem = GoModulePathProblem(Root);
  if (!Problem.empty())
    throw EArgumentException("\"" + EscapedName(Root) + "\" is not a Go module path: " + Problem);
  ModuleRoot() = Root;
}

namespace {

// Plain ranges make the answer independent of the C locale, which isalnum would consult.
bool IsAsciiLetterOrDigit(char C) {
  return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9');
}

std::string AsciiLower(std::string_view S) {
  std::string R(S);
  for (char& C : R)
    if (C >= 'A' && C <= 'Z') C = char(C + 32);
  return R;
}

// Why one element of a module path is not allowed; empty when it is.
std::string ModulePathElementProblem(std::string_view E) {
  // This is tested first, so "a//b" reports the empty element rather than anything else.
  if (E.empty()) return "it holds an empty element (a doubled, leading or trailing \"/\")";
  if (E == "." || E == "..") return "it holds a \"" + std::string(E) + "\" element";
  // The character test runs before the dot tests: "x@y" gives "the character @", and a space or a
  // byte of 127 or above gets the generic wording rather than being printed.
  for (char C : E)
    if (!IsAsciiLetterOrDigit(C) && C != '-' && C != '.' && C != '_' && C != '~')
      return "it holds " +
             (uint8_t(C) < 33 || uint8_t(C) > 126
                  ? std::string("a space, control or non-ASCII character")
                  : "the character " + std::string(1, C)) +
             "; use letters, digits and - . _ ~ between single slashes";
  if (E.front() == '.') return "the element \"" + std::string(E) + "\" begins with a dot";
  if (E.back() == '.') return "the element \"" + std::string(E) + "\" ends with a dot";
  // Windows cannot create these, whatever follows the first dot.
  const std::string Short = AsciiLower(E.substr(0, E.find('.')));
  static constexpr std::string_view Devices[] = {"con", "prn", "aux", "nul"};
  bool Device = std::find(std::begin(Devices), std::end(Devices), Short) != std::end(Devices);
  if (Short.size() == 4 && (Short.starts_with("com") || Short.starts_with("lpt")) &&
      Short[3] >= '1' && Short[3] <= '9')
    Device = true;
  if (Device) return "the element \"" + std::string(E) + "\" is a Windows device name";
  // "prog~1" is refused because only digits follow the last tilde; "a~" (nothing after it) and
  // "a~b1" pass.
  const size_t Tilde = Short.rfind('~');
  if (Tilde != std::string::npos && Tilde + 1 < Short.size() &&
      Short.find_first_not_of("0123456789", Tilde + 1) == std::string::npos)
    return "the element \"" + std::string(E) + "\" looks like a Windows short file name";
  return {};
}

}  // namespace

// Every element is checked first, so a bad character anywhere is reported before the first-element
// rules; when no slash is left, Slash - Start reaches past the end and substr takes the rest of
// the path.
std::string GoModulePathProblem(std::string_view Path) {
  if (Path.empty()) return "it is empty";
  for (size_t Start = 0;;) {
    const size_t Slash = Path.find('/', Start);
    std::string Why = ModulePathElementProblem(Path.substr(Start, Slash - Start));
    if (!Why.empty()) return Why;
    if (Slash == std::string_view::npos) break;
    Start = Slash + 1;
  }
  // "github.com/x" gives "github.com"; "localhost/x" fails for lacking a dot and "Example.com" for
  // its capital.
  const std::string_view First = Path.substr(0, Path.find('/'));
  if (First.find('.') == std::string_view::npos)
    return "its first element \"" + std::string(First) + "\" holds no dot (like example.com)";
  if (First.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789.-") != std::string_view::npos)
    return "its first element \"" + std::string(First) +
           "\" may hold only lower-case letters, digits, dots and dashes";
  if (First.front() == '-') return "its first element begins with a dash";
  // A trailing /vN names the major version: only 2 and above, no dots or
  // leading zeros.
  size_t I = Path.size();
  // Walks back over the trailing run of digits and dots: "example.com/m/v2" stops at the "v",
  // giving Major "/v2", which passes, while "/v1", "/v02" and "/v2.1" are refused.
  bool Dot = false;
  while (I > 0 && ((Path[I - 1] >= '0' && Path[I - 1] <= '9') || Path[I - 1] == '.')) {
    Dot = Dot || Path[I - 1] == '.';
    --I;
  }
  // I < Path.size() requires at least one digit or dot after the "v", so a path ending in "/v" is
  // not read as a version; "/mv2" is not either, because the "v" must follow a slash.
  if (I >= 2 && I < Path.size() && Path[I - 1] == 'v' && Path[I - 2] == '/') {
    const std::string_view Major = Path.substr(I - 2);
    if (Dot || Major[2] == '0' || Major == "/v1")
      return "its version suffix \"" + std::string(Major) + "\" must be /v2 or above";
  }
  return {};
}

// A linear scan over the thirteen pairs; a name not in the table is returned as given.
std::string LclToGoType(std::string_view TypeName) {
  for (const auto& [Lcl, Go] : LclToGoTypes)
    if (Lcl == TypeName) return std::string(Go);
  return std::string(TypeName);
}

bool IsGoBasicType(std::string_view GoType) {
  for (auto T : GoBasicTypes)
    if (T == GoType) return true;
  return false;
}

bool IsGoInterfaceName(std::string_view GoType) {
  for (auto T : GoInterfaceNames)
    if (T == GoType) return true;
  return false;
}

// "forms/Main.lfm" gives "forms/Main.go", and "Main" (no extension) gives "Main.go".
std::string GoFileName(std::string_view Path) {
  return std::string(Path.substr(0, ExtensionStart(Path))) + ".go";
}

// "Main.go" gives "MainImpl.go"; a name without an extension gets "Impl" appended.
std::string ImplFileName(std::string_view Path) {
  size_t Ext = ExtensionStart(Path);
  return std::string(Path.substr(0, Ext)) + "Impl" + std::string(Path.substr(Ext));
}

// Only an ASCII capital is lowered: "Sender" gives "sender", and a name starting with a non-ASCII
// byte is unchanged.
std::string GoParamName(std::string_view Name) {
  std::string R(Name);
  if (!R.empty() && R[0] >= 'A' && R[0] <= 'Z') R[0] = char(R[0] + 32);
  return R;
}

// "Form1.Button1Click" gives "OnButton1Click"; a name without a dot is prefixed whole.
std::string HandlerMethodName(std::string_view ProposedName) {
  size_t Dot = ProposedName.rfind('.');
  return "On" +
         std::string(Dot == std::string_view::npos ? ProposedName : ProposedName.substr(Dot + 1));
}

// The prefix test ignores case and needs more than two characters, so "onclick" loses "on" (giving
// "Onbtnclick") while an event named just "On" keeps it ("OnbtnOn").
std::string ComponentHandlerName(std::string_view ComponentName, std::string_view EventName) {
  if (EventName.size() > 2 && (EventName[0] == 'O' || EventName[0] == 'o') &&
      (EventName[1] == 'N' || EventName[1] == 'n'))
    EventName.remove_prefix(2);
  return HandlerMethodName(std::string(ComponentName) + std::string(EventName));
}

bool HandlerParams(const TTypeInfo* EventType, std::string& Params) {
  // Cleared first, so Params is empty whenever false is returned.
  Params.clear();
  if (!EventType || EventType->Kind != TTypeKind::tkMethod) return false;
  bool First = true;
  for (const TParamInfo& P : EventType->Params) {
    if (P.Flags & pfHidden) continue;
    const std::string Go = LclToGoType(P.TypeName);
    std::string Text = GoParamName(Trim33(P.Name)) + " ";
    // The pieces go in a fixed order: pointer, slice, package, type. A var Integer gives "value
    // *int32", a pfArray Integer gives "a []int32", a TObject Sender gives "sender types.IObject",
    // and an address TButton gives "p *vcl.TButton".
    if ((P.Flags & (pfVar | pfOut | pfAddress)) && !IsGoInterfaceName(Go)) Text += "*";
    if (P.Flags & pfArray) Text += "[]";
    if (P.Flags & pfAddress) Text += "vcl.";
    if (!(P.Flags & pfAddress) && !IsGoBasicType(Go)) Text += "types.";
    Text += Go;
    if (!First) Params += ", ";
    Params += Text;
    First = false;
  }
  return true;
}

// "Btn" is a field, "btn" and "_x" are not; a name starting with a digit or a non-ASCII byte also
// counts as a field, since only "_" and a to z are excluded.
bool IsComponentField(std::string_view ComponentName) {
  if (ComponentName.empty()) return false;
  char C = ComponentName[0];
  return C != '_' && !(C >= 'a' && C <= 'z');
}

void SetDesignPosition(TComponent* Component, int X, int Y) {
  // The check comes before Component is touched, so a refused position leaves its DesignInfo as it
  // was.
  if (X < -32768 || X > 32767 || Y < -32768 || Y > 32767)
    throw ERangeError("Range check error: design position (" + std::to_string(X) + ", " +
                      std::to_string(Y) + ") does not fit in 16 bits");
  // Y goes into the high 16 bits and X into the low ones, each as two's complement: X = -1, Y = 2
  // gives 0x0002FFFF.
  Component->SetDesignInfo(int32_t((uint32_t(uint16_t(Y)) << 16) | uint16_t(X)));
}

namespace {

// The operating systems and architectures go/build knows as file name
// suffixes (as of Go 1.22, a superset of what Debian's Go knows).
constexpr std::string_view KnownGOOS[] = {
    "aix",   "android", "darwin", "dragonfly", "freebsd", "hurd",    "illumos", "ios",     "js",
    "linux", "nacl",    "netbsd", "openbsd",   "plan9",   "solaris", "wasip1",  "windows", "zos"};
constexpr std::string_view KnownGOARCH[] = {
    "386",     "amd64",  "amd64p32", "arm",      "armbe",     "arm64",       "arm64be", "loong64",
    "mips",    "mipsle", "mips64",   "mips64le", "mips64p32", "mips64p32le", "ppc",     "ppc64",
    "ppc64le", "riscv",  "riscv64",  "s390",     "s390x",     "sparc",       "sparc64", "wasm"};

// A span takes both fixed-size tables without passing their lengths.
bool IsKnown(std::span<const std::string_view> List, std::string_view Word) {
  return std::find(List.begin(), List.end(), Word) != List.end();
}

std::string_view BaseName(std::string_view Path) {
  const size_t Slash = Path.find_last_of("/\\");
  return Slash == std::string_view::npos ? Path : Path.substr(Slash + 1);
}

// Why go build would skip or restrict the Go file File (a bare name ending
// in ".go"); empty when it builds everywhere. Follows go/build's rules.
std::string GoFileProblem(std::string_view File) {
  // File must end in ".go": the last three characters are cut off without a check.
  if (File.starts_with('.') || File.starts_with('_'))
    return "Go ignores files whose names begin with \".\" or \"_\"";
  std::string_view Name = File.substr(0, File.size() - 3);
  if (Name.ends_with("_test")) return "Go treats files ending in \"_test\" as test files";
  // Only the words after the first underscore count, so "linux.go" builds everywhere while
  // "form_linux.go" does not.
  const size_t First = Name.find('_');
  if (First == std::string_view::npos) return {};
  std::vector<std::string_view> Parts;
  for (std::string_view Rest = Name.substr(First + 1);;) {
    const size_t U = Rest.find('_');
    Parts.push_back(Rest.substr(0, U));
    if (U == std::string_view::npos) break;
    Rest = Rest.substr(U + 1);
  }
  const size_t N = Parts.size();
  // "form_linux_amd64" gives Parts {"linux", "amd64"} and is restricted; "my_form" gives {"form"}
  // and passes. The message names only the last word, "_amd64" in the first case.
  const bool Restricted =
      (N >= 2 && IsKnown(KnownGOOS, Parts[N - 2]) && IsKnown(KnownGOARCH, Parts[N - 1])) ||
      IsKnown(KnownGOOS, Parts[N - 1]) || IsKnown(KnownGOARCH, Parts[N - 1]);
  if (Restricted)
    return "Go builds a file whose name ends in \"_" + std::string(Parts[N - 1]) +
           "\" only for that operating system or architecture";
  return {};
}

}  // namespace

// "Main_windows.lfm" fails on its declaration file "Main_windows.go"; its "Main_windowsImpl.go"
// would pass because "windowsImpl" is no known word.
std::string GoFileNameProblem(std::string_view DesignPath, bool GoEmbed) {
  // Only "/" parts folders here, but the Go file names are made by cutting
  // at a backslash too (as Windows reads one): "a\b.lfm" would write
  // "a\main.go" and "a\0.go" beside the project's own.
  const size_t Slash = DesignPath.rfind('/');
  const std::string_view Name =
      Slash == std::string_view::npos ? DesignPath : DesignPath.substr(Slash + 1);
  if (Name.find('\\') != std::string_view::npos)
    return "\"" + EscapedName(Name) +
           "\": the file name holds a backslash, which Windows and the Go file names made "
           "from it read as a folder separator.";
  const std::string Decl(BaseName(GoFileName(DesignPath)));
  // The declaration file is checked before the implementation file, so its problem is the one
  // reported.
  for (const std::string& File : {Decl, ImplFileName(Decl)}) {
    std::string Why = GoFileProblem(File);
    if (!Why.empty()) return "\"" + File + "\": " + Why + ".";
  }
  if (GoEmbed) {
    // The embedded name is always made with ".pvd", so a ".lfm" design is checked under that name.
    const std::string Design = Decl.substr(0, Decl.size() - 3) + ".pvd";
    // Go refuses these in embedded file names, or reads them as a pattern.
    if (Design.find_first_of("\"'*<>?`|:\\[]") != std::string::npos)
      return "\"" + Design +
             "\": go:embed cannot name a file holding any of \" ' * < > ? ` | : \\ [ ].";
  }
  return {};
}

namespace {

// The 25 keywords; GoRootNameProblem refuses them as the name of a form's variable.
constexpr std::string_view GoKeywords[] = {
    "break",  "case",        "chan", "const",   "continue", "default", "defer",
    "else",   "fallthrough", "for",  "func",    "go",       "goto",    "if",
    "import", "interface",   "map",  "package", "range",    "return",  "select",
    "struct", "switch",      "type", "var"};

}  // namespace

// Checks run in order: empty, not an identifier, then (forms only) keyword, reserved function,
// blank identifier, imported package, basic type. The first match is returned.
std::string GoRootNameProblem(std::string_view Root, bool IsFrame) {
  if (Root.empty()) return "the form has no name; its Go type and variable are named after it";
  if (!TComponent::IsValidIdent(Root))
    return "\"" + EscapedName(Root) + "\" is not a Go identifier";
  // A frame's name only prefixes other names (T<name>, New<name>, ...).
  if (IsFrame) return {};
  const std::string Quoted = "\"" + std::string(Root) + "\"";
  if (IsKnown(GoKeywords, Root))
    return Quoted + " is a Go keyword and cannot name the form's variable";
  if (Root == "main" || Root == "init")
    return Quoted + " is reserved for a Go function and cannot name the form's variable";
  if (Root == "_") return "\"_\" is Go's blank identifier; the form's variable needs a name";
  if (Root == "vcl" || Root == "types")
    return Quoted + " is the name of an imported binding package";
  if (IsGoBasicType(Root))
    return Quoted + " is a Go type the generated code uses; the form's variable would hide it";
  return {};
}

std::string GoIdentifierProblem(std::string_view Root, std::string_view Name, bool IsFrame) {
  // Names that do not become fields return before the identifier check, so a lower-case name
  // holding anything is accepted.
  if (!IsComponentField(Name)) return {};
  // Read from a stream, a name may hold anything; as a field it would
  // break the declaration.
  if (!TComponent::IsValidIdent(Name))
    return "\"" + EscapedName(Name) + "\" is not a Go identifier";
  const std::string Quoted = "\"" + std::string(Name) + "\"";
  if (Name == (IsFrame ? "TFrame" : "TForm"))
    return Quoted + " is the binding type the form type embeds";
  // With Root "Main", a component named "TMainFields" is refused because it would repeat the
  // embedded fields type.
  if (Name == "T" + std::string(Root) + "Fields")
    return Quoted + " is the fields type the form type embeds";
  if (Name == "OnFormCreate") return Quoted + " is a method of the form type";
  return {};
}

std::string GoDesignNamesProblem(TComponent* Root, bool IsFrame) {
  // The root's name is checked first; the components follow in ComponentList order and the first
  // problem found is returned, prefixed with "the component ".
  std::string Why = GoRootNameProblem(Root->Name(), IsFrame);
  if (!Why.empty()) return Why;
  for (TComponent* C : Root->ComponentList()) {
    Why = GoIdentifierProblem(Root->Name(), C->Name(), IsFrame);
    if (!Why.empty()) return "the component " + Why;
  }
  return {};
}

// "my form.pvd" gives "\"my form.pvd\""; names without a space are returned as given.
std::string GoEmbedPattern(std::string_view FileName) {
  // Go reads a pattern with a space only in quotes.
  if (FileName.find(' ') == std::string_view::npos) return std::string(FileName);
  return "\"" + std::string(FileName) + "\"";
}
