// Byte streams in the platform's shape: TStream with Position/Size/Read/Write,
// a growable TMemoryStream and a TFileStream over a file descriptor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lcl/sysutils.h"

namespace lcl {

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

class TStream {
 public:
  virtual ~TStream() = default;
  TStream() = default;
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // Read/Write move up to Count bytes and answer how many moved.
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  virtual int64_t Seek(int64_t Offset, TSeekOrigin Origin) = 0;

  int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
  void SetPosition(int64_t Value) { Seek(Value, TSeekOrigin::soBeginning); }
  virtual int64_t Size();
  virtual void SetSize(int64_t NewSize);

  // All-or-nothing forms: EReadError / EWriteError when fewer bytes move.
  void ReadBuffer(void* Buffer, int64_t Count);
  void WriteBuffer(const void* Buffer, int64_t Count);
  void WriteBuffer(std::string_view Bytes) { WriteBuffer(Bytes.data(), int64_t(Bytes.size())); }
  // Count == 0 copies the whole source from its start, as the platform does.
  int64_t CopyFrom(TStream& Source, int64_t Count);
  // The rest of the stream, from the current position.
  std::string ReadRest();
  // The same without a copy when the stream is already in memory (a large
  // design's text is not duplicated); other streams are read into Hold. The
  // view lasts as long as the stream's memory, or Hold.
  std::string_view ReadRestInPlace(std::string& Hold);
};

class TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;
  ~TMemoryStream() override;

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return FSize; }
  void SetSize(int64_t NewSize) override;
  void Clear();

  const uint8_t* Memory() const { return FMemory; }
  uint8_t* Memory() { return FMemory; }
  std::string_view View() const { return {reinterpret_cast<const char*>(FMemory), size_t(FSize)}; }

  void LoadFromStream(TStream& Source);
  void LoadFromFile(const std::string& FileName);
  void SaveToStream(TStream& Dest);
  void SaveToFile(const std::string& FileName);

 private:
  void Reserve(int64_t Capacity);
  uint8_t* FMemory = nullptr;
  int64_t FSize = 0;
  int64_t FCapacity = 0;
  int64_t FPosition = 0;
};

// Open modes of TFileStream (the platform's values).
enum : uint16_t {
  fmOpenRead = 0x0000,
  fmOpenWrite = 0x0001,
  fmOpenReadWrite = 0x0002,
  fmCreate = 0xFF00,
};

class TFileStream : public TStream {
 public:
  // EFOpenError / EFCreateError carry the file name and the system's reason.
  TFileStream(const std::string& FileName, uint16_t Mode);
  ~TFileStream() override;

  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  void SetSize(int64_t NewSize) override;
  const std::string& FileName() const { return FFileName; }
  // Pushes written data to the disk; used before an atomic rename.
  void Flush();

 private:
  std::string FFileName;
  int FHandle = -1;
};

// Wraps a read-only byte range without copying (e.g. clipboard text, fuzz input).
class TReadOnlyMemoryStream : public TStream {
 public:
  explicit TReadOnlyMemoryStream(std::string_view Data) : FData(Data) {}
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return int64_t(FData.size()); }
  std::string_view View() const { return FData; }

 private:
  std::string_view FData;
  int64_t FPosition = 0;
};

// Writes Data to FileName through a temporary file beside it (".<name>.XXXXXX"),
// so a failed write leaves the previous file whole. Raises EFCreateError /
// EWriteError, and EFCreateError for a read-only FileName.
void SaveFileAtomically(const std::string& FileName, std::string_view Data);
// Leaves FileName alone when it already holds exactly Data (its time stamp
// stays, version control sees no change); otherwise SaveFileAtomically.
// Answers whether the file was written.
bool WriteFileIfChanged(const std::string& FileName, std::string_view Data);
bool FileExists(const std::string& FileName);
// The whole content of a regular file (links followed) of at most Limit bytes,
// read in bounded steps. A folder, a pipe, a device or a socket, or a file
// larger than Limit, raises EFOpenError naming the file and the reason before
// anything is read: a pipe would block, a device never end.
std::string ReadRegularFile(const std::string& FileName, int64_t Limit);
// Whether FileName is a regular file holding exactly Data.
bool FileHolds(const std::string& FileName, std::string_view Data);
// Raises EFCreateError naming FileName when it exists and is read-only: the
// rename of an atomic save would replace it regardless. A file without any
// write permission counts as read-only even for the superuser.
void CheckWritable(const std::string& FileName);

}  // namespace lcl
