// The designer's non-interactive modes: a picture of a design, and the
// bounds of its controls after layout.
#pragma once

#include <memory>
#include <string>

#include "document/uDesignForm.h"

class QWidget;

// Loads Design and saves a PNG of its form to OutPng. False with Error set
// when the design cannot be read or the picture not written.
bool RenderDesignFile(const std::string& Design, const std::string& OutPng, std::string& Error);

// Shows Host, a form embedded in it, ready for a picture without an event
// loop (the render mode's way; hide Host before tearing the form down).
void ShowForPicture(QWidget& Host);

// Loads Design and answers JSON with every control's name, class, parent and
// bounds after layout.
bool DumpDesignLayout(const std::string& Design, std::string& Json, std::string& Error);

// A design read the way the editor reads it: a design form in design state,
// for a frame document with the frame filling it. Null with Error set when
// the file is not a design.
struct TDesignFormDeleter {
  void operator()(TDesignForm* F) const { F->Free(); }
};
using TDesignFormPtr = std::unique_ptr<TDesignForm, TDesignFormDeleter>;
TDesignFormPtr LoadDesignForm(const std::string& Design, std::string& Error);
// The layout dump of a loaded form.
std::string DesignLayoutJson(TDesignForm* Form);
