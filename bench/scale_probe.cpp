// One open or one render of a generated design, for the deterministic tools
// (callgrind with --toggle-collect=ProbeOnce, dhat, massif, perf stat) where
// the benchmark's repeated iterations would blur the counts per component.
//   pavex_scale_probe open|render|phases|renderphases COMPONENTS [REPEAT]
// "phases" prints the thread CPU time per component of each step of opening
// (file and text conversion, reading, layout, freeing), summed over REPEAT;
// "renderphases" those of the render mode's steps after opening (widgets,
// picture, teardown).
// The design is generated and written before the measured part starts.
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "designgen.h"
#include "document/uOpenDesign.h"
#include "lcl/layout.h"
#include "lcl/qt/qtwidgetset.h"
#include "workspace/uDesignRender.h"

namespace {

double CpuSeconds() {
  timespec T;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
  return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

double PageFaults() {
  rusage U{};
  getrusage(RUSAGE_THREAD, &U);
  return double(U.ru_minflt + U.ru_majflt);
}

struct TSample {
  double Cpu, Faults;
  static TSample Now() { return {CpuSeconds(), PageFaults()}; }
};

// The steps of LoadDesignForm, timed apart.
bool Phases(const std::string& Path, double Sums[4], double Faults[4]) {
  TSample S[5];
  S[0] = TSample::Now();
  TDesignContent Content;
  RecogniseDesignFile(Path, Content);
  S[1] = TSample::Now();
  TDesignFormPtr Form(new TDesignForm(nullptr));
  Form->SetDesigning(true);
  ReadDesign(Form.get(), Content);
  S[2] = TSample::Now();
  lcl::TLayoutEngine::Activate(Form.get());
  S[3] = TSample::Now();
  static bool Shown = false;
  if (!Shown) {
    // Bytes in use once the design is open, and the binary stream's size.
    struct mallinfo2 M = mallinfo2();
    std::printf("heap in use when open %.1f MB (binary stream %.1f MB)\n",
                double(M.uordblks + M.hblkhd) / 1048576.0,
                double(Content.Binary.Size()) / 1048576.0);
    Shown = true;
  }
  Form.reset();
  S[4] = TSample::Now();
  for (int I = 0; I < 4; ++I) {
    Sums[I] += S[I + 1].Cpu - S[I].Cpu;
    Faults[I] += S[I + 1].Faults - S[I].Faults;
  }
  return true;
}

// The steps of RenderDesignFile after opening, timed apart.
bool RenderPhases(const std::string& Path, double Sums[4]) {
  lcl::qt::InstallWidgetSet();
  std::string Error;
  TDesignFormPtr Form = LoadDesignForm(Path, Error);
  if (!Form) return false;
  double T[5];
  QWidget Host;
  Form->SetBounds(0, 0, Form->Width(), Form->Height());
  T[0] = CpuSeconds();
  QWidget* W = lcl::qt::EmbedForm(Form.get(), &Host);
  ShowForPicture(Host);
  T[1] = CpuSeconds();
  QImage Image = W->grab().toImage();
  T[2] = CpuSeconds();
  Host.hide();
  QCoreApplication::sendPostedEvents();
  Form->DestroyHandle();
  T[3] = CpuSeconds();
  Form.reset();
  T[4] = CpuSeconds();
  for (int I = 0; I < 4; ++I) Sums[I] += T[I + 1] - T[I];
  return true;
}

}  // namespace

// Not inlined and not static: the tools find it by name.
__attribute__((noinline)) bool ProbeOnce(bool Render, const std::string& Path,
                                         const std::string& Png) {
  std::string Error;
  bool Ok;
  if (Render) {
    Ok = RenderDesignFile(Path, Png, Error);
  } else {
    TDesignFormPtr Form = LoadDesignForm(Path, Error);
    Ok = Form != nullptr;
  }
  if (!Ok) std::fprintf(stderr, "%s\n", Error.c_str());
  return Ok;
}

int main(int argc, char** argv) {
  const bool Timed = argc > 1 && std::strcmp(argv[1], "phases") == 0;
  const bool RenderTimed = argc > 1 && std::strcmp(argv[1], "renderphases") == 0;
  if (argc < 3 || (std::strcmp(argv[1], "open") != 0 && std::strcmp(argv[1], "render") != 0 &&
                   !Timed && !RenderTimed)) {
    std::fputs("usage: pavex_scale_probe open|render|phases|renderphases COMPONENTS [REPEAT]\n",
               stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  const bool Render = std::strcmp(argv[1], "render") == 0;
  const int N = std::atoi(argv[2]);
  const int Repeat = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
  const auto Dir = std::filesystem::temp_directory_path();
  const std::string Path = (Dir / ("pavex_scale_probe_" + std::to_string(N) + ".lfm")).string();
  const std::string Png = Path + ".png";
  std::ofstream(Path) << benchdata::GenerateDesignText(N);
  bool Ok = true;
  double Sums[4] = {}, Faults[4] = {};
  for (int I = 0; I < Repeat && Ok; ++I)
    Ok = Timed         ? Phases(Path, Sums, Faults)
         : RenderTimed ? RenderPhases(Path, Sums)
                       : ProbeOnce(Render, Path, Png);
  if (RenderTimed) {
    const double Per = 1e6 / (double(N) * Repeat);
    std::printf("us/component  widgets and show %.2f  picture %.2f  teardown %.2f  free %.2f\n",
                Sums[0] * Per, Sums[1] * Per, Sums[2] * Per, Sums[3] * Per);
  }
  if (Timed) {
    const double Per = 1e6 / (double(N) * Repeat);
    std::printf("us/component  file+text %.2f  read %.2f  layout %.2f  free %.2f  total %.2f\n",
                Sums[0] * Per, Sums[1] * Per, Sums[2] * Per, Sums[3] * Per,
                (Sums[0] + Sums[1] + Sums[2] + Sums[3]) * Per);
    const double PerF = 1.0 / (double(N) * Repeat);
    std::printf("faults/component  file+text %.3f  read %.3f  layout %.3f  free %.3f\n",
                Faults[0] * PerF, Faults[1] * PerF, Faults[2] * PerF, Faults[3] * PerF);
  }
  std::filesystem::remove(Path);
  std::filesystem::remove(Png);
  return Ok ? 0 : 1;
}
