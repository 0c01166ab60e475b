// The freedesktop association: per user, no elevation. A shared-mime-info
// package gives "*.pvd" a MIME type, a desktop entry names this program for
// it, and xdg-mime makes that entry the type's default application.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "uFileAssociation.h"

namespace fs = std::filesystem;
using namespace association;

namespace {

// Unset and set-but-empty both give an empty string, so either one falls back to HOME in
// FromEnvironment.
std::string Env(const char* Name) {
  const char* V = std::getenv(Name);
  return V && *V ? std::string(V) : std::string();
}

// Backslash, line breaks and tabs as a desktop entry's string values write them.
std::string EscapeDesktopValue(const std::string& S) {
  std::string Out;
  for (char C : S) {
    switch (C) {
      case '\\': Out += "\\\\"; break;
      case '\n': Out += "\\n"; break;
      case '\r': Out += "\\r"; break;
      case '\t': Out += "\\t"; break;
      default: Out += C;
    }
  }
  return Out;
}

// Only these four characters are replaced; every other byte, UTF-8 included, is copied as is.
std::string EscapeXml(const std::string& S) {
  std::string Out;
  for (char C : S) {
    switch (C) {
      case '&': Out += "&amp;"; break;
      case '<': Out += "&lt;"; break;
      case '>': Out += "&gt;"; break;
      case '"': Out += "&quot;"; break;
      default: Out += C;
    }
  }
  return Out;
}

// An empty or all-blank string gives an empty one; otherwise spaces, tabs, CR and LF are removed
// from both ends.
std::string Trim(const std::string& S) {
  const char* Space = " \t\r\n";
  const size_t B = S.find_first_not_of(Space);
  if (B == std::string::npos) return {};
  return S.substr(B, S.find_last_not_of(Space) - B + 1);
}

bool ReadText(const std::string& Path, std::string& Text) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) return false;
  std::ostringstream S;
  S << In.rdbuf();
  Text = S.str();
  return true;
}

// Beside the target, then renamed over it: a reader never sees half a file.
bool WriteTextReplacing(const std::string& Path, const std::string& Text, std::string& Error) {
  // The temporary file is hidden and sits in the target's directory, so the rename stays on one
  // file system; mkstemp fills in the XXXXXX, which is why Tmpl is a mutable string. Directory
  // errors surface through mkstemp.
  std::error_code Ec;
  const fs::path Target(Path);
  fs::create_directories(Target.parent_path(), Ec);
  std::string Tmpl =
      (Target.parent_path() / ("." + Target.filename().string() + ".XXXXXX")).string();
  const int Fd = ::mkstemp(Tmpl.data());
  if (Fd < 0) {
    Error = "cannot write \"" + Path + "\": " + std::strerror(errno);
    return false;
  }
  size_t Done = 0;
  bool Ok = true;
  // write may take only part of the buffer, so the loop resumes at Done; EINTR is retried, and a
  // result of zero or less fails.
  while (Ok && Done < Text.size()) {
    const ssize_t N = ::write(Fd, Text.data() + Done, Text.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0)
      Ok = false;
    else
      Done += size_t(N);
  }
  ::fchmod(Fd, 0644);
  // The fchmod above widens mkstemp's owner-only mode; a failed close also counts as a failed
  // write.
  if (::close(Fd) != 0) Ok = false;
  if (Ok && ::rename(Tmpl.c_str(), Path.c_str()) != 0) Ok = false;
  // On failure the temporary file is unlinked, so the target keeps its old content or stays
  // absent.
  if (!Ok) {
    Error = "cannot write \"" + Path + "\": " + std::strerror(errno);
    ::unlink(Tmpl.c_str());
  }
  return Ok;
}

// The value of Key in a desktop entry's main group; empty when absent.
std::string DesktopEntryValue(const std::string& Text, const std::string& Key) {
  // Only lines under a header that is exactly [Desktop Entry] count, and the first Key= line wins;
  // the match is literal, so X-Old = a.desktop does not match Key X-Old.
  std::istringstream In(Text);
  std::string Line;
  bool Main = false;
  while (std::getline(In, Line)) {
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (!Line.empty() && Line[0] == '[') {
      Main = Line == "[Desktop Entry]";
      continue;
    }
    if (Main && Line.compare(0, Key.size() + 1, Key + "=") == 0) return Line.substr(Key.size() + 1);
  }
  return {};
}

struct TDesktopFiles {
  std::string Entry, Package, MimeDir, AppsDir;
  explicit TDesktopFiles(const TXdgPaths& P)
      : Entry(P.DataHome + "/applications/" + DesktopId),
        Package(P.DataHome + "/mime/packages/" + MimePackage),
        MimeDir(P.DataHome + "/mime"),
        AppsDir(P.DataHome + "/applications") {}
};

