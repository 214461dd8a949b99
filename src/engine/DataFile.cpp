/*
 * Reads, replaces and appends to data files while refusing anything that is not a regular file.
 * Refusal() judges a path before Read() and AppendWhole() open it, and both check the opened
 * descriptor again because the name may have changed meaning in between. WriteReplacing() builds
 * the new content in a temporary file beside the target and renames it into place, so a failure
 * before the rename leaves the old file as it was. Temporaries left by an interrupted run are
 * cleared by RemoveStaleTemporaries(). Errors come back as text, with an empty string for success.
 */
#include "engine/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText() { return std::strerror(errno); }

// A bare file name has no parent path, so "save.txt" gives "." rather than an empty string that
// could not be opened as a folder.
std::string FolderOf(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

// Empty when the path cannot be resolved. realpath() allocates the result when given a null
// buffer, hence the free().
std::string RealPath(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return {};
  std::string result(real);
  std::free(real);
  return result;
}

const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Closes the descriptor however the function using it ends.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// A write may take only part of the text, so the loop goes on from the last byte accepted and
// repeats a call that a signal interrupted. Empty on success.
std::string WriteAll(int fd, std::string_view text) {
  for (size_t written = 0; written < text.size();) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoText();
    if (n == 0) return "nothing could be written";
    written += static_cast<size_t>(n);
  }
  return {};
}

}  // namespace

// Empty means the path may be used, which includes a path where nothing exists yet. lstat() looks
// at the name itself, so a link is noticed and then accepted only if it resolves to a regular file
// below its own folder.
std::string DataFile::Refusal(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0) return errno == ENOENT ? std::string() : ErrnoText();
  if (S_ISREG(link.st_mode)) return {};
  if (!S_ISLNK(link.st_mode)) return std::string("is ") + KindOf(link.st_mode);
  const std::string target = RealPath(path);
  if (target.empty()) return "is a link to nothing";
  const std::string folder = RealPath(FolderOf(path));
  // The added slash makes the match end at a folder boundary: for the folder "/data", "/data/a"
  // passes but "/database/a" does not.
  if (folder.empty() || target.compare(0, folder.size() + 1, folder + "/") != 0)
    return "is a link to '" + target + "', outside its folder";
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return ErrnoText();
  if (!S_ISREG(file.st_mode)) return std::string("is a link to ") + KindOf(file.st_mode);
  return {};
}

