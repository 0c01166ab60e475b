// Rewriting an old design file as the plain binary component stream that
// every current reader, the platform's included, takes directly.
#pragma once

#include <cstdint>
#include <string>

#include "uFormDesignerFile.h"

struct TRepairResult {
  TDesignFileKind Kind = TDesignFileKind::dfkUnknown;  // what the file held
  bool Rewritten = false;  // false: already a binary stream, left as it was
  bool IsFrame = false;
  std::string RootClass;  // of the design, as the stream names it
  int64_t OldSize = 0, NewSize = 0;
};

// Reads FileName in any form the design reader accepts and, unless it is a
// binary stream already, replaces it with the stream reading produced: the
// bytes as read, never a round trip through live components, so classes
// this program does not know and frame roots stay as they are. The new
// content is written beside the file and renamed over it (a link is
// followed to the file it names), so on any error, raised as an lcl
// exception with the reason, the original is untouched.
TRepairResult RepairDesignFile(const std::string& FileName);
