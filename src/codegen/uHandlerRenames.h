// Handlers that follow their component's rename. The binding finds a handler
// by its name, "On" + component + event, so a component renamed since the
// last save would leave its handler (and the user's code in it) connected to
// nothing. Components are known by identity, not by name: one undone back to
// its old name is no rename, one deleted and made again is new.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "uGoImplementation.h"

namespace lcl {
class TComponent;
}

class THandlerRenames {
 public:
  THandlerRenames();
  ~THandlerRenames();
  THandlerRenames(const THandlerRenames&) = delete;
  THandlerRenames& operator=(const THandlerRenames&) = delete;

  // The names Root's components have now are the ones the files know (after
  // reading a design, after each save); requests made so far are consumed.
  void Saved(const lcl::TComponent* Root);
  // The handler GoMethodName was just requested; when it is a conventional
  // handler of one of Root's components, it follows that component's later
  // renames until the next save.
  void Requested(const lcl::TComponent* Root, const std::string& GoMethodName);

  // For every component of Root renamed since Saved: each of its events'
  // conventional handler under the saved name -> under the current name.
  std::vector<TMethodRename> FileRenames(const lcl::TComponent* Root) const;
  // The name a requested handler has now that its component may have been
  // renamed; the name itself when it belongs to no known component.
  std::string RequestedNow(const std::string& GoMethodName) const;

 private:
  class TWatch;
  struct TEntry {
    std::string SavedName;  // empty: not on disk (new since the last save)
    uint64_t Serial = 0;    // tells a component from a later one at its address
    TWatch* Watch = nullptr;
  };
  struct TRequest {
    lcl::TComponent* Component;
    uint64_t Serial;
    std::string Name;  // the component's name when the handler was requested
  };
  TEntry& Watched(lcl::TComponent* C);
  void Gone(lcl::TComponent* C);

  std::unordered_map<lcl::TComponent*, TEntry> FEntries;
  std::unordered_map<std::string, TRequest> FRequests;
  std::vector<TWatch*> FWatches;
  uint64_t FSerial = 0;
};
