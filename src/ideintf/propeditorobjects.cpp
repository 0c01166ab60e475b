// Editors of names, component references, class-typed sub-objects (fonts,
// strings, collections, pictures, sub-components) and events; the editors
// the library registers and the fallback by type kind.
#include <algorithm>
#include <mutex>

#include "codegen/uGoNames.h"
#include "lcl/classes.h"
#include "lcl/collection.h"
#include "lcl/controls.h"
#include "lcl/picture.h"
#include "lcl/stringlist.h"
#include "propeditorclasses.h"
#include "propeditordefaults.h"

using namespace lcl;

namespace {

TComponent* TopOwner(TComponent* C) {
  while (C && C->Owner()) C = C->Owner();
  return C;
}

bool IsFrameRoot(const TComponent* Root) {
  return Root && Root->InheritsFrom("TCustomFrame");
}

const TClassInfo* PropClass(const TPropInfo* Prop) {
  return Prop->PropType->ClassType ? Prop->PropType->ClassType
                                   : FindClassInfo(Prop->PropType->Name);
}

}  // namespace

// { TComponentNamePropertyEditor }

uint32_t TComponentNamePropertyEditor::GetAttributes() const {
  // A name belongs to one component.
  return TStringPropertyEditor::GetAttributes() & ~(paMultiSelect | paRevertable);
}

// Renames the single selected component after checking the text against the root's components and
// the Go naming rules; every refusal throws EPropertyEditorError that carries the reason, and
// nothing is written unless all checks pass.
void TComponentNamePropertyEditor::SetValue(const std::string& Text) {
  // SetPropValueAll writes the same text to every target, so renaming several targets would give
  // them all one name; more than one target is refused before any check.
  if (Targets().size() != 1)
    throw EPropertyEditorError("Only one component can be renamed at a time");
  auto* C = dynamic_cast<TComponent*>(Targets().front().Instance);
  // A target that is not a component is edited as a plain string, with none of the name checks
  // below.
  if (!C) return TStringPropertyEditor::SetValue(Text);
  // An unchanged name returns before any check, so no change goes through the hook.
  if (Text == C->Name()) return;
  // Refuse always throws, so each failed check below ends SetValue there.
  auto Refuse = [&](const std::string& Why) {
    throw EPropertyEditorError("\"" + Text + "\" is not a valid value for Name: " + Why);
  };
  if (Text.empty()) Refuse("a component needs a name");
  if (!TComponent::IsValidIdent(Text))
    Refuse("a name starts with a letter or _ and holds only letters, digits and _");
  // The hook's lookup root is preferred; without one, the outermost owner of the component serves
  // as the root.
  TComponent* Root = Hook() && Hook()->LookupRoot() ? Hook()->LookupRoot() : TopOwner(C);
  bool Frame = IsFrameRoot(Root);
  // The root is checked only against the components it owns and against GoRootNameProblem, which
  // returns an empty string when the name is acceptable.
  if (C == Root) {
    // The form's fields are its components: the type may not repeat one.
    if (TComponent* Other = Root->FindComponent(Text))
      Refuse("a component named \"" + Other->Name() + "\" already exists");
    if (std::string Why = GoRootNameProblem(Text, Frame); !Why.empty()) Refuse(Why);
  } else {
    // Finding the component itself is not a clash; with no root there is nothing to search.
    if (TComponent* Other = Root ? Root->FindComponent(Text) : nullptr; Other && Other != C)
      Refuse("a component named \"" + Other->Name() + "\" already exists");
    // A component may not take the root's name, compared with SameText.
    if (Root && SameText(Root->Name(), Text))
      Refuse("the form itself is named \"" + Root->Name() + "\"");
    // With no root, an empty root name is passed to GoIdentifierProblem.
    if (std::string Why = GoIdentifierProblem(Root ? Root->Name() : "", Text, Frame); !Why.empty())
      Refuse(Why);
  }
  // Goes through Change, so the hook records the rename.
  SetPropValueAll(TPropValue::String(Text));
}

// { TComponentPropertyEditor }

uint32_t TComponentPropertyEditor::GetAttributes() const {
  // A reference is picked by name from a value list; several targets can be set to the same
  // component at once.
  uint32_t A = paMultiSelect | paRevertable | paValueList | paSortList;
  if (!PropInfo()->Writable) A |= paReadOnly;
  return A;
}

