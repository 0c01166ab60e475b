// What saving a document needs, without any GUI: the design file path, the
// document kind, the event handlers requested since the last save and the
// record of the design form's last rename. The editor frame owns one; pvdgen
// runs the same save.
#pragma once

#include <functional>
#include <string>

#include "uGoImplementation.h"

namespace lcl {
class TComponent;
}

class TDesignDocument {
 public:
  TDesignDocument(lcl::TComponent* DesignForm, bool IsFrame, lcl::TComponent* FrameRoot = nullptr)
      : FDesignForm(DesignForm), FFrameRoot(FrameRoot), FIsFrame(IsFrame) {}

  lcl::TComponent* DesignForm() const { return FDesignForm; }
  lcl::TComponent* FrameRoot() const { return FFrameRoot; }
  lcl::TComponent* DesignRoot() const { return FIsFrame && FFrameRoot ? FFrameRoot : FDesignForm; }
  bool IsFrame() const { return FIsFrame; }
  std::string FileName;  // empty until opened from or first saved to a file

  // { event handler requests }
  // Records "func (f *T<root>) <Method>" -> Params; the first request wins.
  void AddEvent(const std::string& GoMethodName, const std::string& Params);
  const TPendingEvents& PendingEvents() const { return FPendingEvents; }

  // { renames of the design root }
  // The implementation file names the root as it was at the last save; a
  // save replaces that name by the current one, however many renames came
  // between. An empty old name (the first naming) is not a rename.
  void DesignFormRename(const std::string& OldName, const std::string& NewName);
  // The root's current name is what the files on disk say (after reading a
  // design, and after each save).
  void RootNameSaved();
  TRenameRecord Rename() const;

  // { saving }
  // Raises, before anything is written, when the Go files of Path could not
  // build (see GoFileNameProblem).
  static void CheckFileName(const std::string& Path, bool GoEmbed);
  void SaveGoFile(const std::string& Path, bool GoEmbed);
  // Requests and the rename record are consumed only once the file is
  // written, so a failed save loses neither. A file that gains nothing is
  // left as it is, byte for byte.
  void SaveImplFile();
  // SaveGoFile(FileName), SaveImplFile, then OnClearModified; a failing step
  // stops the sequence and leaves the document modified.
  void Save(bool GoEmbed);
  std::function<void()> OnClearModified;

 private:
  lcl::TComponent* FDesignForm;
  lcl::TComponent* FFrameRoot;
  bool FIsFrame;
  TPendingEvents FPendingEvents;
  std::string FSavedRootName;  // empty: no name known to be on disk
};
