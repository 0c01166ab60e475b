// TPreviewForm: a modal run-time copy of a design. It reads the design's
// stream, so it shows the design's look and layout and runs no user code
// (event handlers are never bound).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "lcl/forms.h"

class TDesignForm;

namespace lcl {
class TStream;
}

class TPreviewForm : public lcl::TForm {
 public:
  // CreateNew: KeyPreview on, so Escape reaches the form from any control.
  explicit TPreviewForm(lcl::TComponent* AOwner);

  // Escape closes the preview.
  void KeyDown(uint16_t& Key, uint32_t Shift) override;

  // Shows a run-time copy of the design modally; any error is shown in a
  // message box and the caller carries on.
  static void ShowPreview(TDesignForm* Form);
  // The same from the design's stream, as saving writes it: the window
  // opens where the program would open it (its Position, Left and Top).
  static void ShowPreview(lcl::TStream& Design);
};

// Where a window of Size opens for the form's Position (a TPosition value)
// and stored Left/Top: Screen is the available screen area, Owner the
// window it belongs to (empty when none). Null when the window manager
// chooses.
std::optional<std::pair<int, int>> PreviewTopLeft(int64_t Position, int32_t Left, int32_t Top,
                                                  std::pair<int, int> Size,
                                                  const std::array<int, 4>& Screen,
                                                  const std::array<int, 4>& Owner);

// Where preview errors are shown; the default is a Qt message box. Tests
// install their own to read the message.
void SetPreviewMessageBox(std::function<void(const std::string& Message)> Show);
