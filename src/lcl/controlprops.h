// Stored rules shared by the units that bind properties.
#pragma once

#include "typinfo.h"

namespace lcl {

// "Stored while it differs from the fresh instance's value": what most of the
// platform's IsXxxStored methods compare against.
bool StoredWhenChanged(const TPersistent* Instance, const TPropInfo* Prop);

}  // namespace lcl
