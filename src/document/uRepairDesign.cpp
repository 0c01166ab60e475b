#include "uRepairDesign.h"

#include <filesystem>

#include "lcl/streaming/streamscan.h"
#include "uOpenDesign.h"

using namespace lcl;

TRepairResult RepairDesignFile(const std::string& FileName) {
  TRepairResult R;
  const std::string Bytes = ReadRegularFile(FileName, MaxDesignFileSize);
  R.OldSize = int64_t(Bytes.size());
  TReadOnlyMemoryStream Input(Bytes);
  R.Kind = TFormResFile::DetectKind(Input);
  Input.SetPosition(0);
  TDesignContent Content;
  RecogniseDesign(Input, Content);
  const std::string Binary(Content.Binary.View());
  TComponentStreamScanner Scan(Binary);
  // A container may hold anything once inflated; only a stream the readers
  // accept may replace the file.
  if (!Scan.Validate())
    throw EReadError("Stream read error: \"" + FileName +
                     "\" does not hold a valid component stream (" + Scan.Error() + ")");
  R.IsFrame = Content.IsFrame;
  R.RootClass = Scan.RootClassName();
  R.NewSize = int64_t(Binary.size());
  if (R.Kind == TDesignFileKind::dfkBinary) return R;

  // Through a link the file it names is replaced, not the link.
  std::error_code Ec;
  std::filesystem::path Target = std::filesystem::canonical(FileName, Ec);
  SaveFileAtomically(Ec ? FileName : Target.string(), Binary);
  R.Rewritten = true;
  return R;
}
