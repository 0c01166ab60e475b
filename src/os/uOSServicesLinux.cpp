// The services on Linux desktops.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "uFileAssociation.h"
#include "uOSServices.h"

extern char** environ;

namespace {

class TLinuxServices : public TOSServices {
 public:
  bool IsChineseLocale() const override {
    // The first of the variables that decide the messages language.
    for (const char* Var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* V = std::getenv(Var);
      if (V && *V) return IsChineseLocaleName(V);
    }
    return false;
  }

  void OpenInExplorer(const std::string& Path) override {
    std::error_code Ec;
    std::string Abs = std::filesystem::absolute(Path, Ec).string();
    if (Ec) Abs = Path;
    for (const auto& Argv : RevealCommands(Abs))
      if (RunAndWait(Argv)) return;
  }

  void DebugOutput(const std::string& Text) override {
    syslog(LOG_USER | LOG_DEBUG, "%s", Text.c_str());
  }

  bool StartDetached(const std::vector<std::string>& Argv) override {
    pid_t Pid = Spawn(Argv);
    if (Pid <= 0) return false;
    // The child of a double fork would need a shell; reaping in the
    // background keeps no zombie around for long-running programs.
    std::thread([Pid] {
      int St;
      waitpid(Pid, &St, 0);
    }).detach();
    return true;
  }

  TAssociationOutcome ToggleFileAssociation(const TAssociationRequest& Request) override {
    return ToggleDesktopAssociation(TXdgPaths::FromEnvironment(), SystemCommandRunner(), Request);
  }

  bool IsElevated() const override { return true; }

  // Never needed here (the association is the user's own); starts the
  // program plainly so the switch still does its work.
  bool RunElevated(const std::string& File, const std::string& Parameters,
                   const std::string&) override {
    std::vector<std::string> Argv{File};
    if (!Parameters.empty()) Argv.push_back(Parameters);
    return StartDetached(Argv);
  }

 private:
  static pid_t Spawn(const std::vector<std::string>& Argv) {
    std::vector<char*> A;
    for (const auto& S : Argv) A.push_back(const_cast<char*>(S.c_str()));
    A.push_back(nullptr);
    pid_t Pid = 0;
    if (posix_spawnp(&Pid, A[0], nullptr, nullptr, A.data(), environ) != 0) return -1;
    return Pid;
  }
  // Short helpers (dbus-send, xdg-open) finish at once; their status tells
  // whether the desktop took the request.
  static bool RunAndWait(const std::vector<std::string>& Argv) {
    pid_t Pid = Spawn(Argv);
    if (Pid <= 0) return false;
    int St = 0;
    if (waitpid(Pid, &St, 0) != Pid) return false;
    return WIFEXITED(St) && WEXITSTATUS(St) == 0;
  }
};

// Desktop helpers: standard input empty, standard output captured, standard
// error passed on for whoever reads the program's own.
class TProcessRunner : public TCommandRunner {
 public:
  int Run(const std::vector<std::string>& Argv, std::string& Output) override {
    Output.clear();
    int Pipe[2];
    if (::pipe2(Pipe, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], 1);
    std::vector<char*> A;
    for (const auto& S : Argv) A.push_back(const_cast<char*>(S.c_str()));
    A.push_back(nullptr);
    pid_t Pid = 0;
    const int Err = posix_spawnp(&Pid, A[0], &Actions, nullptr, A.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    ::close(Pipe[1]);
    if (Err != 0) {
      ::close(Pipe[0]);
      return -1;
    }
    char Buf[4096];
    for (;;) {
      const ssize_t N = ::read(Pipe[0], Buf, sizeof Buf);
      if (N < 0 && errno == EINTR) continue;
      if (N <= 0) break;
      // A helper has no business writing much; the rest is drained unread.
      if (Output.size() < 65536) Output.append(Buf, size_t(N));
    }
    ::close(Pipe[0]);
    int St = 0;
    while (::waitpid(Pid, &St, 0) < 0)
      if (errno != EINTR) return -1;
    // The shell's "command not found" counts as missing too.
    if (WIFEXITED(St)) return WEXITSTATUS(St) == 127 ? -1 : WEXITSTATUS(St);
    return 128 + (WIFSIGNALED(St) ? WTERMSIG(St) : 0);
  }
};

}  // namespace

TCommandRunner& SystemCommandRunner() {
  static TProcessRunner Runner;
  return Runner;
}

TOSServices& SystemOSServices() {
  static TLinuxServices System;
  return System;
}
