// How a save replaces a file: through a temporary file of this program's own
// beside it, renamed over the target once written and flushed, so a failed
// save leaves the previous file whole. Only regular files are replaced.
#pragma once

#include <string>
#include <string_view>

// The temporary names a save uses: ".pvdsave-" and six letters or digits.
// Short, so any name the folder can hold can also be saved to, and
// distinctive, so a user's ".x.go.backup" is never taken for one of them.
inline constexpr std::string_view SaveTempPrefix = ".pvdsave-";
bool IsSaveTempName(std::string_view FileName);

// Raises EFCreateError naming FileName when it exists and is not a regular
// file (a symbolic link, named pipe, device, socket or folder): a save never
// puts a regular file in the place of one, nor writes through it.
void CheckRegularTarget(const std::string& FileName);

// Replaces FileName with Data atomically; a new file gets the usual
// permissions, a replaced one keeps its own. Raises EFCreateError (not a
// regular file, read-only, no temporary file) or EWriteError.
void SaveFileReplacing(const std::string& FileName, std::string_view Data);
// Leaves FileName alone (time stamp and all) when it already holds exactly
// Data; otherwise SaveFileReplacing. Answers whether it wrote.
bool SaveFileIfChanged(const std::string& FileName, std::string_view Data);

// Removes from Folder ("" for the current one, a trailing "/" allowed) the temporary files of saves
// that were killed; answers how many went. See the .cpp for what counts.
int RemoveKilledSaveTemps(const std::string& Folder);
