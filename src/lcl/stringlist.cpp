/*
 * Builds list behaviour for TStrings purely on top of the storage calls a descendant supplies
 * (Count, Get, Put, Insert, Delete, Clear and the object slots), while TStringList supplies them
 * with a vector of string/object pairs that it can keep sorted. Every change passes through
 * Changing and Changed, which stay silent while the update count is above zero. BeginUpdate and
 * EndUpdate call SetUpdateState only at the outermost level, and TStringList turns that into a
 * single Changing/Changed pair for the whole batch. For streaming, the strings are read and
 * written as a list under the defined property "Strings".
 */
#include "stringlist.h"

#include <algorithm>

#include "lcl/streaming/filer.h"
#include "lcl/streaming/reader.h"
#include "lcl/streaming/writer.h"

namespace lcl {

namespace {

// Only A to Z are folded, so bytes of 0x80 and above, such as UTF-8 letters, keep their case.
char LowerAscii(char C) {
  return C >= 'A' && C <= 'Z' ? char(C + 32) : C;
}

// Compares bytes as unsigned after folding, and a proper prefix ranks first: "abc" vs "ABD" gives
// -1 because 'c' (99) < 'd' (100), and "ab" vs "abc" gives -1.
int CompareText(std::string_view A, std::string_view B) {
  size_t N = std::min(A.size(), B.size());
  for (size_t I = 0; I < N; ++I) {
    unsigned char X = uint8_t(LowerAscii(A[I])), Y = uint8_t(LowerAscii(B[I]));
    if (X != Y) return X < Y ? -1 : 1;
  }
  return A.size() == B.size() ? 0 : A.size() < B.size() ? -1 : 1;
}

// Used when the catalogue does not list the class (early start-up, tests).
const TClassInfo FallbackStringList{.Name = "TStringList", .UnitName = "Classes"};

// The class info passed in is handed to the list, so the instance reports that class while its
// storage is a TStringList.
TPersistent* NewStringList(const TClassInfo* Class) {
  return new TStringList(Class);
}

}  // namespace

// { TStrings }

TStrings::~TStrings() = default;

std::string TStrings::sLineBreakDefault() {
#ifdef _WIN32
  return "\r\n";
#else
  return "\n";
#endif
}

void TStrings::CheckIndex(int Index, int Limit) const {
  // Limit is exclusive, and Insert passes Count()+1 so that Index == Count (append) is accepted.
  if (Index < 0 || Index >= Limit)
    throw EStringListError("List index (" + std::to_string(Index) + ") out of bounds");
}

// The object is read before Delete drops it and is reinserted with the new string; the update
// batch makes the listeners see one change.
void TStrings::Put(int Index, const std::string& S) {
  void* Obj = GetObject(Index);
  BeginUpdate();
  Delete(Index);
  InsertObject(Index, S, Obj);
  EndUpdate();
}

int TStrings::Add(const std::string& S) {
  int Index = Count();
  Insert(Index, S);
  return Index;
}

// Add is virtual and returns where the string landed, so on a sorted list the object is attached
// at the sorted position, not at the end.
int TStrings::AddObject(const std::string& S, void* AObject) {
  int Index = Add(S);
  PutObject(Index, AObject);
  return Index;
}

void TStrings::InsertObject(int Index, const std::string& S, void* AObject) {
  Insert(Index, S);
  PutObject(Index, AObject);
}

void TStrings::AddStrings(const TStrings& Source) {
  BeginUpdate();
  for (int I = 0; I < Source.Count(); ++I) AddObject(Source.Get(I), Source.GetObject(I));
  EndUpdate();
}

void TStrings::Exchange(int Index1, int Index2) {
  BeginUpdate();
  std::string S1 = Get(Index1), S2 = Get(Index2);
  void* O1 = GetObject(Index1);
  void* O2 = GetObject(Index2);
  Put(Index1, S2);
  PutObject(Index1, O2);
  Put(Index2, S1);
  PutObject(Index2, O1);
  EndUpdate();
}

// NewIndex counts in the list after the removal: ["a","b","c"] with Move(0,2) deletes "a" to give
// ["b","c"], then inserts it at 2 to give ["b","c","a"].
void TStrings::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  BeginUpdate();
  std::string S = Get(CurIndex);
  void* Obj = GetObject(CurIndex);
  Delete(CurIndex);
  InsertObject(NewIndex, S, Obj);
  EndUpdate();
}

bool TStrings::SameString(std::string_view A, std::string_view B) const {
  return CompareText(A, B) == 0;
}

// A linear scan through the virtual SameString, so a TStringList's CaseSensitive setting applies
// here.
int TStrings::IndexOf(std::string_view S) const {
  for (int I = 0, N = Count(); I < N; ++I)
    if (SameString(Get(I), S)) return I;
  return -1;
}

int TStrings::IndexOfObject(const void* AObject) const {
  for (int I = 0, N = Count(); I < N; ++I)
    if (GetObject(I) == AObject) return I;
  return -1;
}

