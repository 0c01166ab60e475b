// Real designs read into live components and written back must give the
// bytes the platform wrote, apart from the root's class name and the event
// handler names (the designer leaves events unbound, so they are dropped from
// both sides before comparing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "document/uComponentManager.h"
#include "lcl/controls.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/streamscan.h"
#include "testdata.h"

using namespace lcl;
namespace fs = std::filesystem;

namespace {

// Cases that still come back different, with the reason. Kept honest by the
// summary, which names every case of this list that has become identical.
const std::map<std::string, std::string> KnownDifferences = {
    {"1curs_lazarus_freepascal__peolple_backup_unit5",
     "the root is named before it is read, as the design form is, so a root without a stored "
     "Caption takes its name as caption"},
    {"doublecmd__src_fbuttonform",
     "refers to a component of another form (dmComData.ilButtons), which the designer cannot "
     "resolve: reported and dropped; also: the root is named before it is read, as the design form "
     "is, so a root without a stored Caption takes its name as caption"},
    {"doublecmd__src_fsetfileproperties",
     "written by an older LCL: 2.2.6's date-time picker writes properties that did not exist then"},
    {"fpcupdeluxe__metadarkstyle_metadarkstyledsgnoptionsframe",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"freeship_plus_in_lazarus__Forms_tiledialog",
     "the root is named before it is read, as the design form is, so a root without a stored "
     "Caption takes its name as caption"},
    {"gqemoo__gqemoo_lib_x86_64_linux_setunit",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazarus_ccr__components_jvcllaz_examples_JvTMTimeLine_TMTimeLineMainFormU",
     "written by an older LCL: 2.2.6's date-time picker writes properties that did not exist then"},
    {"lazarus_ccr__components_orpheus_ovcabot0",
     "not written by the LCL (a converted file): properties in a hand-made order and values equal "
     "to their defaults"},
    {"lazarus_diverses__Spiele_Demos_TETRIS_1_About",
     "not written by the LCL (a converted file): properties in a hand-made order and values equal "
     "to their defaults"},
    {"lazarus_diverses__Spiele_Demos_TETRIS_1_OPTI",
     "not written by the LCL (a converted file): properties in a hand-made order and values equal "
     "to their defaults"},
    {"lazarus_learning__Examples_20_SDI_And_MDI_Interfaces_01_about",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazarus_learning__Examples_20_SDI_And_MDI_Interfaces_01_stats",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazarus_learning__Examples_25_PhoneBook_01_edit",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazarus_learning__Examples_28_Help_System_Development_01_about",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazarus_learning__Examples_28_Help_System_Development_01_stats",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazarus_learning__PDF_Lazarus_Pdfium_main_Example1_mainfrm",
     "the root is named before it is read, as the design form is, so a root without a stored "
     "Caption takes its name as caption"},
    {"lazarus_learning__ViewerBy2nd_prototype_src_Forms_Main_frmoperation",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazarus_learning__chess_unit2",
     "written by an older LCL: Font.Size besides Font.Height (2.2.6 writes the height only, and "
     "ParentFont = False after a font change); also: written by an older LCL: 2.2.6 writes a "
     "label's ParentColor = False"},
    {"lazarus_learning__paint_unit1",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"lazpaint__lazpaint_dialog_filter_usuperformula",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"peazip__peazip_sources_dev_unit_pea",
     "written by an older LCL: 2.2.6 writes a label's ParentColor = False"},
    {"transgui__baseform",
     "the root is named before it is read, as the design form is, so a root without a stored "
     "Caption takes its name as caption"},
    {"zcad__cad_source_zcad_trash_uzcfarrayinsert",
     "written by an older LCL: 2.2.6 does not write a form's Visible = False"},
};

// Strips leading spaces only. An empty or all-space input gives an empty string, so "    left =
// 10" gives "left = 10".
std::string Trim(std::string_view S) {
  size_t B = S.find_first_not_of(' ');
  return B == std::string_view::npos ? std::string() : std::string(S.substr(B));
}

// Splits on '\n' with getline. The line breaks are dropped, and a last line without a break is
// still kept.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> L;
  std::istringstream In(Text);
  for (std::string Line; std::getline(In, Line);) L.push_back(Line);
  return L;
}

// Built once, on the first call: the names of every method-typed (event) property of every class
// in the catalogue. Comparable drops only an assignment whose last name part is in this set.
const std::set<std::string>& EventNames() {
  static const std::set<std::string> Names = [] {
    std::set<std::string> N;
    for (const TClassInfo* C : AllClassInfos())
      for (const TPropInfo& P : C->Props)
        if (P.Kind() == TTypeKind::tkMethod) N.insert(std::string(P.Name));
    return N;
  }();
  return Names;
}