// Mixed values across targets, or a null reference, show as an empty string.
std::string TComponentPropertyEditor::GetValue() const {
  if (Targets().empty() || !AllEqual()) return {};
  auto* C = dynamic_cast<TComponent*>(GetObjectProp(Targets().front().Instance, PropOf(0)));
  return C ? C->Name() : std::string();
}

// Same root choice as the rename editor; null when there is no hook root and no target.
TComponent* TComponentPropertyEditor::Root() const {
  if (Hook() && Hook()->LookupRoot()) return Hook()->LookupRoot();
  return Targets().empty() ? nullptr : TopOwner(Targets().front().Component);
}

// Filters both the offered names and the names SetValue accepts, so a component rejected here can
// never be assigned by typing its name.
bool TComponentPropertyEditor::Accepts(TComponent* Candidate) const {
  const TClassInfo* Want = PropClass(PropInfo());
  // When PropClass finds no class, any class is accepted.
  if (Want && !Candidate->ClassType()->InheritsFrom(Want)) return false;
  // Candidates are listed and matched by name, so an unnamed component could not be shown or
  // chosen.
  if (Candidate->Name().empty()) return false;
  // Referring to itself makes a cycle (a control associated with itself,
  // a form its own popup parent).
  for (const TPropTarget& T : Targets())
    if (Candidate == T.Component || Candidate == T.Instance) return false;
  return true;
}

// Lists the root first, then the components it owns in ComponentList order, keeping those Accepts
// allows; e.g. for a TButton-typed property on a form that owns Button1 and Label1, only Button1
// is listed.
std::vector<TComponent*> TComponentPropertyEditor::Candidates() const {
  std::vector<TComponent*> R;
  TComponent* Top = Root();
  // No root gives an empty list, so only "(none)" is offered and only clearing is accepted.
  if (!Top) return R;
  if (Accepts(Top)) R.push_back(Top);
  for (TComponent* C : Top->ComponentList())
    if (Accepts(C)) R.push_back(C);
  return R;
}

void TComponentPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  // "(none)" always heads the list; SetValue takes it as clearing the reference.
  Values.emplace_back("(none)");
  for (TComponent* C : Candidates()) Values.push_back(C->Name());
}

// Surrounding spaces are trimmed before matching, so " Button1 " selects Button1; the name must
// belong to one of the Candidates, not just to any component.
void TComponentPropertyEditor::SetValue(const std::string& Text) {
  if (!PropInfo()->Writable) throw EPropertyEditorError(GetName() + " is read-only");
  std::string_view T = Text;
  while (!T.empty() && T.front() == ' ') T.remove_prefix(1);
  while (!T.empty() && T.back() == ' ') T.remove_suffix(1);
  // An empty text or "(none)", compared with SameText, writes a null reference to every target.
  if (T.empty() || SameText(T, "(none)")) return SetPropValueAll(TPropValue::Object(nullptr));
  // The first candidate whose name matches under SameText is assigned to every target.
  for (TComponent* C : Candidates())
    if (SameText(C->Name(), T)) return SetPropValueAll(TPropValue::Object(C));
  throw EPropertyEditorError("\"" + Text + "\" is not a valid value for " + GetName() +
                             ": the name of a " + std::string(PropInfo()->PropType->Name) +
                             " of this design, or empty, is expected");
}

// Narrows the candidates to the parent or a sibling of every target: for two buttons on Panel1,
// Button1 may anchor to Panel1 or Button2, but not to a control on another panel.
bool TAnchorSideControlPropertyEditor::Accepts(TComponent* Candidate) const {
  if (!TComponentPropertyEditor::Accepts(Candidate)) return false;
  // The platform anchors to siblings and to the parent only.
  auto* Other = dynamic_cast<TControl*>(Candidate);
  for (const TPropTarget& T : Targets()) {
    auto* Self = dynamic_cast<TControl*>(T.Component);
    // A candidate or target that is not a control is rejected.
    if (!Self || !Other) return false;
    // The sibling branch also requires the target to have a parent, so a parentless control can
    // anchor to nothing.
    if (Other != Self->Parent() && !(Self->Parent() && Other->Parent() == Self->Parent()))
      return false;
  }
  return true;
}

