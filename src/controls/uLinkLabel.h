// TLinkLabel: a label whose Caption holds one HTML anchor; it shows the
// anchor's text and reports a click with the anchor's target.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "lcl/stdctrls.h"

namespace lcl {

enum class TSysLinkType : uint8_t { sltURL, sltID };

// The text between the end of the opening tag and "</a>", and the target
// after href=" up to the end of the opening tag, each from the first
// occurrence of its markers; empty when a marker is missing or out of order.
void ParseLinkCaption(std::string_view Caption, std::string& LinkText, std::string& Link);

class TLinkLabel : public TCustomLabel {
  LCL_DECLARE_CLASS(TLinkLabel)

 public:
  using TSysLinkEvent =
      std::function<void(TLinkLabel* Sender, const std::string& Link, TSysLinkType LinkType)>;

  TLinkLabel(TComponent* AOwner, const TClassInfo* Class);

  const std::string& LinkText() const { return FLinkText; }
  const std::string& Link() const { return FLink; }
  // What painting and auto-size measure: the link text only.
  std::string GetLabelText() const override { return FLinkText; }

  // Raised on a click with the link; the label opens nothing itself.
  TSysLinkEvent OnLinkClick;
  void Click();

  // Pointer feedback at run time: underlined red under the pointer, plain
  // blue otherwise. A designed label keeps the Font the user gave it.
  void Dispatch(TLMessage& Message) override;

 protected:
  void TextChanged() override;

 private:
  std::string FLinkText, FLink;
  bool FPressed = false;
};

}  // namespace lcl
