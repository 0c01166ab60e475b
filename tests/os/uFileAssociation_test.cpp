// The association in both models: the registry one against an in-memory
// registry, the freedesktop one in temporary data and config folders with
// the desktop's helpers played by a fake (the real ones are never run on
// the user's files).
#include "os/uFileAssociation.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "testdata.h"

namespace fs = std::filesystem;

namespace {

TAssociationRequest Request(const std::string& Exe = "C:\\Program Files\\Pavex\\pavex.exe") {
  return {Exe, "Pavex design draft", "&Open"};
}

std::string Default(TMemoryRegistry& R, const std::string& Key) {
  std::string V;
  return R.ReadString(Key, "", V) ? V : "<none>";
}

}  // namespace

// ---------------------------------------------------------------------------
// Registry model.

TEST(RegistryAssociation, MakesTheFiveKeysThenRemovesThemAll) {
  TMemoryRegistry R;
  TAssociationOutcome On = ToggleRegistryAssociation(R, Request());
  EXPECT_TRUE(On.Ok && On.Associated && On.Replaced.empty() && On.Notes.empty());
  EXPECT_EQ(Default(R, ".pvd"), "pvd_file");
  EXPECT_EQ(Default(R, "pvd_file"), "Pavex design draft");
  EXPECT_EQ(Default(R, "pvd_file\\DefaultIcon"), "C:\\Program Files\\Pavex\\pavex.exe,2");
  EXPECT_EQ(Default(R, "pvd_file\\shell\\open"), "&Open");
  EXPECT_EQ(Default(R, "pvd_file\\shell\\open\\command"),
            "\"C:\\Program Files\\Pavex\\pavex.exe\" \"%1\"");
  EXPECT_EQ(R.Notifications, 1);

  TAssociationOutcome Off = ToggleRegistryAssociation(R, Request());
  EXPECT_TRUE(Off.Ok);
  EXPECT_FALSE(Off.Associated);
  EXPECT_TRUE(R.Keys.empty()) << R.Keys.begin()->first;
  EXPECT_EQ(R.Notifications, 2);
}

TEST(RegistryAssociation, TwoRunsGiveBackAForeignAssociation) {
  // Another program owns ".pvd", which also carries values and a subkey of
  // its own; presence is the exact, case-sensitive ProgId only.
  for (const char* Foreign : {"Other.Document", "PVD_FILE"}) {
    TMemoryRegistry R;
    R.WriteString(".pvd", "", Foreign);
    R.WriteString(".pvd", "Content Type", "application/x-other");
    R.WriteString(".pvd\\OpenWithProgids", "Other.Document", "");
    R.WriteString("Other.Document\\shell\\open\\command", "", "other.exe \"%1\"");
    const auto Before = R.Keys;

    TAssociationOutcome On = ToggleRegistryAssociation(R, Request());
    EXPECT_TRUE(On.Associated) << Foreign;
    EXPECT_EQ(On.Replaced, Foreign);
    EXPECT_EQ(Default(R, ".pvd"), "pvd_file");

    TAssociationOutcome Off = ToggleRegistryAssociation(R, Request());
    EXPECT_FALSE(Off.Associated);
    EXPECT_EQ(Off.Restored, Foreign);
    EXPECT_EQ(R.Keys, Before) << Foreign;
  }
}

