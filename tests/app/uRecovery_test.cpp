// Crash recovery: unsaved work is copied aside after a pause in editing, the
// copy goes with a save or a discard, and a session that did not end leaves
// copies the next start offers back.
#include "app/uRecovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/uMain.h"
#include "codegen/uGoNames.h"
#include "designer/uDesigner.h"
#include "gui_support.h"
#include "lcl/controls.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streams.h"
#include "testdata.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

QString Q(const std::string& S) {
  return QString::fromStdString(S);
}

lcl::TControl* Root(TFrameDesignerEditor* E) {
  return static_cast<lcl::TControl*>(E->DesignRoot());
}

QStringList Sets(const QString& Dir) {
  return QDir(Dir).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
}

// Runs the event loop until Done holds; QTRY_* would only stop a Qt Test.
bool WaitFor(const std::function<bool()>& Done, int Milliseconds = 5000) {
  QDeadlineTimer Deadline(Milliseconds);
  while (!Done()) {
    if (Deadline.hasExpired()) return false;
    QTest::qWait(10);
  }
  return true;
}

QJsonObject Index(const QString& File) {
  QFile F(File);
  return F.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(F.readAll()).object()
                                     : QJsonObject();
}

// A folder of backups of its own, named by the variable the program reads.
class Recovery : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApp();
    Shared = qgetenv("PAVEX_BACKUP_DIR");
    // The killed child writes where its parent looks.
    if (std::getenv("PAVEX_RECOVERY_CHILD")) Folder = QString::fromLocal8Bit(Shared);
    qputenv("PAVEX_BACKUP_DIR", Folder.toUtf8());
  }
  void TearDown() override { qputenv("PAVEX_BACKUP_DIR", Shared); }
  QByteArray Shared;
  std::string Dir = testdata::TempDir();
  QString Folder = Q(Dir) + QStringLiteral("/backups");
  TScriptedDialogs Dialogs;
};

}  // namespace

TEST_F(Recovery, BackupFollowsChangesAndGoesWithSaveAndDiscard) {
  TfrmMain M;
  TDocumentBackups* B = M.Backups();
  ASSERT_TRUE(B->Enabled());
  EXPECT_EQ(B->Folder(), Folder);
  B->SetDelay(20);
  TFrameDesignerEditor* E = M.CurrentEditor();

  // Unmodified: nothing is written, even when asked.
  B->BackUpNow();
  EXPECT_TRUE(Sets(Folder).isEmpty());

  // A property change starts the timer; the backup comes after the pause.
  EditRoot(E, [&](lcl::TControl* R) { R->SetWidth(555); });
  EXPECT_TRUE(B->Pending());
  ASSERT_TRUE(WaitFor([&] { return Sets(Folder).size() == 1; }));
  const QString IndexFile = B->BackupIndexFile(E);
  ASSERT_FALSE(IndexFile.isEmpty());
  QJsonObject I = Index(IndexFile);
  EXPECT_EQ(I[QStringLiteral("file")].toString(), QString());
  EXPECT_EQ(I[QStringLiteral("caption")].toString(), QStringLiteral("Form1"));
  EXPECT_TRUE(I[QStringLiteral("events")].toArray().isEmpty());

  // A handler request alone is a change worth a new backup.
  E->AddEvent("OnForm1Click", "sender vcl.IObject");
  B->Changed();
  EXPECT_TRUE(
      WaitFor([&] { return Index(IndexFile)[QStringLiteral("events")].toArray().size() == 1; }));

  // Saved: the backup goes at once.
  const QString File = Q(Dir) + QStringLiteral("/first.pvd");
  Dialogs.FileAnswers = {File};
  ASSERT_TRUE(M.SaveDocument(E));
  EXPECT_TRUE(Sets(Folder).isEmpty());

  // Changed again and backed up, now naming its file; the tab closed with
  // its changes discarded takes the backup with it.
  EditRoot(E, [&](lcl::TControl* R) { R->SetHeight(333); });
  B->BackUpNow();
  ASSERT_EQ(Sets(Folder).size(), 1);
  EXPECT_EQ(Index(B->BackupIndexFile(E))[QStringLiteral("file")].toString(), File);
  Dialogs.SaveChoices = {TSaveChoice::scDiscard};
  ASSERT_TRUE(M.CloseCurrentTab());
  EXPECT_TRUE(Sets(Folder).isEmpty());

  // A change undone before the pause ends leaves nothing behind.
  TFrameDesignerEditor* Other = M.NewDocument(false);
  const int W = Root(Other)->Width();
  EditRoot(Other, [&](lcl::TControl* R) { R->SetWidth(W + 10); });
  B->BackUpNow();
  ASSERT_EQ(Sets(Folder).size(), 1);
  ASSERT_TRUE(Other->Designer()->Undo());
  B->BackUpNow();
  EXPECT_TRUE(Sets(Folder).isEmpty());
}

