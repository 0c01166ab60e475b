// The palette's share of start-up: rendering the images on first use (every
// SVG at 100, 150 and 200 %) and filling the six pages.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <memory>

#include "palette/gui/uComponentPalette.h"
#include "palette/gui/uResImagesIntf.h"
#include "palette/uComponents.h"

namespace {

std::unique_ptr<QTabWidget> MakeNotebook() {
  auto Notebook = std::make_unique<QTabWidget>();
  for (const TPalettePage& Page : PalettePages()) {
    auto* W = new QWidget;
    W->setObjectName(QString::fromUtf8(Page.TabSheetName.data(), Page.TabSheetName.size()));
    Notebook->addTab(W, QString::fromUtf8(Page.Caption.data(), Page.Caption.size()));
  }
  return Notebook;
}

// A fresh set of lists loading the 75 palette images, the fall-back and the pointer.
void BM_RenderPaletteImages(benchmark::State& State) {
  for (auto _ : State) {
    TResImages Images;
    for (const TPalettePage& Page : PalettePages())
      for (std::string_view C : Page.ClassNames)
        benchmark::DoNotOptimize(Images.GetImageIndex(QString::fromUtf8(C.data(), C.size()), 24));
    Images.GetDefaultImageIndex(24);
    Images.GetPointerImageIndex(24);
  }
  State.SetItemsProcessed(State.iterations() * 77);
}
BENCHMARK(BM_RenderPaletteImages)->Unit(benchmark::kMillisecond);

// Filling the pages once the images are loaded (what a second window would pay).
void BM_BuildComponentPalette(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto Notebook = MakeNotebook();
    State.ResumeTiming();
    BuildComponentPalette(Notebook.get(), PaletteButtonClick);
    State.PauseTiming();
    Notebook.reset();
    State.ResumeTiming();
  }
}
BENCHMARK(BM_BuildComponentPalette)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
