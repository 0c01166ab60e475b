// TStrings and TStringList: the platform's string lists, with optional
// objects per line. TStrings keeps the storage abstract so controls can bind
// a list to their own data (a memo's lines, a combo box's items).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "classes.h"

namespace lcl {

class TStrings : public TPersistent {
 public:
  ~TStrings() override;

  // { storage, served by descendants }
  virtual int Count() const = 0;
  virtual std::string Get(int Index) const = 0;
  virtual void Put(int Index, const std::string& S);
  virtual void* GetObject(int Index) const { return nullptr; }
  virtual void PutObject(int Index, void* AObject) {}
  virtual void Insert(int Index, const std::string& S) = 0;
  virtual void Delete(int Index) = 0;
  virtual void Clear() = 0;

  std::string Strings(int Index) const { return Get(Index); }
  void SetStrings(int Index, const std::string& S) { Put(Index, S); }
  void* Objects(int Index) const { return GetObject(Index); }
  void SetObjects(int Index, void* AObject) { PutObject(Index, AObject); }

  virtual int Add(const std::string& S);
  int AddObject(const std::string& S, void* AObject);
  void InsertObject(int Index, const std::string& S, void* AObject);
  void AddStrings(const TStrings& Source);
  virtual void Exchange(int Index1, int Index2);
  virtual void Move(int CurIndex, int NewIndex);
  // Case-insensitive unless the list says otherwise; -1 when absent.
  virtual int IndexOf(std::string_view S) const;
  int IndexOfObject(const void* AObject) const;
  bool Equals(const TStrings& Other) const;

  // { name=value lines }
  char NameValueSeparator() const { return FNameValueSeparator; }
  void SetNameValueSeparator(char Value) { FNameValueSeparator = Value; }
  int IndexOfName(std::string_view Name) const;
  std::string Names(int Index) const;
  std::string ValueFromIndex(int Index) const;
  std::string Values(std::string_view Name) const;
  // An empty value removes the line, as the platform does.
  void SetValues(std::string_view Name, const std::string& Value);

  // { text: every line followed by LineBreak; CR, LF and CRLF all split }
  std::string Text() const;
  virtual void SetText(std::string_view Value);
  const std::string& LineBreak() const { return FLineBreak; }
  void SetLineBreak(const std::string& Value) { FLineBreak = Value; }

  // { change notification, batched between BeginUpdate and EndUpdate }
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  std::function<void(TStrings&)> OnChanging;
  std::function<void(TStrings&)> OnChange;

  void Assign(const TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

 protected:
  explicit TStrings(const TClassInfo* Class) : TPersistent(Class) {}
  // Called when the first BeginUpdate starts and the last EndUpdate ends.
  virtual void SetUpdateState(bool Updating) {}
  virtual bool SameString(std::string_view A, std::string_view B) const;
  void Changing();
  void Changed();
  void CheckIndex(int Index, int Limit) const;

 private:
  void ReadData(TReader& Reader);
  void WriteData(TWriter& Writer) const;

  int FUpdateCount = 0;
  char FNameValueSeparator = '=';
  std::string FLineBreak = sLineBreakDefault();
  static std::string sLineBreakDefault();
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
 public:
  TStringList();
  explicit TStringList(const TClassInfo* Class) : TStrings(Class) {}
  ~TStringList() override;
  static const TClassInfo& StaticClass();

  int Count() const override { return int(FList.size()); }
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  void* GetObject(int Index) const override;
  void PutObject(int Index, void* AObject) override;
  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override;
  int Add(const std::string& S) override;
  void Exchange(int Index1, int Index2) override;
  int IndexOf(std::string_view S) const override;

  // { sorting }
  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  void Sort();
  // Binary search of a sorted list: true when found; Index is where S is or belongs.
  bool Find(std::string_view S, int& Index) const;

 protected:
  void SetUpdateState(bool Updating) override;
  bool SameString(std::string_view A, std::string_view B) const override;

 private:
  int Compare(std::string_view A, std::string_view B) const;
  struct TItem {
    std::string S;
    void* Object;
  };
  std::vector<TItem> FList;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = TDuplicates::dupIgnore;
};

// Makes every TStrings-typed property of the catalogue get a working list.
void RegisterStringListClasses();

}  // namespace lcl
