/*
 * Implements the stream classes declared in the header. TStream's shared helpers (size by seeking,
 * all-or-nothing buffer loops, chunked copying, reading the rest) are built only on the three
 * virtual primitives Read, Write and Seek, and each concrete class supplies those three.
 * TMemoryStream keeps a realloc'd block with separate size, capacity and position, so it can be
 * seeked past its end and zero-fills that gap on the next write. TFileStream maps the primitives
 * onto POSIX descriptor calls and retries calls that a signal interrupts. The free functions read
 * whole regular files under a size cap, and save a file by writing a temporary sibling, syncing it
 * and renaming it over the target.
 */
#include "lcl/streaming/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>

namespace lcl {

// Turns an errno value into the system's message text, which the exception messages below append
// after the file name.
static std::string SysError(int Code) {
  return std::strerror(Code);
}

// { TStream }

int64_t TStream::Size() {
  // Remembers the position, seeks to the end to learn the length, then seeks back, so the caller
  // sees no movement: at position 10 in a 100-byte stream, End is 100 and the position returns to
  // 10.
  int64_t Pos = Seek(0, TSeekOrigin::soCurrent);
  int64_t End = Seek(0, TSeekOrigin::soEnd);
  Seek(Pos, TSeekOrigin::soBeginning);
  return End;
}

// Only streams that override this can be resized; TReadOnlyMemoryStream does not, so it always
// throws here.
void TStream::SetSize(int64_t) {
  throw EStreamError("This stream cannot change its size");
}

void TStream::ReadBuffer(void* Buffer, int64_t Count) {
  int64_t Done = 0;
  auto* P = static_cast<uint8_t*>(Buffer);
  // Read may return fewer bytes than asked, so this loops; a zero return means the data ended, and
  // it becomes EReadError instead of an endless loop.
  while (Done < Count) {
    int64_t N = Read(P + Done, Count - Done);
    if (N <= 0) throw EReadError("Stream read error");
    Done += N;
  }
}

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  int64_t Done = 0;
  auto* P = static_cast<const uint8_t*>(Buffer);
  while (Done < Count) {
    int64_t N = Write(P + Done, Count - Done);
    if (N <= 0) throw EWriteError("Stream write error");
    Done += N;
  }
}

