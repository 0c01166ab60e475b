// TRichEdit: a memo that also streams rich text (Rtf). The rich text is
// kept exactly as read; showing it goes through RtfToHtml.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lcl/stdctrls.h"

namespace lcl {

class TRichEdit;

// Attribute objects the rich edit owns; neither is published or streamed,
// and assigning to them fails as it does for any plain persistent object.
class TTextAttributes : public TPersistent {
 public:
  TTextAttributes(TRichEdit* Owner, int Kind);
  TRichEdit* RichEdit() const { return FRichEdit; }
  int Kind() const { return FKind; }

 private:
  TRichEdit* FRichEdit;
  int FKind;
};

class TParaAttributes : public TPersistent {
 public:
  explicit TParaAttributes(TRichEdit* Owner);
  TRichEdit* RichEdit() const { return FRichEdit; }

 private:
  TRichEdit* FRichEdit;
};

class TRichEdit : public TCustomMemo {
  LCL_DECLARE_CLASS(TRichEdit)

 public:
  TRichEdit(TComponent* AOwner, const TClassInfo* Class);
  ~TRichEdit() override;

  std::string Rtf() const { return GetStrProp(this, "Rtf"); }
  TTextAttributes* DefAttributes() const { return FDefaultTextAttributes.get(); }
  TParaAttributes* Paragraph() const { return FParagraphAttributes.get(); }
  TTextAttributes* SelAttributes() const { return FSelectionAttributes.get(); }

 private:
  std::unique_ptr<TTextAttributes> FDefaultTextAttributes;
  std::unique_ptr<TParaAttributes> FParagraphAttributes;
  std::unique_ptr<TTextAttributes> FSelectionAttributes;
};

// Rich text as HTML for display: paragraphs, line breaks, tabs, bold,
// italic, underline, strike-out, font sizes and colours from the colour
// table; fonts, pictures and other destinations are left out. Limited in
// nesting and never fails: text that is not rich text reads as plain text.
std::string RtfToHtml(std::string_view Rtf);

}  // namespace lcl
