// Every real corpus form whose classes the catalogue knows opens in a tab
// without a complaint and saves with its Go files.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "app/uMain.h"
#include "gui_support.h"
#include "lcl/typinfo.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

// Every class of the design is known, the root's own class aside.
bool ClassesKnown(const std::string& Text) {
  static const QRegularExpression Object(
      QStringLiteral("^\\s*(?:object|inherited|inline)\\s+\\w*\\s*:\\s*(\\w+)"),
      QRegularExpression::MultilineOption);
  bool Root = true;
  auto It = Object.globalMatch(QString::fromStdString(Text));
  while (It.hasNext()) {
    const QString Class = It.next().captured(1);
    if (!Root && !lcl::FindClassInfo(Class.toStdString())) return false;
    Root = false;
  }
  return true;
}

}  // namespace

TEST(CorpusOpen, KnownFormsOpenAndSave) {
  const auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "the shared corpus folder is absent";
  EnsureGuiApp();
  TScriptedDialogs Dialogs;
  const QDir Real(QString::fromStdString(*Shared + "/corpus/real"));
  int Opened = 0;
  for (const QString& Name : Real.entryList({QStringLiteral("*.lfm")}, QDir::Files)) {
    if (Name.contains(QLatin1String(".b2t")) || Name.contains(QLatin1String(".lrs"))) continue;
    const std::string Path = Real.filePath(Name).toStdString();
    const std::string Text = testdata::ReadFile(Path);
    // Design files are text that begins with "object" (not "inherited").
    if (Text.rfind("object", 0) != 0 || !ClassesKnown(Text)) continue;
    TfrmMain Main;
    Dialogs.Errors.clear();
    ASSERT_TRUE(Main.OpenDesignFile(QString::fromStdString(Path)))
        << Name.toStdString() << ": " << Dialogs.Errors.join(QLatin1Char('\n')).toStdString();
    // References into other units' data modules cannot resolve on their own; the
    // platform reports them too.
    for (const QString& Error : Dialogs.Errors)
      EXPECT_TRUE(Error.contains(QLatin1String("Unresolved reference to"))) << Error.toStdString();
    TFrameDesignerEditor* E = Main.CurrentEditor();
    ASSERT_TRUE(E);
    EXPECT_FALSE(E->IsModified()) << Name.toStdString();
    // Saved under a new name in a folder of its own.
    E->SetFileName(std::string());
    const std::string Dir = testdata::TempDir();
    Dialogs.FileAnswers = {QString::fromStdString(Dir + "/design.pvd")};
    EXPECT_TRUE(Main.SaveDocument(E)) << Name.toStdString();
    EXPECT_TRUE(testdata::FileExists(Dir + "/design.pvd"));
    EXPECT_TRUE(testdata::FileExists(Dir + "/main.go"));
    ++Opened;
  }
  EXPECT_GT(Opened, 50);
  std::printf("%d corpus forms opened and saved\n", Opened);
}