TEST(RegistryAssociation, KeysThatRefuseChangesArePassedOver) {
  {
    // Without write access to ".pvd" nothing is associated, and it says so.
    TMemoryRegistry R;
    R.Locked = {".pvd"};
    TAssociationOutcome O = ToggleRegistryAssociation(R, Request());
    EXPECT_FALSE(O.Ok);
    EXPECT_FALSE(O.Associated);
    EXPECT_FALSE(O.Error.empty());
    EXPECT_EQ(R.Notifications, 1);
  }
  {
    // A locked icon key costs the icon only.
    TMemoryRegistry R;
    R.Locked = {"pvd_file\\defaulticon"};
    TAssociationOutcome O = ToggleRegistryAssociation(R, Request());
    EXPECT_TRUE(O.Ok && O.Associated);
    EXPECT_EQ(O.Notes, std::vector<std::string>{"HKEY_CLASSES_ROOT\\pvd_file\\DefaultIcon"});
    EXPECT_EQ(Default(R, "pvd_file\\shell\\open\\command"),
              "\"C:\\Program Files\\Pavex\\pavex.exe\" \"%1\"");
  }
  {
    // A verb another program added under our key keeps its keys on removal;
    // the association itself is gone all the same.
    TMemoryRegistry R;
    ToggleRegistryAssociation(R, Request());
    R.WriteString("pvd_file\\shell\\edit\\command", "", "notepad.exe \"%1\"");
    TAssociationOutcome Off = ToggleRegistryAssociation(R, Request());
    EXPECT_TRUE(Off.Ok);
    EXPECT_FALSE(RegistryAssociationPresent(R));
    EXPECT_FALSE(R.KeyExists(".pvd"));
    EXPECT_FALSE(R.KeyExists("pvd_file\\shell\\open"));
    EXPECT_EQ(Default(R, "pvd_file\\shell\\edit\\command"), "notepad.exe \"%1\"");
  }
}

// ---------------------------------------------------------------------------
// Freedesktop model.

namespace {

// Plays xdg-mime on ConfigHome/mimeapps.list, as its generic back end does,
// and records every helper started.
class TFakeDesktop : public TCommandRunner {
 public:
  explicit TFakeDesktop(TXdgPaths P) : Paths(std::move(P)) {}
  TXdgPaths Paths;
  std::set<std::string> Missing;  // programs "not installed"
  int DefaultStatus = 0;          // exit status of "xdg-mime default"
  std::vector<std::vector<std::string>> Calls;

  std::string List() const { return Paths.ConfigHome + "/mimeapps.list"; }

  int Run(const std::vector<std::string>& Argv, std::string& Output) override {
    Calls.push_back(Argv);
    Output.clear();
    if (Missing.count(Argv[0])) return -1;
    if (Argv[0] != "xdg-mime") return 0;
    const std::string Text = testdata::FileExists(List()) ? testdata::ReadFile(List()) : "";
    if (Argv[1] == "query") {
      const std::string Key = "\n" + Argv[3] + "=";
      const size_t P = ("\n" + Text).find(Key);
      if (P == std::string::npos) return 4;
      Output = Text.substr(P + Key.size() - 1);
      Output = Output.substr(0, Output.find_first_of(";\n")) + "\n";
      return 0;
    }
    if (DefaultStatus != 0) return DefaultStatus;
    // "default ID TYPE": the entry must be in place before it is named.
    EXPECT_TRUE(Argv[2] != association::DesktopId ||
                testdata::FileExists(Paths.DataHome + "/applications/" + Argv[2]));
    // The type's line in the default group is replaced, or added first.
    std::string New, Line;
    std::istringstream In(Text);
    bool InDefaults = false, Added = false;
    while (std::getline(In, Line)) {
      if (!Line.empty() && Line[0] == '[') InDefaults = Line == "[Default Applications]";
      if (InDefaults && Line.rfind(Argv[3] + "=", 0) == 0) continue;
      New += Line + "\n";
      if (InDefaults && !Added) New += Argv[3] + "=" + Argv[2] + "\n", Added = true;
    }
    if (!Added) New += "[Default Applications]\n" + Argv[3] + "=" + Argv[2] + "\n";
    fs::create_directories(Paths.ConfigHome);
    testdata::WriteFile(List(), New);
    return 0;
  }
};

struct TDesktopFixture {
  std::string Root = testdata::TempDir();
  TXdgPaths Paths{Root + "/data", Root + "/config"};
  TFakeDesktop Desktop{Paths};
  std::string Entry() const { return Paths.DataHome + "/applications/pavex-designer.desktop"; }
  std::string Package() const { return Paths.DataHome + "/mime/packages/pavex-designer.xml"; }
  TAssociationOutcome Toggle() {
    return ToggleDesktopAssociation(Paths, Desktop, Request("/opt/Pavex Designer/pavex-designer"));
  }
};

}  // namespace

