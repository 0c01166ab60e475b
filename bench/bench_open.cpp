// Opening a design in the designer: model read, widget creation, layout and
// the first paint, offscreen, for forms of 100 to 3,000 controls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "designgen.h"
#include "lcl/metricsprofile.h"
#include "lcl/qt/qtwidgetset.h"
#include "workspace/uDesignRender.h"

namespace {

// Panels of ten controls each (labels, edits, buttons, check boxes, combos).
std::string MakeDesign(int Controls) {
  // Children take these classes by I % 5, so a panel's nine children are the five in order, then
  // the first four again.
  static const char* Classes[] = {"TLabel", "TEdit", "TButton", "TCheckBox", "TComboBox"};
  std::string S = "object BenchForm: TForm\n  Width = 1600\n  Height = 1200\n";
  int Made = 0, Panel = 0;
  // The panel itself counts as one control, then up to nine children; for 25 controls: panel 0
  // with 9 children (10), panel 1 with 9 (20), panel 2 with 4 (25).
  while (Made < Controls) {
    // Eight panels per row, 196 apart; Top is 8 + ((Panel / 8) * 12) % 1100, so panel 17 sits at
    // Left 204, Top 32.
    S += "  object Panel" + std::to_string(Panel) +
         ": TPanel\n    Left = " + std::to_string(8 + (Panel % 8) * 196) +
         "\n    Top = " + std::to_string(8 + (Panel / 8) * 12 % 1100) +
         "\n    Width = 190\n    Height = 300\n";
    ++Made;
    for (int I = 0; I < 9 && Made < Controls; ++I, ++Made) {
      // Children stack 30 apart from Top 4, so the ninth (I = 8) spans 244 to 270 inside the
      // 300-high panel.
      const char* Class = Classes[I % 5];
      S += std::string("    object C") + std::to_string(Made) + ": " + Class +
           "\n      Left = 4\n      Top = " + std::to_string(4 + I * 30) +
           "\n      Width = 180\n      Height = 26\n      Caption = 'Item " + std::to_string(Made) +
           "'\n    end\n";
    }
    S += "  end\n";
    ++Panel;
  }
  return S + "end\n";
}

void BM_OpenDesign(benchmark::State& State) {
  int N = int(State.range(0));
  std::string Path =
      (std::filesystem::temp_directory_path() / ("pavex_bench_open_" + std::to_string(N) + ".lfm"))
          .string();
  // The file is written before the timed loop, so writing it is not measured.
  std::ofstream(Path) << MakeDesign(N);
  lcl::qt::InstallWidgetSet();
  // One image is reused by every iteration, keeping its allocation out of the timing.
  QImage Frame(1600, 1200, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : State) {
    std::string Error;
    TDesignFormPtr Form = LoadDesignForm(Path, Error);
    if (!Form) {
      State.SkipWithError(Error.c_str());
      break;
    }
    QWidget Host;
    // The form's widget is embedded under a host made anew each iteration, then painted into the
    // shared image.
    QWidget* W = lcl::qt::EmbedForm(Form.get(), &Host);
    W->render(&Frame);
    benchmark::DoNotOptimize(Frame.bits());
    // Called while Host is still alive; at the end of the scope Host is destroyed first, then
    // Form.
    Form->DestroyHandle();
  }
  std::filesystem::remove(Path);
  // Items are controls, so the report reads as controls per second; Complexity() fits the times
  // against N.
  State.SetItemsProcessed(State.iterations() * N);
  State.SetComplexityN(N);
}
BENCHMARK(BM_OpenDesign)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(2700)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Switching the metrics profile on an open design: every control takes the
// other platform's look and is painted again.
void BM_SwitchProfile(benchmark::State& State) {
  const int N = int(State.range(0));
  std::string Path = (std::filesystem::temp_directory_path() /
                      ("pavex_bench_switch_" + std::to_string(N) + ".lfm"))
                         .string();
  std::ofstream(Path) << MakeDesign(N);
  lcl::qt::InstallWidgetSet();
  std::string Error;
  TDesignFormPtr Form = LoadDesignForm(Path, Error);
  // On a failed load nothing is timed.
  if (!Form) return State.SkipWithError(Error.c_str());
  QWidget Host;
  QWidget* W = lcl::qt::EmbedForm(Form.get(), &Host);
  QImage Frame(1600, 1200, QImage::Format_ARGB32_Premultiplied);
  bool Gtk = false;
  for (auto _ : State) {
    // Alternating makes every iteration a real switch between the two profiles.
    Gtk = !Gtk;
    lcl::SetMetricsProfile(Gtk ? lcl::TMetricsProfile::Gtk2 : lcl::TMetricsProfile::Windows);
    W->render(&Frame);
    benchmark::DoNotOptimize(Frame.bits());
  }
  // Restored so the run goes on with the Windows profile.
  lcl::SetMetricsProfile(lcl::TMetricsProfile::Windows);
  Form->DestroyHandle();
  std::filesystem::remove(Path);
  State.SetItemsProcessed(State.iterations() * N);
  State.SetComplexityN(N);
}
BENCHMARK(BM_SwitchProfile)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Large generated designs, 1k to 100k components: opening (read and layout)
// and the whole --render mode (widgets, picture, teardown). Both should grow
// linearly: compare the time per component across the sizes.
std::string ScaleDesign(int N) {
  std::string Path =
      (std::filesystem::temp_directory_path() / ("pavex_bench_scale_" + std::to_string(N) + ".lfm"))
          .string();
  // Written only when missing and never removed, so both large-design benchmarks and later runs
  // reuse the file as it stands.
  if (!std::filesystem::exists(Path)) std::ofstream(Path) << benchdata::GenerateDesignText(N);
  return Path;
}

void BM_OpenLargeDesign(benchmark::State& State) {
  const int N = int(State.range(0));
  const std::string Path = ScaleDesign(N);
  for (auto _ : State) {
    std::string Error;
    // Form goes out of scope inside the timed loop each iteration.
    TDesignFormPtr Form = LoadDesignForm(Path, Error);
    if (!Form) {
      State.SkipWithError(Error.c_str());
      break;
    }
  }
  State.SetItemsProcessed(State.iterations() * N);
  State.SetComplexityN(N);
}
BENCHMARK(BM_OpenLargeDesign)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_RenderLargeDesign(benchmark::State& State) {
  const int N = int(State.range(0));
  const std::string Path = ScaleDesign(N);
  const std::string Png = Path + ".png";
  for (auto _ : State) {
    std::string Error;
    if (!RenderDesignFile(Path, Png, Error)) {
      State.SkipWithError(Error.c_str());
      break;
    }
  }
  // The picture written each iteration is removed once, after the loop.
  std::filesystem::remove(Png);
  State.SetItemsProcessed(State.iterations() * N);
  State.SetComplexityN(N);
}
BENCHMARK(BM_RenderLargeDesign)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
  // Unlike a check-first setup, this overrides any platform already set, so the run is always
  // offscreen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