// Count 0 rewinds the source and copies all of it, so a source that was already partly read is
// copied again from its start.
int64_t TStream::CopyFrom(TStream& Source, int64_t Count) {
  if (Count == 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  constexpr int64_t Chunk = 64 * 1024;
  // A 64 KiB heap buffer bounds memory use whatever Count is: Count 150000 moves 65536, 65536,
  // then 18928 bytes.
  std::unique_ptr<uint8_t[]> Buf(new uint8_t[Chunk]);
  int64_t Left = Count;
  while (Left > 0) {
    int64_t N = std::min(Left, Chunk);
    Source.ReadBuffer(Buf.get(), N);
    WriteBuffer(Buf.get(), N);
    Left -= N;
  }
  // Answers the requested count; a shortfall would already have thrown inside ReadBuffer.
  return Count;
}

std::string TStream::ReadRest() {
  int64_t Pos = Position();
  int64_t Left = Size() - Pos;
  std::string Out;
  // Left is zero or negative at or past the end (a memory stream may be seeked beyond its size);
  // then nothing is read.
  if (Left <= 0) return Out;
  Out.resize(size_t(Left));
  ReadBuffer(Out.data(), Left);
  return Out;
}

std::string_view TStream::ReadRestInPlace(std::string& Hold) {
  std::string_view Whole;
  // Only the two memory-backed classes expose their bytes; any other stream is read into Hold, and
  // the returned view points into Hold.
  if (auto* M = dynamic_cast<TMemoryStream*>(this))
    Whole = M->View();
  else if (auto* R = dynamic_cast<TReadOnlyMemoryStream*>(this))
    Whole = R->View();
  else
    return Hold = ReadRest();
  const int64_t Pos = Position();
  // A position at or past the end gives an empty view and leaves the position as it was.
  if (Pos >= int64_t(Whole.size())) return {};
  // Moves to the end so the stream is left as if the rest had been read, the same as after
  // ReadRest.
  Seek(0, TSeekOrigin::soEnd);
  return Whole.substr(size_t(Pos));
}

// { TMemoryStream }

TMemoryStream::~TMemoryStream() {
  // FMemory is null until the first growth, and freeing null does nothing.
  std::free(FMemory);
}

void TMemoryStream::Reserve(int64_t Capacity) {
  if (Capacity <= FCapacity) return;
  // Grows by at least half the current capacity, so many small writes do not realloc each time.
  int64_t NewCap = std::max<int64_t>(Capacity, FCapacity + FCapacity / 2);
  // Pages for large streams; small ones (a stream per property value) stay small.
  NewCap = NewCap > 4096 ? (NewCap + 4095) & ~int64_t(4095) : (NewCap + 63) & ~int64_t(63);
  // realloc leaves the old block valid when it fails, so FMemory and FCapacity change only on
  // success and the stream stays usable after EOutOfMemory.
  auto* P = static_cast<uint8_t*>(std::realloc(FMemory, size_t(NewCap)));
  if (!P)
    throw EOutOfMemory("Out of memory while growing a memory stream to " + std::to_string(NewCap) +
                       " bytes");
  FMemory = P;
  FCapacity = NewCap;
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  // The position may lie past FSize after a seek; reading there answers 0, as at the end of data.
  if (Count <= 0 || FPosition >= FSize) return 0;
  int64_t N = std::min(Count, FSize - FPosition);
  std::memcpy(Buffer, FMemory + FPosition, size_t(N));
  FPosition += N;
  return N;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  int64_t End = FPosition + Count;
  if (End > FCapacity) Reserve(End);
  // After a seek past the end, the gap is zeroed so no stale bytes of the block become content:
  // with size 10 and position 16, writing 4 bytes zeroes 10–15, fills 16–19 and makes the size 20.
  if (FPosition > FSize) std::memset(FMemory + FSize, 0, size_t(FPosition - FSize));
  std::memcpy(FMemory + FPosition, Buffer, size_t(Count));
  FPosition = End;
  // Overwriting inside the existing data leaves the size unchanged.
  if (End > FSize) FSize = End;
  return Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t Base = Origin == TSeekOrigin::soBeginning ? 0
                 : Origin == TSeekOrigin::soCurrent ? FPosition
                                                    : FSize;
  int64_t NewPos = Base + Offset;
  // Seeking beyond FSize is allowed; only a negative result is refused, and the position then
  // stays as it was.
  if (NewPos < 0) throw EStreamError("Seek before the start of a memory stream");
  FPosition = NewPos;
  return FPosition;
}

void TMemoryStream::SetSize(int64_t NewSize) {
  if (NewSize < 0) throw EStreamError("Negative stream size");
  // Reserve never shrinks, so a smaller size keeps the block and only lowers FSize.
  Reserve(NewSize);
  // Growth zero-fills the new bytes.
  if (NewSize > FSize) std::memset(FMemory + FSize, 0, size_t(NewSize - FSize));
  FSize = NewSize;
  // Keeps the position from pointing past a shrunken end.
  if (FPosition > FSize) FPosition = FSize;
}

void TMemoryStream::Clear() {
  // Unlike SetSize(0), this gives the block back.
  std::free(FMemory);
  FMemory = nullptr;
  FSize = FCapacity = FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Source) {
  // Replaces the whole content with the whole source, read from its start, and leaves this stream
  // at position 0.
  Source.SetPosition(0);
  int64_t N = Source.Size();
  SetSize(N);
  // SetSize has already reserved N bytes, so the source is read straight into the block; a zero
  // size skips the read because FMemory may still be null.
  if (N) Source.ReadBuffer(FMemory, N);
  FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream F(FileName, fmOpenRead);
  LoadFromStream(F);
}

void TMemoryStream::SaveToStream(TStream& Dest) {
  // Writes the whole content whatever the position is; an empty stream writes nothing, so a null
  // FMemory is never passed on.
  if (FSize) Dest.WriteBuffer(FMemory, FSize);
}

void TMemoryStream::SaveToFile(const std::string& FileName) {
  // fmCreate truncates an existing file before the content is written.
  TFileStream F(FileName, fmCreate);
  SaveToStream(F);
}

// { TFileStream }

TFileStream::TFileStream(const std::string& FileName, uint16_t Mode) : FFileName(FileName) {
  // fmCreate is tested as a whole value first because its low two bits are zero, and masking would
  // take it for fmOpenRead.
  if (Mode == fmCreate) {
    // Creates or truncates the file read-write with 0666 less the process umask; O_CLOEXEC keeps
    // the descriptor out of child processes.
    FHandle = ::open(FileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (FHandle < 0)
      throw EFCreateError("Unable to create file \"" + FileName + "\": " + SysError(errno));
    return;
  }
  // Only the low two bits choose the access; any higher bits of Mode are ignored here.
  int Flags = (Mode & 3) == fmOpenWrite       ? O_WRONLY
              : (Mode & 3) == fmOpenReadWrite ? O_RDWR
                                              : O_RDONLY;
  FHandle = ::open(FileName.c_str(), Flags | O_CLOEXEC);
  if (FHandle < 0)
    throw EFOpenError("Unable to open file \"" + FileName + "\": " + SysError(errno));
  struct stat St {};
  // Opening a directory read-only succeeds, so fstat catches it; the descriptor is closed here
  // because the destructor does not run for a constructor that throws. A failed fstat lets the
  // open stand.
  if (::fstat(FHandle, &St) == 0 && S_ISDIR(St.st_mode)) {
    ::close(FHandle);
    FHandle = -1;
    throw EFOpenError("Unable to open file \"" + FileName + "\": it is a folder");
  }
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  for (;;) {
    // One read call, which may answer fewer bytes than Count and 0 at end of file; ReadBuffer
    // turns a 0 into an error, and EINTR is retried.
    ssize_t N = ::read(FHandle, Buffer, size_t(Count));
    if (N >= 0) return N;
    if (errno != EINTR)
      throw EReadError("Unable to read \"" + FFileName + "\": " + SysError(errno));
  }
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0) return 0;
  for (;;) {
    ssize_t N = ::write(FHandle, Buffer, size_t(Count));
    if (N >= 0) return N;
    if (errno != EINTR)
      throw EWriteError("Unable to write \"" + FFileName + "\": " + SysError(errno));
  }
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int Whence = Origin == TSeekOrigin::soBeginning ? SEEK_SET
               : Origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                  : SEEK_END;
  // lseek accepts positions past the end of the file; a later write there leaves a zero-filled
  // gap.
  off_t R = ::lseek(FHandle, off_t(Offset), Whence);
  if (R < 0) throw EStreamError("Unable to seek in \"" + FFileName + "\": " + SysError(errno));
  return R;
}

void TFileStream::SetSize(int64_t NewSize) {
  // ftruncate cuts the file or extends it with zeros.
  if (::ftruncate(FHandle, off_t(NewSize)) != 0)
    throw EStreamError("Unable to resize \"" + FFileName + "\": " + SysError(errno));
  // After a shrink, a position past the new end is pulled back to it, as TMemoryStream does.
  if (Position() > NewSize) SetPosition(NewSize);
}

void TFileStream::Flush() {
  if (::fsync(FHandle) != 0)
    throw EWriteError("Unable to write \"" + FFileName + "\" to disk: " + SysError(errno));
}

// { TReadOnlyMemoryStream }

int64_t TReadOnlyMemoryStream::Read(void* Buffer, int64_t Count) {
  int64_t Size = int64_t(FData.size());
  // FData is borrowed, so the bytes must outlive this stream; reads past the end answer 0.
  if (Count <= 0 || FPosition >= Size) return 0;
  int64_t N = std::min(Count, Size - FPosition);
  std::memcpy(Buffer, FData.data() + FPosition, size_t(N));
  FPosition += N;
  return N;
}

int64_t TReadOnlyMemoryStream::Write(const void*, int64_t) {
  throw EStreamError("This stream is read-only");
}

int64_t TReadOnlyMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  int64_t Base = Origin == TSeekOrigin::soBeginning ? 0
                 : Origin == TSeekOrigin::soCurrent ? FPosition
                                                    : int64_t(FData.size());
  // As for TMemoryStream, positions past the end are allowed and only negative ones are refused.
  if (Base + Offset < 0) throw EStreamError("Seek before the start of a stream");
  FPosition = Base + Offset;
  return FPosition;
}

