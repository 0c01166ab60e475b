// Editors of values typed in as text: integers and their special kinds
// (colours, cursors, charsets, modal results, shortcuts, tab orders, image
// indexes), characters, enumerations, booleans, sets, floats, dates, strings.
#include <charconv>
#include <cmath>
#include <utility>

#include "lcl/controls.h"
#include "lcl/graphics.h"
#include "lcl/imglist.h"
#include "lcl/shortcuts.h"
#include "propeditorclasses.h"

using namespace lcl;

namespace {

// Strips only spaces and tabs from both ends; other whitespace such as newlines stays and makes
// the parsers below refuse the text.
std::string_view Trim(std::string_view S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t')) S.remove_suffix(1);
  return S;
}

// Accepts an optional leading '+', which std::from_chars would otherwise reject, and fails unless
// every remaining character is used. For example, " +42 " gives 42, while "12a" and "" both give
// false.
bool ParseInt(std::string_view Text, int64_t& V) {
  Text = Trim(Text);
  if (!Text.empty() && Text[0] == '+') Text.remove_prefix(1);
  auto [End, Err] = std::from_chars(Text.data(), Text.data() + Text.size(), V);
  return !Text.empty() && Err == std::errc() && End == Text.data() + Text.size();
}

// Puts the separator only between names, so {"a","b","c"} with ", " gives "a, b, c".
std::string Join(std::span<const std::string_view> Names, std::string_view Sep) {
  std::string R;
  for (std::string_view N : Names) {
    if (!R.empty()) R += Sep;
    R += N;
  }
  return R;
}

// Ranges a type's table gives; 64-bit kinds carry none and take any value.
bool InRange(const TTypeInfo* T, int64_t V) {
  // A table whose MinValue is not below MaxValue counts as unbounded. For example, Min 0 and Max 0
  // accepts any V, while Min 0 and Max 255 accepts only 0..255.
  return T->MinValue >= T->MaxValue || (V >= T->MinValue && V <= T->MaxValue);
}

std::string RangeText(const TTypeInfo* T) {
  // The same MinValue >= MaxValue test as InRange, so the message matches what InRange accepts.
  if (T->MinValue >= T->MaxValue) return "a whole number";
  return "a whole number from " + std::to_string(T->MinValue) + " to " +
         std::to_string(T->MaxValue);
}

// The values of an enumeration: a subrange's bounds, else every name.
std::pair<int64_t, int64_t> EnumRange(const TTypeInfo* T) {
  // With no names a plain enumeration gives {0, -1}, so the loops that use this range run zero
  // times.
  if (T->BaseType) return {T->MinValue, T->MaxValue};
  return {0, int64_t(T->Names.size()) - 1};
}

}  // namespace

// { TSimplePropertyEditor }

void TSimplePropertyEditor::Refuse(std::string_view Text, const std::string& Why) const {
  // Always throws. The message joins the typed text, the property name and the Expected() phrase.
  throw EPropertyEditorError("\"" + std::string(Text) + "\" is not a valid value for " + GetName() +
                             ": " + Why + " is expected");
}

std::string TSimplePropertyEditor::Expected() const {
  return "a value of type " + std::string(PropInfo()->PropType->Name);
}

bool TSimplePropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  return TextToPropValue(PropInfo(), Text, Value);
}

// Read-only is checked before parsing, so a bad value on a read-only property reports read-only.
// The subclasses below redefine Parse and Expected to change what this accepts and how it
// complains.
void TSimplePropertyEditor::SetValue(const std::string& Text) {
  if (!PropInfo()->Writable) throw EPropertyEditorError(GetName() + " is read-only");
  TPropValue V;
  if (!Parse(Text, V)) Refuse(Text, Expected());
  SetPropValueAll(V);
}

// { integers }

std::string TIntegerPropertyEditor::Expected() const {
  int64_t Min = 0, Max = 0;
  if (NarrowRange(Min, Max))
    return "a whole number from " + std::to_string(Min) + " to " + std::to_string(Max);
  return RangeText(PropInfo()->PropType);
}

