/*
 * Shared test helpers: they find the data folders, read and write whole files in binary, and hand
 * each test a fresh numbered folder under one per-process temporary root that is removed at exit.
 * RunProcess forks and execs a program with a merged environment and captures stdout and stderr
 * together through a file. FindProgram searches PATH, and ReadManifest turns a tab-separated file
 * with a header row into rows keyed by column. A static object set up at load time points the
 * configuration and XDG variables at private folders under a TempDir, so the tests and every
 * program they start inherit them.
 */
#include "testdata.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace fs = std::filesystem;

namespace testdata {

std::string DataDir() {
  return PAVEX_TEST_DATA;
}

std::optional<std::string> SharedDir() {
  // A non-empty PAVEX_SHARED_DIR wins. If it names no folder, the result is nullopt, with no
  // fall-back to the built-in path.
  if (const char* Env = std::getenv("PAVEX_SHARED_DIR"); Env && *Env) {
    if (fs::is_directory(Env)) return std::string(Env);
    return std::nullopt;
  }
  // The built-in path counts only when it holds a corpus subfolder.
  if (fs::is_directory(PAVEX_SHARED_DIR "/corpus")) return std::string(PAVEX_SHARED_DIR);
  return std::nullopt;
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw std::runtime_error("cannot read " + Path);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

bool FileExists(const std::string& Path) {
  return fs::exists(Path);
}

void WriteFile(const std::string& Path, const std::string& Data) {
  std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
  Out.write(Data.data(), std::streamsize(Data.size()));
  // Checked after the write, so a file that failed to open is reported here too.
  if (!Out) throw std::runtime_error("cannot write " + Path);
}

namespace {
struct TTempRoot {
  fs::path Root;
  int Counter = 0;
  TTempRoot() {
    std::string Tmpl = (fs::temp_directory_path() / "pavex-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, which is why Tmpl.data() is passed and
    // then kept as Root.
    if (!mkdtemp(Tmpl.data())) throw std::runtime_error("mkdtemp failed");
    Root = Tmpl;
  }
  ~TTempRoot() {
    std::error_code Ec;
    // The error_code overload keeps the destructor from throwing during exit.
    fs::remove_all(Root, Ec);
  }
};
}  // namespace

std::string TempDir() {
  // Created on first call. Folders are numbered 1, 2, … and a number is never handed out twice in
  // one process.
  static TTempRoot Root;
  fs::path Dir = Root.Root / std::to_string(++Root.Counter);
  fs::create_directories(Dir);
  return Dir.string();
}

namespace {

// Every test process, and every program it starts, keeps settings, recent
// files, backups and caches in fresh folders of its own, never the user's.
struct TPrivateFolders {
  TPrivateFolders() {
    // A test's own child keeps the folders its parent made or named for it.
    if (std::getenv("PAVEX_TEST_FOLDERS")) return;
    const fs::path Root = TempDir();
    setenv("PAVEX_TEST_FOLDERS", Root.c_str(), 1);
    for (auto [Var, Sub] :
         {std::pair{"PAVEX_CONFIG_DIR", "config"}, std::pair{"PAVEX_BACKUP_DIR", "backups"},
          std::pair{"XDG_CONFIG_HOME", "xdg-config"}, std::pair{"XDG_DATA_HOME", "xdg-data"},
          std::pair{"XDG_STATE_HOME", "xdg-state"}, std::pair{"XDG_CACHE_HOME", "xdg-cache"}}) {
      fs::create_directories(Root / Sub);
      setenv(Var, (Root / Sub).c_str(), 1);
    }
  }
} PrivateFolders;

}  // namespace

// The child's environment is the inherited one minus any variable that ExtraEnv names, followed by
// ExtraEnv. A failing chdir or execve exits 127, so Status is -1 only when fork fails or the child
// ends by a signal.
TProcessResult RunProcess(const std::vector<std::string>& Argv, const std::string& Dir,
                          const std::vector<std::string>& ExtraEnv) {
  TProcessResult R;
  const std::string OutFile = TempDir() + "/output";
  std::vector<std::string> Env;
  // An extra entry replaces the inherited one: getenv finds the first.
  auto Overridden = [&](const char* Entry) {
    const char* Eq = std::strchr(Entry, '=');
    // N covers the name and its '=', so for "GOPATH=/x" N is 7 and "GOPATHS=…" does not match. An
    // entry without '=' is compared over its full length.
    const size_t N = Eq ? size_t(Eq - Entry) + 1 : std::strlen(Entry);
    for (const auto& X : ExtraEnv)
      if (X.compare(0, N, Entry, N) == 0) return true;
    return false;
  };
  for (char** E = environ; *E; ++E)
    if (!Overridden(*E)) Env.emplace_back(*E);
  Env.insert(Env.end(), ExtraEnv.begin(), ExtraEnv.end());
  std::vector<char*> A, E;
  // execve takes char* arrays; the strings in Argv and Env stay alive until the call.
  for (const auto& S : Argv) A.push_back(const_cast<char*>(S.c_str()));
  A.push_back(nullptr);
  for (const auto& S : Env) E.push_back(const_cast<char*>(S.c_str()));
  E.push_back(nullptr);
  pid_t Pid = fork();
  if (Pid == 0) {
    int Fd = open(OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (Fd >= 0) {
      dup2(Fd, 1);
      dup2(Fd, 2);
    }
    if (!Dir.empty() && chdir(Dir.c_str()) != 0) _exit(127);
    // execve does not search PATH, so Argv[0] must already be a path, as FindProgram returns.
    execve(A[0], A.data(), E.data());
    _exit(127);
  }
  if (Pid > 0) {
    int St = 0;
    waitpid(Pid, &St, 0);
    R.Status = WIFEXITED(St) ? WEXITSTATUS(St) : -1;
  }
  if (fs::exists(OutFile)) R.Output = ReadFile(OutFile);
  return R;
}

std::string FindProgram(const std::string& Name) {
  const char* Path = std::getenv("PATH");
  // Falls back to /usr/bin:/bin when PATH is unset.
  std::string P = Path ? Path : "/usr/bin:/bin";
  size_t Start = 0;
  // Using <= lets a trailing ':' give an empty entry, and an empty entry yields the bare Name,
  // looked up relative to the current folder.
  while (Start <= P.size()) {
    size_t End = P.find(':', Start);
    if (End == std::string::npos) End = P.size();
    fs::path Candidate = fs::path(P.substr(Start, End - Start)) / Name;
    if (access(Candidate.c_str(), X_OK) == 0) return Candidate.string();
    Start = End + 1;
  }
  return {};
}

const std::string& TManifestRow::operator[](const std::string& Column) const {
  // An absent column yields this shared empty string, so a comparison such as Row["kind"] !=
  // "text" works without a presence check.
  static const std::string Empty;
  auto It = Fields.find(Column);
  return It == Fields.end() ? Empty : It->second;
}

// Always returns at least one field: "a\t\tb" gives "a", "", "b", and a trailing tab adds an empty
// last field.
static std::vector<std::string> SplitTabs(const std::string& Line) {
  std::vector<std::string> Out;
  size_t Start = 0;
  for (;;) {
    size_t Tab = Line.find('\t', Start);
    Out.push_back(Line.substr(Start, Tab == std::string::npos ? std::string::npos : Tab - Start));
    if (Tab == std::string::npos) break;
    Start = Tab + 1;
  }
  return Out;
}

std::vector<TManifestRow> ReadManifest(const std::string& Path) {
  std::istringstream In(ReadFile(Path));
  std::string Line;
  std::vector<std::string> Header;
  std::vector<TManifestRow> Rows;
  while (std::getline(In, Line)) {
    // Drops a CR so that files with CR LF line ends read the same.
    if (!Line.empty() && Line.back() == '\r') Line.pop_back();
    if (Line.empty()) continue;
    auto Cells = SplitTabs(Line);
    // The first non-blank line is the header.
    if (Header.empty()) {
      Header = Cells;
      continue;
    }
    TManifestRow Row;
    // Cells beyond the header are dropped. A short row leaves its missing columns absent, and they
    // read as empty.
    for (size_t I = 0; I < Header.size() && I < Cells.size(); ++I) Row.Fields[Header[I]] = Cells[I];
    Rows.push_back(std::move(Row));
  }
  return Rows;
}

}  // namespace testdata