// Only components whose parent component is the target itself are offered, so a page control lists
// only its own pages.
bool TActivePagePropertyEditor::Accepts(TComponent* Candidate) const {
  if (!TComponentPropertyEditor::Accepts(Candidate)) return false;
  for (const TPropTarget& T : Targets())
    if (Candidate->GetParentComponent() != T.Instance) return false;
  return true;
}

// { TClassPropertyEditor }

uint32_t TClassPropertyEditor::GetAttributes() const {
  // Class-typed values are read-only rows that expand into the sub-object's own properties.
  return paMultiSelect | paSubProperties | paReadOnly | paRevertable;
}

std::string TClassPropertyEditor::GetValue() const {
  // Shows only the type name, e.g. "(TFont)".
  return "(" + std::string(PropInfo()->PropType->Name) + ")";
}

bool TClassPropertyEditor::AllEqual() const {
  // Always equal, so a multi-selection still shows the type name rather than a blank.
  return true;
}

void TClassPropertyEditor::SetValue(const std::string& Text) {
  throw EPropertyEditorError(GetName() + " is edited through its rows or its dialog");
}

// Builds one row editor for each readable, non-event property the sub-objects of all targets share
// with the same type.
void TClassPropertyEditor::GetProperties(TPropertyEditorList& Result) const {
  // The sub-objects as the getters make them: the rows write to them.
  std::vector<TPropTarget> Subs;
  Subs.reserve(Targets().size());
  for (size_t I = 0; I < Targets().size(); ++I) {
    TPersistent* Sub = GetObjectProp(Targets()[I].Instance, PropOf(I));
    // If any target lacks the sub-object, no rows are offered for any of them.
    if (!Sub) return;
    // The sub target keeps the holder's component and root, so changes are reported for the owning
    // component and defaults are looked up along the full path from the root.
    Subs.push_back({Sub, Targets()[I].Component, Targets()[I].Root});
  }
  if (Subs.empty()) return;
  // The first sub-object's class decides which properties and in what order.
  for (const TPropInfo& P : Subs.front().Instance->ClassType()->Props) {
    if (!P.Readable || P.Family() == TValueFamily::vfNone || P.Kind() == TTypeKind::tkMethod)
      continue;
    bool Common = true;
    for (size_t I = 1; I < Subs.size() && Common; ++I) {
      const TPropInfo* O = Subs[I].Instance->ClassType()->FindProp(P.Name);
      Common = O && O->PropType == P.PropType;
    }
    if (!Common) continue;
    // The current path becomes the parent path, so a nested row's path reads like "Font.Color".
    auto Ed = CreatePropertyEditor(Hook(), Subs, &P, GetPath());
    // With several sub-objects, editors that do not support multi-selection are dropped, as for
    // top-level properties.
    if (Ed && (Subs.size() < 2 || (Ed->GetAttributes() & paMultiSelect)))
      Result.push_back(std::move(Ed));
  }
}

// The dialog edits a copy of the first target's sub-object, so a cancelled dialog touches nothing;
// on success the copy is assigned into every target's sub-object inside one Change.
void TClassPropertyEditor::EditCopy(const std::function<bool(TPersistent&)>& Run) {
  if (Targets().empty()) return;
  TPersistent* Cur = GetObjectProp(Targets().front().Instance, PropOf(0));
  if (!Cur) return;
  std::unique_ptr<TPersistent> Copy;
  try {
    // Makes an object of the same class; if that throws and the value is a TStrings, a TStringList
    // holds the copy instead.
    Copy.reset(Cur->ClassType()->CreatePersistent());
  } catch (const lcl::Exception&) {
    if (dynamic_cast<TStrings*>(Cur)) Copy = std::make_unique<TStringList>();
  }
  // Any other class that cannot be created makes Edit a silent no-op.
  if (!Copy) return;
  Copy->Assign(Cur);
  // Run returning false means the dialog was cancelled: nothing is written.
  if (!Run(*Copy)) return;
  Change([this, &Copy] {
    // Each target gets its own sub-object assigned from the one copy, so all selected targets end
    // up with equal values; a target without the sub-object is skipped.
    for (size_t I = 0; I < Targets().size(); ++I)
      if (TPersistent* Obj = GetObjectProp(Targets()[I].Instance, PropOf(I)))
        Obj->Assign(Copy.get());
  });
}

