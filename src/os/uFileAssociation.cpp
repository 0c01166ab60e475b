/*
 * Models file-type association as registry keys, in two parts. TMemoryRegistry keeps Keys, a map
 * from lowered key path to lowered value names. In it, writing a key creates its missing parents,
 * keys in Locked refuse changes, and a key with subkeys cannot be deleted.
 * ToggleRegistryAssociation works through any TRegistryKeys. When .pvd's default names ProgId, it
 * restores the recorded previous handler or removes ours; otherwise it writes the ProgId keys and
 * records the handler it displaced. In both cases it then judges success by rereading .pvd.
 */
#include "uFileAssociation.h"

#include <iterator>

using namespace association;

// ---------------------------------------------------------------------------
// In-memory registry.

namespace {

// ASCII letters only, so Software\PVD and software\pvd name one key; other bytes are kept.
std::string Lower(std::string S) {
  for (char& C : S)
    if (C >= 'A' && C <= 'Z') C = char(C - 'A' + 'a');
  return S;
}

bool IsSubKey(const std::string& Child, const std::string& Parent) {
  return Child.size() > Parent.size() + 1 && Child.compare(0, Parent.size(), Parent) == 0 &&
         Child[Parent.size()] == '\\';
}

}  // namespace

bool TMemoryRegistry::KeyExists(const std::string& Key) const {
  return Keys.count(Lower(Key)) > 0;
}

bool TMemoryRegistry::ReadString(const std::string& Key, const std::string& Name,
                                 std::string& Value) {
  auto K = Keys.find(Lower(Key));
  if (K == Keys.end()) return false;
  auto V = K->second.find(Lower(Name));
  if (V == K->second.end()) return false;
  Value = V->second;
  return true;
}

bool TMemoryRegistry::WriteString(const std::string& Key, const std::string& Name,
                                  const std::string& Value) {
  // Writing a\b\c first creates a and a\b with no values.
  const std::string L = Lower(Key);
  if (Locked.count(L)) return false;
  // Creating a key creates the missing parents, as RegCreateKeyEx does.
  for (size_t P = L.find('\\'); P != std::string::npos; P = L.find('\\', P + 1))
    Keys[L.substr(0, P)];
  Keys[L][Lower(Name)] = Value;
  return true;
}

bool TMemoryRegistry::DeleteValue(const std::string& Key, const std::string& Name) {
  const std::string L = Lower(Key);
  auto K = Keys.find(L);
  if (K == Keys.end() || Locked.count(L)) return false;
  return K->second.erase(Lower(Name)) > 0;
}

bool TMemoryRegistry::DeleteKey(const std::string& Key) {
  const std::string L = Lower(Key);
  auto K = Keys.find(L);
  if (K == Keys.end() || Locked.count(L)) return false;
  // The scan walks on from K while entries still start with L. A true subkey among them refuses
  // the delete, and a sibling such as ab stops nothing.
  for (auto It = std::next(K); It != Keys.end() && It->first.compare(0, L.size(), L) == 0; ++It)
    if (IsSubKey(It->first, L)) return false;
  Keys.erase(K);
  return true;
}

// Empty means present, with no values and no subkeys; an absent key is not empty.
bool TMemoryRegistry::KeyIsEmpty(const std::string& Key) {
  const std::string L = Lower(Key);
  auto K = Keys.find(L);
  if (K == Keys.end() || !K->second.empty()) return false;
  for (auto It = std::next(K); It != Keys.end() && It->first.compare(0, L.size(), L) == 0; ++It)
    if (IsSubKey(It->first, L)) return false;
  return true;
}

// ---------------------------------------------------------------------------
// Registry model.

std::string RegistryOpenCommand(const std::string& ExePath) {
  // Both parts are quoted, so C:\My Apps\pv.exe gives "C:\My Apps\pv.exe" "%1" and spaces survive.
  return "\"" + ExePath + "\" \"%1\"";
}

bool RegistryAssociationPresent(TRegistryKeys& Registry) {
  std::string Value;
  return Registry.ReadString(Extension, "", Value) && Value == ProgId;
}

TAssociationOutcome ToggleRegistryAssociation(TRegistryKeys& Registry,
                                              const TAssociationRequest& Request) {
  TAssociationOutcome Out;
  const std::string Prog = ProgId;
  std::string Current;
  // The empty name is the key's default value.
  const bool HasCurrent = Registry.ReadString(Extension, "", Current);

  if (HasCurrent && Current == ProgId) {
    std::string Replaced;
    if (Registry.ReadString(Prog, ReplacedValueName, Replaced) && !Replaced.empty() &&
        Replaced != ProgId && Registry.WriteString(Extension, "", Replaced)) {
      Out.Restored = Replaced;
    } else {
      // Only our value goes; a ".pvd" key that others also use stays.
      Registry.DeleteValue(Extension, "");
      if (Registry.KeyIsEmpty(Extension)) Registry.DeleteKey(Extension);
    }
    // Deepest first, because DeleteKey refuses a key that still has subkeys.
    for (const std::string& Key : {Prog + "\\shell\\open\\command", Prog + "\\shell\\open",
                                   Prog + "\\shell", Prog + "\\DefaultIcon", Prog})
      Registry.DeleteKey(Key);  // one that cannot go is passed over
    // Success is read back from the store: .pvd still naming ProgId means the removal failed.
    Out.Associated = RegistryAssociationPresent(Registry);
    if (Out.Associated) {
      Out.Ok = false;
      Out.Error = "HKEY_CLASSES_ROOT\\.pvd could not be changed";
    }
  } else {
    // Here any existing non-empty handler differs from ProgId.
    if (HasCurrent && !Current.empty()) Out.Replaced = Current;
    const std::pair<std::string, std::string> Table[] = {
        {Extension, Prog},
        {Prog, Request.DisplayName},
        {Prog + "\\DefaultIcon", Request.ExePath + ",2"},
        {Prog + "\\shell\\open", Request.OpenCaption},
        {Prog + "\\shell\\open\\command", RegistryOpenCommand(Request.ExePath)},
    };
    // A failed write is only a note; the reread of .pvd below decides Ok.
    for (const auto& [Key, Value] : Table)
      if (!Registry.WriteString(Key, "", Value)) Out.Notes.push_back("HKEY_CLASSES_ROOT\\" + Key);
    // Kept in our own key, which removal deletes after giving it back.
    if (!Out.Replaced.empty())
      Registry.WriteString(Prog, ReplacedValueName, Out.Replaced);
    else
      Registry.DeleteValue(Prog, ReplacedValueName);
    Out.Associated = RegistryAssociationPresent(Registry);
    if (!Out.Associated) {
      Out.Ok = false;
      Out.Error = "HKEY_CLASSES_ROOT\\.pvd could not be written";
      Out.Replaced.clear();
    }
  }
  // Sent on every path, failed ones included.
  Registry.NotifyAssociationsChanged();
  return Out;
}