TEST_F(Recovery, NextStartOffersRestoreDiscardOrKeep) {
  const QString Saved = Q(Dir) + QStringLiteral("/mainform.pvd");
  std::vector<std::pair<QString, std::string>> Snapshot;
  {
    TfrmMain M;
    // A saved design, then renamed and given a handler, unsaved.
    TFrameDesignerEditor* E = M.CurrentEditor();
    Dialogs.FileAnswers = {Saved};
    ASSERT_TRUE(M.SaveDocument(E));
    E->DesignRoot()->SetName("MainForm");
    E->AddEvent("OnMainFormClick", "sender vcl.IObject");
    EditRoot(E, [&](lcl::TControl* R) { R->SetWidth(640); });
    // Two new designs with changes ("Form1" is free again, then "Form2").
    for (int I = 0; I < 2; ++I)
      EditRoot(M.NewDocument(false), [&](lcl::TControl* R) { R->SetWidth(300 + I); });
    M.Backups()->BackUpNow();
    ASSERT_EQ(Sets(Folder).size(), 3);
    // What a kill would leave: the sets stay, the session's lock names a
    // process that is gone.
    for (const QString& F : QDir(Folder).entryList(QDir::Files))
      Snapshot.emplace_back(F, testdata::ReadFile((Folder + '/' + F).toStdString()));
  }
  EXPECT_TRUE(QDir(Folder).entryList(QDir::Files).isEmpty());  // an orderly end leaves nothing
  QProcess Gone;
  Gone.start(QStringLiteral("true"), {});
  ASSERT_TRUE(Gone.waitForFinished());
  const qint64 DeadPid = Gone.processId() ? Gone.processId() : 0x7ffffff0;
  std::string AnyStream;
  for (const auto& [Name, Data] : Snapshot) {
    const bool Lock = Name.endsWith(QLatin1String(".lock"));
    testdata::WriteFile((Folder + '/' + Name).toStdString(),
                        Lock ? std::to_string(DeadPid) + "\n" : Data);
    if (Name.endsWith(QLatin1String(".pvd"))) AnyStream = Data;
  }
  // A session still running (this process) keeps its backups to itself.
  const std::string Live = (Folder + QStringLiteral("/s1-1")).toStdString();
  testdata::WriteFile(Live + ".lock", std::to_string(getpid()) + "\n");
  testdata::WriteFile(Live + "-1.pvd", AnyStream);
  testdata::WriteFile(Live + "-1.json", "{\"caption\": \"live\"}");

  {
    TfrmMain M;
    Dialogs.RestoreChoices = {TRestoreChoice::rcRestore, TRestoreChoice::rcDiscard,
                              TRestoreChoice::rcKeep};
    EXPECT_EQ(M.OfferRecovery(), 1);
    ASSERT_EQ(Dialogs.Questions.size(), 3);
    EXPECT_TRUE(Dialogs.Questions[0].contains(Saved)) << Dialogs.Questions[0].toStdString();
    EXPECT_TRUE(Dialogs.Questions[1].contains(QStringLiteral("Form1")));
    EXPECT_FALSE(Dialogs.Questions.join('\n').contains(QStringLiteral("live")));

    // Restored as it was: its file, its size, unsaved, the rename and the
    // handler still to be written.
    TFrameDesignerEditor* R = M.CurrentEditor();
    EXPECT_EQ(Q(R->FileName()), Saved);
    EXPECT_EQ(R->DesignRoot()->Name(), "MainForm");
    EXPECT_EQ(Root(R)->Width(), 640);
    EXPECT_TRUE(R->IsModified());
    EXPECT_TRUE(R->Document().Rename().NameChanged);
    // It is this session's unsaved work now, and stays so through an edit
    // and its undo: the backup stays, closing asks.
    EXPECT_FALSE(M.Backups()->BackupIndexFile(R).isEmpty());
    EditRoot(R, [](lcl::TControl* C) { C->SetWidth(700); });
    ASSERT_TRUE(R->Designer()->Undo());
    EXPECT_TRUE(R->IsModified());
    M.Backups()->BackUpNow();
    EXPECT_FALSE(M.Backups()->BackupIndexFile(R).isEmpty());
    Dialogs.SaveChoices = {TSaveChoice::scCancel};
    EXPECT_FALSE(M.CloseCurrentTab());
    EXPECT_EQ(M.CurrentEditor(), R);
    ASSERT_TRUE(M.SaveDocument(R));
    const std::string Impl = testdata::ReadFile(ImplFileName(GoFileName(Saved.toStdString())));
    EXPECT_NE(Impl.find("func (f *TMainForm) OnMainFormClick(sender vcl.IObject)"),
              std::string::npos)
        << Impl;
    EXPECT_EQ(Impl.find("TForm1"), std::string::npos) << Impl;
    EXPECT_EQ(Impl.find(") func"), std::string::npos) << Impl;
    EXPECT_FALSE(R->IsModified());
  }
  // Kept for later: offered again, and this time discarded.
  {
    TfrmMain M;
    Dialogs.Questions.clear();
    Dialogs.RestoreChoices = {TRestoreChoice::rcDiscard};
    EXPECT_EQ(M.OfferRecovery(), 0);
    ASSERT_EQ(Dialogs.Questions.size(), 1);
    EXPECT_TRUE(Dialogs.Questions[0].contains(QStringLiteral("Form2")));
  }
  EXPECT_EQ(Sets(Folder), QStringList{QStringLiteral("s1-1-1.json")});
}

