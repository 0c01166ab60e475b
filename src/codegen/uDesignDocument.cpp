#include "uDesignDocument.h"

#include <algorithm>

#include "lcl/classes.h"
#include "lcl/streams.h"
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
  if (OldName.empty()) return;
  FRename = {true, OldName, NewName};
}

void TDesignDocument::SaveGoFile(const std::string& Path, bool GoEmbed) {
  WriteGoDeclarationFile(FDesignForm, Path, FIsFrame, GoEmbed);
}

void TDesignDocument::SaveImplFile() {
  const std::string Path = ImplFileName(GoFileName(FileName));
  std::vector<std::string> Lines;
  if (FileExists(Path)) {
    TMemoryStream Old;
    Old.LoadFromFile(Path);
    Lines = ImplFileLines(std::string(Old.View()));
  }
  WriteFileIfChanged(Path, UpdatedImplText(Lines, DesignRoot()->Name(), FPendingEvents, FRename));
  FPendingEvents.clear();
  FRename.NameChanged = false;
}

void TDesignDocument::Save(bool GoEmbed) {
  SaveGoFile(FileName, GoEmbed);
  SaveImplFile();
  if (OnClearModified) OnClearModified();
}