// Only the first target's class and the property name are checked. Left/Top get
// -16777216..16777216, Width/Height/ClientWidth/ClientHeight get 0..16777216, and TFont.Size gets
// -32768..32767. Each returns true through a comma expression after setting Min and Max.
bool TIntegerPropertyEditor::NarrowRange(int64_t& Min, int64_t& Max) const {
  if (Targets().empty()) return false;
  const std::string_view Name = PropInfo()->Name;
  TPersistent* Instance = Targets().front().Instance;
  // Coordinates beyond 2^24 are cut by the widgets and the layout.
  constexpr int64_t MaxCoord = int64_t(1) << 24;
  if (dynamic_cast<TControl*>(Instance)) {
    if (Name == "Left" || Name == "Top") return Min = -MaxCoord, Max = MaxCoord, true;
    if (Name == "Width" || Name == "Height" || Name == "ClientWidth" || Name == "ClientHeight")
      return Min = 0, Max = MaxCoord, true;
  }
  // The height a size gives (size * 96 / 72) must stay a 32-bit number,
  // and no face is drawn beyond this.
  if (dynamic_cast<TFont*>(Instance) && Name == "Size") return Min = -32768, Max = 32767, true;
  return false;
}

// The type's own parse runs first, then the narrower range. For example, "-5" for a control's
// Width parses but fails 0..16777216, so SetValue refuses it.
bool TIntegerPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  if (!TSimplePropertyEditor::Parse(Text, Value)) return false;
  int64_t Min = 0, Max = 0;
  if (!NarrowRange(Min, Max)) return true;
  const int64_t V = Value.AsOrdinal();
  return V >= Min && V <= Max;
}

// { TCharPropertyEditor }

std::string TCharPropertyEditor::GetValue() const {
  // Mixed values among the targets show as empty text.
  if (!AllEqual()) return {};
  int64_t C = GetOrdProp(Targets().front().Instance, PropOf(0));
  // Codes 33..126 show as the character itself. Space, control codes and anything above show as
  // '#' plus the decimal code, so a tab reads "#9" and a space reads "#32".
  if (C > 32 && C < 127) return std::string(1, char(C));
  return "#" + std::to_string(C);
}

std::string TCharPropertyEditor::Expected() const {
  return "a single character or a character code such as #9";
}

// tkChar allows codes up to 255 and other char kinds up to 65535. A lone "#" is not treated as a
// code and goes to the type parser.
bool TCharPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  int64_t Max = PropInfo()->Kind() == TTypeKind::tkChar ? 255 : 65535;
  if (Text.size() > 1 && Text[0] == '#') {
    int64_t C = 0;
    std::string_view Code = Text.substr(1);
    // "#$41" reads hex 41, which is 65. A bare "#$" fails because the Code.size() > 1 test needs
    // at least one digit. Without '$' the code is decimal through ParseInt, so "#9" gives 9.
    bool Ok = !Code.empty() && Code[0] == '$'
                  ? std::from_chars(Code.data() + 1, Code.data() + Code.size(), C, 16).ptr ==
                            Code.data() + Code.size() &&
                        Code.size() > 1
                  : ParseInt(Code, C);
    if (!Ok || C < 0 || C > Max) return false;
    Value = TPropValue::Ordinal(C);
    return true;
  }
  return TextToPropValue(PropInfo(), Text, Value);
}

// { TEnumPropertyEditor, TBoolPropertyEditor }

uint32_t TEnumPropertyEditor::GetAttributes() const {
  return TSimplePropertyEditor::GetAttributes() | paValueList | paSortList;
}

// Unnamed ordinals inside the range are skipped, so gaps in a subrange add no blank entries.
void TEnumPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  auto [Lo, Hi] = EnumRange(PropInfo()->PropType);
  const TTypeInfo* T = PropInfo()->PropType;
  for (int64_t V = Lo; V <= Hi; ++V) {
    std::string_view N = T->EnumName(V);
    if (!N.empty()) Values.emplace_back(N);
  }
}

std::string TEnumPropertyEditor::Expected() const {
  std::vector<std::string> Names;
  GetValues(Names);
  std::string R = "one of ";
  for (size_t I = 0; I < Names.size(); ++I) R += (I ? ", " : "") + Names[I];
  return R;
}

uint32_t TBoolPropertyEditor::GetAttributes() const {
  // Drops paSortList so the list keeps the order GetValues produces, and adds a check box.
  return (TEnumPropertyEditor::GetAttributes() & ~paSortList) | paCheckBox;
}

// { sets }

uint32_t TSetPropertyEditor::GetAttributes() const {
  return TSimplePropertyEditor::GetAttributes() | paSubProperties;
}