// Run as a child process by the test below: edits, waits for its backup and
// is killed.
TEST_F(Recovery, ChildEditsUntilKilled) {
  if (!std::getenv("PAVEX_RECOVERY_CHILD")) GTEST_SKIP() << "only as the killed child";
  TfrmMain M;
  M.Backups()->SetDelay(10);
  EditRoot(M.CurrentEditor(), [&](lcl::TControl* R) { R->SetWidth(777); });
  M.CurrentEditor()->AddEvent("OnForm1Click", "sender vcl.IObject");
  ASSERT_TRUE(WaitFor([&] { return !M.Backups()->BackupIndexFile(M.CurrentEditor()).isEmpty(); }));
  for (;;) QTest::qWait(1000);
}

TEST_F(Recovery, KilledSessionIsOfferedByTheNextStart) {
  QProcess Child;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  Env.insert(QStringLiteral("PAVEX_RECOVERY_CHILD"), QStringLiteral("1"));
  Env.insert(QStringLiteral("PAVEX_BACKUP_DIR"), Folder);
  Env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  Child.setProcessEnvironment(Env);
  Child.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=Recovery.ChildEditsUntilKilled")});
  ASSERT_TRUE(Child.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return Sets(Folder).size() == 1; }, 60000));

  // The program copied beside its own settings, as the headless tests run it.
  const std::string Exe = Dir + "/pavex-designer";
  testdata::WriteFile(Exe, testdata::ReadFile(PAVEX_DESIGNER_EXE));
  chmod(Exe.c_str(), 0755);
  auto Start = [&] {
    return testdata::RunProcess(
        {Exe, "--quit-after-show"}, Dir,
        {"QT_QPA_PLATFORM=offscreen", "PAVEX_BACKUP_DIR=" + Folder.toStdString()});
  };
  // Still running: its work is its own.
  auto R = Start();
  EXPECT_EQ(R.Output.find("kept for later"), std::string::npos) << R.Output;

  Child.kill();  // SIGKILL: nothing of the child's shut-down runs
  ASSERT_TRUE(Child.waitForFinished());
  ASSERT_EQ(Sets(Folder).size(), 1);
  // Nobody answers a headless start: the work is offered and kept.
  R = Start();
  EXPECT_NE(R.Output.find("a new design (\"Form1\")"), std::string::npos) << R.Output;
  EXPECT_NE(R.Output.find("kept for later"), std::string::npos) << R.Output;

  TfrmMain M;
  Dialogs.RestoreChoices = {TRestoreChoice::rcRestore};
  ASSERT_EQ(M.OfferRecovery(), 1);
  TFrameDesignerEditor* E = M.CurrentEditor();
  EXPECT_EQ(Root(E)->Width(), 777);
  EXPECT_TRUE(E->IsModified());
  ASSERT_EQ(E->Document().PendingEvents().size(), 1u);
  EXPECT_EQ(E->Document().PendingEvents()[0].first, "func (f *TForm1) OnForm1Click");
}

