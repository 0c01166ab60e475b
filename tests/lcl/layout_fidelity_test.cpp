// The real designs, read and laid out, against the bounds the platform itself
// computed for them (Linux, gtk2, 96 dpi). Prints the figure and holds a floor
// so the engine does not slide back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "lcl/controls.h"
#include "lcl/layout.h"
#include "lcl/metricsprofile.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"
#include "minijson.h"
#include "testdata.h"

using namespace lcl;
namespace fs = std::filesystem;

namespace {

struct TFreeRoot {
  void operator()(TComponent* C) const { C->Free(); }
};

TComponent* ReadDesign(const std::string& Binary) {
  auto* Root = ClassInfoOf("TForm").CreateComponent(nullptr);
  TMemoryStream S;
  S.WriteBuffer(Binary);
  S.SetPosition(0);
  TReader R(S);
  R.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
    Skip = true;
  };
  R.OnFindMethod = [](TReader&, const std::string&, TMethod&, bool& Error) { Error = false; };
  R.OnError = [](TReader&, const std::string&, bool& Handled) { Handled = true; };
  try {
    R.ReadRootComponent(Root);
  } catch (...) {
    Root->Free();
    throw;
  }
  return Root;
}

// Whether text measuring decides C's bounds: its own content size, the client
// area of a captioned container it sits in, or a control it is anchored to
// or contained by that is itself measured.
bool InvolvesFont(TControl* C, std::map<TControl*, bool>& Seen) {
  if (!C) return false;
  // A control met again (an anchor cycle) adds nothing new.
  auto [It, Fresh] = Seen.emplace(C, false);
  if (!Fresh) return It->second;
  bool Result = [&] {
    int32_t W = C->Width(), H = C->Height();
    if (TLayoutEngine::PreferredSize(C, W, H)) return true;
    TWinControl* P = C->Parent();
    if (!P) return false;
    if (P->InheritsFrom("TCustomGroupBox") || P->InheritsFrom("TCustomTabControl")) return true;
    for (TAnchorKind K : {akLeft, akTop, akRight, akBottom})
      if (const TAnchorSide* S = C->FindAnchorSide(K);
          S && S->AnchorControl() && S->AnchorControl() != P && (C->Anchors() & AnchorBit(K)))
        if (InvolvesFont(S->AnchorControl(), Seen)) return true;
    if (!P->Parent()) return false;
    return InvolvesFont(P, Seen);
  }();
  Seen[C] = Result;
  return Result;
}

struct TTally {
  int Exact = 0, Near = 0, Off = 0;
  int Total() const { return Exact + Near + Off; }
  void Add(int Delta) { (Delta == 0 ? Exact : Delta <= 2 ? Near : Off)++; }
  double Pct(int N) const { return Total() ? 100.0 * N / Total() : 0; }
  std::string Text() const {
    char B[160];
    std::snprintf(B, sizeof B, "%d controls: %d exact (%.1f%%), %d within 2 px (%.1f%%), %d off",
                  Total(), Exact, Pct(Exact), Exact + Near, Pct(Exact + Near), Off);
    return B;
  }
};

// The figures are the Linux (gtk2) platform's; the profile is put back after.
class TGtk2Profile {
 public:
  TGtk2Profile() : FSaved(MetricsProfile()) { SetMetricsProfile(TMetricsProfile::Gtk2); }
  ~TGtk2Profile() { SetMetricsProfile(FSaved); }

 private:
  TMetricsProfile FSaved;
};

}  // namespace

