/*
 * Runs a design document's save without any GUI. AddEvent queues handler requests keyed by their
 * full header. DesignFormRename and RootNameSaved track the root name last written to disk. Save
 * checks the path, writes the Go declaration files, then merges the requests and the rename into
 * the implementation file. SaveImplFile resets the requests and the saved name only after that
 * merge.
 */
#include "uDesignDocument.h"

#include <algorithm>

#include "lcl/classes.h"
#include "lcl/streaming/streams.h"
#include "uGoDeclaration.h"
#include "uGoNames.h"

using namespace lcl;

void TDesignDocument::AddEvent(const std::string& GoMethodName, const std::string& Params) {
  const std::string Header = HandlerHeader(DesignRoot()->Name(), GoMethodName);
  auto Same = [&](const auto& E) { return E.first == Header; };
  if (std::none_of(FPendingEvents.begin(), FPendingEvents.end(), Same))
    FPendingEvents.emplace_back(Header, Params);
}

void TDesignDocument::DesignFormRename(const std::string& OldName, const std::string& NewName) {
  // Only the first old name since the last save is kept: renaming Form1 to A and then to B keeps
  // Form1, so Rename reports Form1 to B.
  if (!OldName.empty() && FSavedRootName.empty()) FSavedRootName = OldName;
}

void TDesignDocument::RootNameSaved() {
  FSavedRootName = DesignRoot()->Name();
}

TRenameRecord TDesignDocument::Rename() const {
  const std::string Current = DesignRoot()->Name();
  return {!FSavedRootName.empty() && FSavedRootName != Current, FSavedRootName, Current};
}

void TDesignDocument::CheckFileName(const std::string& Path, bool GoEmbed) {
  const std::string Problem = GoFileNameProblem(Path, GoEmbed);
  if (!Problem.empty()) throw Exception("Cannot save as \"" + Path + "\": " + Problem);
}

void TDesignDocument::SaveGoFile(const std::string& Path, bool GoEmbed) {
  CheckFileName(Path, GoEmbed);
  WriteGoDeclarationFile(FDesignForm, Path, FIsFrame, GoEmbed);
}

void TDesignDocument::SaveImplFile() {
  const std::string Path = ImplFileName(GoFileName(FileName));
  std::vector<std::string> Lines;
  bool Exists = FileExists(Path);
  if (Exists) {
    TMemoryStream Old;
    Old.LoadFromFile(Path);
    // The existing file is split into lines with any line-break style, and the comparison below is
    // against those lines joined with CRLF.
    Lines = ImplFileLines(std::string(Old.View()));
  }
  const std::string Text = UpdatedImplText(Lines, DesignRoot()->Name(), FPendingEvents, Rename());
  // Rewriting a file that gains nothing would only change its line breaks.
  if (!Exists || Text != ImplLinesText(Lines)) WriteFileIfChanged(Path, Text);
  FPendingEvents.clear();
  RootNameSaved();
}

void TDesignDocument::Save(bool GoEmbed) {
  CheckFileName(FileName, GoEmbed);
  SaveGoFile(FileName, GoEmbed);
  SaveImplFile();
  if (OnClearModified) OnClearModified();
}
