// Every real corpus form whose classes the catalogue knows opens in a tab
// without a complaint and saves with its Go files.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include "app/uMain.h"
#include "document/uComponentManager.h"
#include "document/uDesignForm.h"
#include "document/uOpenDesign.h"
#include "gui_support.h"
#include "lcl/streaming/objecttext.h"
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

// The text form's lines with the bounds of every control below the root
// blanked: layout recomputes those of auto-sized controls (and of what
// depends on them) with its own text metrics. The root's own bounds too
// when it sizes itself. Everything else must come back as read.
QStringList ComparableLines(const std::string& Binary) {
  static const QRegularExpression ChildBounds(
      QStringLiteral("^(    +(?:Left|Top|Width|Height|ClientWidth|ClientHeight) = )-?\\d+$"));
  static const QRegularExpression RootSize(
      QStringLiteral("^(  (?:Width|Height|ClientWidth|ClientHeight) = )-?\\d+$"));
  const QString Text =
      QString::fromStdString(lcl::ObjectBinaryToText(Binary, lcl::TObjectTextEncoding::oteLFM));
  const bool RootAutoSize = Text.contains(QLatin1String("\n  AutoSize = True\n"));
  QStringList Lines;
  for (QString Line : Text.split(QLatin1Char('\n'))) {
    Line.replace(ChildBounds, QStringLiteral("\\1#"));
    if (RootAutoSize) Line.replace(RootSize, QStringLiteral("\\1#"));
    Lines << Line;
  }
  return Lines;
}

// The design as the model alone reads and writes it, never shown: what the
// surface must not change. (How that compares with the file itself is the
// streaming tests' concern: property order of other tools, defaults of the
// platform version.)
std::string ModelRoundTrip(const std::string& Path) {
  TDesignContent Content;
  RecogniseDesignFile(Path, Content);
  std::unique_ptr<TDesignForm, void (*)(TDesignForm*)> Form(new TDesignForm(nullptr),
                                                            [](TDesignForm* F) { F->Free(); });
  Form->SetDesigning(true);
  ReadDesign(Form.get(), Content);
  lcl::TMemoryStream Out;
  TComponentManager::WriteComponentToStream(
      Content.IsFrame ? static_cast<lcl::TComponent*>(Form->FrameRoot()) : Form.get(), Out);
  return std::string(Out.View());
}

// Where two line lists first part, for a short failure message.
std::string FirstDifference(const QStringList& Got, const QStringList& Want) {
  for (qsizetype I = 0; I < std::max(Got.size(), Want.size()); ++I)
    if (Got.value(I) != Want.value(I))
      return "line " + std::to_string(I + 1) + ": saved \"" + Got.value(I).toStdString() +
             "\", read \"" + Want.value(I).toStdString() + "\"";
  return {};
}

}  // namespace

TEST(CorpusOpen, KnownFormsOpenAndSave) {
  const auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "the shared corpus folder is absent";
  EnsureGuiApp();
  TScriptedDialogs Dialogs;
  const QDir Real(QString::fromStdString(*Shared + "/corpus/real"));
  int Opened = 0, Frames = 0;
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
    EXPECT_TRUE(testdata::FileExists(Dir + "/main.go"));
    // Saved without edits: the same design, recomputed bounds aside.
    EXPECT_EQ(FirstDifference(ComparableLines(testdata::ReadFile(Dir + "/design.pvd")),
                              ComparableLines(ModelRoundTrip(Path))),
              "")
        << Name.toStdString();
    Frames += E->IsFrame();
    ++Opened;
  }
  EXPECT_GT(Opened, 50);
  EXPECT_GT(Frames, 0);
  std::printf("%d corpus designs (%d frames) opened and saved unchanged\n", Opened, Frames);
}
