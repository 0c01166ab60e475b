// How the published properties of the control classes reach the typed
// members, and the stored rules that depend on the control's state.
#include "controlprops.h"

#include "controls.h"
#include "propbind.h"

namespace lcl {

namespace {

// Stored only while the linked action does not already supply the same value: a Caption of "Open"
// under an action whose Caption is "Open" is left out, and "Open..." is written. Names outside the
// action's lent list always count as stored.
bool StoredUnlessLinked(const TPersistent* I, const TPropInfo* P) {
  return !ActionProvides(I, P);
}

// A lookup that never creates anything: FindAnchorSide returns null until one of the AnchorSide
// getters has made all four sides together.
template <TAnchorKind Kind>
TPersistent* FindSide(const TControl& C) {
  return C.FindAnchorSide(Kind);
}

// An unchecked downcast, so it may only be used in rules registered under a class name whose
// instances really are a T.
template <class T>
const T& As(const TPersistent* I) {
  return *static_cast<const T*>(I);
}

}  // namespace

// Compares the current value with the fresh instance's value recorded in the property info, one
// comparison per value family. For example, Increment with a fresh value of 1, once set to 5,
// gives 5 != 1 and is stored. Floats compare exactly. Other families (objects, methods) fall back
// to the recorded StoredOnFresh flag.
bool StoredWhenChanged(const TPersistent* I, const TPropInfo* P) {
  switch (P->Family()) {
    case TValueFamily::vfOrdinal: return GetOrdProp(I, P) != P->Initial.Ord;
    case TValueFamily::vfFloat: return GetFloatProp(I, P) != P->Initial.Float;
    case TValueFamily::vfString: return GetStrProp(I, P) != P->Initial.Str;
    default: return P->StoredOnFresh;
  }
}

void RegisterControls() {
  // The class info handed to each factory is what the TControl constructor reads its fresh values
  // from (DefaultsOf).
  auto Control = [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TControl(O, C);
  };
  RegisterComponentFactory("TControl", Control);
  RegisterComponentFactory(
      "TGraphicControl",
      [](TComponent* O, const TClassInfo* C) -> TComponent* { return new TGraphicControl(O, C); });
  RegisterComponentFactory("TWinControl", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TWinControl(O, C);
  });
  RegisterComponentFactory("TCustomControl", [](TComponent* O, const TClassInfo* C) -> TComponent* {
    return new TCustomControl(O, C);
  });

  using namespace propbind;
  // The component's own typed values.
  Bind<&TComponent::Name, &TComponent::SetName>("TComponent", "Name");
  Bind<&TComponent::Tag, &TComponent::SetTag>("TComponent", "Tag");

  const char* C = "TControl";
  // All four bounds setters go through SetBounds, so a streamed value is clamped and constrained
  // like any other.
  Bind<&TControl::Left, &TControl::SetLeft>(C, "Left");
  Bind<&TControl::Top, &TControl::SetTop>(C, "Top");
  Bind<&TControl::Width, &TControl::SetWidth>(C, "Width");
  Bind<&TControl::Height, &TControl::SetHeight>(C, "Height");
  // ClientWidth and ClientHeight are virtual; a TWinControl subtracts the frame it kept from the
  // stream.
  Bind<&TControl::ClientWidth, &TControl::SetClientWidth>(C, "ClientWidth");
  Bind<&TControl::ClientHeight, &TControl::SetClientHeight>(C, "ClientHeight");
  Bind<&TControl::Align, &TControl::SetAlign>(C, "Align");
  Bind<&TControl::Anchors, &TControl::SetAnchors>(C, "Anchors");
  Bind<&TControl::AutoSize, &TControl::SetAutoSize>(C, "AutoSize");
  Bind<&TControl::Visible, &TControl::SetVisible>(C, "Visible");
  Bind<&TControl::Enabled, &TControl::SetEnabled>(C, "Enabled");
  Bind<&TControl::Color, &TControl::SetColor>(C, "Color");
  Bind<&TControl::ParentColor, &TControl::SetParentColor>(C, "ParentColor");
  Bind<&TControl::ParentFont, &TControl::SetParentFont>(C, "ParentFont");
  Bind<&TControl::ShowHint, &TControl::SetShowHint>(C, "ShowHint");
  Bind<&TControl::ParentShowHint, &TControl::SetParentShowHint>(C, "ParentShowHint");
  // Both spellings occur in the platform's declarations.
  for (const char* N : {"BiDiMode", "BidiMode"})
    Bind<&TControl::BiDiMode, &TControl::SetBiDiMode>(C, N);
  for (const char* N : {"ParentBiDiMode", "ParentBidiMode"})
    Bind<&TControl::ParentBiDiMode, &TControl::SetParentBiDiMode>(C, N);
  Bind<&TControl::Caption, &TControl::SetCaption>(C, "Caption");
  Bind<&TControl::Text, &TControl::SetText>(C, "Text");
  // A font never made follows the parent's, so reading one has to make it.
  BindSubObject<&TControl::Font>(C, "Font");
  // Each anchor side is bound with a creating getter and with FindSide, which returns null while
  // the sides have never been made.
  BindSubObject<&TControl::AnchorSideLeft, &FindSide<akLeft>>(C, "AnchorSideLeft");
  BindSubObject<&TControl::AnchorSideTop, &FindSide<akTop>>(C, "AnchorSideTop");
  BindSubObject<&TControl::AnchorSideRight, &FindSide<akRight>>(C, "AnchorSideRight");
  BindSubObject<&TControl::AnchorSideBottom, &FindSide<akBottom>>(C, "AnchorSideBottom");
  BindSubObject<&TControl::BorderSpacing, &TControl::FindBorderSpacing>(C, "BorderSpacing");
  BindSubObject<&TControl::Constraints, &TControl::FindConstraints>(C, "Constraints");