uint32_t TFontPropertyEditor::GetAttributes() const {
  // Adds only the dialog button to the class editor's attributes.
  return TClassPropertyEditor::GetAttributes() | paDialog;
}

void TFontPropertyEditor::Edit() {
  // Without a dialogs service Edit does nothing.
  if (TPropertyEditorDialogs* D = PropertyEditorDialogs())
    EditCopy([&](TPersistent& Font) { return D->EditFont(GetPath(), Font); });
}

uint32_t TSubComponentPropertyEditor::GetAttributes() const {
  // No paMultiSelect, so this row is dropped when several objects are selected.
  return paSubProperties | paReadOnly | paRevertable;
}

// { strings }

uint32_t TStringsPropertyEditor::GetAttributes() const {
  // Read-only text; lists are changed only through the dialog.
  return paMultiSelect | paDialog | paReadOnly | paRevertable;
}

bool TStringsPropertyEditor::AllEqual() const {
  // A null list from PeekObjectProp reads as empty text, so it equals an empty list on another
  // target.
  auto Text = [this](size_t I) {
    auto* S = dynamic_cast<TStrings*>(PeekObjectProp(Targets()[I].Instance, PropOf(I)));
    return S ? S->Text() : std::string();
  };
  for (size_t I = 1; I < Targets().size(); ++I)
    if (Text(I) != Text(0)) return false;
  return true;
}

// An empty or null list shows "(TStrings)", one line shows that line, and e.g. three lines show
// "Alpha ... (3 lines)" with the first line.
std::string TStringsPropertyEditor::GetValue() const {
  if (Targets().empty() || !AllEqual()) return {};
  auto* S = dynamic_cast<TStrings*>(PeekObjectProp(Targets().front().Instance, PropOf(0)));
  std::string Type = "(" + std::string(PropInfo()->PropType->Name) + ")";
  if (!S || S->Count() == 0) return Type;
  if (S->Count() == 1) return S->Strings(0);
  return S->Strings(0) + " ... (" + std::to_string(S->Count()) + " lines)";
}

void TStringsPropertyEditor::Edit() {
  if (TPropertyEditorDialogs* D = PropertyEditorDialogs())
    EditCopy([&](TPersistent& Strings) { return D->EditStrings(GetPath(), Strings); });
}

// { collections }

uint32_t TCollectionPropertyEditor::GetAttributes() const {
  // No paMultiSelect: a collection row appears only for a single selection.
  return paDialog | paReadOnly | paRevertable;
}

// Counts the first target's collection, e.g. "(1 item)" or "(0 items)"; a null collection counts
// as zero.
std::string TCollectionPropertyEditor::GetValue() const {
  if (Targets().empty()) return {};
  auto* C = dynamic_cast<TCollection*>(PeekObjectProp(Targets().front().Instance, PropOf(0)));
  int N = C ? C->Count() : 0;
  return "(" + std::to_string(N) + (N == 1 ? " item)" : " items)");
}

// Unlike fonts and strings, the dialog receives the live collection and the holder's component,
// not a copy.
void TCollectionPropertyEditor::Edit() {
  TPropertyEditorDialogs* D = PropertyEditorDialogs();
  if (!D || Targets().empty()) return;
  TPersistent* C = GetObjectProp(Targets().front().Instance, PropOf(0));
  if (C) D->EditCollection(Hook(), Targets().front().Component, C, GetPath());
}

// { graphics }

