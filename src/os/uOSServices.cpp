#include "uOSServices.h"

#include <spawn.h>
#include <sys/wait.h>
#include <syslog.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <thread>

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

TOSServices* Current = nullptr;

}  // namespace

TOSServices& OSServices() {
  static TLinuxServices System;
  return Current ? *Current : System;
}

void SetOSServices(TOSServices* Services) {
  Current = Services;
}

bool IsChineseLocaleName(const std::string& LocaleName) {
  // zh_CN, zh_CN.UTF-8, zh_CN@...; not zh_TW, zh_HK, zh_SG.
  return LocaleName.rfind("zh_CN", 0) == 0 &&
         (LocaleName.size() == 5 || LocaleName[5] == '.' || LocaleName[5] == '@');
}

std::string FileUri(const std::string& AbsolutePath) {
  static const char Hex[] = "0123456789ABCDEF";
  std::string Out = "file://";
  for (unsigned char C : AbsolutePath) {
    bool Plain = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') ||
                 C == '/' || C == '-' || C == '_' || C == '.' || C == '~';
    if (Plain) {
      Out += char(C);
    } else {
      Out += '%';
      Out += Hex[C >> 4];
      Out += Hex[C & 15];
    }
  }
  return Out;
}

std::vector<std::vector<std::string>> RevealCommands(const std::string& AbsolutePath) {
  std::string Folder = std::filesystem::path(AbsolutePath).parent_path().string();
  if (Folder.empty()) Folder = "/";
  return {
      // The freedesktop file-manager interface selects the file.
      {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.FileManager1",
       "--type=method_call", "/org/freedesktop/FileManager1",
       "org.freedesktop.FileManager1.ShowItems", "array:string:" + FileUri(AbsolutePath),
       "string:"},
      {"xdg-open", Folder},
  };
}