// The caches the desktop reads; missing tools only leave them stale.
void RefreshDesktopCaches(const TDesktopFiles& Files, TCommandRunner& Runner,
                          TAssociationOutcome& Out) {
  std::string Ignored;
  // A status of -1 is noted as the tool missing, and any other nonzero status is noted with its
  // value; neither makes the outcome fail.
  const int St = Runner.Run({"update-mime-database", Files.MimeDir}, Ignored);
  if (St == -1)
    Out.Notes.push_back(
        "update-mime-database was not found (package shared-mime-info): the desktop may not "
        "recognise *.pvd files until it runs");
  else if (St != 0)
    Out.Notes.push_back("update-mime-database failed with status " + std::to_string(St));
  // Optional: most desktops read the entries directly.
  Runner.Run({"update-desktop-database", Files.AppsDir}, Ignored);
}

// Our entry out of each mimeapps.list that this user owns.
void RemoveFromMimeApps(const TXdgPaths& Paths, TAssociationOutcome& Out) {
  // A list that cannot be read is skipped; a list is rewritten only when the edit changed it.
  for (const std::string& List :
       {Paths.ConfigHome + "/mimeapps.list", Paths.DataHome + "/applications/mimeapps.list"}) {
    std::string Text, Error;
    if (!ReadText(List, Text)) continue;
    const std::string New = RemoveMimeAppsEntry(Text, MimeType, DesktopId);
    if (New != Text && !WriteTextReplacing(List, New, Error)) Out.Notes.push_back(Error);
  }
}

const char* const MissingXdgMime =
    "xdg-mime was not found. It comes with the xdg-utils package; install it and run the "
    "command again. Nothing was changed.";

}  // namespace

// With no XDG variable and no HOME, a path stays empty, and ToggleDesktopAssociation refuses to
// run.
TXdgPaths TXdgPaths::FromEnvironment() {
  TXdgPaths P;
  const std::string Home = Env("HOME");
  P.DataHome = Env("XDG_DATA_HOME");
  if (P.DataHome.empty() && !Home.empty()) P.DataHome = Home + "/.local/share";
  P.ConfigHome = Env("XDG_CONFIG_HOME");
  if (P.ConfigHome.empty() && !Home.empty()) P.ConfigHome = Home + "/.config";
  return P;
}

std::string DesktopExecArgument(const std::string& Arg) {
  static const std::string Reserved = " \t\n\"'\\><~|&;$*?#()`";
  std::string Quoted;
  if (!Arg.empty() && Arg.find_first_of(Reserved) == std::string::npos) {
    Quoted = Arg;
  } else {
    Quoted = "\"";
    for (char C : Arg) {
      if (C == '"' || C == '`' || C == '$' || C == '\\') Quoted += '\\';
      Quoted += C;
    }
    Quoted += '"';
  }
  // A literal percent sign is doubled: single ones are field codes.
  std::string Out;
  for (char C : Quoted) {
    if (C == '%') Out += '%';
    Out += C;
  }
  // Exec is itself a string value, so the backslashes added by quoting are doubled again: one
  // backslash in a path is two after quoting and four in the file.
  return EscapeDesktopValue(Out);
}

std::string DesktopEntryText(const TAssociationRequest& Request, const std::string& Replaced) {
  // %f makes the desktop pass one file path. The previous default, when there was one, is stored
  // under ReplacedKey so removal can read it back.
  std::string T =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Simple Pavex UI Designer\n"
      "Comment=" +
      EscapeDesktopValue(Request.DisplayName) +
      "\n"
      "Exec=" +
      DesktopExecArgument(Request.ExePath) +
      " %f\n"
      "MimeType=" +
      std::string(MimeType) +
      ";\n"
      "Terminal=false\n"
      // Made for opening files, not a launcher the user asked for.
      "NoDisplay=true\n";
  if (!Replaced.empty()) T += std::string(ReplacedKey) + "=" + EscapeDesktopValue(Replaced) + "\n";
  return T;
}

