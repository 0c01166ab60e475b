// Every designable class, made fresh the way the platform's facts were taken,
// must stream exactly as the platform streamed it: same properties, same
// values, same order. Clock-dependent values are left out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

#include "lcl/actnlist.h"
#include "lcl/collection.h"
#include "lcl/comctrls.h"
#include "lcl/forms.h"
#include "lcl/menus.h"
#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/writer.h"
#include "minijson.h"
#include "testdata.h"

using namespace lcl;
using minijson::TValue;

namespace {

// The facts are parsed once, in a function-local static, and both tests share them. The path is
// resolved relative to the test data directory.
const TValue& Facts() {
  static const TValue All =
      minijson::Parse(testdata::ReadFile(testdata::DataDir() + "/../../src/lcl/data/classes.json"));
  return All;
}

// Components are released through Free rather than delete, so unique_ptr gets this deleter.
struct TFreeLater {
  void operator()(TComponent* C) const { C->Free(); }
};
using TRoot = std::unique_ptr<TComponent, TFreeLater>;

// The root is written in binary form and then converted to object text, so it can be compared line
// by line with the facts' form_text.
std::string StreamAsText(TComponent* Root) {
  TMemoryStream S;
  WriteComponentAsBinaryToStream(S, Root);
  return ObjectBinaryToText(S.View());
}

TComponent* Make(const std::string& ClassName, TComponent* Owner, const std::string& Name) {
  TComponent* C = ClassInfoOf(ClassName).CreateComponent(Owner);
  C->SetName(Name);
  return C;
}

// Make's result is cast to TControl, so this requires a control class. The parent defaults to the
// form.
TControl* MakeControl(const std::string& ClassName, TForm* Form, const std::string& Name,
                      TWinControl* Parent = nullptr) {
  auto* C = dynamic_cast<TControl*>(Make(ClassName, Form, Name));
  C->SetParent(Parent ? Parent : Form);
  return C;
}

// Builds the instance as the class's "context" describes; answers the root to
// write. Special cases follow the data's README.
TRoot BuildInstance(const std::string& ClassName) {
  // A frame is its own root with no owner. Every other class is built inside a form named Form1.
  if (ClassName == "TFrame") return TRoot(Make("TFrame", nullptr, "Frame1"));
  auto* Form = new TForm(nullptr);
  TRoot Root(Form);
  Form->SetName("Form1");
  if (ClassName == "TForm") return Root;
  // The instance name is the class name without its leading letter plus "1", for example "TButton"
  // gives "Button1".
  std::string Base = ClassName.substr(1) + "1";
  if (ClassName == "TTabSheet") {
    auto* Pages = static_cast<TWinControl*>(MakeControl("TPageControl", Form, "PageControl1"));
    MakeControl(ClassName, Form, Base, Pages);
  } else if (ClassName == "TToolButton") {
    auto* Bar = static_cast<TWinControl*>(MakeControl("TToolBar", Form, "ToolBar1"));
    MakeControl(ClassName, Form, Base, Bar);
  } else if (ClassName == "TMenuItem") {
    auto* Menu = static_cast<TMenu*>(Make("TMainMenu", Form, "MainMenu1"));
    Menu->Items()->Add(static_cast<TMenuItem*>(Make(ClassName, Form, Base)));
  } else if (ClassName == "TAction") {
    auto* List = static_cast<TCustomActionList*>(Make("TActionList", Form, "ActionList1"));
    static_cast<TContainedAction*>(Make(ClassName, Form, Base))->SetActionList(List);
  } else if (ClassName == "TStatusPanels" || ClassName == "TStatusPanel") {
    auto* Bar = static_cast<TStatusBar*>(MakeControl("TStatusBar", Form, "StatusBar1"));
    // The panel collection comes with the bar, so TStatusPanels needs only the bar. TStatusPanel
    // adds one item.
    if (ClassName == "TStatusPanel") Bar->Panels()->Add();
  } else if (ClassName == "THeaderSections" || ClassName == "THeaderSection") {
    auto* Header =
        static_cast<THeaderControl*>(MakeControl("THeaderControl", Form, "HeaderControl1"));
    if (ClassName == "THeaderSection") Header->Sections()->Add();
  } else if (ClassName == "TBoundLabel") {
    // The bound label is made by the labeled edit itself, so only the edit is created.
    MakeControl("TLabeledEdit", Form, "LabeledEdit1");
  } else if (ClassInfoOf(ClassName).IsControl) {
    MakeControl(ClassName, Form, Base);
  } else {
    Make(ClassName, Form, Base);
  }
  return Root;
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Out;
  std::istringstream In(Text);
  for (std::string L; std::getline(In, L);) Out.push_back(L);
  return Out;
}

// Values taken from the clock when the facts were read.
bool IsClockLine(const std::string& ClassName, const std::string& Line) {
  auto Has = [&](const char* Prefix) { return Line.find(Prefix) != std::string::npos; };
  if (ClassName == "TDateTimePicker") return Has(" Date = ") || Has(" Time = ");
  if (ClassName == "TCalendar") return Has(" DateTime = ");
  return false;
}

// The first line where the texts part, or "" when they agree.
std::string FirstDifference(const std::string& ClassName, const std::string& Expected,
                            const std::string& Actual) {
  std::vector<std::string> E = Lines(Expected), A = Lines(Actual);
  for (size_t I = 0; I < std::max(E.size(), A.size()); ++I) {
    std::string LE = I < E.size() ? E[I] : "<end>", LA = I < A.size() ? A[I] : "<end>";
    // Clock lines are skipped only when both sides are clock lines, so a missing or extra Date
    // line still counts as a difference.
    if (LE == LA || (IsClockLine(ClassName, LE) && IsClockLine(ClassName, LA))) continue;
    return "line " + std::to_string(I + 1) + ": expected [" + LE + "] got [" + LA + "]";
  }
  return "";
}

}  // namespace

