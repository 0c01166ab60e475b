#include "uSaveFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "lcl/streaming/streams.h"

using namespace lcl;

namespace {

std::string FolderOf(const std::string& FileName) {
  const size_t Slash = FileName.rfind('/');
  if (Slash == std::string::npos) return ".";
  return Slash == 0 ? "/" : FileName.substr(0, Slash);
}

const char* KindText(mode_t Mode) {
  if (S_ISLNK(Mode)) return "it is a symbolic link";
  if (S_ISDIR(Mode)) return "it is a folder";
  if (S_ISFIFO(Mode)) return "it is a named pipe";
  if (S_ISSOCK(Mode)) return "it is a socket";
  if (S_ISCHR(Mode) || S_ISBLK(Mode)) return "it is a device";
  return "it is not a regular file";
}

bool IsAsciiAlnum(char C) {
  return (C >= '0' && C <= '9') || (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z');
}

struct TFd {
  int Fd = -1;
  ~TFd() {
    if (Fd >= 0) ::close(Fd);
  }
};

}  // namespace

bool IsSaveTempName(std::string_view FileName) {
  if (FileName.size() != SaveTempPrefix.size() + 6 || !FileName.starts_with(SaveTempPrefix))
    return false;
  for (char C : FileName.substr(SaveTempPrefix.size()))
    if (!IsAsciiAlnum(C)) return false;
  return true;
}

void CheckRegularTarget(const std::string& FileName) {
  struct stat St {};
  if (::lstat(FileName.c_str(), &St) != 0 || S_ISREG(St.st_mode)) return;
  throw EFCreateError("Cannot save \"" + FileName + "\": " + KindText(St.st_mode) +
                      ", not a regular file; only regular files are replaced.");
}

void SaveFileReplacing(const std::string& FileName, std::string_view Data) {
  CheckRegularTarget(FileName);
  CheckWritable(FileName);
  const std::string Folder = FolderOf(FileName);
  std::string Temp;
  TFd F;
  // A save holds its temporary file locked from creation to rename, which is
  // how RemoveKilledSaveTemps tells it from a killed save's. One that a
  // cleaner removed between mkstemp and the lock has no link left: try again.
  for (int Attempt = 0; F.Fd < 0; ++Attempt) {
    Temp = Folder + "/" + std::string(SaveTempPrefix) + "XXXXXX";
    F.Fd = ::mkostemp(Temp.data(), O_CLOEXEC);
    if (F.Fd < 0)
      throw EFCreateError("Unable to create a temporary file for \"" + FileName +
                          "\": " + std::strerror(errno));
    struct stat St {};
    while (::flock(F.Fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    if (::fstat(F.Fd, &St) == 0 && St.st_nlink > 0) break;
    ::close(F.Fd);
    F.Fd = -1;
    if (Attempt == 3)
      throw EFCreateError("Unable to create a temporary file for \"" + FileName +
                          "\": it was removed while being made");
  }
  auto Fail = [&](const char* What, int Error) {
    ::unlink(Temp.c_str());
    throw EWriteError(std::string(What) + " \"" + FileName + "\": " + std::strerror(Error));
  };
  for (size_t Done = 0; Done < Data.size();) {
    const ssize_t N = ::write(F.Fd, Data.data() + Done, Data.size() - Done);
    if (N < 0 && errno == EINTR) continue;
    if (N <= 0) Fail("Unable to write", N < 0 ? errno : ENOSPC);
    Done += size_t(N);
  }
  // Keep the permissions of the file replaced; a new one gets the usual ones.
  struct stat St {};
  mode_t Mode = 0666;
  if (::stat(FileName.c_str(), &St) == 0) {
    Mode = St.st_mode & 07777;
  } else {
    const mode_t Mask = ::umask(0);
    ::umask(Mask);
    Mode &= ~Mask;
  }
  ::fchmod(F.Fd, Mode);
  if (::fsync(F.Fd) != 0) Fail("Unable to write", errno);
  // Renamed while still locked: a cleaner never sees the file unlocked
  // under its temporary name before this.
  if (::rename(Temp.c_str(), FileName.c_str()) != 0) Fail("Unable to replace", errno);
  const int Fd = F.Fd;
  F.Fd = -1;
  if (::close(Fd) != 0)
    throw EWriteError("Unable to write \"" + FileName + "\": " + std::strerror(errno));
}

bool SaveFileIfChanged(const std::string& FileName, std::string_view Data) {
  // A link to a file that already holds Data is no reason to refuse.
  if (FileHolds(FileName, Data)) return false;
  SaveFileReplacing(FileName, Data);
  return true;
}

// A file is a killed save's leftover, and removed, only when all of these
// hold: its name is exactly SaveTempPrefix and six letters or digits (what
// mkstemp makes of our template), it is a regular file (not a link), it
// belongs to the user running this, and no process holds its lock. A save in
// progress holds the lock until its rename, and the system drops the lock of
// a process that dies, so its age does not matter: a file left unlocked is
// one no save will ever rename. The name is checked again after the lock is
// taken, so a file renamed to its target meanwhile is never removed.
int RemoveKilledSaveTemps(const std::string& Folder) {
  const std::string Dir = Folder.empty() ? "." : Folder;
  DIR* D = ::opendir(Dir.c_str());
  if (!D) return 0;
  int Removed = 0;
  while (const dirent* E = ::readdir(D)) {
    if (!IsSaveTempName(E->d_name)) continue;
    const std::string Path = Dir + (Dir.ends_with('/') ? "" : "/") + E->d_name;
    TFd F{::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)};
    struct stat Opened {};
    if (F.Fd < 0 || ::fstat(F.Fd, &Opened) != 0 || !S_ISREG(Opened.st_mode) ||
        Opened.st_uid != ::geteuid() || ::flock(F.Fd, LOCK_EX | LOCK_NB) != 0)
      continue;
    struct stat Named {};
    if (::lstat(Path.c_str(), &Named) != 0 || Named.st_dev != Opened.st_dev ||
        Named.st_ino != Opened.st_ino)
      continue;
    if (::unlink(Path.c_str()) == 0) ++Removed;
  }
  ::closedir(D);
  return Removed;
}