// The text form without event lines and with a neutral root class.
std::vector<std::string> Comparable(const std::string& Binary) {
  std::vector<std::string> Out;
  // Both sides pass through the same binary-to-text conversion, so the comparison is between LFM
  // text lines, not raw bytes.
  for (const std::string& Line : Lines(ObjectBinaryToText(Binary, TObjectTextEncoding::oteLFM))) {
    // The first line is the root header. Cutting at its last ':' drops the class, so "object
    // Form1: TForm1" becomes "object Form1" and the designer's own root class never counts as a
    // difference.
    if (Out.empty()) {
      Out.push_back(Line.substr(0, Line.rfind(':')));
      continue;
    }
    std::string T = Trim(Line);
    // Older LCLs named a non-visual component's position in lower case.
    if (T.rfind("left = ", 0) == 0 || T.rfind("top = ", 0) == 0) {
      // The first letter after the indentation is lowered by 32, the ASCII distance between lower
      // and upper case. "    left = 10" has P = 4 and becomes "    Left = 10".
      std::string L = Line;
      size_t P = L.size() - T.size();
      L[P] = char(L[P] - 32);
      Out.push_back(L);
      continue;
    }
    // An assignment is dropped when its property is an event and its value, after " = ", holds
    // none of ' ( < {, that is, a bare handler name. Quoted, set, list and binary values stay.
    size_t Eq = T.find(" = ");
    if (Eq != std::string::npos) {
      std::string Name = T.substr(0, Eq);
      // rfind gives npos when there is no dot, and npos + 1 wraps to 0, so an undotted name is
      // kept whole. "Font.OnChange" gives "OnChange".
      Name = Name.substr(Name.rfind('.') + 1);
      if (EventNames().count(Name) && T.find_first_of("'(<{", Eq) == std::string::npos) continue;
    }
    Out.push_back(Line);
  }
  return Out;
}

// The LCL's own text converter prints whole floats briefly ("2958465"), and
// the reference parser then stores them as integers; the platform's writer
// writes the float. Such a pair is the same value.
bool SameLine(const std::string& Want, const std::string& Got) {
  if (Want == Got) return true;
  size_t Eq = Want.find(" = ");
  // Both lines must share the same text up to and including " = ". Otherwise they differ.
  if (Eq == std::string::npos || Got.compare(0, Eq + 3, Want, 0, Eq + 3) != 0) return false;
  std::string W = Want.substr(Eq + 3), G = Got.substr(Eq + 3);
  // Got's value must have the writer's float shape: 29 characters, a point at index 2 and an E at
  // index 23. Anything else is an ordinary difference.
  if (G.size() != 29 || G[2] != '.' || G[23] != 'E') return false;
  char* End = nullptr;
  // Want's value must be a whole integer with nothing after it. The pair then matches when Got
  // parses to exactly that value, e.g. "2958465" against a float text that strtold reads as
  // 2958465.0.
  long long I = std::strtoll(W.c_str(), &End, 10);
  if (W.empty() || *End) return false;
  return std::strtold(G.c_str(), nullptr) == (long double)I;
}

// Class names of the objects below the root, and whether any is inherited or inline.
bool ChildClasses(const std::string& Binary, std::vector<std::string>& Classes) {
  // Classes is appended to, never cleared. Index 0, the root's own line, is skipped, so only
  // descendants are listed, and any inherited or inline one makes the result false.
  bool Plain = true;
  std::vector<std::string> L = Lines(ObjectBinaryToText(Binary, TObjectTextEncoding::oteLFM));
  for (size_t I = 1; I < L.size(); ++I) {
    std::string T = Trim(L[I]);
    for (const char* Kw : {"object ", "inherited ", "inline "}) {
      if (T.rfind(Kw, 0) != 0) continue;
      if (std::string_view(Kw) != "object ") Plain = false;
      std::string Rest = T.substr(std::strlen(Kw));
      // Handles both "Name: TClass" and an unnamed "TClass". The class is cut at the first space,
      // so "inherited Frame1: TFrame1 [2]" yields "TFrame1".
      size_t Colon = Rest.find(": ");
      std::string Class = Colon == std::string::npos ? Rest : Rest.substr(Colon + 2);
      Classes.push_back(Class.substr(0, Class.find(' ')));
    }
  }
  return Plain;
}

// Components are released through Free rather than delete, which is why unique_ptr needs this
// deleter.
struct TRootDeleter {
  void operator()(TComponent* C) const { C->Free(); }
};
using TRootPtr = std::unique_ptr<TComponent, TRootDeleter>;

// The root as the designer holds it: a design form, or for a frame document a
// frame placed inside the design form.
struct TDesignRoot {
  // Host holds the design form. Root points either at the host itself or at the frame created with
  // the host as owner, so Root has no deleter of its own.
  TRootPtr Host;
  TComponent* Root = nullptr;
  explicit TDesignRoot(const std::string& Binary) {
    Host.reset(ClassInfoOf("TForm").CreateComponent(nullptr));
    // Design mode is set before any frame is created and before anything is read into the root.
    Host->SetDesigning(true);
    Root = Host.get();
    // The scanner decides from the stream's own content whether its root is a frame. A frame is
    // owned by and parented to the host, and the read then goes into the frame.
    if (TComponentStreamScanner(Binary).RootIsFrame()) {
      Root = ClassInfoOf("TFrame").CreateComponent(Host.get());
      static_cast<TControl*>(Root)->SetParent(static_cast<TWinControl*>(Host.get()));
    }
  }
};

}  // namespace

