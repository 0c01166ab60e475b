// The class tables generated from the platform's facts (tools/gencatalogue.py)
// and the hand-written classes that give some of them behaviour.
#pragma once

#include <span>

#include "typinfo.h"

namespace lcl {

// Defined by the generated catalogue source.
std::span<TClassInfo> GeneratedClassInfos();
// Defined in registerclasses.cpp: calls every unit's registration of factories,
// accessors and stored rules. Explicit, so no registration can be dropped by
// the linker.
void RegisterLclClasses();

}  // namespace lcl
