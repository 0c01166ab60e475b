// What saving a document needs, without any GUI: the design file path, the
// document kind, the event handlers requested since the last save and the
// record of the design form's last rename. A design session owns one; pvdgen
// runs the same save.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/uGoImplementation.h"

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
  // The requests as a crash backup kept them, headers and all.
  void SetPendingEvents(TPendingEvents Events) { FPendingEvents = std::move(Events); }
  struct THandlerMethod {
    std::string GoName;  // "OnButton1Click"
    std::string Params;  // "sender vcl.IObject"
  };
  // The handler methods of the root's type: those the implementation file
  // has (read again only when it changed on disk) and those requested since.
  const std::vector<THandlerMethod>& HandlerMethods() const;

  // { renames of the design root }
  // The implementation file names the root as it was at the last save; a
  // save replaces that name by the current one, however many renames came
  // between. An empty old name (the first naming) is not a rename.
  void DesignFormRename(const std::string& OldName, const std::string& NewName);
  // The root's current name is what the files on disk say (after reading a
  // design, and after each save).
  void RootNameSaved();
  // The name the files on disk have, as a crash backup recorded it.
  void SetSavedRootName(const std::string& Name) { FSavedRootName = Name; }
  TRenameRecord Rename() const;

  // { saving }
  // Every save raises, before anything is written, when the Go files of the
  // design could not build or would replace a file the design does not own
  // (CheckFileName), when a name of the design breaks the generated Go code
  // (GoDesignNamesProblem), or when a file that would change is read-only.
  // It then removes temporary files a killed save left beside its targets,
  // and writes the Go files before the design file, so a design file never
  // claims a save that did not finish.
  static void CheckFileName(const std::string& Path, bool GoEmbed);
  // The design file Path and its Go declaration file (plus main.go and 0.go
  // when missing).
  void SaveGoFile(const std::string& Path, bool GoEmbed);
  // Requests and the rename record are consumed only once the file is
  // written, so a failed save loses neither. A file that gains nothing is
  // left as it is, byte for byte.
  void SaveImplFile();
  // SaveGoFile(FileName) and SaveImplFile as one save, then OnClearModified;
  // a failure leaves the document modified.
  void Save(bool GoEmbed);
  std::function<void()> OnClearModified;

 private:
  struct TTarget {
    std::string Path, Data;
  };
  // The Go declaration targets of Path, the design file last.
  std::vector<TTarget> GoTargets(const std::string& Path, bool GoEmbed);
  // The implementation file's target; none when the file gains nothing.
  std::vector<TTarget> ImplTargets() const;
  void CheckNames(const std::string& Path, const std::vector<TTarget>& Targets);
  void WriteTargets(const std::vector<TTarget>& Targets, const std::string& Path, bool GoEmbed);
  lcl::TComponent* FDesignForm;
  lcl::TComponent* FFrameRoot;
  bool FIsFrame;
  TPendingEvents FPendingEvents;
  std::string FSavedRootName;  // empty: no name known to be on disk
  struct THandlerCache {
    std::string Path, Root;
    int64_t Stamp = -1, Size = -1;
    size_t Pending = 0;
    std::vector<THandlerMethod> Methods;
  };
  mutable THandlerCache FHandlers;
};