// Adds one element editor per named value of the element type. A set with no element type gets no
// children.
void TSetPropertyEditor::GetProperties(TPropertyEditorList& Result) const {
  const TTypeInfo* E = PropInfo()->PropType->CompType;
  if (!E) return;
  std::string Parent = GetPath();
  size_t Dot = Parent.rfind('.');
  // Cuts the last path segment, so "Font.Style" gives "Font" and a path with no dot gives an empty
  // parent.
  Parent = Dot == std::string::npos ? std::string() : Parent.substr(0, Dot);
  auto [Lo, Hi] = EnumRange(E);
  for (int64_t V = Lo; V <= Hi; ++V)
    if (!E->EnumName(V).empty())
      Result.push_back(std::make_unique<TSetElementPropertyEditor>(Hook(), Targets(), PropInfo(),
                                                                   Parent, int(V)));
}

std::string TSetPropertyEditor::Expected() const {
  const TTypeInfo* E = PropInfo()->PropType->CompType;
  std::string R = "a list in brackets of";
  if (!E) return R + " the set's elements";
  auto [Lo, Hi] = EnumRange(E);
  for (int64_t V = Lo; V <= Hi; ++V)
    if (!E->EnumName(V).empty()) R += (V == Lo ? " " : ", ") + std::string(E->EnumName(V));
  return R;
}

bool TSetPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  std::string_view T = Trim(Text);
  // The brackets may be left out when typing.
  if (T.empty() || T.front() != '[')
    return TextToPropValue(PropInfo(), "[" + std::string(T) + "]", Value);
  return TextToPropValue(PropInfo(), T, Value);
}

TSetElementPropertyEditor::TSetElementPropertyEditor(TPropertyEditorHook* Hook,
                                                     std::vector<TPropTarget> Targets,
                                                     const TPropInfo* Prop, std::string ParentPath,
                                                     int Element)
    : TPropertyEditor(Hook, std::move(Targets), Prop, std::move(ParentPath)), FElement(Element) {}

std::string TSetElementPropertyEditor::GetName() const {
  // Relies on CompType being non-null; GetProperties only creates these editors when it is.
  return std::string(PropInfo()->PropType->CompType->EnumName(FElement));
}

uint32_t TSetElementPropertyEditor::GetAttributes() const {
  uint32_t A = paMultiSelect | paRevertable | paValueList | paCheckBox;
  if (!PropInfo()->Writable) A |= paReadOnly;
  return A;
}

bool TSetElementPropertyEditor::Has(const TPropTarget& T) const {
  // T must be an element of Targets() itself, because its index comes from pointer distance and
  // selects the matching PropOf entry. For example, with bits 0b101, element 2 reads as set.
  size_t I = size_t(&T - Targets().data());
  return (GetOrdProp(T.Instance, PropOf(I)) >> FElement) & 1;
}

std::string TSetElementPropertyEditor::GetValue() const {
  // Shows empty text when there are no targets or when the targets disagree on this one bit.
  if (Targets().empty() || !AllEqual()) return {};
  return Has(Targets().front()) ? "True" : "False";
}

bool TSetElementPropertyEditor::AllEqual() const {
  for (const TPropTarget& T : Targets())
    if (Has(T) != Has(Targets().front())) return false;
  return true;
}

void TSetElementPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  Values = {"False", "True"};
}

// Sets or clears one bit on every target inside a single Change call. A target whose bit already
// matches is not written. For example, bits 0b001 with element 2 and true gives 0b101.
void TSetElementPropertyEditor::Put(bool Value) {
  Change([this, Value] {
    for (size_t I = 0; I < Targets().size(); ++I) {
      TPersistent* Inst = Targets()[I].Instance;
      int64_t Bits = GetOrdProp(Inst, PropOf(I));
      int64_t New = Value ? Bits | (int64_t(1) << FElement) : Bits & ~(int64_t(1) << FElement);
      if (New != Bits) SetOrdProp(Inst, PropOf(I), New);
    }
  });
}

void TSetElementPropertyEditor::SetValue(const std::string& Text) {
  // Case-insensitive after trimming, so " true " sets the bit. Any other text throws with its own
  // message instead of going through Refuse.
  if (SameText(Trim(Text), "True"))
    Put(true);
  else if (SameText(Trim(Text), "False"))
    Put(false);
  else
    throw EPropertyEditorError("\"" + Text + "\" is not a valid value for " + GetName() +
                               ": True or False is expected");
}

bool TSetElementPropertyEditor::IsNotDefault() const {
  if (Targets().empty()) return false;
  // Only the first target and the first property's default are compared, so a mixed selection is
  // judged by its first object.
  bool Default = (DefaultValue(0).AsOrdinal() >> FElement) & 1;
  return Has(Targets().front()) != Default;
}

