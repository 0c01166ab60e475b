#include "uDesignClipboard.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "lcl/streaming/objecttext.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/streams.h"
#include "lcl/streaming/writer.h"
#include "palette/uComponents.h"
#include "uDesignMarkers.h"

using namespace lcl;

namespace {

// Component names compare without regard to ASCII case.
std::string LowerCase(std::string S) {
  for (char& Ch : S)
    if (Ch >= 'A' && Ch <= 'Z') Ch = char(Ch - 'A' + 'a');
  return S;
}

bool HasSelectedAncestor(const TComponent* C, const std::unordered_set<const TPersistent*>& Set) {
  // Bounded: a damaged parent chain must not hang the designer.
  int Depth = 0;
  for (const TComponent* P = C->GetParentComponent(); P && Depth < 100000;
       P = P->GetParentComponent(), ++Depth)
    if (Set.count(P)) return true;
  return false;
}

// The selected components in selection order, each once, without those that
// go along with a selected parent component of the design (the surface
// itself, when selected too, is no such parent).
std::vector<TComponent*> OutermostComponents(TComponent* Root,
                                             const std::vector<TPersistent*>& Selection) {
  std::unordered_set<const TPersistent*> Set;
  for (TPersistent* P : Selection)
    if (auto* C = dynamic_cast<TComponent*>(P); C && C != Root && C->Owner() == Root) Set.insert(C);
  std::vector<TComponent*> List;
  std::unordered_set<const TComponent*> Seen;
  for (TPersistent* P : Selection) {
    auto* C = dynamic_cast<TComponent*>(P);
    if (C && !HasSelectedAncestor(C, Set) && Seen.insert(C).second) List.push_back(C);
  }
  return List;
}

// Text in which some block is inherited: reading it would overwrite the
// design's own component of that name instead of adding one. The printed
// form puts each object header on a line of its own.
bool HasInheritedBlock(const std::vector<std::string>& Binaries) {
  const std::string Text = ObjectBinariesToText(Binaries);
  size_t Pos = 0;
  while (Pos < Text.size()) {
    size_t End = Text.find('\n', Pos);
    if (End == std::string::npos) End = Text.size();
    const size_t First = Text.find_first_not_of(' ', Pos);
    if (First < End && Text.compare(First, 10, "inherited ") == 0 &&
        Text.compare(First + 10, 1, "=") != 0)
      return true;
    Pos = End + 1;
  }
  return false;
}

// What Root owns now, in creation order, with what inline components
// (embedded frames) own below them.
void CollectOwned(TComponent* Owner, std::vector<TComponent*>& Out) {
  for (TComponent* C : Owner->ComponentList()) {
    Out.push_back(C);
    if (C->HasState(csInline)) CollectOwned(C, Out);
  }
}

// References read from the text resolve by name in the design, so a pasted
// button whose popup menu was pasted with it (and renamed) still points at
// the original menu; point it at the pasted one.
void RetargetReferences(TPersistent* Obj, const std::map<std::string, TComponent*>& Renamed,
                        const std::unordered_set<const TComponent*>& Pasted, int Depth = 0) {
  if (Depth > 8) return;
  for (const TPropInfo& Prop : GetPropList(Obj)) {
    if (Prop.Family() != TValueFamily::vfObject || !Prop.Readable) continue;
    TPersistent* Value = GetObjectProp(Obj, &Prop);
    if (!Value) continue;
    auto* C = dynamic_cast<TComponent*>(Value);
    if (!C) {
      RetargetReferences(Value, Renamed, Pasted, Depth + 1);
    } else if (!(C->ComponentStyle() & csSubComponent) && !Pasted.count(C) && Prop.Writable) {
      auto It = Renamed.find(LowerCase(C->Name()));
      // Only a copy the property can hold: a pasted block of another class
      // that merely took the name is no copy of the original.
      const TClassInfo* Want = Prop.PropType->ClassType;
      if (It != Renamed.end() && (!Want || It->second->ClassType()->InheritsFrom(Want))) {
        try {
          SetObjectProp(Obj, &Prop, It->second);
        } catch (const Exception&) {
        }
      }
    }
  }
}

// The names the text gives its components ("object Button1: TButton"),
// lower case.
std::unordered_set<std::string> ComponentNamesOf(std::string_view Text) {
  std::unordered_set<std::string> Names;
  size_t Pos = 0;
  while (Pos < Text.size()) {
    size_t End = Text.find('\n', Pos);
    if (End == std::string_view::npos) End = Text.size();
    std::string_view Line = Text.substr(Pos, End - Pos);
    Pos = End + 1;
    const size_t First = Line.find_first_not_of(" \t");
    if (First == std::string_view::npos) continue;
    Line.remove_prefix(First);
    for (std::string_view Word : {"object ", "inline ", "inherited "}) {
      if (!Line.starts_with(Word)) continue;
      std::string_view Rest = Line.substr(Word.size());
      const size_t Colon = Rest.find(':');
      if (Colon == std::string_view::npos) break;
      std::string_view Name = Rest.substr(0, Colon);
      while (!Name.empty() && (Name.back() == ' ' || Name.back() == '\t')) Name.remove_suffix(1);
      while (!Name.empty() && Name.front() == ' ') Name.remove_prefix(1);
      if (!Name.empty()) Names.insert(LowerCase(std::string(Name)));
      break;
    }
  }
  return Names;
}

int64_t CodePoints(std::string_view S) {
  return std::count_if(S.begin(), S.end(), [](char Ch) { return (uint8_t(Ch) & 0xC0) != 0x80; });
}

// The unresolved-reference failure of the reader's fixups: pasting into
// another design must not fail over a popup menu the target lacks.
bool IsUnresolvedReference(const std::string& Message) {
  return Message.find("Unresolved reference to") != std::string::npos;
}

}  // namespace

