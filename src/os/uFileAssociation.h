// The association of design files (".pvd") with this program, in the two
// models the program knows: the Windows registry (machine-wide, under
// HKEY_CLASSES_ROOT) and the freedesktop one (per user: a MIME type, a
// desktop entry and the default application). Both toggle: a run finds the
// association present and removes it, or absent and makes it. Removing puts
// back the association that making it replaced, so a user who tries the
// command twice is left where they started.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// What the caller knows that the system does not tell us.
struct TAssociationRequest {
  std::string ExePath;      // the program's own full path
  std::string DisplayName;  // the file type's name, translated
  std::string OpenCaption;  // the open verb's caption ("&Open"), translated
};

struct TAssociationOutcome {
  bool Ok = true;           // false: nothing or not everything changed, see Error
  bool Associated = false;  // the state the toggle left
  std::string Replaced;     // the association taken over, kept for restoring
  std::string Restored;     // the association put back on removal
  std::string Error;
  std::vector<std::string> Notes;  // side steps that failed without harm
};

// ---------------------------------------------------------------------------
// Registry model.

// The keys of HKEY_CLASSES_ROOT as the toggle uses them. Key paths use "\".
// A value name "" is the key's default value.
class TRegistryKeys {
 public:
  virtual ~TRegistryKeys() = default;
  // False when the key cannot be opened for reading or has no such value.
  virtual bool ReadString(const std::string& Key, const std::string& Name, std::string& Value) = 0;
  // Opens the key, creating it (and its parents) when missing.
  virtual bool WriteString(const std::string& Key, const std::string& Name,
                           const std::string& Value) = 0;
  virtual bool DeleteValue(const std::string& Key, const std::string& Name) = 0;
  // Refuses a key that has subkeys, as the system call does.
  virtual bool DeleteKey(const std::string& Key) = 0;
  // True when the key exists and holds neither values nor subkeys.
  virtual bool KeyIsEmpty(const std::string& Key) = 0;
  // Tells the shell that associations changed (icons, "Open with").
  virtual void NotifyAssociationsChanged() = 0;
};

// Key names compare without regard to ASCII case, as in the registry.
class TMemoryRegistry : public TRegistryKeys {
 public:
  bool ReadString(const std::string& Key, const std::string& Name, std::string& Value) override;
  bool WriteString(const std::string& Key, const std::string& Name,
                   const std::string& Value) override;
  bool DeleteValue(const std::string& Key, const std::string& Name) override;
  bool DeleteKey(const std::string& Key) override;
  bool KeyIsEmpty(const std::string& Key) override;
  void NotifyAssociationsChanged() override { ++Notifications; }

  bool KeyExists(const std::string& Key) const;
  // Keys that refuse every change, as a key owned by another account does.
  std::set<std::string> Locked;
  int Notifications = 0;
  // Key (lower case) -> value name -> value; a key without values is present
  // with an empty map.
  std::map<std::string, std::map<std::string, std::string>> Keys;
};

namespace association {
inline constexpr const char* Extension = ".pvd";
inline constexpr const char* ProgId = "pvd_file";
// Where the replaced association is kept until removal gives it back.
inline constexpr const char* ReplacedValueName = "PavexReplacedProgId";
}  // namespace association

// The open command: the program's path and %1, each in double quotes.
std::string RegistryOpenCommand(const std::string& ExePath);
// Present when ".pvd" reads exactly "pvd_file".
bool RegistryAssociationPresent(TRegistryKeys& Registry);
// Removes a present association, else makes it. Keys that cannot be written
// or deleted are passed over; the shell is told in any case.
TAssociationOutcome ToggleRegistryAssociation(TRegistryKeys& Registry,
                                              const TAssociationRequest& Request);

// ---------------------------------------------------------------------------
// Freedesktop model.

struct TXdgPaths {
  std::string DataHome;    // $XDG_DATA_HOME or ~/.local/share
  std::string ConfigHome;  // $XDG_CONFIG_HOME or ~/.config
  // Empty members when neither the variables nor HOME say where.
  static TXdgPaths FromEnvironment();
};

// Runs desktop helpers (xdg-mime, update-mime-database) by argument vector.
class TCommandRunner {
 public:
  virtual ~TCommandRunner() = default;
  // The exit status, or -1 when the program could not be started (missing).
  // Output receives what the program wrote to its standard output.
  virtual int Run(const std::vector<std::string>& Argv, std::string& Output) = 0;
};

#ifndef _WIN32
// Runs programs found on PATH; -1 also for a missing one.
TCommandRunner& SystemCommandRunner();
#endif

namespace association {
inline constexpr const char* MimeType = "application/x-pavex-design";
inline constexpr const char* DesktopId = "pavex-designer.desktop";
inline constexpr const char* MimePackage = "pavex-designer.xml";
// Key in our desktop entry naming the default application we replaced.
inline constexpr const char* ReplacedKey = "X-Pavex-Replaced";
}  // namespace association

// One argument of a desktop entry's Exec key, quoted where needed.
std::string DesktopExecArgument(const std::string& Arg);
// The desktop entry and the shared-mime-info package the association installs.
std::string DesktopEntryText(const TAssociationRequest& Request, const std::string& Replaced);
std::string MimePackageText(const std::string& DisplayName);
// Text of a mimeapps.list without DesktopId as an application for MimeType:
// the desktop then falls back to whatever else handles the type.
std::string RemoveMimeAppsEntry(const std::string& Text, const std::string& MimeType,
                                const std::string& DesktopId);

// Present when the default application for the MIME type is our entry and
// the entry exists.
bool DesktopAssociationPresent(const TXdgPaths& Paths, TCommandRunner& Runner);
TAssociationOutcome ToggleDesktopAssociation(const TXdgPaths& Paths, TCommandRunner& Runner,
                                             const TAssociationRequest& Request);
