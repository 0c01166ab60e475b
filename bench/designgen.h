// Synthetic designs of a chosen size with the mix of a real form: nested
// containers, captions in several scripts, string lists, image data, sets,
// collections, floats and events.
#pragma once

#include <string>

namespace benchdata {

// Text form of a design with about ComponentCount components.
std::string GenerateDesignText(int ComponentCount);
// The design as a scrambled, compressed container.
std::string MakeContainer(const std::string& Binary);

}  // namespace benchdata
