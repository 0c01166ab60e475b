// The extra controls the Go binding offers beside the LCL's own: link label,
// mini web view, rich edit, XButton, image button and gauge. Their published
// properties come from the catalogue (src/lcl/data/extra_classes.json); the
// classes here add the behaviour and the run-time state the painters read.
#pragma once

#include <cstdint>

namespace lcl {

class TControl;
class TCustomForm;

// The look a pointer-driven button shows.
enum class TButtonState : uint8_t { bsNormal, bsHover, bsDown, bsDisabled };

// Called by the image button when a click hands its ModalResult to the
// form. The widgetset installs what ends a modal run; without one, nothing.
using TModalResultSink = void (*)(TCustomForm* Form, int64_t ModalResult);
void SetModalResultSink(TModalResultSink Sink);
TModalResultSink ModalResultSink();

void RegisterExtraControls();

}  // namespace lcl
