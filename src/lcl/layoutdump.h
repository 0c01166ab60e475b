// The bounds of a laid-out design as JSON: the root's bounds and client size,
// then every component it owns, in creation order, with its class; controls
// add their parent, bounds, client size (containers) and visibility.
#pragma once

#include <string>

namespace lcl {

class TComponent;

std::string LayoutToJson(TComponent* Root);

}  // namespace lcl