void TSetElementPropertyEditor::Revert() {
  // Writes the default bit to all targets, not only to the first.
  if (!Targets().empty()) Put((DefaultValue(0).AsOrdinal() >> FElement) & 1);
}

// { floats and dates }

std::string TFloatPropertyEditor::Expected() const {
  return "a number such as 1.5";
}

// Also fails when the type parse succeeds but gives an infinity or NaN.
bool TFloatPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  // Infinities and NaN read back as nothing the platform streams.
  return TextToPropValue(PropInfo(), Text, Value) && std::isfinite(Value.AsFloat());
}

TDateTimePropertyEditor::TDateTimePropertyEditor(TPropertyEditorHook* Hook,
                                                 std::vector<TPropTarget> Targets,
                                                 const TPropInfo* Prop, std::string ParentPath)
    : TSimplePropertyEditor(Hook, std::move(Targets), Prop, std::move(ParentPath)) {
  // Only a type named TTime drops the date and only TDate drops the time. Any other name, such as
  // TDateTime, keeps both.
  std::string_view N = Prop->PropType->Name;
  FDate = !SameText(N, "TTime");
  FTime = !SameText(N, "TDate");
}

uint32_t TDateTimePropertyEditor::GetAttributes() const {
  return TSimplePropertyEditor::GetAttributes() | paDialog;
}

std::string TDateTimePropertyEditor::GetValue() const {
  if (Targets().empty() || !AllEqual()) return {};
  return DateTimeToText(GetFloatProp(Targets().front().Instance, PropOf(0)), FDate, FTime);
}

std::string TDateTimePropertyEditor::Expected() const {
  if (FDate && FTime) return "a date and time as yyyy-mm-dd hh:nn:ss";
  return FDate ? "a date as yyyy-mm-dd" : "a time as hh:nn:ss";
}

bool TDateTimePropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  long double V = 0;
  if (!TextToDateTime(Text, FDate, FTime, V)) return false;
  Value = TPropValue::Float(V);
  return true;
}

// Does nothing without a dialog provider, a target or a writer. The dialog starts from the first
// target's value and, when confirmed, writes the result to every target.
void TDateTimePropertyEditor::Edit() {
  TPropertyEditorDialogs* D = PropertyEditorDialogs();
  if (!D || Targets().empty() || !PropInfo()->Writable) return;
  long double V = GetFloatProp(Targets().front().Instance, PropOf(0));
  if (D->EditDateTime(GetPath(), V, FDate, FTime)) SetPropValueAll(TPropValue::Float(V));
}

// { strings }

uint32_t TCaptionPropertyEditor::GetAttributes() const {
  return TStringPropertyEditor::GetAttributes() | paDialog | paMultiLine;
}

// Follows the same pattern as the date dialog: it edits the first target's text and, when
// confirmed, applies it to all targets.
void TCaptionPropertyEditor::Edit() {
  TPropertyEditorDialogs* D = PropertyEditorDialogs();
  if (!D || Targets().empty() || !PropInfo()->Writable) return;
  std::string Text = GetStrProp(Targets().front().Instance, PropOf(0));
  if (D->EditText(GetPath(), Text)) SetPropValueAll(TPropValue::String(Text));
}

// { identifier integers: cursors, charsets, colours }

uint32_t TIdentPropertyEditor::GetAttributes() const {
  return TIntegerPropertyEditor::GetAttributes() | paValueList | paPickList;
}

// Lists only map entries whose WrittenAs is set. A type with no IdentMap adds nothing.
void TIdentPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  if (const TIdentMap* M = PropInfo()->PropType->IdentMap)
    for (const TIdentMapEntry& E : M->Entries)
      if (E.WrittenAs) Values.emplace_back(E.Name);
}

std::string TIdentPropertyEditor::Expected() const {
  std::vector<std::string> Names;
  GetValues(Names);
  std::string R = "a name";
  // Uses the first listed name as the example. When the list is empty the message leaves the
  // example out.
  if (!Names.empty()) R += " such as " + Names.front();
  return R + " or " + RangeText(PropInfo()->PropType);
}

uint32_t TColorPropertyEditor::GetAttributes() const {
  return TIdentPropertyEditor::GetAttributes() | paColorSwatch | paDialog;
}

std::string TColorPropertyEditor::GetValue() const {
  if (Targets().empty() || !AllEqual()) return {};
  return ColorToString(TColor(GetOrdProp(Targets().front().Instance, PropOf(0))));
}