// Compares strings exactly (case-sensitive) and ignores the attached objects.
bool TStrings::Equals(const TStrings& Other) const {
  if (Count() != Other.Count()) return false;
  for (int I = 0, N = Count(); I < N; ++I)
    if (Get(I) != Other.Get(I)) return false;
  return true;
}

// Only lines that contain the separator count, the name is everything before its first occurrence,
// and the first matching line wins.
int TStrings::IndexOfName(std::string_view Name) const {
  for (int I = 0, N = Count(); I < N; ++I) {
    std::string S = Get(I);
    size_t P = S.find(FNameValueSeparator);
    if (P != std::string::npos && SameString(std::string_view(S).substr(0, P), Name)) return I;
  }
  return -1;
}

std::string TStrings::Names(int Index) const {
  std::string S = Get(Index);
  size_t P = S.find(FNameValueSeparator);
  return P == std::string::npos ? std::string() : S.substr(0, P);
}

std::string TStrings::ValueFromIndex(int Index) const {
  std::string S = Get(Index);
  size_t P = S.find(FNameValueSeparator);
  // Splits at the first separator, so "a=b=c" yields the value "b=c".
  return P == std::string::npos ? std::string() : S.substr(P + 1);
}

std::string TStrings::Values(std::string_view Name) const {
  int I = IndexOfName(Name);
  return I < 0 ? std::string() : ValueFromIndex(I);
}

void TStrings::SetValues(std::string_view Name, const std::string& Value) {
  // Uses the current separator; the first line with that name is replaced in place, otherwise the
  // line is appended.
  std::string Line = std::string(Name) + FNameValueSeparator + Value;
  int I = IndexOfName(Name);
  if (I < 0)
    Add(Line);
  else
    Put(I, Line);
}

// The last line also gets a break: ["a","b"] with "\n" gives "a\nb\n", and an empty list gives "".
std::string TStrings::Text() const {
  std::string Out;
  for (int I = 0, N = Count(); I < N; ++I) {
    Out += Get(I);
    Out += FLineBreak;
  }
  return Out;
}

