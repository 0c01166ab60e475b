// The implementation file that belongs to the user: created from a template,
// afterwards only extended with handler stubs and mended after a rename.
#pragma once

#include <string>
#include <utility>
#include <vector>

// Method header -> parameter list, in request order; a header occurs once.
using TPendingEvents = std::vector<std::pair<std::string, std::string>>;

struct TRenameRecord {
  bool NameChanged = false;
  std::string OldName, NewName;
};

// "func (f *T<Root>) <Method>"
std::string HandlerHeader(const std::string& RootName, const std::string& GoMethodName);
std::string ImplTemplateText(const std::string& RootName);

// Decodes a file's bytes as lines: a byte-order mark decides the encoding
// (UTF-8, UTF-16 LE/BE) and is dropped, otherwise UTF-8; any line break ends
// a line.
std::vector<std::string> ImplFileLines(const std::string& Bytes);
// The lines joined with CR LF, each line ended by one.
std::string ImplLinesText(const std::vector<std::string>& Lines);

// The new text of an implementation file whose current lines are Lines (empty
// when it does not exist): template when empty, stubs for the pending handlers
// whose header is not there yet (adding the import of the binding's types
// package when a new stub needs it and the file lacks it), then the rename
// replacements.
std::string UpdatedImplText(const std::vector<std::string>& Lines, const std::string& RootName,
                            const TPendingEvents& Pending, const TRenameRecord& Rename);