std::string SelectionToText(TComponent* Root, const std::vector<TPersistent*>& Selection) {
  if (!Root) return {};
  std::vector<TComponent*> List;
  for (TComponent* C : OutermostComponents(Root, Selection))
    if (C != Root && C->Owner() == Root) List.push_back(C);
  if (List.empty()) return {};
  try {
    return ComponentsToText(List, Root);
  } catch (const Exception&) {
    return {};  // a copy that fails leaves the clipboard alone
  }
}

TWinControl* ChoosePasteParent(TWinControl* Form, const std::vector<TPersistent*>& Selection) {
  if (Selection.empty()) return Form;
  auto* C = dynamic_cast<TControl*>(Selection.front());
  if (!C) return Form;
  auto Accepts = [](TControl* X) -> TWinControl* {
    auto* W = dynamic_cast<TWinControl*>(X);
    return W && W->HasStyle(csAcceptsControls) ? W : nullptr;
  };
  if (TWinControl* W = Accepts(C)) return W;
  if (TWinControl* W = Accepts(C->Parent())) return W;
  return Form;
}

TPasteResult PasteText(TComponent* Root, TWinControl* Parent, std::string_view Text,
                       const std::function<std::string(const std::string& ClassName)>& UniqueName,
                       const std::optional<TPoint>& At) {
  TPasteResult Result;
  if (!Root || CodePoints(Text) < 5) return Result;
  if (!Parent) Parent = dynamic_cast<TWinControl*>(Root);

  std::string Binary;
  try {
    const std::vector<std::string> Blocks = ObjectTextToBinaries(Text);
    if (HasInheritedBlock(Blocks)) throw EReadError("Inherited components cannot be pasted");
    for (const std::string& B : Blocks) Binary += B;
  } catch (const Exception& E) {
    Result.Error = E.Message();
    return Result;
  }
  if (Binary.empty()) return Result;

  std::vector<TComponent*> Before;
  CollectOwned(Root, Before);
  const std::unordered_set<const TComponent*> Existing(Before.begin(), Before.end());
  std::map<std::string, TComponent*> Renamed;  // old name (lower case) -> pasted component
  std::vector<std::pair<TComponent*, std::string>> Names;

  TReadOnlyMemoryStream Stream(Binary);
  TReader Reader(Stream);
  Reader.OnFindComponentClass = [](TReader&, const std::string& ClassName, const TClassInfo*& C) {
    C = GetRegisteredClass(ClassName);
  };
  Reader.OnPropertyNotFound = [](TReader&, TPersistent*, std::string&, bool, bool&, bool& Skip) {
    Skip = true;
  };
  Reader.OnFindMethod = [](TReader&, const std::string&, TMethod&, bool& Error) { Error = false; };
  Reader.OnError = [](TReader&, const std::string& Message, bool& Handled) {
    Handled = IsUnresolvedReference(Message);
  };
  // A new name must not be one a later block of the text has: its
  // references would then find the wrong block.
  const std::unordered_set<std::string> TextNames = ComponentNamesOf(Text);
  Reader.OnSetName = [&](TReader&, TComponent* C, std::string& Name) {
    TComponent* Taken = Root->FindComponent(Name);
    if (!Taken || Taken == C) return;
    const std::string Old = LowerCase(Name);
    std::string New = UniqueName ? UniqueName(std::string(C->ClassName())) : std::string();
    if (New.empty() || TextNames.count(LowerCase(New)))
      New = CreateUniqueComponentName(Root, C->ClassName(), &TextNames);
    Name = New;
    Names.emplace_back(C, Old);
  };
  try {
    Reader.ReadComponents(Root, Parent, {});
  } catch (const Exception& E) {
    Result.Error = E.Message();
  }

  std::vector<TComponent*> After;
  CollectOwned(Root, After);
  for (TComponent* C : After)
    if (!Existing.count(C)) Result.Components.push_back(C);
  const std::unordered_set<const TComponent*> Pasted(Result.Components.begin(),
                                                     Result.Components.end());
  // A failure cuts the read short before Loaded: finish what stays.
  for (TComponent* C : Result.Components)
    if (C->HasState(csLoading)) {
      C->SetReading(false);
      C->Loaded();
    }
  for (const auto& [C, Old] : Names)
    if (Pasted.count(C)) Renamed.emplace(Old, C);
  if (!Renamed.empty())
    for (TComponent* C : Result.Components) RetargetReferences(C, Renamed, Pasted);

  // Place the group: controls in Parent's client coordinates, markers in the
  // root's, which differ by the offset of Parent's client area.
  std::vector<TComponent*> Markers;
  for (TComponent* C : Result.Components) {
    if (auto* Ctl = dynamic_cast<TControl*>(C)) {
      if (Ctl->Parent() == Parent) Result.TopLevel.push_back(Ctl);
    } else if (!C->HasParent()) {
      Markers.push_back(C);
    }
  }
  TPoint Shift{10, 10};
  if (At) {
    TPoint Offset{0, 0};
    if (auto* RootCtl = dynamic_cast<TWinControl*>(Root); RootCtl && Parent && Parent != RootCtl) {
      const TPoint PO = Parent->ClientOrigin(), RO = RootCtl->ClientOrigin();
      Offset = {TRect::SatSum(PO.X, -int64_t(RO.X)), TRect::SatSum(PO.Y, -int64_t(RO.Y))};
    }
    int64_t MinX = INT64_MAX, MinY = INT64_MAX;
    for (TControl* C : Result.TopLevel) {
      MinX = std::min<int64_t>(MinX, C->Left());
      MinY = std::min<int64_t>(MinY, C->Top());
    }
    for (TComponent* C : Markers) {
      const TPoint P = MarkerPosition(C);
      MinX = std::min<int64_t>(MinX, int64_t(P.X) - Offset.X);
      MinY = std::min<int64_t>(MinY, int64_t(P.Y) - Offset.Y);
    }
    if (MinX != INT64_MAX) Shift = {TRect::SatSum(At->X, -MinX), TRect::SatSum(At->Y, -MinY)};
  }
  for (TControl* C : Result.TopLevel)
    C->SetBounds(TRect::SatSum(C->Left(), Shift.X), TRect::SatSum(C->Top(), Shift.Y), C->Width(),
                 C->Height());
  for (TComponent* C : Markers) {
    const TPoint P = MarkerPosition(C);
    SetMarkerPosition(C, {TRect::SatSum(P.X, Shift.X), TRect::SatSum(P.Y, Shift.Y)});
  }
  return Result;
}

