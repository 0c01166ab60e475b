// Locating and reading test data: our own under tests/data, the public
// real-world corpus in the shared folder beside the checkout (optional).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testdata {

std::string DataDir();                   // tests/data
std::optional<std::string> SharedDir();  // ../shared when present
std::string ReadFile(const std::string& Path);
bool FileExists(const std::string& Path);
void WriteFile(const std::string& Path, const std::string& Data);
// A fresh empty directory for one test, removed at process exit.
std::string TempDir();

// Runs a program (no shell) in Dir with extra environment entries; stdout and
// stderr together in Output. Status is the exit code, -1 when it did not run.
struct TProcessResult {
  int Status = -1;
  std::string Output;
};
TProcessResult RunProcess(const std::vector<std::string>& Argv, const std::string& Dir = {},
                          const std::vector<std::string>& ExtraEnv = {});
// The full path of a program found on PATH, or empty.
std::string FindProgram(const std::string& Name);

// One row of a corpus manifest.tsv, by column name.
struct TManifestRow {
  std::map<std::string, std::string> Fields;
  const std::string& operator[](const std::string& Column) const;
};
std::vector<TManifestRow> ReadManifest(const std::string& Path);

}  // namespace testdata