// Restored work has the bounds it was backed up with: right-anchored edits
// on pages neither vanish nor stretch.
TEST_F(Recovery, ARestoredDesignKeepsItsStoredBounds) {
  std::vector<std::pair<QString, std::string>> Snapshot;
  {
    TfrmMain M;
    TFrameDesignerEditor* E = M.CurrentEditor();
    QApplication::clipboard()->setText(QStringLiteral(
        "object PageControl1: TPageControl\n  Left = 10\n  Top = 10\n  Width = 400\n"
        "  Height = 300\n  ActivePage = TabSheet1\n  TabIndex = 0\n"
        "  object TabSheet1: TTabSheet\n    ClientHeight = 277\n    ClientWidth = 396\n"
        "    object Edit1: TEdit\n      Left = 8\n      Top = 8\n      Width = 300\n"
        "      Anchors = [akTop, akLeft, akRight]\n    end\n  end\nend\n"));
    E->Designer()->SelectOnlyThisComponent(E->DesignRoot());
    ASSERT_TRUE(E->Designer()->PasteSelection());
    M.Backups()->BackUpNow();
    for (const QString& F : QDir(Folder).entryList(QDir::Files))
      Snapshot.emplace_back(F, testdata::ReadFile((Folder + '/' + F).toStdString()));
  }
  for (const auto& [Name, Data] : Snapshot)
    testdata::WriteFile((Folder + '/' + Name).toStdString(),
                        Name.endsWith(QLatin1String(".lock")) ? "2147483646\n" : Data);
  TfrmMain M;
  Dialogs.RestoreChoices = {TRestoreChoice::rcRestore};
  ASSERT_EQ(M.OfferRecovery(), 1);
  TFrameDesignerEditor* R = M.CurrentEditor();
  auto* Edit = dynamic_cast<lcl::TControl*>(R->DesignRoot()->FindComponent("Edit1"));
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(Edit->Width(), 300);
  lcl::TMemoryStream S;
  R->WriteDesign(S);
  const std::string Text = lcl::ObjectBinaryToText(std::string(S.View()));
  EXPECT_NE(Text.find("ClientWidth = 396"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Width = 300"), std::string::npos) << Text;
}

// A backup folder others can plant files in is neither read nor written.
TEST_F(Recovery, AFolderOthersCanWriteIsNeitherReadNorWritten) {
  ASSERT_TRUE(QDir().mkpath(Folder));
  ASSERT_EQ(::chmod(QFile::encodeName(Folder).constData(), 01777), 0);
  {
    TfrmMain M;
    EXPECT_FALSE(M.Backups()->Enabled());
    EXPECT_FALSE(M.Backups()->Problem().isEmpty());
    EXPECT_TRUE(M.Backups()->OrphanedBackups().empty());
  }
  EXPECT_TRUE(QDir(Folder).entryList(QDir::Files).isEmpty()) << "not even a lock";
  ::chmod(QFile::encodeName(Folder).constData(), 0700);
}

// Only this user's own sets are offered, never through a link, and what a
// set says about handlers must be a method header and parameters as this
// program writes them: it goes into Go code at the next save.
TEST_F(Recovery, PlantedSetsAreNotOfferedAndTheirHandlerTextIsChecked) {
  std::string Stream;
  {
    TfrmMain M;
    Stream = M.CurrentEditor()->DesignStream();
  }
  ASSERT_TRUE(QDir().mkpath(Folder));
  const std::string F = Folder.toStdString();
  // No lock: the session that wrote these is gone.
  testdata::WriteFile(F + "/s9-9-1.pvd", Stream);
  testdata::WriteFile(F + "/s9-9-1.json",
                      R"({"caption": "hostile", "savedRoot": "Form1\n}",
          "events": [["func (f *TForm1) OnForm1Click", "sender vcl.IObject"],
                     ["func (f *TForm1) OnX() {}\nfunc init() { evil() }\nfunc (f *TForm1) OnY",
                      "sender vcl.IObject"],
                     ["func (f *TForm1) OnZ", "sender vcl.IObject) { evil() }\nfunc g(x int"],
                     ["func (f *TForm1) OnKeys", "sender vcl.IObject, key *types.Char, shift types.TShiftState"]]})");
  // The same set again behind a link, and once as another user's.
  testdata::WriteFile(F + "/s9-9-2.pvd", Stream);
  ASSERT_EQ(::symlink((F + "/s9-9-1.json").c_str(), (F + "/s9-9-2.json").c_str()), 0);
  testdata::WriteFile(F + "/s9-9-3.pvd", Stream);
  testdata::WriteFile(F + "/s9-9-3.json", R"({"caption": "theirs"})");
  const bool Root = ::getuid() == 0;
  if (Root) ASSERT_EQ(::chown((F + "/s9-9-3.json").c_str(), 4242, 4242), 0);

  TfrmMain M;
  std::vector<TBackupInfo> Offered = M.Backups()->OrphanedBackups();
  std::erase_if(Offered, [Root](const TBackupInfo& I) { return !Root && I.Caption == "theirs"; });
  ASSERT_EQ(Offered.size(), 1u);
  const TBackupInfo& I = Offered[0];
  EXPECT_EQ(I.Caption, "hostile");
  EXPECT_EQ(I.SavedRootName, "") << "not a name";
  ASSERT_EQ(I.Events.size(), 2u);
  EXPECT_EQ(I.Events[0].first, "func (f *TForm1) OnForm1Click");
  EXPECT_EQ(I.Events[1].first, "func (f *TForm1) OnKeys");
}

// A start removes the locks of sessions that are gone and left nothing; a
// lock with backups stays for the offer, a live session's stays too.
TEST_F(Recovery, AStartRemovesTheLocksOfGoneSessionsThatLeftNothing) {
  ASSERT_TRUE(QDir().mkpath(Folder));
  const std::string F = Folder.toStdString();
  QProcess Gone;
  Gone.start(QStringLiteral("true"), {});
  ASSERT_TRUE(Gone.waitForFinished());
  const std::string Dead = std::to_string(Gone.processId() ? Gone.processId() : 0x7ffffff0) + "\n";
  testdata::WriteFile(F + "/s5-5.lock", Dead);
  testdata::WriteFile(F + "/s6-6.lock", Dead);
  testdata::WriteFile(F + "/s6-6-1.json", "{}");
  testdata::WriteFile(F + "/s7-7.lock", std::to_string(getpid()) + "\n");
  TfrmMain M;
  EXPECT_FALSE(QFileInfo::exists(Folder + "/s5-5.lock"));
  EXPECT_TRUE(QFileInfo::exists(Folder + "/s6-6.lock"));
  EXPECT_TRUE(QFileInfo::exists(Folder + "/s7-7.lock"));
}