namespace {

// Hears which components go away while a deletion runs, whatever takes them.
class TDeleteWatch : public TComponent {
 public:
  TDeleteWatch() : TComponent(nullptr) {}
  std::unordered_set<const TComponent*> Gone;
  void Notification(TComponent* AComponent, TOperation Operation) override {
    if (Operation == TOperation::opRemove) Gone.insert(AComponent);
    TComponent::Notification(AComponent, Operation);
  }
};

// Root lives inside C: deleting C would take the design with it.
bool HoldsRoot(const TComponent* C, const TComponent* Root) {
  if (C == Root) return true;
  for (const TComponent* O = Root->Owner(); O; O = O->Owner())
    if (O == C) return true;
  if (auto* RootCtl = dynamic_cast<const TControl*>(Root))
    for (const TControl* P = RootCtl->Parent(); P; P = P->Parent())
      if (P == C) return true;
  return false;
}

}  // namespace

bool DeleteComponents(TComponent* Root, const std::vector<TPersistent*>& Selection,
                      const std::function<void(TComponent*)>& WillDestroy) {
  if (!Root || Selection.empty()) return false;
  for (TPersistent* P : Selection)
    if (auto* C = dynamic_cast<TComponent*>(P); C && HoldsRoot(C, Root)) return false;
  std::vector<TComponent*> List = OutermostComponents(Root, Selection);
  // Only the design's own components: not what an embedded frame owns.
  std::erase_if(List, [Root](TComponent* C) { return C->Owner() != Root; });
  if (List.empty()) return false;

  TDeleteWatch Watch;
  for (TComponent* C : List) C->FreeNotification(&Watch);
  bool Deleted = false;
  for (auto It = List.rbegin(); It != List.rend(); ++It) {
    TComponent* C = *It;
    if (Watch.Gone.count(C)) continue;
    if (WillDestroy) WillDestroy(C);
    // WillDestroy may have let it go already.
    if (Watch.Gone.count(C)) continue;
    C->RemoveFreeNotification(&Watch);
    Watch.Gone.insert(C);
    C->Free();
    Deleted = true;
  }
  for (TComponent* C : List)
    if (!Watch.Gone.count(C)) C->RemoveFreeNotification(&Watch);
  return Deleted;
}
