// The property editors behind CreatePropertyEditor, one per type kind and per
// special property, and the text forms they share (shortcuts, dates, event
// handler names). The inspector needs only propedits.h; these are for
// editors that derive from them, the designer's double-click and the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "propedits.h"

namespace lcl {
class TCollection;
class TControl;
}  // namespace lcl

// { shared text forms }

// A TDateTime (days since 1899-12-30, the time as the fraction) as
// "yyyy-mm-dd", "hh:nn:ss" (".zzz" when it has milliseconds) or both.
std::string DateTimeToText(long double Value, bool Date, bool Time);
// Accepts the forms DateTimeToText writes; a date alone or a time alone
// where both are shown. False on anything else or an impossible date.
bool TextToDateTime(std::string_view Text, bool Date, bool Time, long double& Value);

// The images an image list holds as its stream data tells; -1 when the data
// is in a form not read here.
int ImageListCount(const lcl::TCustomImageList* List);

// The event a double-click on Instance creates a handler for: OnClick when
// published, else the first event of its class; empty when it has none.
std::string DefaultEventName(const lcl::TPersistent* Instance);
// The handler name the Go binding looks for: the component's name ("Form" for
// a form root, "Frame" for a frame root) and the event without its "On":
// "Button1Click", "FormCreate". Sub-objects and collection items go by their
// name path with the characters an identifier cannot hold left out.
std::string ProposedMethodName(lcl::TComponent* Root, lcl::TPersistent* Instance,
                               std::string_view EventName);

// { editors by type kind }

// What every ordinal, float and string editor shares: the text form of the
// value layer and a message naming what is accepted.
class TSimplePropertyEditor : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  void SetValue(const std::string& Text) override;

 protected:
  // The accepted values, as the refusal ends: "... is expected".
  virtual std::string Expected() const;
  // Text to a value; false when refused.
  virtual bool Parse(std::string_view Text, lcl::TPropValue& Value) const;
  [[noreturn]] void Refuse(std::string_view Text, const std::string& Why) const;
};

class TIntegerPropertyEditor : public TSimplePropertyEditor {
 public:
  using TSimplePropertyEditor::TSimplePropertyEditor;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;

 private:
  // A narrower range than the type's where the value would otherwise be
  // changed without a word (bounds the widgets cannot hold, a font size
  // whose height overflows); false when the type's range stands.
  bool NarrowRange(int64_t& Min, int64_t& Max) const;
};

class TInt64PropertyEditor : public TIntegerPropertyEditor {
 public:
  using TIntegerPropertyEditor::TIntegerPropertyEditor;
};

class TCharPropertyEditor : public TSimplePropertyEditor {
 public:
  using TSimplePropertyEditor::TSimplePropertyEditor;
  std::string GetValue() const override;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;
};

class TEnumPropertyEditor : public TSimplePropertyEditor {
 public:
  using TSimplePropertyEditor::TSimplePropertyEditor;
  uint32_t GetAttributes() const override;
  void GetValues(std::vector<std::string>& Values) const override;

 protected:
  std::string Expected() const override;
};

class TBoolPropertyEditor : public TEnumPropertyEditor {
 public:
  using TEnumPropertyEditor::TEnumPropertyEditor;
  uint32_t GetAttributes() const override;
};

class TSetPropertyEditor : public TSimplePropertyEditor {
 public:
  using TSimplePropertyEditor::TSimplePropertyEditor;
  uint32_t GetAttributes() const override;
  void GetProperties(TPropertyEditorList& Result) const override;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;
};

// One element of a set: a Boolean row named by the element that toggles its
// bit on every target, leaving the other bits of each as they are.
class TSetElementPropertyEditor : public TPropertyEditor {
 public:
  TSetElementPropertyEditor(TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets,
                            const lcl::TPropInfo* Prop, std::string ParentPath, int Element);
  std::string GetName() const override;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  bool AllEqual() const override;
  void GetValues(std::vector<std::string>& Values) const override;
  void SetValue(const std::string& Text) override;
  bool IsNotDefault() const override;
  void Revert() override;

 private:
  bool Has(const TPropTarget& T) const;
  void Put(bool Value);
  int FElement;
};

class TFloatPropertyEditor : public TSimplePropertyEditor {
 public:
  using TSimplePropertyEditor::TSimplePropertyEditor;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;
};

// TDate, TTime, TDateTime.
class TDateTimePropertyEditor : public TSimplePropertyEditor {
 public:
  TDateTimePropertyEditor(TPropertyEditorHook* Hook, std::vector<TPropTarget> Targets,
                          const lcl::TPropInfo* Prop, std::string ParentPath);
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void Edit() override;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;

 private:
  bool FDate, FTime;
};

class TStringPropertyEditor : public TSimplePropertyEditor {
 public:
  using TSimplePropertyEditor::TSimplePropertyEditor;
};

// TTranslateString: captions and hints, edited in a multi-line dialog.
class TCaptionPropertyEditor : public TStringPropertyEditor {
 public:
  using TStringPropertyEditor::TStringPropertyEditor;
  uint32_t GetAttributes() const override;
  void Edit() override;
};

// { special integer properties }

// Integers written as identifiers (TCursor, TFontCharSet): the names offered,
// any number of the type's range accepted too.
class TIdentPropertyEditor : public TIntegerPropertyEditor {
 public:
  using TIntegerPropertyEditor::TIntegerPropertyEditor;
  uint32_t GetAttributes() const override;
  void GetValues(std::vector<std::string>& Values) const override;

 protected:
  std::string Expected() const override;
};

