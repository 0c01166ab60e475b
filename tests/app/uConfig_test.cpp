#include "app/uConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QString>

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
  for (const char* Bad : {"<CONFIG><GO GoEmbed=\"True\"></CONFIG>", "not xml at all",
                          "<OTHER><GO GoEmbed=\"True\"/></OTHER>"}) {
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
