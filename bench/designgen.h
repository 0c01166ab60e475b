// Synthetic designs of a chosen size with the mix of a real form: nested
// containers, captions in several scripts, string lists, image data, sets,
// collections, floats and events.
#pragma once

#include <memory>
#include <string>

namespace lcl {
class TComponent;
class TWinControl;
}  // namespace lcl

namespace benchdata {

// Text form of a design with about ComponentCount components.
std::string GenerateDesignText(int ComponentCount);
// The design as a scrambled, compressed container.
std::string MakeContainer(const std::string& Binary);

struct TFreeRoot {
  void operator()(lcl::TComponent* C) const;
};
using TShownRoot = std::unique_ptr<lcl::TWinControl, TFreeRoot>;
// A generated design of about Count components read into a form and laid
// out as a shown window is (in design state when Designing).
TShownRoot LoadShownDesign(int Count, bool Designing = false);

}  // namespace benchdata