void TStrings::SetText(std::string_view Value) {
  BeginUpdate();
  Clear();
  size_t P = 0;
  while (P < Value.size()) {
    // "a\r\nb\n\nc" yields a, b, "", c; a lone CR is one break, and "\n\r" is two breaks, with an
    // empty line between them.
    size_t E = Value.find_first_of("\r\n", P);
    if (E == std::string_view::npos) E = Value.size();
    Add(std::string(Value.substr(P, E - P)));
    P = E;
    // CR LF is one break; a final break adds no empty line.
    if (P < Value.size() && Value[P] == '\r') ++P;
    if (P < Value.size() && Value[P] == '\n') ++P;
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  // SetUpdateState(true) runs while the count is still 0, so a Changing it triggers is not
  // suppressed.
  if (FUpdateCount == 0) SetUpdateState(true);
  ++FUpdateCount;
}

void TStrings::EndUpdate() {
  // An unmatched EndUpdate is ignored rather than driving the count negative.
  if (FUpdateCount == 0) return;
  // The count reaches 0 before SetUpdateState(false), so the Changed it triggers does notify.
  if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::Changing() {
  if (FUpdateCount == 0 && OnChanging) OnChanging(*this);
}

void TStrings::Changed() {
  if (FUpdateCount != 0) return;
  if (OnChange) OnChange(*this);
  // The control showing the list follows it.
  NotifyOwnerOfChange(this);
}

void TStrings::Assign(const TPersistent* Source) {
  auto* Src = dynamic_cast<const TStrings*>(Source);
  if (!Src) return TPersistent::Assign(Source);
  // Self-assignment must stop here, because Clear would otherwise empty the source before it is
  // copied.
  if (Src == this) return;
  BeginUpdate();
  Clear();
  FNameValueSeparator = Src->FNameValueSeparator;
  FLineBreak = Src->FLineBreak;
  AddStrings(*Src);
  EndUpdate();
}

void TStrings::DefineProperties(TFiler* Filer) {
  // HasData is false for an empty list, so no "Strings" entry is written for it.
  Filer->DefineProperty(
      "Strings", [this](TReader& R) { ReadData(R); }, [this](TWriter& W) { WriteData(W); },
      Count() > 0);
}

void TStrings::ReadData(TReader& Reader) {
  Reader.ReadListBegin();
  BeginUpdate();
  try {
    // Reading replaces the content; on a sorted list, Add reorders the strings and may drop
    // duplicates.
    Clear();
    while (!Reader.EndOfList()) Add(Reader.ReadString());
  } catch (...) {
    // Rebalances the update count before the error propagates, so the list is not left stuck in
    // update mode.
    EndUpdate();
    throw;
  }
  EndUpdate();
  Reader.ReadListEnd();
}

void TStrings::WriteData(TWriter& Writer) const {
  Writer.WriteListBegin();
  // Only the strings are streamed; attached objects are not.
  for (int I = 0, N = Count(); I < N; ++I) Writer.WriteString(Get(I));
  Writer.WriteListEnd();
}

// { TStringList }

const TClassInfo& TStringList::StaticClass() {
  // Resolved once, on first call: if the catalogue lacks TStringList at that moment, the fallback
  // is kept for the life of the program.
  static const TClassInfo* Info = [] {
    const TClassInfo* C = FindClassInfo("TStringList");
    return C ? C : &FallbackStringList;
  }();
  return *Info;
}

TStringList::TStringList() : TStrings(&StaticClass()) {}

TStringList::~TStringList() = default;

std::string TStringList::Get(int Index) const {
  CheckIndex(Index, Count());
  return FList[size_t(Index)].S;
}

void TStringList::Put(int Index, const std::string& S) {
  // Replacing a string in place could break the sort order, so sorted lists refuse it.
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index, Count());
  Changing();
  FList[size_t(Index)].S = S;
  Changed();
}

void* TStringList::GetObject(int Index) const {
  CheckIndex(Index, Count());
  return FList[size_t(Index)].Object;
}

void TStringList::PutObject(int Index, void* AObject) {
  CheckIndex(Index, Count());
  Changing();
  FList[size_t(Index)].Object = AObject;
  Changed();
}

void TStringList::Insert(int Index, const std::string& S) {
  if (FSorted) throw EStringListError("Operation not allowed on sorted list");
  CheckIndex(Index, Count() + 1);
  Changing();
  // New items start with no object.
  FList.insert(FList.begin() + Index, TItem{S, nullptr});
  Changed();
}

void TStringList::Delete(int Index) {
  CheckIndex(Index, Count());
  Changing();
  FList.erase(FList.begin() + Index);
  Changed();
}

void TStringList::Clear() {
  // Clearing an empty list sends no notification.
  if (FList.empty()) return;
  Changing();
  FList.clear();
  Changed();
}

int TStringList::Add(const std::string& S) {
  if (!FSorted) {
    Changing();
    FList.push_back(TItem{S, nullptr});
    Changed();
    return Count() - 1;
  }
  int Index = 0;
  // Find leaves Index at the first equal item, so with dupAccept a new "b" in ["a","b","c"] goes
  // in at index 1, ahead of the existing "b".
  if (Find(S, Index)) {
    // The existing index is returned and the list is left unchanged.
    if (FDuplicates == TDuplicates::dupIgnore) return Index;
    if (FDuplicates == TDuplicates::dupError)
      throw EStringListError("String list does not allow duplicates");
  }
  Changing();
  FList.insert(FList.begin() + Index, TItem{S, nullptr});
  Changed();
  return Index;
}

void TStringList::Exchange(int Index1, int Index2) {
  CheckIndex(Index1, Count());
  CheckIndex(Index2, Count());
  Changing();
  std::swap(FList[size_t(Index1)], FList[size_t(Index2)]);
  Changed();
}

int TStringList::Compare(std::string_view A, std::string_view B) const {
  // Case-insensitive ordering uses the ASCII-only CompareText; case-sensitive ordering compares
  // raw bytes.
  return FCaseSensitive ? A.compare(B) : CompareText(A, B);
}

bool TStringList::SameString(std::string_view A, std::string_view B) const {
  return Compare(A, B) == 0;
}

int TStringList::IndexOf(std::string_view S) const {
  // Binary search relies on the list being ordered by the current Compare.
  if (!FSorted) return TStrings::IndexOf(S);
  int Index = 0;
  return Find(S, Index) ? Index : -1;
}

bool TStringList::Find(std::string_view S, int& Index) const {
  // First match of equal strings, so duplicates are found from their start.
  auto It =
      std::lower_bound(FList.begin(), FList.end(), S,
                       [this](const TItem& I, std::string_view V) { return Compare(I.S, V) < 0; });
  // With ["a","b","b","c"], Find("b") sets Index 1 and returns true, while Find("bb") sets Index 3
  // and returns false.
  Index = int(It - FList.begin());
  return It != FList.end() && Compare(It->S, S) == 0;
}

void TStringList::Sort() {
  Changing();
  // A stable sort keeps equal strings in their prior order, and objects travel with their strings.
  std::stable_sort(FList.begin(), FList.end(),
                   [this](const TItem& A, const TItem& B) { return Compare(A.S, B.S) < 0; });
  Changed();
}

void TStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  // The list is sorted before the flag is set; clearing the flag keeps the current order.
  if (Value) Sort();
  FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  // The order can change with case: ["a","B"] is sorted case-insensitively, but case-sensitively
  // 'B' (66) comes before 'a' (97).
  if (FSorted) Sort();
}

// Turns a whole update batch into one Changing at its start and one Changed at its end.
void TStringList::SetUpdateState(bool Updating) {
  if (Updating)
    Changing();
  else
    Changed();
}

void RegisterStringListClasses() {
  // Factories are found through ancestors; the descendants are named too so a
  // class whose ancestor chain is incomplete still gets a list.
  for (const char* Name :
       {"TStrings", "TStringList", "TTextStrings", "TCustomMemoStrings", "TRadioGroupStringList",
        "TCheckGroupStringList", "TExtendedStringList", "TStringListUTF8Fast", "TValueListStrings",
        "TShortCutList", "TListBoxStrings", "TComboBoxStrings"})
    RegisterPersistentFactory(Name, NewStringList);
}

}  // namespace lcl