TEST(DesktopAssociation, TogglesOnAndBackToTheUsersOwnSettings) {
  TDesktopFixture F;
  fs::create_directories(F.Paths.ConfigHome);
  const std::string Before =
      "[Default Applications]\ntext/plain=gedit.desktop\n\n[Added Associations]\n"
      "application/x-pavex-design=pavex-designer.desktop;kate.desktop;\n";
  testdata::WriteFile(F.Desktop.List(), Before);

  TAssociationOutcome On = F.Toggle();
  EXPECT_TRUE(On.Ok && On.Associated) << On.Error;
  EXPECT_TRUE(On.Replaced.empty());
  EXPECT_TRUE(DesktopAssociationPresent(F.Paths, F.Desktop));
  const std::string Entry = testdata::ReadFile(F.Entry());
  EXPECT_NE(Entry.find("\nExec=\"/opt/Pavex Designer/pavex-designer\" %f\n"), std::string::npos)
      << Entry;
  EXPECT_NE(Entry.find("\nMimeType=application/x-pavex-design;\n"), std::string::npos);
  EXPECT_NE(testdata::ReadFile(F.Package()).find("<glob pattern=\"*.pvd\"/>"), std::string::npos);
  EXPECT_EQ(F.Desktop.Calls[1],
            (std::vector<std::string>{"update-mime-database", F.Paths.DataHome + "/mime"}));

  TAssociationOutcome Off = F.Toggle();
  EXPECT_TRUE(Off.Ok && !Off.Associated) << Off.Error;
  EXPECT_FALSE(DesktopAssociationPresent(F.Paths, F.Desktop));
  EXPECT_FALSE(testdata::FileExists(F.Entry()));
  EXPECT_FALSE(testdata::FileExists(F.Package()));
  // Our name is gone from both groups; the user's other choices stay.
  EXPECT_EQ(testdata::ReadFile(F.Desktop.List()),
            "[Default Applications]\ntext/plain=gedit.desktop\n\n[Added Associations]\n"
            "application/x-pavex-design=kate.desktop;\n");
}

TEST(DesktopAssociation, RemovingGivesBackTheDefaultItReplaced) {
  TDesktopFixture F;
  fs::create_directories(F.Paths.ConfigHome);
  testdata::WriteFile(F.Desktop.List(),
                      "[Default Applications]\napplication/x-pavex-design=other.desktop\n");
  TAssociationOutcome On = F.Toggle();
  EXPECT_TRUE(On.Associated);
  EXPECT_EQ(On.Replaced, "other.desktop");

  TAssociationOutcome Off = F.Toggle();
  EXPECT_EQ(Off.Restored, "other.desktop");
  EXPECT_EQ(testdata::ReadFile(F.Desktop.List()),
            "[Default Applications]\napplication/x-pavex-design=other.desktop\n");
  EXPECT_FALSE(testdata::FileExists(F.Entry()));
  // The type stays defined for the application that handles it again.
  EXPECT_TRUE(testdata::FileExists(F.Package()));
}

TEST(DesktopAssociation, FailuresLeaveNothingHalfDone) {
  {
    // Without xdg-mime nothing is touched and the message names the package.
    TDesktopFixture F;
    F.Desktop.Missing = {"xdg-mime"};
    TAssociationOutcome O = F.Toggle();
    EXPECT_FALSE(O.Ok);
    EXPECT_NE(O.Error.find("xdg-utils"), std::string::npos);
    EXPECT_FALSE(fs::exists(F.Paths.DataHome));
  }
  {
    // xdg-mime refuses the default: the written files are taken back.
    TDesktopFixture F;
    F.Desktop.DefaultStatus = 4;
    TAssociationOutcome O = F.Toggle();
    EXPECT_FALSE(O.Ok || O.Associated);
    EXPECT_FALSE(testdata::FileExists(F.Entry()));
    EXPECT_FALSE(testdata::FileExists(F.Package()));
  }
  {
    // Without the MIME cache tool the association is made, with a note.
    TDesktopFixture F;
    F.Desktop.Missing = {"update-mime-database", "update-desktop-database"};
    TAssociationOutcome O = F.Toggle();
    EXPECT_TRUE(O.Ok && O.Associated);
    ASSERT_EQ(O.Notes.size(), 1u);
    EXPECT_NE(O.Notes[0].find("shared-mime-info"), std::string::npos);
  }
  {
    // No home folder known: nothing to write to.
    TFakeDesktop Desktop(TXdgPaths{});
    TAssociationOutcome O = ToggleDesktopAssociation(TXdgPaths{}, Desktop, Request());
    EXPECT_FALSE(O.Ok);
    EXPECT_TRUE(Desktop.Calls.empty());
  }
}

