// Operating-system services behind one small interface, so the rest of the
// program never calls the system directly and tests can stand in for it.
#pragma once

#include <string>
#include <vector>

#include "uFileAssociation.h"

class TOSServices {
 public:
  virtual ~TOSServices() = default;
  // The user interface language is Chinese as used in the PRC.
  virtual bool IsChineseLocale() const = 0;
  // Shows the file in the desktop's file manager, selected where the file
  // manager supports it, else its folder. The path is an argument of the
  // started program, never part of a command string.
  virtual void OpenInExplorer(const std::string& Path) = 0;
  // Debug trace, invisible unless someone listens (the system log here).
  virtual void DebugOutput(const std::string& Text) = 0;
  // Starts a program detached (argv[0] looked up on PATH); false when it
  // could not be started.
  virtual bool StartDetached(const std::vector<std::string>& Argv) = 0;

  // Design files open with this program, or stop doing so: the registry on
  // Windows, the user's freedesktop association elsewhere.
  virtual TAssociationOutcome ToggleFileAssociation(const TAssociationRequest& Request) = 0;
  // Whether this process may change the association itself. Windows needs
  // an elevated token; the per-user desktop association needs nothing.
  virtual bool IsElevated() const = 0;
  // Starts File with Parameters asking for elevation ("runas"). False when
  // it did not start, the user's refusal included; nothing is shown.
  virtual bool RunElevated(const std::string& File, const std::string& Parameters,
                           const std::string& Folder) = 0;
};

TOSServices& OSServices();
// The real services of this system, whatever a test installed.
TOSServices& SystemOSServices();
// Replaces the services (tests); nullptr restores the system's.
void SetOSServices(TOSServices* Services);

// Locale names as the system reports them ("zh_CN.UTF-8") to the PRC test.
bool IsChineseLocaleName(const std::string& LocaleName);
// file:// URI of an absolute path, percent-encoded.
std::string FileUri(const std::string& AbsolutePath);
// The argument lists OpenInExplorer tries in order on Linux desktops.
std::vector<std::vector<std::string>> RevealCommands(const std::string& AbsolutePath);