namespace {

// Width and height from a PNG, BMP or ICO header; false for other formats.
bool GraphicSize(std::string_view B, uint32_t& W, uint32_t& H) {
  // Reads a big-endian 32-bit value at At; each format branch checks the buffer length first.
  auto BE = [&](size_t At) {
    return uint32_t(uint8_t(B[At])) << 24 | uint32_t(uint8_t(B[At + 1])) << 16 |
           uint32_t(uint8_t(B[At + 2])) << 8 | uint32_t(uint8_t(B[At + 3]));
  };
  auto LE = [&](size_t At) {
    return uint32_t(uint8_t(B[At])) | uint32_t(uint8_t(B[At + 1])) << 8 |
           uint32_t(uint8_t(B[At + 2])) << 16 | uint32_t(uint8_t(B[At + 3])) << 24;
  };
  // For PNG, the header's width and height are the big-endian values at bytes 16 and 20; 24 bytes
  // cover both.
  if (B.size() >= 24 && B.substr(0, 8) == "\x89PNG\r\n\x1a\n") {
    W = BE(16), H = BE(20);
    return true;
  }
  // For BMP, width and height are little-endian at bytes 18 and 22; the height may be negative, so
  // its absolute value is taken.
  if (B.size() >= 26 && B.substr(0, 2) == "BM") {
    W = LE(18);
    H = uint32_t(std::abs(int32_t(LE(22))));
    return true;
  }
  // For ICO, the first directory entry stores width and height in one byte each, where 0 means
  // 256.
  if (B.size() >= 8 && B.substr(0, 4) == std::string_view("\0\0\1\0", 4)) {
    W = uint8_t(B[6]) ? uint8_t(B[6]) : 256;
    H = uint8_t(B[7]) ? uint8_t(B[7]) : 256;
    return true;
  }
  return false;
}

}  // namespace

uint32_t TGraphicPropertyEditor::GetAttributes() const {
  return paMultiSelect | paDialog | paReadOnly | paRevertable;
}

// A TPicture is unwrapped to its graphic; the text is the stream class name plus the size when the
// header is recognised, e.g. "(class 32x16)", or "(none)" when empty.
std::string TGraphicPropertyEditor::GetValue() const {
  if (Targets().empty()) return {};
  TPersistent* Obj = PeekObjectProp(Targets().front().Instance, PropOf(0));
  const TGraphic* G = dynamic_cast<const TGraphic*>(Obj);
  if (auto* P = dynamic_cast<const TPicture*>(Obj)) G = P->Graphic();
  if (!G || G->Empty()) return "(none)";
  std::string R = "(" + std::string(G->StreamClassName());
  uint32_t W = 0, H = 0;
  if (GraphicSize(G->ImageBytes(), W, H)) R += " " + std::to_string(W) + "x" + std::to_string(H);
  return R + ")";
}

// Edits a copy through EditCopy like fonts and strings.
void TGraphicPropertyEditor::Edit() {
  if (TPropertyEditorDialogs* D = PropertyEditorDialogs())
    EditCopy([&](TPersistent& Graphic) { return D->EditGraphic(GetPath(), Graphic); });
}

// { item trees }

uint32_t TReadOnlyClassPropertyEditor::GetAttributes() const {
  // Only read-only: no sub-rows, no revert and no multi-selection, so the row just shows the type
  // name.
  return paReadOnly;
}

std::string TReadOnlyClassPropertyEditor::GetValue() const {
  return "(" + std::string(PropInfo()->PropType->Name) + ")";
}

void TReadOnlyClassPropertyEditor::SetValue(const std::string& Text) {
  // The text is never assigned from the inspector.
  throw EPropertyEditorError(GetName() + " is edited through the component's editor");
}

bool TReadOnlyClassPropertyEditor::IsNotDefault() const {
  // Never reported as differing from its default.
  return false;
}

// { events }

uint32_t TMethodPropertyEditor::GetAttributes() const {
  // Without paMultiSelect, events are left out of a multi-selection.
  return paValueList | paSortList | paPickList;
}

// The handler name is derived from the root, the instance and the event's name; GetValue and Edit
// both use it, so a handler is found only under this proposed name.
std::string TMethodPropertyEditor::ProposedName() const {
  if (Targets().empty()) return {};
  TComponent* Root =
      Hook() && Hook()->LookupRoot() ? Hook()->LookupRoot() : TopOwner(Targets().front().Component);
  return ProposedMethodName(Root, Targets().front().Instance, PropInfo()->Name);
}

std::string TMethodPropertyEditor::GetValue() const {
  // Shows a value only for a single target with a hook, and only when the proposed handler exists.
  if (!Hook() || Targets().size() != 1) return {};
  std::string Name = ProposedName();
  return Hook()->MethodExists(Name) ? Hook()->ShownMethodName(Name) : std::string();
}

