// Test classes for streaming: a control-like component, a non-visual one, a
// component with a subcomponent, a persistent sub-object and a collection,
// all keeping their properties in the store, with helpers that read and
// write them through text forms.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/classes.h"
#include "lcl/streaming/reader.h"

namespace streamtest {

using namespace lcl;

// A control-like component: nests in a parent, writes its children, and the
// root also writes the components it owns that have no parent.
class TTestControl : public TComponent {
 public:
  TTestControl(TComponent* AOwner, const TClassInfo* Class) : TComponent(AOwner, Class) {}
  ~TTestControl() override {
    for (TTestControl* C : FChildren) C->FParent = nullptr;
    SetParentComponent(nullptr);
  }

  bool HasParent() const override { return FHasParent; }
  TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(TComponent* Value) override {
    auto* P = dynamic_cast<TTestControl*>(Value);
    if (FParent) std::erase(FParent->FChildren, this);
    FParent = FHasParent ? P : nullptr;
    if (FParent) FParent->FChildren.push_back(this);
  }
  void SetChildOrder(TComponent* Child, int Order) override {
    auto It = std::find(FChildren.begin(), FChildren.end(), Child);
    if (It == FChildren.end() || Order < 0 || size_t(Order) >= FChildren.size()) return;
    FChildren.erase(It);
    FChildren.insert(FChildren.begin() + Order, static_cast<TTestControl*>(Child));
  }
  void GetChildren(TGetChildProc Proc, void* Data, TComponent* Root) override {
    for (TTestControl* C : FChildren)
      if (C->Owner() == Root) Proc(Data, C);
    if (Root == this)
      for (TComponent* C : ComponentList())
        if (!C->GetParentComponent() && !(C->ComponentStyle() & csSubComponent)) Proc(Data, C);
  }
  void Loaded() override {
    StateAtLoaded = ComponentState();
    TComponent::Loaded();
    LoadOrder().push_back(Name());
  }
  static std::vector<std::string>& LoadOrder() {
    static std::vector<std::string> L;
    return L;
  }

  bool FHasParent = true;
  TTestControl* FParent = nullptr;
  std::vector<TTestControl*> FChildren;
  TComponentState StateAtLoaded = 0;
};

// A component with a subcomponent, as a labeled edit has its label.
class TTestLabeled : public TTestControl {
 public:
  TTestLabeled(TComponent* AOwner, const TClassInfo* Class);
  TTestControl* FLabel;
};

// Classes the test streams name; TestClass("") only makes sure they are set up.
extern TClassInfo ControlInfo, TimerInfo, LabelInfo, LabeledInfo, ItemInfo, ItemsInfo;
const TClassInfo* TestClass(const std::string& Name);
const TPropInfo* Prop(std::string_view Name);  // of TTestControl

struct TRootDeleter {
  void operator()(TComponent* C) const { C->Free(); }
};
using TRootPtr = std::unique_ptr<TComponent, TRootDeleter>;
TRootPtr NewRoot();  // a TTestControl without owner

struct TReadResult {
  TRootPtr Root;
  std::vector<std::string> Errors;
};
// Reads Binary into a fresh test root, collecting errors and marking them
// handled unless told otherwise.
TReadResult ReadBinary(const std::string& Binary, bool HandleErrors = true,
                       const std::function<void(TReader&)>& Setup = {});
TReadResult ReadText(const std::string& Text);
std::string WriteBinary(TComponent* Root);
std::string WriteText(TComponent* Root);
// The text form as the platform prints it.
std::string Canonical(const std::string& Text);
bool Contains(const std::string& Hay, const std::string& Needle);
// A property as stored: name, then the value's bytes.
std::string PropBytes(std::string_view Name, std::string_view Value);
TTestControl* Find(TComponent* Root, std::string_view Name);
// A stream whose root has one property Name with the raw value bytes Value.
std::string OneProperty(std::string_view Name, std::string_view Value);

template <class T>
std::string Raw(TValueType Type, T V) {
  std::string S(1, char(Type));
  S.append(reinterpret_cast<const char*>(&V), sizeof(T));
  return S;
}

}  // namespace streamtest
