/*
 * Holds the static class lists for the six palette pages, plus the classes a design may name
 * without any button. On first use it turns all of them into one flat registry of (name, class)
 * pairs taken from the lcl class catalogue. The registry is filled exactly once under
 * std::call_once, in page order, then the buttonless classes, then the repeats. Callers may append
 * more classes later. Lookups scan the vector from the front, so an earlier pair always shadows a
 * later pair with the same name.
 */
#include "uComponents.h"

#include <mutex>

#include "lcl/sysutils.h"

using lcl::TClassInfo;

namespace {

// Each list gives the button order of its page, and every name must exist in the lcl catalogue.
constexpr std::string_view StandardClasses[] = {
    "TMainMenu",  "TPopupMenu",  "TButton",      "TLabel",   "TEdit",      "TMemo",
    "TToggleBox", "TCheckBox",   "TRadioButton", "TListBox", "TComboBox",  "TScrollBar",
    "TGroupBox",  "TRadioGroup", "TCheckGroup",  "TPanel",   "TActionList"};
constexpr std::string_view AdditionalClasses[] = {
    "TBitBtn",     "TSpeedButton", "TStaticText",  "TImage",        "TShape",
    "TBevel",      "TPaintBox",    "TLabeledEdit", "TSplitter",     "TTrayIcon",
    "TControlBar", "TFlowPanel",   "TMaskEdit",    "TCheckListBox", "TScrollBox",
    "TStringGrid", "TDrawGrid",    "TColorBox",    "TColorListBox", "TValueListEditor"};
constexpr std::string_view CommonControlsClasses[] = {
    "TTrackBar", "TProgressBar", "TTreeView",    "TListView",      "TStatusBar", "TToolBar",
    "TCoolBar",  "TUpDown",      "TPageControl", "THeaderControl", "TImageList", "TDateTimePicker"};
constexpr std::string_view DialogsClasses[] = {
    "TOpenDialog",        "TSaveDialog",        "TSelectDirectoryDialog", "TColorDialog",
    "TFontDialog",        "TFindDialog",        "TReplaceDialog",         "TTaskDialog",
    "TOpenPictureDialog", "TSavePictureDialog", "TPrinterSetupDialog",    "TPrintDialog",
    "TPageSetupDialog"};
constexpr std::string_view SystemClasses[] = {"TTimer"};
constexpr std::string_view MiscClasses[] = {"TColorButton", "TSpinEdit",      "TFloatSpinEdit",
                                            "TComboBoxEx",  "TDirectoryEdit", "TXButton",
                                            "TGauge",       "TImageButton",   "TLinkLabel",
                                            "TMiniWebview", "TRichEdit",      "TCheckComboBox"};

// Notebook order. Each ClassNames field is a span over one of the arrays above, so no names are
// copied.
constexpr TPalettePage Pages[] = {
    {"Standard", "tsComponentsStandard", StandardClasses},
    {"Additional", "tsComponentsAdditional", AdditionalClasses},
    {"Common Controls", "tsComponentsCommonControls", CommonControlsClasses},
    {"Dialogs", "tsComponentsDialogs", DialogsClasses},
    {"System", "tsComponentsSystem", SystemClasses},
    {"Misc", "tsComponentsMisc", MiscClasses},
};

// Classes a design may name although no button places them: collection parts,
// page and menu children, the bound label, and classes kept for old designs.
constexpr std::string_view NoButtonClasses[] = {
    "TMonthCalendar", "TTabSheet", "TStatusPanels",  "TStatusPanel",    "TAction",
    "TToolButton",    "TMenuItem", "THeaderSection", "THeaderSections", "TBoundLabel",
    "TSpinEditEx",    "TCalendar", "TTimeEdit"};

// Registered a second time in the list; harmless, as the first pair wins.
constexpr std::string_view RegisteredAgain[] = {"TFontDialog", "TToggleBox"};

// Rejects both a missing class and a catalogue entry whose Name is not exactly the one asked for.
// For example, a lookup for "TButton" that found "TBUTTON" would throw EClassNotFound.
const TClassInfo& CatalogueClass(std::string_view Name) {
  const TClassInfo* C = lcl::FindClassInfo(Name);
  // A missing class is a build defect (catalogue and lists disagree), not bad input.
  if (!C || C->Name != Name)
    throw lcl::EClassNotFound("Class " + std::string(Name) + " is not in the catalogue");
  return *C;
}

std::vector<TRegisteredClass>& Registry() {
  static std::vector<TRegisteredClass> List;
  static std::once_flag Once;
  // call_once keeps the fill to a single run even when the first lookups come from several
  // threads.
  std::call_once(Once, [] {
    auto Add = [](std::span<const std::string_view> Names) {
      for (std::string_view N : Names) {
        const TClassInfo& C = CatalogueClass(N);
        // The stored name is the catalogue class's own name, not the string from the list.
        List.push_back({std::string(C.Name), &C});
      }
    };
    for (const TPalettePage& P : Pages) Add(P.ClassNames);
    Add(NoButtonClasses);
    // Appended last, so these repeats sit after their first entries and lookups never reach them.
    Add(RegisteredAgain);
  });
  return List;
}

}  // namespace

// Calling Registry() fills the built-in classes first. An added class therefore lands after them
// and cannot shadow a built-in of the same name.
void RegisterComponentClass(const TClassInfo& AClass) {
  Registry().push_back({std::string(AClass.Name), &AClass});
}

// Every pointer in AClasses is dereferenced, so none may be null.
void RegisterComponentClasses(std::span<const TClassInfo* const> AClasses) {
  for (const TClassInfo* C : AClasses) RegisterComponentClass(*C);
}

// A linear, case-sensitive scan, so "tbutton" finds nothing even though "TButton" is registered.
const TClassInfo* GetRegisteredClass(std::string_view AClassName) {
  for (const TRegisteredClass& R : Registry())
    if (R.Name == AClassName) return R.Class;
  return nullptr;
}

bool IsClassRegistered(std::string_view AClassName) {
  return GetRegisteredClass(AClassName) != nullptr;
}

const std::vector<TRegisteredClass>& RegisteredClasses() {
  return Registry();
}

// The span points at static storage, so it stays valid for the whole run.
std::span<const TPalettePage> PalettePages() {
  return Pages;
}

std::span<const std::string_view> ClassesWithoutButton() {
  return NoButtonClasses;
}