std::string TColorPropertyEditor::Expected() const {
  return "a colour name such as clRed, a hexadecimal $BBGGRR value or a whole number";
}

// StringToColor reports bad text by throwing lcl::Exception. Turning that into false lets SetValue
// refuse the text with the colour message.
bool TColorPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  try {
    Value = TPropValue::Ordinal(StringToColor(Trim(Text)));
    return true;
  } catch (const lcl::Exception&) {
    return false;
  }
}

// Empty text means the targets' current colour, or clNone when they differ. Other text is parsed,
// and clNone is returned when that fails.
int64_t TColorPropertyEditor::GetSwatchColor(const std::string& Value) const {
  if (Value.empty()) {
    if (Targets().empty() || !AllEqual()) return clNone;
    return GetOrdProp(Targets().front().Instance, PropOf(0));
  }
  TPropValue V;
  return Parse(Value, V) ? V.AsOrdinal() : int64_t(clNone);
}

void TColorPropertyEditor::Edit() {
  TPropertyEditorDialogs* D = PropertyEditorDialogs();
  if (!D || Targets().empty() || !PropInfo()->Writable) return;
  // Edits the first target's colour and, when confirmed, writes it to all targets.
  int64_t C = GetOrdProp(Targets().front().Instance, PropOf(0));
  if (D->EditColor(GetPath(), C)) SetPropValueAll(TPropValue::Ordinal(C));
}

// { TModalResultPropertyEditor }

namespace {

// Each name's position is its ordinal, so "mrOk" is 1 and "mrClose" is 11. Parse and GetValue both
// rely on this order.
constexpr std::string_view ModalResultNames[] = {"mrNone",  "mrOk",      "mrCancel",   "mrAbort",
                                                 "mrRetry", "mrIgnore",  "mrYes",      "mrNo",
                                                 "mrAll",   "mrNoToAll", "mrYesToAll", "mrClose"};

}  // namespace

uint32_t TModalResultPropertyEditor::GetAttributes() const {
  return TIntegerPropertyEditor::GetAttributes() | paValueList | paPickList;
}

std::string TModalResultPropertyEditor::GetValue() const {
  if (Targets().empty() || !AllEqual()) return {};
  int64_t V = GetOrdProp(Targets().front().Instance, PropOf(0));
  // Values outside 0..11 show as plain numbers, so 20 reads "20".
  if (V >= 0 && V < int64_t(std::size(ModalResultNames)))
    return std::string(ModalResultNames[size_t(V)]);
  return std::to_string(V);
}

void TModalResultPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  for (std::string_view N : ModalResultNames) Values.emplace_back(N);
}

std::string TModalResultPropertyEditor::Expected() const {
  return "one of " + Join(ModalResultNames, ", ") + " or " + RangeText(PropInfo()->PropType);
}

// Names are matched first and without regard to case. Other text must be a whole number within the
// type's range.
bool TModalResultPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  std::string_view T = Trim(Text);
  for (size_t I = 0; I < std::size(ModalResultNames); ++I)
    if (SameText(T, ModalResultNames[I])) {
      Value = TPropValue::Ordinal(int64_t(I));
      return true;
    }
  int64_t V = 0;
  if (!ParseInt(T, V) || !InRange(PropInfo()->PropType, V)) return false;
  Value = TPropValue::Ordinal(V);
  return true;
}

// { TShortCutPropertyEditor }

uint32_t TShortCutPropertyEditor::GetAttributes() const {
  return TIntegerPropertyEditor::GetAttributes() | paValueList | paPickList | paKeyCapture |
         paDialog;
}

std::string TShortCutPropertyEditor::GetValue() const {
  if (Targets().empty() || !AllEqual()) return {};
  int64_t V = GetOrdProp(Targets().front().Instance, PropOf(0));
  // Zero is shown as "(None)" rather than through ShortCutToText.
  return V == 0 ? "(None)" : lcl::ShortCutToText(lcl::TShortCut(V));
}

// Builds a fixed list of 135 entries: "(None)", 3×26 letter combinations, 4×12 function keys and 8
// editing keys.
void TShortCutPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  Values.emplace_back("(None)");
  for (std::string_view Mods : {"Ctrl+", "Shift+Ctrl+", "Alt+"})
    for (char C = 'A'; C <= 'Z'; ++C) Values.push_back(std::string(Mods) + C);
  for (std::string_view Mods : {"", "Shift+", "Ctrl+", "Alt+"})
    for (int F = 1; F <= 12; ++F) Values.push_back(std::string(Mods) + "F" + std::to_string(F));
  for (std::string_view K : {"Ins", "Del", "Shift+Del", "Ctrl+Ins", "Shift+Ins", "Ctrl+Del",
                             "Alt+BkSp", "Shift+Alt+BkSp"})
    Values.emplace_back(K);
}

