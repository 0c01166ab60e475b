// Locating and reading test data: our own under tests/data, the public
// real-world corpus in the shared folder beside the checkout (optional).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testdata {

std::string DataDir();                     // tests/data
std::optional<std::string> SharedDir();    // ../shared when present
std::string ReadFile(const std::string& Path);
bool FileExists(const std::string& Path);
void WriteFile(const std::string& Path, const std::string& Data);
// A fresh empty directory for one test, removed at process exit.
std::string TempDir();

// One row of a corpus manifest.tsv, by column name.
struct TManifestRow {
  std::map<std::string, std::string> Fields;
  const std::string& operator[](const std::string& Column) const;
};
std::vector<TManifestRow> ReadManifest(const std::string& Path);

}  // namespace testdata
