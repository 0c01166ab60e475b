#include "uDesignSession.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "uDesignUndo.h"

namespace {

// FNV-1a over the file; files larger than this are told apart by size and
// time only (no design comes near it).
constexpr uint64_t HashLimit = 256u << 20;

uint64_t HashFile(const std::string& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  uint64_t H = 1469598103934665603ull;
  char Buffer[65536];
  while (In.read(Buffer, sizeof Buffer) || In.gcount() > 0) {
    for (std::streamsize I = 0; I < In.gcount(); ++I) {
      H ^= static_cast<unsigned char>(Buffer[I]);
      H *= 1099511628211ull;
    }
  }
  return H;
}

}  // namespace

namespace {

// Size and time only; the content is hashed when those say nothing changed.
TDiskStamp StatOf(const std::string& FileName) {
  TDiskStamp S;
  if (FileName.empty()) return S;
  std::error_code Ec;
  const std::filesystem::path P(FileName);
  if (!std::filesystem::is_regular_file(P, Ec)) return S;
  S.Size = std::filesystem::file_size(P, Ec);
  if (Ec) return {};
  S.Time = std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::filesystem::last_write_time(P, Ec).time_since_epoch())
               .count();
  S.Exists = true;
  return S;
}

// The file as it is now, read only as far as telling it from Known needs:
// a tab switch or a window activation asks, and a rewrite is rare.
TDiskStamp StampAgainst(const std::string& FileName, const TDiskStamp& Known) {
  TDiskStamp S = StatOf(FileName);
  if (S.Exists && S.Size == Known.Size && S.Time == Known.Time && S.Size <= HashLimit)
    S.Hash = HashFile(FileName);
  else if (S.Exists)
    S.Hash = ~Known.Hash;  // differs already; no need to read it
  return S;
}

}  // namespace

TDiskStamp DiskStampOf(const std::string& FileName) {
  TDiskStamp S = StatOf(FileName);
  if (S.Exists && S.Size <= HashLimit) S.Hash = HashFile(FileName);
  return S;
}

// { TDesignSession }

TDesignSession::TDesignSession(std::unique_ptr<TDesignDocument> Document)
    : FDocument(std::move(Document)) {}

TDesignSession::~TDesignSession() = default;

void TDesignSession::SetDocument(std::unique_ptr<TDesignDocument> Document) {
  FDocument = std::move(Document);
}

TDesignUndo& TDesignSession::History(lcl::TComponent* Root) {
  if (!FHistory || FHistoryRoot != Root) {
    FHistoryRoot = Root;
    FHistory = std::make_unique<TDesignUndo>(Root);
  }
  return *FHistory;
}

void TDesignSession::ClearHistory() {
  if (!FHistory) return;
  FHistory->Clear();
  FHistory->MarkSaved();
}

bool TDesignSession::Modified() const {
  return FMarkedModified || (FHistory && !FHistory->AtSavePoint());
}

void TDesignSession::MarkModified() {
  FMarkedModified = true;
  Changed();
}

void TDesignSession::MarkSaved(std::string Stream) {
  if (FHistory) FHistory->MarkSaved();
  // Written now: the file holds what the design holds.
  FPartlyRead.clear();
  FMarkedModified = false;
  FSavedStream = std::move(Stream);
  FDiskStamp = DiskStampOf(FileName());
  Changed();
}

bool TDesignSession::FileChangedOnDisk() const {
  // A file that was never seen here, or is gone now, is no outside change.
  if (!FDiskStamp.Exists) return false;
  const TDiskStamp Now = StampAgainst(FileName(), FDiskStamp);
  return Now.Exists && Now != FDiskStamp;
}

bool TDesignSession::DiskChangeIsNew() const {
  if (!FileChangedOnDisk()) return false;
  return !FDeclinedStamp.Exists || StampAgainst(FileName(), FDeclinedStamp) != FDeclinedStamp;
}

void TDesignSession::AcceptDiskState() {
  FDeclinedStamp = DiskStampOf(FileName());
}

void TDesignSession::Changed() {
  // A listener may add or remove listeners while it runs.
  const auto Listeners = FListeners;
  for (const auto& [Id, L] : Listeners)
    if (L) L();
}

int TDesignSession::AddChangeListener(TListener Listener) {
  FListeners.emplace_back(FNextListener, std::move(Listener));
  return FNextListener++;
}

void TDesignSession::RemoveChangeListener(int Id) {
  std::erase_if(FListeners, [Id](const auto& L) { return L.first == Id; });
}