namespace {

// Gives the reason text placed after the file name when ReadRegularFile refuses something that is
// not a regular file.
const char* FileKindName(mode_t Mode) {
  if (S_ISDIR(Mode)) return "it is a folder";
  if (S_ISFIFO(Mode)) return "it is a named pipe, not a regular file";
  if (S_ISSOCK(Mode)) return "it is a socket, not a regular file";
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return "it is a device, not a regular file";
  return "it is not a regular file";
}

std::string SizeText(int64_t Bytes) {
  constexpr int64_t MiB = 1024 * 1024;
  // Whole mebibytes print as MiB, anything else in bytes: 2097152 gives "2 MiB", 2097153 gives
  // "2097153 bytes".
  if (Bytes >= MiB && Bytes % MiB == 0) return std::to_string(Bytes / MiB) + " MiB";
  return std::to_string(Bytes) + " bytes";
}

}  // namespace

std::string ReadRegularFile(const std::string& FileName, int64_t Limit) {
  // Builds the exception without throwing it, so each call site writes throw Refuse(...).
  auto Refuse = [&](const std::string& Why) -> EFOpenError {
    return EFOpenError("Unable to open file \"" + FileName + "\": " + Why);
  };
  // Looked at before opening, as opening some devices already acts on them.
  struct stat St {};
  if (::stat(FileName.c_str(), &St) != 0) throw Refuse(SysError(errno));
  if (!S_ISREG(St.st_mode)) throw Refuse(FileKindName(St.st_mode));
  // Non-blocking, so a pipe put in its place since cannot hold the open.
  int Fd = ::open(FileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0) throw Refuse(SysError(errno));
  // Closes the descriptor on every way out of the function, including each throw below.
  struct TClose {
    int Fd;
    ~TClose() { ::close(Fd); }
  } Close{Fd};
  // Judges the object actually opened, since the name may refer to something else than when stat
  // ran.
  if (::fstat(Fd, &St) != 0) throw Refuse(SysError(errno));
  if (!S_ISREG(St.st_mode)) throw Refuse(FileKindName(St.st_mode));
  const auto TooLarge = [&](const std::string& Size) {
    return Refuse("it is " + Size + "; files larger than " + SizeText(Limit) + " are refused");
  };
  // A file already over the limit is refused before a single byte is read.
  if (St.st_size > Limit) throw TooLarge(SizeText(St.st_size));

  // A file still growing is read up to Limit + 1 bytes at most.
  constexpr int64_t Step = 1024 * 1024;
  std::unique_ptr<char[]> Buf(new char[Step]);
  std::string Out;
  Out.reserve(size_t(St.st_size));
  for (;;) {
    // Worked example: with Limit 10 and nothing read yet, this asks min(1 MiB, 11) = 11 bytes.
    const int64_t Want = std::min(Step, Limit + 1 - int64_t(Out.size()));
    const ssize_t N = ::read(Fd, Buf.get(), size_t(Want));
    if (N < 0) {
      if (errno == EINTR) continue;
      throw EReadError("Unable to read \"" + FileName + "\": " + SysError(errno));
    }
    if (N == 0) break;
    Out.append(Buf.get(), size_t(N));
    // Reaching Limit + 1 bytes proves the file grew past the limit after fstat.
    if (int64_t(Out.size()) > Limit) throw TooLarge("more than " + SizeText(Limit));
  }
  return Out;
}