TEST(CorpusFidelity, RealDesignsWriteBackAsThePlatformWroteThem) {
  // Without the shared corpus beside the checkout, the test is skipped rather than failed.
  auto Shared = testdata::SharedDir();
  if (!Shared) GTEST_SKIP() << "the shared corpus folder is not beside the checkout";
  const fs::path Dir = fs::path(*Shared) / "corpus" / "real";
  if (!fs::is_directory(Dir)) GTEST_SKIP() << "no real corpus in " << Dir;

  std::vector<std::string> Names;
  for (const auto& E : fs::directory_iterator(Dir)) {
    std::string F = E.path().filename().string();
    // Only plain ".bin" cases are taken. ".rt.bin" and ".lrs.bin" files are excluded, and a size
    // over 4 rejects a bare ".bin" with no stem.
    if (F.size() > 4 && F.ends_with(".bin") && !F.ends_with(".rt.bin") && !F.ends_with(".lrs.bin"))
      Names.push_back(F.substr(0, F.size() - 4));
  }
  // Sorted so that the report and the order of failures do not depend on directory order.
  std::sort(Names.begin(), Names.end());

  int Identical = 0, Compared = 0, Skipped = 0;
  std::vector<std::string> Report, NowIdentical;
  for (const std::string& Name : Names) {
    std::string Bin = testdata::ReadFile((Dir / (Name + ".bin")).string());
    std::vector<std::string> Classes;
    // A case is compared only when no descendant is inherited or inline and every descendant's
    // class is in the catalogue. All others are counted as skipped.
    bool Plain = ChildClasses(Bin, Classes);
    bool Known = Plain;
    for (const std::string& C : Classes)
      if (!FindClassInfo(C)) Known = false;
    if (!Known) {
      ++Skipped;
      continue;
    }
    ++Compared;
    std::vector<std::string> Errors;
    // The lambda captures this case's Errors by reference, so the reporter is removed again right
    // after the read, before Errors goes out of scope.
    SetComponentManagerErrorReporter([&](const std::string& E) { Errors.push_back(E); });
    std::string Out;
    try {
      // Each case gets a fresh design root. Its destruction at the end of the try block frees the
      // host and everything read into it.
      TDesignRoot Design(Bin);
      TMemoryStream In;
      In.WriteBuffer(Bin);
      TComponentManager::ReadComponentFromStream(Design.Root, In);
      TMemoryStream Written;
      // The case is written back through the same manager the designer uses. Out holds the bytes
      // compared below.
      TComponentManager::WriteComponentToStream(Design.Root, Written);
      Out = std::string(Written.View());
    } catch (const Exception& E) {
      // A thrown exception counts as a read error, just as a reported message does.
      Errors.push_back(E.FullMessage());
    }
    SetComponentManagerErrorReporter(nullptr);

    std::string Diff;
    if (!Errors.empty()) {
      // Only the first error is shown. With any error, the texts are not compared at all.
      Diff = "read error: " + Errors.front();
    } else {
      std::vector<std::string> Want = Comparable(Bin), Got = Comparable(Out);
      size_t I = 0;
      while (I < Want.size() && I < Got.size() && SameLine(Want[I], Got[I])) ++I;
      if (I < Want.size() || I < Got.size())
        Diff = "line " + std::to_string(I + 1) + ": want \"" + (I < Want.size() ? Want[I] : "") +
               "\", got \"" + (I < Got.size() ? Got[I] : "") + "\"";
    }
    auto KnownIt = KnownDifferences.find(Name);
    // An identical case still listed in KnownDifferences is collected so the summary can tell that
    // its entry should be removed.
    if (Diff.empty()) {
      ++Identical;
      if (KnownIt != KnownDifferences.end()) NowIdentical.push_back(Name);
      continue;
    }
    Report.push_back(Name + ": " + Diff);
    // A difference fails the test only for a case missing from KnownDifferences. Known cases
    // appear only in the printed report.
    if (KnownIt == KnownDifferences.end())
      ADD_FAILURE() << Name << " differs from what the platform wrote: " << Diff;
  }

  // Compared counts every case that was read and written, identical or not. Skipped cases are not
  // part of it.
  std::printf(
      "[ fidelity ] %d identical / %d compared / %d skipped (classes outside the catalogue, or "
      "inherited/inline objects)\n",
      Identical, Compared, Skipped);
  for (const std::string& R : Report) std::printf("[ differs  ] %s\n", R.c_str());
  for (const std::string& N : NowIdentical)
    std::printf("[ fixed    ] %s is identical now: remove it from KnownDifferences\n", N.c_str());
  // The counts are also attached to the test's result as recorded properties.
  RecordProperty("identical", Identical);
  RecordProperty("compared", Compared);
}