  // Action: a reference kept in the store; linking copies the action's values.
  static const TPropAccessor ActionAccessor = [] {
    // The accessor is a copy of the store's, with only SetObj replaced, so reads still come from
    // the store.
    TPropAccessor A = *StoreAccessor();
    A.SetObj = [](TPersistent* I, const TPropInfo* P, TPersistent* V) {
      StoreAccessor()->SetObj(I, P, V);
      // Instances that are not controls only store the reference; a control then copies the
      // action's values, except while it is loading.
      if (auto* Ctl = dynamic_cast<TControl*>(I)) Ctl->ActionChanged();
    };
    return A;
  }();
  // The accessor is static because the registry keeps its address for the rest of the program.
  RegisterPropAccessor(C, "Action", &ActionAccessor);

  const char* W = "TWinControl";
  Bind<&TWinControl::TabOrder, &TWinControl::SetTabOrder>(W, "TabOrder");
  Bind<&TWinControl::TabStop, &TWinControl::SetTabStop>(W, "TabStop");
  BindSubObject<&TWinControl::ChildSizing, &TWinControl::FindChildSizing>(W, "ChildSizing");

  // { stored rules }
  for (const char* N : {"Caption", "Hint", "Enabled", "Visible", "HelpContext", "HelpKeyword",
                        "ImageIndex", "Checked"})
    RegisterStoredFunc(C, N, StoredUnlessLinked);
  // Anchors are stored only when they differ from what Align implies: alTop with Top|Left|Right is
  // left out, while alTop with Top|Left is written.
  BindStored<&TControl::IsAnchorsStored>(C, "Anchors");
  BindStored<&TControl::ColorIsStored>(C, "Color");
  // The font is written only while the control does not follow its parent's font.
  RegisterStoredFunc(C, "Font", [](const TPersistent* I, const TPropInfo*) {
    return !As<TControl>(I).ParentFont();
  });
  RegisterStoredFunc(C, "ShowHint", [](const TPersistent* I, const TPropInfo*) {
    return !As<TControl>(I).ParentShowHint();
  });
  for (const char* N : {"BiDiMode", "BidiMode"})
    RegisterStoredFunc(C, N, [](const TPersistent* I, const TPropInfo*) {
      return !As<TControl>(I).ParentBiDiMode();
    });
  RegisterStoredFunc(C, "DoubleBuffered", [](const TPersistent* I, const TPropInfo* Prop) {
    // Setting it clears ParentDoubleBuffered; without that property, a
    // changed value is what tells.
    const TPropInfo* P = GetPropInfo(I, "ParentDoubleBuffered");
    // An ordinal of 0 means ParentDoubleBuffered is false, so the value was set and must be
    // stored.
    return P ? GetOrdProp(I, P) == 0 : StoredWhenChanged(I, Prop);
  });
  // A plain control's client size is its bounds and is never stored; for windowed controls the
  // rule asks IsClientSizeStored, which by default is true only when the control has children.
  for (const char* N : {"ClientWidth", "ClientHeight"}) {
    RegisterStoredFunc(C, N, [](const TPersistent*, const TPropInfo*) { return false; });
    RegisterStoredFunc(W, N, [](const TPersistent* I, const TPropInfo*) {
      return As<TWinControl>(I).IsClientSizeStored();
    });
  }

  // Declared "stored IsXxxStored" where the method compares with the
  // constructor's value; any class that declares one of these gets it.
  for (const char* N : {"Title",
                        "Filter",
                        "DateSeparator",
                        "TimeSeparator",
                        "ButtonHeight",
                        "ButtonWidth",
                        "DropDownWidth",
                        "DesignTimePPI",
                        "Increment",
                        "MaxValue",
                        "MinValue",
                        "DefaultColWidth",
                        "DefaultRowHeight",
                        "AlternateColor",
                        "BackgroundColor",
                        "ColorRectWidth",
                        "DefaultItemHeight",
                        "ExpandSignSize",
                        "Indent",
                        "ButtonColorAutoSize",
                        "Alignment",
                        "Layout",
                        "MaxSize",
                        "MinSize",
                        "ReadOnly",
                        "SizePriority",
                        "ValueChecked",
                        "ValueUnchecked",
                        "AutoScroll",
                        "ShortCut",
                        "Down"})
    RegisterStoredFunc("TPersistent", N, StoredWhenChanged);
}

}  // namespace lcl
