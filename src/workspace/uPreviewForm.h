// TPreviewForm: a modal run-time copy of a design. It reads the design's
// stream, so it shows the design's look and layout and runs no user code
// (event handlers are never bound).
#pragma once

#include <functional>
#include <string>

#include "lcl/forms.h"

class TDesignForm;

class TPreviewForm : public lcl::TForm {
 public:
  // CreateNew: KeyPreview on, so Escape reaches the form from any control.
  explicit TPreviewForm(lcl::TComponent* AOwner);

  // Escape closes the preview.
  void KeyDown(uint16_t& Key, uint32_t Shift) override;

  // Shows a run-time copy of the design modally; any error is shown in a
  // message box and the caller carries on.
  static void ShowPreview(TDesignForm* Form);
};

// Where preview errors are shown; the default is a Qt message box. Tests
// install their own to read the message.
void SetPreviewMessageBox(std::function<void(const std::string& Message)> Show);