TEST(DesktopAssociation, ExecArgumentsAreQuotedForTheDesktopEntry) {
  const struct {
    std::string Path, Written;
  } Cases[] = {
      {"/usr/bin/pavex-designer", "/usr/bin/pavex-designer"},
      {"/opt/my app/pavex", "\"/opt/my app/pavex\""},
      {"/opt/100%/pavex", "/opt/100%%/pavex"},
      // Quote-level escapes, then the string level doubles every backslash.
      {"/a/$x\"y`z", "\"/a/\\\\$x\\\\\"y\\\\`z\""},
      {"/a\\b", "\"/a\\\\\\\\b\""},
      {"/a\nb", "\"/a\\nb\""},
  };
  for (const auto& C : Cases) EXPECT_EQ(DesktopExecArgument(C.Path), C.Written) << C.Path;
}

TEST(DesktopAssociation, MimeAppsEntriesLoseOnlyOurName) {
  const std::string T = "application/x-pavex-design";
  const std::string Id = "pavex-designer.desktop";
  const struct {
    std::string Before, After;
  } Cases[] = {
      {"[Default Applications]\n" + T + "=" + Id + "\n", "[Default Applications]\n"},
      {"[Added Associations]\n" + T + "=a.desktop;" + Id + ";b.desktop;\n",
       "[Added Associations]\n" + T + "=a.desktop;b.desktop;\n"},
      // Other groups, other types and a missing last line break are kept.
      {"[Removed Associations]\n" + T + "=" + Id + "\n[Default Applications]\n" + T + "x=" + Id +
           "\n" + T + "=" + Id,
       "[Removed Associations]\n" + T + "=" + Id + "\n[Default Applications]\n" + T + "x=" + Id +
           "\n"},
      {"[Default Applications]\r\n" + T + "=" + Id + ";a.desktop\r\n",
       "[Default Applications]\r\n" + T + "=a.desktop\r\n"},
  };
  for (const auto& C : Cases) EXPECT_EQ(RemoveMimeAppsEntry(C.Before, T, Id), C.After) << C.Before;
}

TEST(DesktopAssociation, PathsComeFromTheXdgVariablesOrHome) {
  const char* Names[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
  std::vector<std::pair<std::string, bool>> Saved;
  for (const char* N : Names) {
    const char* V = std::getenv(N);
    Saved.emplace_back(V ? V : "", V != nullptr);
  }
  setenv("HOME", "/home/u", 1);
  setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  TXdgPaths P = TXdgPaths::FromEnvironment();
  EXPECT_EQ(P.DataHome, "/home/u/.local/share");
  EXPECT_EQ(P.ConfigHome, "/cfg");
  for (size_t i = 0; i < 3; ++i) {
    if (Saved[i].second)
      setenv(Names[i], Saved[i].first.c_str(), 1);
    else
      unsetenv(Names[i]);
  }
}

TEST(DesktopAssociation, TheRunnerPassesArgumentsWholeAndCapturesOutput) {
  const std::string Dir = testdata::TempDir();
  const std::string Script = Dir + "/fake-helper";
  testdata::WriteFile(Script,
                      "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done\nexit 3\n");
  ASSERT_EQ(chmod(Script.c_str(), 0755), 0);
  std::string Out;
  EXPECT_EQ(SystemCommandRunner().Run({Script, "a b", "\"; rm -rf ~", ""}, Out), 3);
  EXPECT_EQ(Out, "[a b][\"; rm -rf ~][]");
  EXPECT_EQ(SystemCommandRunner().Run({Dir + "/no-such-helper"}, Out), -1);
  EXPECT_EQ(SystemCommandRunner().Run({"pavex-no-such-helper-on-path"}, Out), -1);
}
