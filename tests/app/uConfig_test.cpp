#include "app/uConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <QString>
#include <filesystem>

#include "app/uRecovery.h"
#include "gui_support.h"
#include "testdata.h"

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

}  // namespace

TEST(AppConfig, ReadsCaseInsensitivelyAndWritesOnlyChanges) {
  const std::string Dir = testdata::TempDir();
  const std::string File = Dir + "/app.xml";
  struct {
    const char* Value;
    bool GoEmbed;
  } Cases[] = {{"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"yes", false}};
  for (const auto& C : Cases) {
    const std::string Xml = std::string("<?xml version=\"1.0\"?>\n<CONFIG><GO GoEmbed=\"") +
                            C.Value + "\"/></CONFIG>\n";
    testdata::WriteFile(File, Xml);
    TAppConfig Config;
    Config.SetFileName(Q(File));
    EXPECT_EQ(Config.GoEmbed(), C.GoEmbed) << C.Value;
    Config.SetGoEmbed(Config.GoEmbed());  // the same value is no change
    EXPECT_TRUE(Config.Flush());
    EXPECT_EQ(testdata::ReadFile(File), Xml) << "untouched when nothing changed";
  }

  // No file: defaults, and nothing is created at exit.
  TAppConfig Fresh;
  Fresh.SetFileName(Q(Dir + "/none.xml"));
  EXPECT_FALSE(Fresh.GoEmbed());
  EXPECT_FALSE(Fresh.ModuleRoot().isEmpty());
  EXPECT_TRUE(Fresh.Flush());
  EXPECT_FALSE(testdata::FileExists(Dir + "/none.xml"));

  // A change is written as element GO under CONFIG, and reads back.
  Fresh.SetGoEmbed(true);
  Fresh.SetModuleRoot("example.org/pavex");
  EXPECT_TRUE(Fresh.Flush());
  TAppConfig Again;
  Again.SetFileName(Q(Dir + "/none.xml"));
  EXPECT_TRUE(Again.GoEmbed());
  EXPECT_EQ(Again.ModuleRoot(), "example.org/pavex");
  const std::string Written = testdata::ReadFile(Dir + "/none.xml");
  EXPECT_NE(Written.find("<CONFIG>"), std::string::npos) << Written;
  EXPECT_NE(Written.find("GoEmbed=\"True\""), std::string::npos) << Written;

  // A hand-edited module path that is none would reach the import lines: the
  // default is used instead.
  Again.SetModuleRoot("example.org/x\"\nfunc init() {}//");
  EXPECT_EQ(Again.ModuleRoot(), "github.com/pavex-go/pavex");
}

TEST(AppConfig, BadOrUnwritableFilesAreSurvived) {
  const std::string Dir = testdata::TempDir();
  for (const char* Bad :
       {"<CONFIG><GO GoEmbed=\"True\"></CONFIG>", "not xml at all",
        "<OTHER><GO GoEmbed=\"True\"/></OTHER>",
        "<CONFIG><GO GoEmbed=\"True\" GoEmbed=\"x\"/></CONFIG>",
        "<CONFIG><GO GoEmbed=\"&bogus;\"/></CONFIG>", "<CONFIG><GO GoEmbed=\"a<b\"/></CONFIG>",
        "<CONFIG/><CONFIG/>", "<CONFIG><GO GoEmbed=\"True\"/>",
        "<CONFIG><GO GoEmbed=True/></CONFIG>", "<CONFIG><GO GoEmbed=\"True\"/></CONFIG> trailing",
        "", "<CONFIG><!-- open", "<"}) {
    testdata::WriteFile(Dir + "/app.xml", Bad);
    TAppConfig Config;
    Config.SetFileName(Q(Dir + "/app.xml"));
    EXPECT_FALSE(Config.LoadError().isEmpty()) << Bad;
    EXPECT_FALSE(Config.GoEmbed()) << Bad;
    Config.SetGoEmbed(true);
    Config.Flush();
    EXPECT_EQ(testdata::ReadFile(Dir + "/app.xml"), Bad) << "a file we could not read is kept";
  }
  // A folder we cannot write: Flush answers false, nothing throws.
  const std::string Ro = Dir + "/ro";
  mkdir(Ro.c_str(), 0555);
  TAppConfig Config;
  Config.SetFileName(Q(Ro + "/app.xml"));
  Config.SetGoEmbed(true);
  if (geteuid() != 0) {
    EXPECT_FALSE(Config.Flush());
  } else {
    Config.Flush();  // root may write anyway; it must simply not fail hard
  }
}

TEST(AppConfig, ReadsTheXmlItWritesAndItsEscapes) {
  const std::string Dir = testdata::TempDir();
  const std::string File = Dir + "/app.xml";
  // What the writer produces reads back exactly, line breaks and markup included.
  {
    TAppConfig Config;
    Config.SetFileName(Q(File));
    Config.SetValue("GO/Title", QString::fromUtf8("a<b>&\"c'\u00e9"));
    Config.SetValue("GO/Note", QString("one\ntwo\rthree"));
    ASSERT_TRUE(Config.Flush());
  }
  TAppConfig Again;
  Again.SetFileName(Q(File));
  EXPECT_TRUE(Again.LoadError().isEmpty()) << Again.LoadError().toStdString();
  EXPECT_EQ(Again.GetValue("GO/Title", QString()), QString::fromUtf8("a<b>&\"c'\u00e9"));
  EXPECT_EQ(Again.GetValue("GO/Note", QString()), "one\ntwo\rthree");

  // Hand-written forms: declaration, comments, BOM, single quotes, references.
  testdata::WriteFile(
      File,
      "\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?>\n<!-- mine -->\n"
      "<CONFIG>\n  <GO ModuleRoot='example.com&#x2F;y&#47;z' GoEmbed = \"True\" >text</GO>\n"
      "</CONFIG>\n<!-- end -->\n");
  TAppConfig Hand;
  Hand.SetFileName(Q(File));
  EXPECT_TRUE(Hand.LoadError().isEmpty()) << Hand.LoadError().toStdString();
  EXPECT_EQ(Hand.ModuleRoot(), "example.com/y/z");
  EXPECT_TRUE(Hand.GoEmbed());
}

TEST(AppConfig, SpecialHugeAndCrowdedFilesDoNotStopStartup) {
  const std::string Dir = testdata::TempDir();
  // A pipe would block the open for ever; a folder is no file either.
  const std::string Fifo = Dir + "/fifo.xml";
  ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
  const std::string Folder = Dir + "/folder.xml";
  mkdir(Folder.c_str(), 0700);
  // Past the 1 MiB cap, however well formed.
  const std::string Huge = Dir + "/huge.xml";
  testdata::WriteFile(
      Huge, "<CONFIG><GO GoEmbed=\"True\" Pad=\"" + std::string(1 << 20, 'x') + "\"/></CONFIG>");
  for (const std::string& Path : {Fifo, Folder, Huge}) {
    TAppConfig Config;
    Config.SetFileName(Q(Path));
    EXPECT_FALSE(Config.LoadError().isEmpty()) << Path;
    EXPECT_FALSE(Config.GoEmbed()) << Path;
    Config.SetGoEmbed(true);
    EXPECT_TRUE(Config.Flush()) << "a file we did not read is left alone";
  }
  struct stat St {};
  ASSERT_EQ(stat(Fifo.c_str(), &St), 0);
  EXPECT_TRUE(S_ISFIFO(St.st_mode));
  EXPECT_EQ(testdata::ReadFile(Huge).size(), (1u << 20) + 44);

  // A link to a real file is followed.
  const std::string Real = Dir + "/real.xml";
  testdata::WriteFile(Real, "<CONFIG><GO GoEmbed=\"True\"/></CONFIG>");
  ASSERT_EQ(symlink(Real.c_str(), (Dir + "/link.xml").c_str()), 0);
  TAppConfig Linked;
  Linked.SetFileName(Q(Dir + "/link.xml"));
  EXPECT_TRUE(Linked.GoEmbed());

  // 100,000 attributes on one element, under the cap: read in one pass.
  std::string Many = "<CONFIG><GO";
  for (int I = 0; I < 100000; ++I) Many += " a" + std::to_string(I) + "=\"\"";
  Many += " GoEmbed=\"True\"/></CONFIG>";
  ASSERT_LT(Many.size(), 1u << 20);
  testdata::WriteFile(Dir + "/many.xml", Many);
  TAppConfig Crowded;
  Crowded.SetFileName(Q(Dir + "/many.xml"));
  EXPECT_TRUE(Crowded.LoadError().isEmpty()) << Crowded.LoadError().toStdString();
  EXPECT_TRUE(Crowded.GoEmbed());
  EXPECT_EQ(Crowded.GetValue("GO/a99999", QString("missing")), "");
}

// A test run keeps settings, recent files and backups in folders of its own:
// never the user's, nor beside a built program.
TEST(AppConfig, ATestRunsSettingsAndBackupsAreItsOwn) {
  EnsureGuiApp();
  const std::string Temp = std::filesystem::temp_directory_path().string() + "/pavex-test-";
  for (const QString& Path : {AppConfigFileName(), TDocumentBackups::DefaultFolder(),
                              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                              QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)})
    EXPECT_EQ(Path.toStdString().rfind(Temp, 0), 0u) << Path.toStdString();
}