class TColorPropertyEditor : public TIdentPropertyEditor {
 public:
  using TIdentPropertyEditor::TIdentPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void Edit() override;
  int64_t GetSwatchColor(const std::string& Value) const override;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;
};

class TModalResultPropertyEditor : public TIntegerPropertyEditor {
 public:
  using TIntegerPropertyEditor::TIntegerPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void GetValues(std::vector<std::string>& Values) const override;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;
};

class TShortCutPropertyEditor : public TIntegerPropertyEditor {
 public:
  using TIntegerPropertyEditor::TIntegerPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void GetValues(std::vector<std::string>& Values) const override;
  void Edit() override;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;
};

// -1 (not a tab stop) and up; the control's setter moves it in its parent's
// tab order, the others shifting as on the platform.
class TTabOrderPropertyEditor : public TIntegerPropertyEditor {
 public:
  using TIntegerPropertyEditor::TIntegerPropertyEditor;

 protected:
  std::string Expected() const override;
  bool Parse(std::string_view Text, lcl::TPropValue& Value) const override;
};

// An index into the image list that applies: the object's own Images, or
// for a tool button, menu item or collection item that of the nearest
// parent that publishes one.
class TImageIndexPropertyEditor : public TIntegerPropertyEditor {
 public:
  using TIntegerPropertyEditor::TIntegerPropertyEditor;
  uint32_t GetAttributes() const override;
  void GetValues(std::vector<std::string>& Values) const override;
  std::pair<const lcl::TCustomImageList*, int> GetImage(const std::string& Value) const override;
  const lcl::TCustomImageList* ImageList() const;
};

// { names and references }

// The component's Name: one selected object only; a rename the design or
// the generated Go would refuse is refused with the reason.
class TComponentNamePropertyEditor : public TStringPropertyEditor {
 public:
  using TStringPropertyEditor::TStringPropertyEditor;
  uint32_t GetAttributes() const override;
  void SetValue(const std::string& Text) override;
  void Revert() override {}  // a name has no default to go back to
};

// A reference to a component of the same design whose class fits.
class TComponentPropertyEditor : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void GetValues(std::vector<std::string>& Values) const override;
  void SetValue(const std::string& Text) override;

 protected:
  // The design whose components may be referred to.
  lcl::TComponent* Root() const;
  // Whether Candidate may be the value for every target.
  virtual bool Accepts(lcl::TComponent* Candidate) const;
  std::vector<lcl::TComponent*> Candidates() const;
};

// An anchor side's Control: a sibling or the parent, never the control itself.
class TAnchorSideControlPropertyEditor : public TComponentPropertyEditor {
 public:
  using TComponentPropertyEditor::TComponentPropertyEditor;

 protected:
  bool Accepts(lcl::TComponent* Candidate) const override;
};

// A page control's ActivePage: one of its own pages.
class TActivePagePropertyEditor : public TComponentPropertyEditor {
 public:
  using TComponentPropertyEditor::TComponentPropertyEditor;

 protected:
  bool Accepts(lcl::TComponent* Candidate) const override;
};

// { class-typed properties }

// A sub-object (Constraints, BorderSpacing, Pen...): its published
// properties as sub-rows on the object the getter makes.
class TClassPropertyEditor : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  bool AllEqual() const override;
  void GetProperties(TPropertyEditorList& Result) const override;
  void SetValue(const std::string& Text) override;

 protected:
  // Runs the dialog Run on a copy of the first target's object and, when
  // confirmed, assigns the copy to every target in one step.
  void EditCopy(const std::function<bool(lcl::TPersistent&)>& Run);
};

class TFontPropertyEditor : public TClassPropertyEditor {
 public:
  using TClassPropertyEditor::TClassPropertyEditor;
  uint32_t GetAttributes() const override;
  void Edit() override;
};

// A component the owner made as part of itself (a labelled edit's
// EditLabel): its own properties as sub-rows; undo covers the owner.
class TSubComponentPropertyEditor : public TClassPropertyEditor {
 public:
  using TClassPropertyEditor::TClassPropertyEditor;
  uint32_t GetAttributes() const override;
};

class TStringsPropertyEditor : public TClassPropertyEditor {
 public:
  using TClassPropertyEditor::TClassPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  bool AllEqual() const override;
  void GetProperties(TPropertyEditorList& Result) const override {}
  void Edit() override;
};

class TCollectionPropertyEditor : public TClassPropertyEditor {
 public:
  using TClassPropertyEditor::TClassPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void GetProperties(TPropertyEditorList& Result) const override {}
  void Edit() override;
};

// TPicture, TBitmap, TIcon.
class TGraphicPropertyEditor : public TClassPropertyEditor {
 public:
  using TClassPropertyEditor::TClassPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void GetProperties(TPropertyEditorList& Result) const override {}
  void Edit() override;
};

// Item trees (TListItems, TTreeNodes, a menu's items): shown, not edited
// here; their component editors edit them.
class TReadOnlyClassPropertyEditor : public TClassPropertyEditor {
 public:
  using TClassPropertyEditor::TClassPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  void GetProperties(TPropertyEditorList& Result) const override {}
  void SetValue(const std::string& Text) override;
  bool IsNotDefault() const override;
  void Revert() override {}
};

// { events }

// The design never binds handlers: the Go binding finds them by name, so
// the value is the conventional name when the design has that handler.
class TMethodPropertyEditor : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  uint32_t GetAttributes() const override;
  std::string GetValue() const override;
  bool AllEqual() const override;
  void GetValues(std::vector<std::string>& Values) const override;
  void SetValue(const std::string& Text) override;
  bool IsNotDefault() const override;
  void Revert() override {}
  void Edit() override;
  std::string ProposedName() const;
};
