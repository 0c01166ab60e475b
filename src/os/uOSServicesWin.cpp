// The services on Windows: the registry behind the association, token
// elevation, the shell's "runas" verb and its change notification.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <string>
#include <vector>

#include "uFileAssociation.h"
#include "uOSServices.h"

namespace {

// Converts in two passes: the first call only measures the UTF-16 length, the second fills a
// buffer of that size. Empty input returns early, so no call is made with a zero length.
std::wstring Wide(const std::string& S) {
  if (S.empty()) return {};
  const int N = MultiByteToWideChar(CP_UTF8, 0, S.data(), int(S.size()), nullptr, 0);
  std::wstring W(size_t(N), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, S.data(), int(S.size()), W.data(), N);
  return W;
}

// Works like Wide in reverse: it measures the UTF-8 length first, then converts into a string of
// that size.
std::string Narrow(const std::wstring& W) {
  if (W.empty()) return {};
  const int N =
      WideCharToMultiByte(CP_UTF8, 0, W.data(), int(W.size()), nullptr, 0, nullptr, nullptr);
  std::string S(size_t(N), '\0');
  WideCharToMultiByte(CP_UTF8, 0, W.data(), int(W.size()), S.data(), N, nullptr, nullptr);
  return S;
}

// HKEY_CLASSES_ROOT as the toggle sees it.
class TWinRegistry : public TRegistryKeys {
 public:
  // Makes two queries: the first gets the type and the byte size, the second gets the data. Only
  // REG_SZ and REG_EXPAND_SZ count, and an expandable string is returned unexpanded.
  bool ReadString(const std::string& Key, const std::string& Name, std::string& Value) override {
    HKEY H;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(Key).c_str(), 0, KEY_READ, &H) != ERROR_SUCCESS)
      return false;
    const std::wstring N = Wide(Name);
    DWORD Type = 0, Size = 0;
    bool Ok = RegQueryValueExW(H, N.c_str(), nullptr, &Type, nullptr, &Size) == ERROR_SUCCESS &&
              (Type == REG_SZ || Type == REG_EXPAND_SZ);
    if (Ok) {
      // One wide character more than the reported size is allocated; the call never writes it, so
      // it stays zero.
      std::wstring Buf(Size / sizeof(wchar_t) + 1, L'\0');
      Ok = RegQueryValueExW(H, N.c_str(), nullptr, &Type, reinterpret_cast<BYTE*>(Buf.data()),
                            &Size) == ERROR_SUCCESS;
      if (Ok) {
        // Size now holds the bytes actually written. Stored terminators are trimmed, so
        // "pvd_file\0" reads as "pvd_file" and compares exactly.
        Buf.resize(Size / sizeof(wchar_t));
        while (!Buf.empty() && Buf.back() == L'\0') Buf.pop_back();
        Value = Narrow(Buf);
      }
    }
    RegCloseKey(H);
    return Ok;
  }

  bool WriteString(const std::string& Key, const std::string& Name,
                   const std::string& Value) override {
    HKEY H;
    // RegCreateKeyExW opens an existing key or creates it together with any missing parents.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, Wide(Key).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &H, nullptr) != ERROR_SUCCESS)
      return false;
    const std::wstring V = Wide(Value);
    // The byte count includes the terminating null: "pvd_file" stores (8 + 1) * 2 = 18 bytes.
    const bool Ok =
        RegSetValueExW(H, Wide(Name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(V.c_str()),
                       DWORD((V.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
    RegCloseKey(H);
    return Ok;
  }

  bool DeleteValue(const std::string& Key, const std::string& Name) override {
    HKEY H;
    // KEY_SET_VALUE suffices to delete a value. False covers both a key that cannot be opened and
    // a value that is missing.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(Key).c_str(), 0, KEY_SET_VALUE, &H) != ERROR_SUCCESS)
      return false;
    const bool Ok = RegDeleteValueW(H, Wide(Name).c_str()) == ERROR_SUCCESS;
    RegCloseKey(H);
    return Ok;
  }

  // RegDeleteKeyW refuses a key with subkeys, as the toggle expects.
  bool DeleteKey(const std::string& Key) override {
    // The path is relative to HKEY_CLASSES_ROOT, and any error, a missing key included, returns
    // false.
    return RegDeleteKeyW(HKEY_CLASSES_ROOT, Wide(Key).c_str()) == ERROR_SUCCESS;
  }

  bool KeyIsEmpty(const std::string& Key) override {
    HKEY H;
    // A key that cannot be opened, or whose query fails, counts as not empty.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, Wide(Key).c_str(), 0, KEY_READ, &H) != ERROR_SUCCESS)
      return false;
    DWORD SubKeys = 0, Values = 0;
    const bool Ok = RegQueryInfoKeyW(H, nullptr, nullptr, nullptr, &SubKeys, nullptr, nullptr,
                                     &Values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
    RegCloseKey(H);
    return Ok && SubKeys == 0 && Values == 0;
  }

  void NotifyAssociationsChanged() override {
    SHChangeNotify(SHCNE_ASSOCCHANGED, SHCNF_IDLIST, nullptr, nullptr);
  }
};

// One argument of a command line as the C runtime splits it again.
std::wstring QuoteArgument(const std::wstring& A) {
  // An argument without blanks, tabs, newlines or quotes passes unchanged. An empty one still gets
  // quoted as "" so it survives as an argument.
  if (!A.empty() && A.find_first_of(L" \t\n\v\"") == std::wstring::npos) return A;
  std::wstring Out = L"\"";
  // Slashes counts backslashes not yet written; how many get written depends on the character that
  // follows them.
  size_t Slashes = 0;
  for (wchar_t C : A) {
    if (C == L'\\') {
      ++Slashes;
      continue;
    }
    // Backslashes before a quote are doubled, the quote escaped.
    Out.append(C == L'"' ? Slashes * 2 + 1 : Slashes, L'\\');
    Slashes = 0;
    Out += C;
  }
  Out.append(Slashes * 2, L'\\');
  Out += L'"';
  return Out;
}

class TWindowsServices : public TOSServices {
 public:
  bool IsChineseLocale() const override {
    // 2052: Chinese as used in the PRC.
    return GetThreadLocale() == 2052;
  }

  void OpenInExplorer(const std::string& Path) override {
    // explorer expects "/select," followed directly by the path; the path is quoted so that blanks
    // in it survive.
    const std::wstring Params = L"/select," + QuoteArgument(Wide(Path));
    ShellExecuteW(nullptr, L"open", L"explorer.exe", Params.c_str(), nullptr, SW_SHOWNORMAL);
  }

  void DebugOutput(const std::string& Text) override { OutputDebugStringW(Wide(Text).c_str()); }

  bool StartDetached(const std::vector<std::string>& Argv) override {
    if (Argv.empty()) return false;
    // The arguments are quoted and joined into one command line. CreateProcessW takes its first
    // token as the program to find, and DETACHED_PROCESS gives the child no console.
    std::wstring Line;
    for (const auto& A : Argv) {
      if (!Line.empty()) Line += L' ';
      Line += QuoteArgument(Wide(A));
    }
    STARTUPINFOW Si{};
    Si.cb = sizeof Si;
    PROCESS_INFORMATION Pi{};
    if (!CreateProcessW(nullptr, Line.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                        nullptr, &Si, &Pi))
      return false;
    // Both handles are closed at once because nothing here waits on the child; closing them does
    // not end the process.
    CloseHandle(Pi.hThread);
    CloseHandle(Pi.hProcess);
    return true;
  }

  TAssociationOutcome ToggleFileAssociation(const TAssociationRequest& Request) override {
    // The registry wrapper keeps no state, so one local instance per toggle is enough.
    TWinRegistry Registry;
    return ToggleRegistryAssociation(Registry, Request);
  }

  // Every Windows that runs Qt 6 has tokens with elevation (6.0 and later).
  bool IsElevated() const override {
    HANDLE Token = nullptr;
    // A token that cannot be opened or queried, or that returns a short answer, counts as not
    // elevated.
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &Token)) return false;
    TOKEN_ELEVATION Elevation{};
    DWORD Returned = 0;
    const bool Ok =
        GetTokenInformation(Token, TokenElevation, &Elevation, sizeof Elevation, &Returned) &&
        Returned == sizeof Elevation && Elevation.TokenIsElevated != 0;
    CloseHandle(Token);
    return Ok;
  }

  bool RunElevated(const std::string& File, const std::string& Parameters,
                   const std::string& Folder) override {
    const std::wstring F = Wide(File), P = Wide(Parameters), D = Wide(Folder);
    SHELLEXECUTEINFOW Info{};
    Info.cbSize = sizeof Info;
    // SEE_MASK_FLAG_NO_UI keeps error dialogs away; SEE_MASK_NOASYNC makes the call finish its
    // work before it returns.
    Info.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    Info.hwnd = nullptr;
    Info.lpVerb = L"runas";
    Info.lpFile = F.c_str();
    Info.lpParameters = P.c_str();
    Info.lpDirectory = D.c_str();
    Info.nShow = SW_SHOWNORMAL;
    // A declined prompt fails quietly: the user knows they said no.
    return ShellExecuteExW(&Info) != FALSE;
  }
};

}  // namespace

TOSServices& SystemOSServices() {
  static TWindowsServices System;
  return System;
}

#endif  // _WIN32
