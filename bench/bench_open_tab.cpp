// Opening a design in a document tab of the main window, as a user's Open
// does it: read the file, convert, create the tab and its editor, load the
// components. Runs offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/uMain.h"
#include "app/uRecovery.h"
#include "app/uUserDialogs.h"
#include "designgen.h"
#include "lcl/controls.h"
#include "silent_dialogs.h"
#include "workspace/uFrameDesignerEditor.h"

namespace {

void BM_OpenDesignInTab(benchmark::State& State) {
  QTemporaryDir Dir;
  const QString Path = QDir(Dir.path()).filePath(QStringLiteral("big.lfm"));
  QFile F(Path);
  F.open(QIODevice::WriteOnly);
  F.write(QByteArray::fromStdString(benchdata::GenerateDesignText(int(State.range(0)))));
  F.close();
  TSilentDialogs Dialogs;
  SetUserDialogs(&Dialogs);
  TfrmMain Main;
  Main.show();
  for (auto _ : State) {
    if (!Main.OpenDesignFile(Path)) State.SkipWithError("the design did not open");
    QApplication::processEvents();  // the tab shows and paints
    State.PauseTiming();
    Main.CloseCurrentTab();
    State.ResumeTiming();
  }
  if (Dialogs.Shown) State.SkipWithError("a message box was shown");
  SetUserDialogs(nullptr);
  State.SetLabel(std::to_string(State.range(0)) + " components");
}
BENCHMARK(BM_OpenDesignInTab)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The crash backup of a changed design, as the timer takes it after a pause
// in editing: the modified check, the design stream (both on the GUI
// thread) and the two files written.
void BM_BackUpChangedDesign(benchmark::State& State) {
  QTemporaryDir Dir;
  qputenv("PAVEX_BACKUP_DIR", QDir(Dir.path()).filePath(QStringLiteral("backups")).toUtf8());
  const QString Path = QDir(Dir.path()).filePath(QStringLiteral("big.lfm"));
  QFile F(Path);
  F.open(QIODevice::WriteOnly);
  F.write(QByteArray::fromStdString(benchdata::GenerateDesignText(int(State.range(0)))));
  F.close();
  TSilentDialogs Dialogs;
  SetUserDialogs(&Dialogs);
  {
    TfrmMain Main;
    Main.show();
    if (!Main.OpenDesignFile(Path)) State.SkipWithError("the design did not open");
    auto* Root = static_cast<lcl::TControl*>(Main.CurrentEditor()->DesignRoot());
    const int Width = Root->Width();
    int Step = 0;
    for (auto _ : State) {
      State.PauseTiming();
      Root->SetWidth(Width + 1 + (++Step & 1));  // a new state every time
      State.ResumeTiming();
      Main.Backups()->BackUpNow();
    }
    if (Main.Backups()->BackupIndexFile(Main.CurrentEditor()).isEmpty())
      State.SkipWithError("no backup was written");
  }
  SetUserDialogs(nullptr);
  qunsetenv("PAVEX_BACKUP_DIR");
  State.SetLabel(std::to_string(State.range(0)) + " components");
}
BENCHMARK(BM_BackUpChangedDesign)->Arg(100)->Arg(2700)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