TEST(CatalogueInstances, FreshInstancesStreamAsThePlatformDoes) {
  int Total = 0;
  std::vector<std::string> Failures;
  for (const TValue& C : Facts().Items) {
    const std::string& Role = C["role"].Str;
    // Only classes whose role is registry or root are built; other facts entries are skipped.
    if (Role != "registry" && Role != "root") continue;
    const std::string& Name = C["name"].Str;
    ++Total;
    std::string Text;
    // Build or stream failures are recorded rather than thrown, so one run reports every class
    // that differs.
    try {
      TRoot Root = BuildInstance(Name);
      Text = StreamAsText(Root.get());
    } catch (const std::exception& E) {
      Failures.push_back(Name + ": " + E.what());
      continue;
    }
    // The whole form holds the instance's block (and the owner's reaction to it).
    std::string Diff = FirstDifference(Name, C["form_text"].Str, Text);
    if (!Diff.empty()) Failures.push_back(Name + ": " + Diff);
  }
  for (const std::string& F : Failures) std::printf("  differs: %s\n", F.c_str());
  std::printf("  %d of %d classes stream as the platform does\n", Total - int(Failures.size()),
              Total);
  // The lower bound guards against a facts file that silently lost most of its classes.
  EXPECT_GT(Total, 80);
  EXPECT_TRUE(Failures.empty());
}

// Every plain property of every class, read as one value and written back,
// reads back the same: getters and setters agree on each family's form.
TEST(CatalogueInstances, EveryValueWrittenBackReadsTheSame) {
  std::vector<std::string> Failures;
  int Checked = 0;
  for (const TValue& C : Facts().Items) {
    const std::string& Role = C["role"].Str;
    if (Role != "registry" && Role != "root") continue;
    const std::string& Name = C["name"].Str;
    TRoot Root = BuildInstance(Name);
    std::vector<TComponent*> All = {Root.get()};
    // Owned components such as the PageControl or ToolBar containers are checked as well as the
    // instance.
    for (TComponent* Owned : Root->ComponentList()) All.push_back(Owned);
    for (TComponent* X : All)
      for (const TPropInfo& P : GetPropList(X)) {
        TValueFamily F = P.Family();
        bool Plain = F == TValueFamily::vfOrdinal || F == TValueFamily::vfFloat ||
                     F == TValueFamily::vfString;
        // Only readable and writable ordinal, float and string properties are round-tripped, and
        // Name is left out.
        if (!Plain || !P.Readable || !P.Writable || P.Name == "Name") continue;
        const std::string Where = X->Name() + "." + std::string(P.Name);
        try {
          TPropValue V = GetPropValue(X, &P);
          SetPropValue(X, &P, V);
          // The value read after the write is compared with the first read through TPropValue's
          // ==.
          if (!(GetPropValue(X, &P) == V)) Failures.push_back(Where + " changed");
          ++Checked;
        } catch (const std::exception& E) {
          Failures.push_back(Where + ": " + E.what());
        }
      }
  }
  // Each failure is reported on its own; the test then also requires more than 2000 properties to
  // have been checked.
  for (const std::string& F : Failures) ADD_FAILURE() << F;
  EXPECT_GT(Checked, 2000);
}