void SaveFileAtomically(const std::string& FileName, std::string_view Data) {
  namespace fs = std::filesystem;
  // Runs before the temporary file exists, so a refusal leaves nothing behind.
  CheckWritable(FileName);
  fs::path Target(FileName);
  fs::path Dir = Target.has_parent_path() ? Target.parent_path() : fs::path(".");
  // The temporary file sits in the target's directory so that rename stays within one file system:
  // "dir/form.lfm" gives "dir/.form.lfm.XXXXXX".
  std::string Tmpl = (Dir / ("." + Target.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the X's in place in Tmpl and creates the file with mode 0600, which the
  // fchmod below widens.
  int Fd = ::mkstemp(Tmpl.data());
  if (Fd < 0) throw EFCreateError("Unable to create file \"" + FileName + "\": " + SysError(errno));
  // Closes and removes the temporary file before throwing, so a failed save leaves only the old
  // target.
  auto Fail = [&](const std::string& Why) {
    ::close(Fd);
    ::unlink(Tmpl.c_str());
    throw EWriteError("Unable to write \"" + FileName + "\": " + Why);
  };
  size_t Done = 0;
  while (Done < Data.size()) {
    ssize_t N = ::write(Fd, Data.data() + Done, Data.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    // A zero-byte write is treated as a failure as well, so the loop cannot spin.
    if (N <= 0) Fail(SysError(errno));
    Done += size_t(N);
  }
  // Keep the permissions of the file we replace; new files get the usual ones.
  struct stat St {};
  mode_t Mode = 0666;
  if (::stat(FileName.c_str(), &St) == 0) {
    Mode = St.st_mode & 07777;
  } else {
    // umask can only be read by setting it, so it is set to 0 and put back at once; a umask of 022
    // gives 0644.
    mode_t Mask = ::umask(0);
    ::umask(Mask);
    Mode &= ~Mask;
  }
  ::fchmod(Fd, Mode);
  // The data reaches the disk before the rename, so the name never points at unwritten content
  // after a crash.
  if (::fsync(Fd) != 0) Fail(SysError(errno));
  // A failed close is handled here rather than through Fail, which would close the descriptor a
  // second time.
  if (::close(Fd) != 0) {
    ::unlink(Tmpl.c_str());
    throw EWriteError("Unable to write \"" + FileName + "\": " + SysError(errno));
  }
  if (::rename(Tmpl.c_str(), FileName.c_str()) != 0) {
    // errno is saved first because unlink may overwrite it.
    int Err = errno;
    ::unlink(Tmpl.c_str());
    throw EWriteError("Unable to replace \"" + FileName + "\": " + SysError(Err));
  }
}

bool FileExists(const std::string& FileName) {
  struct stat St {};
  // stat follows links, and anything but a directory counts, pipes and devices included.
  return ::stat(FileName.c_str(), &St) == 0 && !S_ISDIR(St.st_mode);
}

bool FileHolds(const std::string& FileName, std::string_view Data) {
  struct stat St {};
  // Comparing sizes first avoids reading files that cannot match.
  if (::stat(FileName.c_str(), &St) != 0 || !S_ISREG(St.st_mode) ||
      size_t(St.st_size) != Data.size())
    return false;
  try {
    TMemoryStream Old;
    Old.LoadFromFile(FileName);
    return Old.View() == Data;
  } catch (const Exception&) {
    return false;  // unreadable: to be replaced
  }
}

bool WriteFileIfChanged(const std::string& FileName, std::string_view Data) {
  // An unchanged file is not touched at all, so its time stamp and permissions stay.
  if (FileHolds(FileName, Data)) return false;
  SaveFileAtomically(FileName, Data);
  return true;
}

void CheckWritable(const std::string& FileName) {
  struct stat St {};
  // A missing path or a directory has nothing to check here.
  if (::stat(FileName.c_str(), &St) != 0 || S_ISDIR(St.st_mode)) return;
  // access(W_OK) succeeds for the superuser, so the permission bits are checked as well: mode 0444
  // is refused even for root.
  if ((St.st_mode & 0222) == 0 || ::access(FileName.c_str(), W_OK) != 0)
    throw EFCreateError("Cannot save \"" + FileName +
                        "\": the file is read-only. Make it writable or save elsewhere.");
}

}  // namespace lcl
