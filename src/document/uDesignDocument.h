// What saving a document needs, without any GUI: the design file path, the
// document kind, the Go source style, the event handlers requested since the
// last save and the names of the root and its components as the files on
// disk know them. A design session owns one; pvdgen runs the same save.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/uGoImplementation.h"
#include "codegen/uGoText.h"

class THandlerRenames;

namespace lcl {
class TComponent;
}

class TDesignDocument {
 public:
  TDesignDocument(lcl::TComponent* DesignForm, bool IsFrame, lcl::TComponent* FrameRoot = nullptr);
  ~TDesignDocument();
  TDesignDocument(const TDesignDocument&) = delete;
  TDesignDocument& operator=(const TDesignDocument&) = delete;

  lcl::TComponent* DesignForm() const { return FDesignForm; }
  lcl::TComponent* FrameRoot() const { return FFrameRoot; }
  lcl::TComponent* DesignRoot() const { return FIsFrame && FFrameRoot ? FFrameRoot : FDesignForm; }
  bool IsFrame() const { return FIsFrame; }
  std::string FileName;  // empty until opened from or first saved to a file
  // Refuse a save whose Go declarations another design's generated
  // declaration file in the folder already makes (GoDeclarationClashProblem).
  // pvdgen turns it on; the designer does not yet, as a Save As in the same
  // folder leaves the old declaration file behind and would be refused.
  bool CheckOtherDesigns = false;

  // How the Go files are laid out (Binding unless set); the implementation
  // file, once written, keeps its own line breaks whatever the style.
  void SetGoSourceStyle(TGoSourceStyle Style) { FStyle = Style; }
  TGoSourceStyle GoSourceStyle() const { return FStyle; }

  // { event handler requests }
  // Records "func (f *T<root>) <Method>" -> Params; the first request wins.
  // A conventional handler of a component follows the component's renames
  // until it is written.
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

  // { renames }
  // The implementation file names the root as it was at the last save; a
  // save replaces that name by the current one, however many renames came
  // between. An empty old name (the first naming) is not a rename.
  void DesignFormRename(const std::string& OldName, const std::string& NewName);
  // The current names of the root and of its components are what the files
  // on disk say (after reading a design, and after each save). A save
  // renames the handlers "On<old><Event>" of a component renamed since then
  // to "On<new><Event>", unless a method of the new name exists.
  void RootNameSaved();
  // The name the files on disk have, as a crash backup recorded it.
  void SetSavedRootName(const std::string& Name) { FSavedRootName = Name; }
  TRenameRecord Rename() const;
  // The handlers the last save left under their old names, each as
  // "OnbtnOKClick (OnBtnSaveClick already exists)"; empty when none.
  const std::vector<std::string>& UnrenamedHandlers() const { return FUnrenamed; }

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
  // left as it is, byte for byte; one that does keeps its line breaks and
  // UTF-8 byte-order mark. UTF-16 is written as UTF-8, and refused when it
  // would not convert without loss.
  void SaveImplFile();
  // SaveGoFile(FileName) and SaveImplFile as one save, then OnClearModified;
  // a failure leaves the document modified.
  void Save(bool GoEmbed);
  std::function<void()> OnClearModified;
  // Saves Stream as the design (the design file and the Go resource) instead
  // of a stream written from the components: for a design read with parts
  // the components could not take (unknown classes and properties), which
  // a stream written from them would drop. Only for a design not edited
  // since it was read.
  void KeepDesignStream(std::string Stream) { FKeptStream = std::move(Stream); }

 private:
  struct TTarget {
    std::string Path, Data;
  };
  // The Go declaration targets of Path, the design file last.
  std::vector<TTarget> GoTargets(const std::string& Path, bool GoEmbed);
  // The implementation file's target; none when the file gains nothing.
  // Unrenamed gets the handlers whose new name is taken.
  std::vector<TTarget> ImplTargets(std::vector<std::string>& Unrenamed) const;
  // Everything the files know is now what the design says.
  void Saved(std::vector<std::string> Unrenamed);
  void CheckNames(const std::string& Path, const std::vector<TTarget>& Targets);
  void WriteTargets(const std::vector<TTarget>& Targets, const std::string& Path, bool GoEmbed);
  lcl::TComponent* FDesignForm;
  lcl::TComponent* FFrameRoot;
  bool FIsFrame;
  TGoSourceStyle FStyle = TGoSourceStyle::Binding;
  TPendingEvents FPendingEvents;
  std::string FSavedRootName;  // empty: no name known to be on disk
  std::optional<std::string> FKeptStream;
  std::unique_ptr<THandlerRenames> FHandlerRenames;
  std::vector<std::string> FUnrenamed;
  struct THandlerCache {
    std::string Path, Root;
    int64_t Stamp = -1, Size = -1;
    size_t Pending = 0;
    std::vector<THandlerMethod> Methods;
  };
  mutable THandlerCache FHandlers;
};