DataFile::Contents DataFile::Read(const std::string& path, size_t maxBytes) {
  Contents out;
  if (std::string why = Refusal(path); !why.empty()) {
    out.status = Status::Refused;
    out.why = std::move(why);
    return out;
  }
  // Non-blocking: whatever the file turned into since the check, the open returns at once.
  Descriptor d{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  // Refusal() lets a missing file through, so this is where it is reported, as Missing and without
  // a reason.
  if (d.fd < 0) {
    out.status = errno == ENOENT ? Status::Missing : Status::Failed;
    if (errno != ENOENT) out.why = ErrnoText();
    return out;
  }
  // Asks the descriptor rather than the path, so the answer is about the very file that will be
  // read.
  struct stat file {};
  if (::fstat(d.fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    out.status = Status::Refused;
    out.why = "is not a regular file";
    return out;
  }
  if (static_cast<unsigned long long>(file.st_size) > maxBytes) {
    out.status = Status::Refused;
    out.why = "holds " + std::to_string(file.st_size) + " bytes, more than the " + std::to_string(maxBytes) +
              " such a file can hold";
    return out;
  }
  // The spare byte lets an unchanged file finish without growing the buffer: 100 bytes leave one
  // of 101 free, and the next read returns 0 to end the loop.
  std::vector<char> buffer(static_cast<size_t>(file.st_size) + 1);
  size_t got = 0;
  for (;;) {
    // A full buffer means the file has grown since its size was taken.
    if (got == buffer.size()) {
      if (buffer.size() > maxBytes) {
        out.status = Status::Refused;
        out.why = "grew beyond the " + std::to_string(maxBytes) + " bytes such a file can hold";
        return out;
      }
      buffer.resize(buffer.size() * 2);
    }
    const ssize_t n = ::read(d.fd, buffer.data() + got, buffer.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.status = Status::Failed;
      out.why = ErrnoText();
      return out;
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.status = Status::Read;
  out.text.assign(buffer.data(), got);
  return out;
}

// The order matters: the data is written and flushed before the rename, so the final name never
// points at content still waiting to reach the disk. The temporary shares the target's folder
// because rename() cannot cross file systems.
std::string DataFile::WriteReplacing(const std::string& path, std::string_view text) {
  // A fresh name, made exclusively: nothing at a guessed name (a link, a folder, another run's
  // half-written file) is followed, written or waited for.
  std::string temporary = path + kTemporaryMark + "XXXXXX";
  // mkostemp() overwrites the six X's in place, so it needs a writable, null-terminated copy; the
  // name it chose is read back afterwards.
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');
  Descriptor d{::mkostemp(name.data(), O_CLOEXEC)};
  if (d.fd < 0) return "cannot create a file beside " + path + ": " + ErrnoText();
  temporary = name.data();
  ::fchmod(d.fd, 0644);
  std::string failure = WriteAll(d.fd, text);
  if (!failure.empty()) failure = "cannot write " + temporary + ": " + failure;
  if (failure.empty() && ::fsync(d.fd) != 0) failure = "cannot flush " + temporary + ": " + ErrnoText();
  // The descriptor is taken from its guard first, so that the result of close() can be checked
  // without the destructor closing it a second time.
  const int fd = d.fd;
  d.fd = -1;
  if (::close(fd) != 0 && failure.empty()) failure = "cannot close " + temporary + ": " + ErrnoText();
  // The rename replaces the name itself: a link there is replaced, its target never touched.
  if (failure.empty() && ::rename(temporary.c_str(), path.c_str()) != 0)
    failure = "cannot replace " + path + ": " + ErrnoText();
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  // The rename is a change to the folder, so the folder is flushed as well.
  SyncFolderOf(path);
  return {};
}

// The line break is added here, so callers pass the line without one.
std::string DataFile::AppendWhole(const std::string& path, std::string_view line) {
  if (std::string why = Refusal(path); !why.empty()) return path + " " + why;
  Descriptor d{::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644)};
  if (d.fd < 0) return "cannot open " + path + ": " + ErrnoText();
  struct stat file {};
  if (::fstat(d.fd, &file) != 0 || !S_ISREG(file.st_mode)) return path + " is not a regular file";
  std::string whole(line);
  whole.push_back('\n');
  // One write for the whole line; whatever part of it a full disk let through is cut off again, so
  // the next line never continues a broken one.
  ssize_t n;
  // A repeat happens only when the call failed outright, so no part of the line is written twice.
  do {
    n = ::write(d.fd, whole.data(), whole.size());
  } while (n < 0 && errno == EINTR);
  if (n == static_cast<ssize_t>(whole.size())) return {};
  const std::string why = n < 0 ? ErrnoText() : "only part of the line could be written";
  // Cuts back to the size taken before the write: if 8 bytes of a 20-byte line reached a 500-byte
  // file, it shrinks from 508 to 500. The append is still reported as failed.
  if (n > 0 && ::ftruncate(d.fd, file.st_size) != 0)
    return "cannot write " + path + " (" + why + ") nor take the part back: " + ErrnoText();
  return "cannot write " + path + ": " + why;
}

// Must not run while WriteReplacing() is at work in the same folder, since its unfinished file
// matches too. A folder that cannot be opened leaves nothing to loop over.
void DataFile::RemoveStaleTemporaries(const std::string& folder) {
  std::error_code ec;
  const std::string mark = kTemporaryMark;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    const size_t at = name.rfind(mark);
    // Matches only names WriteReplacing() could have made: something before the mark and exactly
    // six characters after it, one for each X.
    if (at == std::string::npos || at == 0 || name.size() != at + mark.size() + 6) continue;
    std::error_code typeError;
    // symlink_status() does not follow links, so a link or folder with a matching name is left
    // alone. A failed removal is ignored.
    if (entry.symlink_status(typeError).type() == fs::file_type::regular) fs::remove(entry.path(), typeError);
  }
}

// Done as far as possible: failures are not reported, as the file itself is already in place by
// then.
void DataFile::SyncFolderOf(const std::string& path) {
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  ::fsync(dir);
  ::close(dir);
}

}  // namespace engine