bool TMethodPropertyEditor::AllEqual() const {
  return Targets().size() == 1;
}

void TMethodPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  // Offers each handler compatible with the event's type, in the form the hook shows.
  if (!Hook()) return;
  std::vector<std::string> Names;
  Hook()->GetCompatibleMethods(PropInfo()->PropType, Names);
  for (const std::string& N : Names) Values.push_back(Hook()->ShownMethodName(N));
}

// Trims surrounding spaces, maps the shown name back to the method name, checks both and hands the
// name to the hook's CreateMethod for the first target.
void TMethodPropertyEditor::SetValue(const std::string& Text) {
  std::string_view T = Text;
  while (!T.empty() && T.front() == ' ') T.remove_prefix(1);
  while (!T.empty() && T.back() == ' ') T.remove_suffix(1);
  // Handlers are found by name, never unbound: an empty text asks nothing.
  if (T.empty() || Targets().empty()) return;
  // What is typed is the name as shown.
  const std::string Name = Hook() ? Hook()->MethodNameOfShown(std::string(T)) : std::string(T);
  // Both the typed text and the mapped name must be identifiers.
  if (!TComponent::IsValidIdent(T) || !TComponent::IsValidIdent(Name))
    throw EPropertyEditorError("\"" + Text + "\" is not a valid value for " + GetName() +
                               ": a method name (letters, digits and _) is expected");
  if (Hook())
    Hook()->CreateMethod(Name, PropInfo()->PropType, Targets().front().Instance, GetPath());
}

bool TMethodPropertyEditor::IsNotDefault() const {
  // An event counts as set exactly when GetValue shows a handler.
  return !GetValue().empty();
}

void TMethodPropertyEditor::Edit() {
  if (!Hook() || Targets().empty()) return;
  // As in the platform's IDE: a handler that exists is shown, else made.
  const std::string Name = ProposedName();
  // With several targets, or no existing handler, the handler is created for the first target.
  if (Targets().size() == 1 && Hook()->MethodExists(Name))
    Hook()->ShowMethod(Name);
  else
    Hook()->CreateMethod(Name, PropInfo()->PropType, Targets().front().Instance, GetPath());
}

// { registration }

namespace {

// Wraps the constructor of E as a registry factory.
template <class E>
TPropertyEditorFactory Make() {
  return [](TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets, const TPropInfo* Prop,
            std::string ParentPath) -> std::unique_ptr<TPropertyEditor> {
    return std::make_unique<E>(Hook, std::move(Targets), Prop, std::move(ParentPath));
  };
}

// A component-typed property: a reference, or a sub-component the holder
// made as part of itself, or (read-only, not a sub-component) an item tree.
std::unique_ptr<TPropertyEditor> ComponentTyped(TPropertyEditorHook* Hook,
                                                std::vector<TPropTarget> Targets,
                                                const TPropInfo* Prop, std::string ParentPath) {
  // A component flagged csSubComponent and owned by the property's holder is part of the holder,
  // so it gets the expandable sub-component editor.
  if (!Targets.empty() && Targets.front().Instance) {
    TPersistent* V = PeekObjectProp(Targets.front().Instance, Prop);
    auto* C = dynamic_cast<TComponent*>(V);
    if (C && (C->ComponentStyle() & csSubComponent) && C->Owner() == Targets.front().Instance)
      return std::make_unique<TSubComponentPropertyEditor>(Hook, std::move(Targets), Prop,
                                                           std::move(ParentPath));
  }
  // A read-only component property that is not a sub-component is shown as a plain read-only row.
  if (!Prop->Writable)
    return std::make_unique<TReadOnlyClassPropertyEditor>(Hook, std::move(Targets), Prop,
                                                          std::move(ParentPath));
  return std::make_unique<TComponentPropertyEditor>(Hook, std::move(Targets), Prop,
                                                    std::move(ParentPath));
}

}  // namespace