std::string TShortCutPropertyEditor::Expected() const {
  return "a shortcut such as Ctrl+S or Shift+Ctrl+F1, or (None)";
}

bool TShortCutPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  lcl::TShortCut V = 0;
  // A shortcut that parses is still refused when it falls outside the type's range.
  if (!lcl::TryTextToShortCut(Text, V) || !InRange(PropInfo()->PropType, V)) return false;
  Value = TPropValue::Ordinal(V);
  return true;
}

void TShortCutPropertyEditor::Edit() {
  TPropertyEditorDialogs* D = PropertyEditorDialogs();
  if (!D || Targets().empty() || !PropInfo()->Writable) return;
  int64_t V = GetOrdProp(Targets().front().Instance, PropOf(0));
  // Edits the first target's shortcut and, when confirmed, writes it to all targets.
  if (D->EditShortCut(GetPath(), V)) SetPropValueAll(TPropValue::Ordinal(V));
}

// { TTabOrderPropertyEditor }

std::string TTabOrderPropertyEditor::Expected() const {
  return "a whole number from -1 to " + std::to_string(PropInfo()->PropType->MaxValue);
}

bool TTabOrderPropertyEditor::Parse(std::string_view Text, TPropValue& Value) const {
  int64_t V = 0;
  // -1 is the lowest accepted value and the type's range must also hold. For example, "-1" passes
  // while "-2" fails.
  if (!ParseInt(Text, V) || V < -1 || !InRange(PropInfo()->PropType, V)) return false;
  Value = TPropValue::Ordinal(V);
  return true;
}

// { TImageIndexPropertyEditor }

uint32_t TImageIndexPropertyEditor::GetAttributes() const {
  return TIntegerPropertyEditor::GetAttributes() | paValueList | paPickList | paImagePreview;
}

const TCustomImageList* TImageIndexPropertyEditor::ImageList() const {
  if (Targets().empty()) return nullptr;
  // The object's own Images when its class publishes one; tool buttons, menu
  // items and collection items use their parent's.
  TPersistent* Obj = Targets().front().Instance;
  // Climbs at most 8 levels: from a component to its parent component when it has one, otherwise
  // to its owner. It stops at the first class that publishes a readable object property named
  // Images, and returns null if that object is not an image list.
  for (int Depth = 0; Obj && Depth < 8; ++Depth) {
    if (const TPropInfo* P = Obj->ClassType()->FindProp("Images");
        P && P->Readable && P->Family() == TValueFamily::vfObject)
      return dynamic_cast<const TCustomImageList*>(PeekObjectProp(Obj, P));
    auto* C = dynamic_cast<TComponent*>(Obj);
    TPersistent* Up = C ? C->GetParentComponent() : nullptr;
    Obj = Up ? Up : Obj->GetOwner();
  }
  return nullptr;
}

void TImageIndexPropertyEditor::GetValues(std::vector<std::string>& Values) const {
  // "-1" is always offered. A missing list gives 0 more entries, and a list that cannot be edited
  // gives -1, which adds none.
  Values.emplace_back("-1");
  int N = ImageListCount(ImageList());
  for (int I = 0; I < N; ++I) Values.push_back(std::to_string(I));
}

std::pair<const TCustomImageList*, int> TImageIndexPropertyEditor::GetImage(
    const std::string& Value) const {
  const TCustomImageList* L = ImageList();
  int64_t I = -1;
  // Empty text means the targets' shared value. Mixed values, unparseable text, a negative index
  // or no list all give {nullptr, -1}.
  if (Value.empty()) {
    if (!Targets().empty() && AllEqual()) I = GetOrdProp(Targets().front().Instance, PropOf(0));
  } else if (!ParseInt(Value, I)) {
    I = -1;
  }
  if (!L || I < 0) return {nullptr, -1};
  return {L, int(I)};
}

int ImageListCount(const TCustomImageList* List) {
  // Returns 0 when there is no list and -1 when the list reports it cannot be edited. Otherwise it
  // returns the list's Count().
  if (!List) return 0;
  return List->CanEdit() ? List->Count() : -1;
}