TEST(LayoutFidelity, RealDesignsMatchThePlatformsBounds) {
  auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "the shared corpus folder is not beside the checkout";
  const fs::path Dir = fs::path(*Shared) / "corpus" / "real";
  if (!fs::is_directory(Dir)) GTEST_SKIP() << "no real corpus in " << Dir;
  // PAVEX_LAYOUT_DETAIL lists the controls more than 2 px off; "all" lists
  // every control that is not exact.
  const char* DetailEnv = std::getenv("PAVEX_LAYOUT_DETAIL");
  const bool Detail = DetailEnv != nullptr;
  const int DetailFrom = DetailEnv && std::string(DetailEnv) == "all" ? 1 : 3;
  TGtk2Profile Profile;

  std::vector<std::string> Names;
  for (const auto& E : fs::directory_iterator(Dir)) {
    std::string F = E.path().filename().string();
    if (F.ends_with(".layout.json")) Names.push_back(F.substr(0, F.size() - 12));
  }
  std::sort(Names.begin(), Names.end());
  // PAVEX_LAYOUT_DESIGN keeps only the designs whose name contains it.
  const char* Only = std::getenv("PAVEX_LAYOUT_DESIGN");
  if (Only)
    std::erase_if(Names,
                  [Only](const std::string& N) { return N.find(Only) == std::string::npos; });

  TTally All, FontFree;
  int Cases = 0, Skipped = 0;
  std::map<std::string, TTally> ByClass;
  for (const std::string& Name : Names) {
    if (!fs::exists(Dir / (Name + ".bin"))) {
      ++Skipped;
      continue;
    }
    minijson::TValue Want =
        minijson::TParser(testdata::ReadFile((Dir / (Name + ".layout.json")).string()))
            .ParseDocument();
    bool Known = true;
    for (const auto& C : Want["components"].Items)
      if (!FindClassInfo(C["class"].Str)) Known = false;
    if (!Known) {
      ++Skipped;
      continue;
    }
    std::unique_ptr<TComponent, TFreeRoot> Root;
    try {
      Root.reset(ReadDesign(testdata::ReadFile((Dir / (Name + ".bin")).string())));
    } catch (const std::exception& E) {
      ADD_FAILURE() << Name << ": " << E.what();
      continue;
    }
    if (auto* W = dynamic_cast<TWinControl*>(Root.get())) TLayoutEngine::Activate(W);
    ++Cases;
    std::map<TControl*, bool> Seen;
    for (const auto& C : Want["components"].Items) {
      if (!C.Has("bounds")) continue;
      auto* Ctl = dynamic_cast<TControl*>(Root->FindComponent(C["name"].Str));
      if (!Ctl) continue;
      const auto& B = C["bounds"].Items;
      const int32_t Got[4] = {Ctl->Left(), Ctl->Top(), Ctl->Width(), Ctl->Height()};
      int Delta = 0;
      for (int I = 0; I < 4; ++I) Delta = std::max<int>(Delta, std::abs(Got[I] - int(B[I].Int)));
      All.Add(Delta);
      if (!InvolvesFont(Ctl, Seen)) FontFree.Add(Delta);
      ByClass[C["class"].Str].Add(Delta);
      if (Delta >= DetailFrom) {
        if (Detail)
          std::printf("  %s %s %s: got %d %d %d %d, want %d %d %d %d\n", Name.c_str(),
                      C["name"].Str.c_str(), C["class"].Str.c_str(), Got[0], Got[1], Got[2], Got[3],
                      int(B[0].Int), int(B[1].Int), int(B[2].Int), int(B[3].Int));
      }
    }
  }
  std::printf(
      "layout fidelity over %d real designs (%d skipped):\n  all: %s\n  no font metrics: %s\n",
      Cases, Skipped, All.Text().c_str(), FontFree.Text().c_str());
  std::printf("  %-24s %6s %6s %8s\n", "class", "count", "exact%", "<=2px%");
  for (const auto& [Class, T] : ByClass)
    std::printf("  %-24s %6d %6.1f %8.1f\n", Class.c_str(), T.Total(), T.Pct(T.Exact),
                T.Pct(T.Exact + T.Near));
  if (Cases == 0) GTEST_SKIP() << "no real design with layout figures";
  if (Only) GTEST_SKIP() << "the floors hold for the whole corpus, not for " << Only;
  // Floors, per mille: the figures this engine reached; a change that loses
  // ground fails.
  EXPECT_GE(All.Exact * 1000, All.Total() * 986) << All.Text();
  EXPECT_GE((All.Exact + All.Near) * 1000, All.Total() * 990) << All.Text();
  EXPECT_GE(FontFree.Exact * 1000, FontFree.Total() * 993) << FontFree.Text();
}