// call_once makes the built-ins go in exactly once and ahead of anything RegisterPropertyEditor
// adds, so later user registrations win ties.
void RegisterBuiltinPropertyEditors() {
  static std::once_flag Once;
  std::call_once(Once, [] {
    // Straight into the table: RegisterPropertyEditor would come back here.
    auto& Reg = AddPropertyEditorRegistration;
    Reg("TTranslateString", "", "", Make<TCaptionPropertyEditor>());
    Reg("TGraphicsColor", "", "", Make<TColorPropertyEditor>());
    Reg("TColor", "", "", Make<TColorPropertyEditor>());
    Reg("TCursor", "", "", Make<TIdentPropertyEditor>());
    Reg("TFontCharSet", "", "", Make<TIdentPropertyEditor>());
    Reg("TModalResult", "", "", Make<TModalResultPropertyEditor>());
    Reg("TShortCut", "", "", Make<TShortCutPropertyEditor>());
    Reg("TTabOrder", "", "", Make<TTabOrderPropertyEditor>());
    Reg("TImageIndex", "", "", Make<TImageIndexPropertyEditor>());
    Reg("TDate", "", "", Make<TDateTimePropertyEditor>());
    Reg("TTime", "", "", Make<TDateTimePropertyEditor>());
    Reg("TDateTime", "", "", Make<TDateTimePropertyEditor>());
    // The type, class and name triple scores above the plain string editor for Name on any
    // TComponent descendant.
    Reg("AnsiString", "TComponent", "Name", Make<TComponentNamePropertyEditor>());
    // ComponentTyped is itself a factory, so the choice among reference, sub-component and
    // read-only is made per property.
    Reg("TComponent", "", "", ComponentTyped);
    Reg("TControl", "TAnchorSide", "Control", Make<TAnchorSideControlPropertyEditor>());
    Reg("TTabSheet", "TPageControl", "ActivePage", Make<TActivePagePropertyEditor>());
    Reg("TFont", "", "", Make<TFontPropertyEditor>());
    Reg("TStrings", "", "", Make<TStringsPropertyEditor>());
    Reg("TCollection", "", "", Make<TCollectionPropertyEditor>());
    Reg("TPicture", "", "", Make<TGraphicPropertyEditor>());
    Reg("TGraphic", "", "", Make<TGraphicPropertyEditor>());
    Reg("TListItems", "", "", Make<TReadOnlyClassPropertyEditor>());
    Reg("TTreeNodes", "", "", Make<TReadOnlyClassPropertyEditor>());
    Reg("TMenuItem", "TMenu", "Items", Make<TReadOnlyClassPropertyEditor>());
  });
}

// The editor by type kind, used when no registration matches or the chosen factory returns null.
std::unique_ptr<TPropertyEditor> CreateKindPropertyEditor(TPropertyEditorHook* Hook,
                                                          std::vector<TPropTarget> Targets,
                                                          const TPropInfo* Prop,
                                                          std::string ParentPath) {
  // A C++20 templated lambda called as M.operator()<E>(); it moves Targets and ParentPath, which
  // is fine because only one branch runs.
  auto M = [&]<class E>() {
    return std::make_unique<E>(Hook, std::move(Targets), Prop, std::move(ParentPath));
  };
  switch (Prop->Kind()) {
    case TTypeKind::tkInteger: return M.operator()<TIntegerPropertyEditor>();
    case TTypeKind::tkInt64:
    case TTypeKind::tkQWord: return M.operator()<TInt64PropertyEditor>();
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkUChar: return M.operator()<TCharPropertyEditor>();
    case TTypeKind::tkEnumeration: return M.operator()<TEnumPropertyEditor>();
    case TTypeKind::tkBool: return M.operator()<TBoolPropertyEditor>();
    case TTypeKind::tkSet: return M.operator()<TSetPropertyEditor>();
    case TTypeKind::tkFloat: return M.operator()<TFloatPropertyEditor>();
    case TTypeKind::tkSString:
    case TTypeKind::tkLString:
    case TTypeKind::tkAString:
    case TTypeKind::tkWString:
    case TTypeKind::tkUString: return M.operator()<TStringPropertyEditor>();
    // Class-typed properties without a registration expand into sub-rows.
    case TTypeKind::tkClass: return M.operator()<TClassPropertyEditor>();
    case TTypeKind::tkMethod: return M.operator()<TMethodPropertyEditor>();
    // Any other kind gets the base editor, which works through the generic value layer.
    default: return M.operator()<TPropertyEditor>();
  }
}
