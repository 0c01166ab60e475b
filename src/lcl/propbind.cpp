#include "propbind.h"

#include <deque>

namespace lcl::propbind {

const TPropAccessor* Keep(const TPropAccessor& Accessor) {
  // A deque never moves what it holds; registrations run once at start-up.
  static std::deque<TPropAccessor> Kept;
  Kept.push_back(Accessor);
  return &Kept.back();
}

}  // namespace lcl::propbind
