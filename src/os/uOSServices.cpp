/*
 * Holds the process-wide services pointer that tests may swap, and pure helpers for the Linux
 * services: the PRC locale-name test, file URI building and the commands that reveal a file.
 */
#include "uOSServices.h"

#include <filesystem>

namespace {

TOSServices* Current = nullptr;

}  // namespace

TOSServices& OSServices() {
  // A null Current falls through to the system's services, so clearing a test's installation needs
  // no separate restore step.
  return Current ? *Current : SystemOSServices();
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
  // Each byte is tested alone, so a multi-byte UTF-8 character becomes several escapes, and a
  // space (0x20) becomes "%20".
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
  // A bare file name has an empty parent path; "/" is used then, so xdg-open still receives a
  // folder.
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