std::string MimePackageText(const std::string& DisplayName) {
  // Only the display name is XML-escaped; MimeType goes in as is.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"" +
         std::string(MimeType) +
         "\">\n"
         "    <comment>" +
         EscapeXml(DisplayName) +
         "</comment>\n"
         "    <glob pattern=\"*.pvd\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

std::string RemoveMimeAppsEntry(const std::string& Text, const std::string& Mime,
                                const std::string& Id) {
  // Each line is written back with its own ending, CRLF and a missing final newline included. Only
  // the [Default Applications] and [Added Associations] groups are edited.
  std::string Out;
  bool InList = false;
  size_t Pos = 0;
  while (Pos < Text.size()) {
    size_t End = Text.find('\n', Pos);
    const bool HasEnd = End != std::string::npos;
    if (!HasEnd) End = Text.size();
    std::string Line = Text.substr(Pos, End - Pos);
    Pos = End + 1;
    const std::string Newline = HasEnd ? "\n" : "";
    std::string Body = Line;
    const bool Cr = !Body.empty() && Body.back() == '\r';
    if (Cr) Body.pop_back();
    if (!Body.empty() && Body[0] == '[') {
      InList = Body == "[Default Applications]" || Body == "[Added Associations]";
    } else if (InList && Body.compare(0, Mime.size() + 1, Mime + "=") == 0) {
      // "type=a.desktop;b.desktop;" without ours; the line goes when nothing is left.
      std::string Kept;
      // Empty items drop out, and an item whose trimmed text equals Id is removed. With Id
      // ours.desktop, m=a.desktop;ours.desktop; becomes m=a.desktop;, and m=ours.desktop; is
      // dropped by the continue below.
      std::istringstream Items(Body.substr(Mime.size() + 1));
      std::string Item;
      while (std::getline(Items, Item, ';'))
        if (!Item.empty() && Trim(Item) != Id) Kept += Item + ";";
      if (Kept.empty()) continue;
      // The trailing semicolon follows the original line: m=a;ours becomes m=a.
      const bool Trailing = Body.back() == ';';
      if (!Trailing) Kept.pop_back();
      Line = Mime + "=" + Kept + (Cr ? "\r" : "");
    }
    Out += Line + Newline;
  }
  return Out;
}

bool DesktopAssociationPresent(const TXdgPaths& Paths, TCommandRunner& Runner) {
  // The whole trimmed answer must equal DesktopId and the entry file must exist; a missing
  // xdg-mime gives false.
  std::string Output;
  if (Runner.Run({"xdg-mime", "query", "default", MimeType}, Output) == -1) return false;
  std::error_code Ec;
  return Trim(Output) == DesktopId && fs::exists(TDesktopFiles(Paths).Entry, Ec);
}

TAssociationOutcome ToggleDesktopAssociation(const TXdgPaths& Paths, TCommandRunner& Runner,
                                             const TAssociationRequest& Request) {
  // If our entry is the current default and its file exists, the association is removed; in every
  // other case it is installed. A missing home folder or a missing xdg-mime ends the call before
  // any file changes.
  TAssociationOutcome Out;
  if (Paths.DataHome.empty() || Paths.ConfigHome.empty()) {
    Out.Ok = false;
    Out.Error = "The home folder is not known (HOME is not set). Nothing was changed.";
    return Out;
  }
  const TDesktopFiles Files(Paths);
  std::string Current;
  if (Runner.Run({"xdg-mime", "query", "default", MimeType}, Current) == -1) {
    Out.Ok = false;
    Out.Error = MissingXdgMime;
    return Out;
  }
  // The first line only: some desktops answer with a list.
  Current = Trim(Current.substr(0, Current.find('\n')));
  std::error_code Ec;
  const bool EntryExists = fs::exists(Files.Entry, Ec);
  std::string Ignored;

  // The recorded default is handed back when it names another entry and xdg-mime accepts it;
  // otherwise our id is taken out of the user's mimeapps lists.
  if (Current == DesktopId && EntryExists) {
    std::string Entry;
    ReadText(Files.Entry, Entry);
    const std::string Replaced = Trim(DesktopEntryValue(Entry, ReplacedKey));
    if (!Replaced.empty() && Replaced != DesktopId &&
        Runner.Run({"xdg-mime", "default", Replaced, MimeType}, Ignored) == 0)
      Out.Restored = Replaced;
    else
      RemoveFromMimeApps(Paths, Out);
    // A failed removal makes the outcome an error, but the steps below still run.
    fs::remove(Files.Entry, Ec);
    if (Ec) {
      Out.Ok = false;
      Out.Error = "cannot remove \"" + Files.Entry + "\": " + Ec.message();
    }
    // The type stays defined while a restored application still handles it.
    if (Out.Restored.empty()) fs::remove(Files.Package, Ec);
    RefreshDesktopCaches(Files, Runner, Out);
    Out.Associated = false;
    return Out;
  }

  // If the default is ours but the entry file is gone, the entry is rewritten with no previous
  // default.
  if (!Current.empty() && Current != DesktopId) Out.Replaced = Current;
  std::string Error;
  // If the package fails, the entry is never written; if the entry fails, the package is removed
  // again.
  if (!WriteTextReplacing(Files.Package, MimePackageText(Request.DisplayName), Error) ||
      !WriteTextReplacing(Files.Entry, DesktopEntryText(Request, Out.Replaced), Error)) {
    Out.Ok = false;
    Out.Error = Error + ". Nothing was changed.";
    Out.Replaced.clear();
    fs::remove(Files.Package, Ec);
    return Out;
  }
  // Caches are rebuilt first, so the new type and entry are known when the default is set.
  RefreshDesktopCaches(Files, Runner, Out);
  const int St = Runner.Run({"xdg-mime", "default", DesktopId, MimeType}, Ignored);
  if (St != 0) {
    // Undone, so a failed run leaves no half association behind.
    fs::remove(Files.Entry, Ec);
    fs::remove(Files.Package, Ec);
    RefreshDesktopCaches(Files, Runner, Out);
    Out.Ok = false;
    Out.Error = St == -1 ? std::string(MissingXdgMime)
                         : "xdg-mime could not make this program the default application (exit "
                           "status " +
                               std::to_string(St) + "). Nothing was changed.";
    Out.Replaced.clear();
    return Out;
  }
  Out.Associated = true;
  return Out;
}
