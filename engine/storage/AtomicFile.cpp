#include "engine/storage/AtomicFile.h"

#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace hf {
namespace {

// Reports one failure: a single log line, also handed to the caller.
void Fail(std::string* error, std::string text) {
  HF_LOG_ERROR("{}", text);
  if (error) *error = std::move(text);
}

std::string Describe(const char* step, const std::filesystem::path& path, int err) {
  return fmt::format("Cannot {} {}: {}", step, path.string(), std::strerror(err));
}

bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A file name built on the stack: a write of an ordinary path allocates
// nothing (a save in the middle of play stays off the heap). A path too long
// for the buffer still works through `spill`.
class NameBuffer {
 public:
  template <class... Args>
  const char* Format(const char* format, Args... args) {
    const int n = std::snprintf(stack_, sizeof stack_, format, args...);
    if (n < 0) return nullptr;
    if (static_cast<size_t>(n) < sizeof stack_) return stack_;
    spill_.resize(static_cast<size_t>(n) + 1);
    std::snprintf(spill_.data(), spill_.size(), format, args...);
    return spill_.data();
  }

 private:
  char stack_[512];
  std::string spill_;
};

// The folder part of `path` with its trailing slash ("" for a bare name) and
// the file's name.
void Split(const std::string& path, std::string_view& folder, std::string_view& name) {
  const size_t slash = path.rfind('/');
  const size_t cut = slash == std::string::npos ? 0 : slash + 1;
  folder = std::string_view(path).substr(0, cut);
  name = std::string_view(path).substr(cut);
}

// Opens a new, uniquely named file next to `path`. The name starts with a dot
// so a crash that strands it does not add a visible file to the folder.
int CreateTemporary(const std::filesystem::path& path, NameBuffer& buffer, const char*& tmp) {
  static std::atomic<unsigned> counter{0};
  std::string_view folder, name;
  Split(path.native(), folder, name);
  for (int attempt = 0; attempt < 16; ++attempt) {
    tmp = buffer.Format("%.*s.%.*s.tmp.%ld.%u", int(folder.size()), folder.data(), int(name.size()),
                        name.data(), long(::getpid()), counter.fetch_add(1));
    if (!tmp) return -1;
    int fd = ::open(tmp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                         std::string* error) {
  if (error) error->clear();
  NameBuffer tmpName;
  const char* tmp = nullptr;
  int fd = CreateTemporary(path, tmpName, tmp);
  if (fd < 0) {
    Fail(error, Describe("create a temporary file for", path, errno));
    return false;
  }
  const char* step = nullptr;
  if (!WriteAll(fd, text)) {
    step = "write";
  } else if (::fsync(fd) != 0) {
    step = "flush";
  }
  int err = errno;
  if (::close(fd) != 0 && !step) {
    step = "close";
    err = errno;
  }
  if (!step && ::rename(tmp, path.c_str()) != 0) {
    step = "replace";
    err = errno;
  }
  if (step) {
    ::unlink(tmp);
    Fail(error, Describe(step, path, err));
    return false;
  }
  // The rename is only durable once the folder's entry list is on disk.
  std::string_view folder, name;
  Split(path.native(), folder, name);
  if (folder.size() > 1) folder.remove_suffix(1);  // "a/b/" -> "a/b"; "/" stays "/"
  NameBuffer dirName;
  const char* dir =
      folder.empty() ? "." : dirName.Format("%.*s", int(folder.size()), folder.data());
  int dirFd = dir ? ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  if (dirFd < 0) {
    Fail(error, Describe("open the folder of", path, errno));
    return false;
  }
  bool synced =
      ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: the file system cannot sync folders
  err = errno;
  ::close(dirFd);
  if (!synced) {
    Fail(error, Describe("flush the folder of", path, err));
    return false;
  }
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error) {
  if (error) error->clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Fail(error, Describe("open", path, errno));
    return std::nullopt;
  }
  std::string text;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && st.st_size > 0) text.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      Fail(error, Describe("read", path, err));
      return std::nullopt;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return text;
}

}  // namespace hf
