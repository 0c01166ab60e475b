// TDesignSession: one open design, whatever shows it: its document (file,
// kind, handler requests, rename record), its undo history, the design
// stream as last saved and the file as it was on disk then.
//
// Modified means the history is not at its save point; undoing back to it
// is unmodified again. A restored crash copy is marked modified explicitly:
// it was never saved here. Every change of the design ends in Changed(),
// which the views listen to.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/uDesignDocument.h"

class TDesignUndo;

namespace lcl {
class TComponent;
}

// What a file on disk looked like: size, modification time and a hash of
// the content, so a rewrite that keeps size and time is still seen.
struct TDiskStamp {
  bool Exists = false;
  uint64_t Size = 0;
  int64_t Time = 0;
  uint64_t Hash = 0;
  bool operator==(const TDiskStamp&) const = default;
};
TDiskStamp DiskStampOf(const std::string& FileName);

class TDesignSession {
 public:
  explicit TDesignSession(std::unique_ptr<TDesignDocument> Document = nullptr);
  ~TDesignSession();
  TDesignSession(const TDesignSession&) = delete;
  TDesignSession& operator=(const TDesignSession&) = delete;

  TDesignDocument& Document() { return *FDocument; }
  const TDesignDocument& Document() const { return *FDocument; }
  void SetDocument(std::unique_ptr<TDesignDocument> Document);
  const std::string& FileName() const { return FDocument->FileName; }

  // { history }
  // The history of Root's design; a new root (a frame document gets its
  // root after the session) starts a new history, at its save point.
  TDesignUndo& History(lcl::TComponent* Root);
  bool HasHistory() const { return FHistory != nullptr; }
  // Forgets every step; what is there now is where the history starts.
  void ClearHistory();

  // { modified state }
  bool Modified() const;
  // Unsaved although the history is at its save point (restored work).
  void MarkModified();
  // The design as it is now is saved (or freshly read): Stream is what was
  // written, and the file on disk is remembered as it is now.
  void MarkSaved(std::string Stream);
  const std::string& SavedStream() const { return FSavedStream; }

  // Parts of the file could not be read and were left out: saving over the
  // file would lose them. Empty when the file was read whole; cleared once
  // the design was saved (the user chose to).
  const std::string& PartlyRead() const { return FPartlyRead; }
  void SetPartlyRead(std::string What) { FPartlyRead = std::move(What); }

  // { the file on disk }
  // Changed on disk since it was read or written here.
  bool FileChangedOnDisk() const;
  // Changed on disk, and not a change the user already declined to reload.
  bool DiskChangeIsNew() const;
  // Stop offering to reload the change seen now (saving still asks).
  void AcceptDiskState();

  // { the one change path }
  // Called after every change of the design (and after undo, redo and
  // saves): each listener hears it.
  void Changed();
  using TListener = std::function<void()>;
  int AddChangeListener(TListener Listener);
  void RemoveChangeListener(int Id);

 private:
  std::unique_ptr<TDesignDocument> FDocument;
  std::unique_ptr<TDesignUndo> FHistory;
  lcl::TComponent* FHistoryRoot = nullptr;
  bool FMarkedModified = false;
  std::string FSavedStream;
  std::string FPartlyRead;
  TDiskStamp FDiskStamp;
  TDiskStamp FDeclinedStamp;
  std::vector<std::pair<int, TListener>> FListeners;
  int FNextListener = 1;
};
