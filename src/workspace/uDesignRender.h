// The designer's non-interactive modes: a picture of a design, and the
// bounds of its controls after layout.
#pragma once

#include <string>

// Loads Design and saves a PNG of its form to OutPng. False with Error set
// when the design cannot be read or the picture not written.
bool RenderDesignFile(const std::string& Design, const std::string& OutPng, std::string& Error);

// Loads Design and answers JSON with every control's name, class, parent and
// bounds after layout.
bool DumpDesignLayout(const std::string& Design, std::string& Json, std::string& Error);
