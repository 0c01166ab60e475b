// Binding published properties to typed members of hand-written classes:
//   Bind<&TControl::Left, &TControl::SetLeft>("TControl", "Left");
// builds the property's accessor from a getter and a setter, choosing the
// access kind from the getter's type (ordinal, float, string, object).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "classes.h"
#include "typinfo.h"

namespace lcl::propbind {

template <class M>
struct TGetterTraits;
template <class C, class R>
struct TGetterTraits<R (C::*)() const> {
  using Class = C;
  using Result = std::remove_cvref_t<R>;
};
template <class C, class R>
struct TGetterTraits<R (C::*)()> {
  using Class = C;
  using Result = std::remove_cvref_t<R>;
};

template <class M>
struct TSetterTraits;
template <class C, class A>
struct TSetterTraits<void (C::*)(A)> {
  using Class = C;
  using Arg = std::remove_cvref_t<A>;
};

// Keeps the accessor tables alive for the program's lifetime.
const TPropAccessor* Keep(const TPropAccessor& Accessor);

template <class T>
T& Self(const TPersistent* I) {
  return *static_cast<T*>(const_cast<TPersistent*>(I));
}

template <auto Get, auto Set>
const TPropAccessor* MakeAccessor() {
  using G = TGetterTraits<decltype(Get)>;
  using S = TSetterTraits<decltype(Set)>;
  using GC = typename G::Class;
  using SC = typename S::Class;
  using R = typename G::Result;
  using A = typename S::Arg;
  TPropAccessor Acc;
  if constexpr (std::is_same_v<R, std::string>) {
    Acc.GetStr = [](const TPersistent* I, const TPropInfo*) -> std::string {
      return (Self<GC>(I).*Get)();
    };
    Acc.SetStr = [](TPersistent* I, const TPropInfo*, const std::string& V) {
      (Self<SC>(I).*Set)(V);
    };
  } else if constexpr (std::is_floating_point_v<R>) {
    Acc.GetFloat = [](const TPersistent* I, const TPropInfo*) -> long double {
      return (Self<GC>(I).*Get)();
    };
    Acc.SetFloat = [](TPersistent* I, const TPropInfo*, long double V) {
      (Self<SC>(I).*Set)(A(V));
    };
  } else if constexpr (std::is_pointer_v<R>) {
    using P = std::remove_pointer_t<A>;
    Acc.GetObj = [](const TPersistent* I, const TPropInfo*) -> TPersistent* {
      return (Self<GC>(I).*Get)();
    };
    // A plain getter makes nothing, so peeking is reading.
    Acc.PeekObj = Acc.GetObj;
    Acc.SetObj = [](TPersistent* I, const TPropInfo* Prop, TPersistent* V) {
      P* Typed = dynamic_cast<P*>(V);
      if (V && !Typed)
        throw EPropertyError("Invalid value for property " + std::string(Prop->Name));
      (Self<SC>(I).*Set)(Typed);
    };
  } else {
    Acc.GetOrd = [](const TPersistent* I, const TPropInfo*) -> int64_t {
      return int64_t((Self<GC>(I).*Get)());
    };
    Acc.SetOrd = [](TPersistent* I, const TPropInfo*, int64_t V) {
      if constexpr (std::is_same_v<A, bool>)
        (Self<SC>(I).*Set)(V != 0);
      else
        (Self<SC>(I).*Set)(A(V));
    };
  }
  return Keep(Acc);
}

template <auto Get, auto Set>
void Bind(std::string_view ClassName, std::string_view PropName) {
  static const TPropAccessor* Acc = MakeAccessor<Get, Set>();
  RegisterPropAccessor(ClassName, PropName, Acc);
}

// A sub-object property (Font, BorderSpacing...): the getter makes it on
// demand, the setter copies into it, as the platform's setters Assign. Find,
// when given (a const member or a function of the instance), answers the
// sub-object without making it, so reads through it make nothing.
template <auto Get, auto Find = nullptr>
void BindSubObject(std::string_view ClassName, std::string_view PropName) {
  using GC = typename TGetterTraits<decltype(Get)>::Class;
  static const TPropAccessor* Acc = [] {
    TPropAccessor A;
    A.GetObj = [](const TPersistent* I, const TPropInfo*) -> TPersistent* {
      return (Self<GC>(I).*Get)();
    };
    A.SetObj = [](TPersistent* I, const TPropInfo*, TPersistent* V) {
      if (V) (Self<GC>(I).*Get)()->Assign(V);
    };
    if constexpr (!std::is_null_pointer_v<decltype(Find)>)
      A.PeekObj = [](const TPersistent* I, const TPropInfo*) -> TPersistent* {
        return std::invoke(Find, std::as_const(Self<GC>(I)));
      };
    return Keep(A);
  }();
  RegisterPropAccessor(ClassName, PropName, Acc);
}

// Stored rules written as a member predicate.
template <auto Pred>
void BindStored(std::string_view ClassName, std::string_view PropName) {
  using GC = typename TGetterTraits<decltype(Pred)>::Class;
  RegisterStoredFunc(ClassName, PropName, [](const TPersistent* I, const TPropInfo*) -> bool {
    return (Self<GC>(I).*Pred)();
  });
}

}  // namespace lcl::propbind
