/*
 * Reads, writes and replaces files through raw descriptors, going on after reads and writes
 * interrupted by a signal. ReadFileBounded relies on OpenRegularFile and ReadAll, while
 * ReplaceFileSafely fills a temporary file before renaming it. PieceWriter hands pieces from Put
 * to a worker in Run through a single slot, pending_, guarded by mutex_; both sides wait on
 * changed_. Finish joins the worker before reading the final verdict.
 */
#include "platform/FileIO.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>
#include <thread>

namespace rivax {

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool UniqueFd::Close() {
  // The member is cleared before the close, so the destructor cannot close the same number again,
  // which may by then belong to another open file. With nothing held, the result is true.
  const int fd = fd_;
  fd_ = -1;
  return fd < 0 || ::close(fd) == 0;
}

void CloseInBackground(int fd) {
  if (fd < 0) return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);  // no thread to be had: closed here
  }
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes 0 bytes counts as a failure; trying again could loop for ever.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void StartWriteback(int fd, off_t offset, size_t size) {
  ::sync_file_range(fd, offset, static_cast<off_t>(size), SYNC_FILE_RANGE_WRITE);
}

bool ReadBackEquals(int fd, std::string_view expected) {
  char buffer[size_t{64} << 10];
  size_t done = 0;
  while (done < expected.size()) {
    // Never asks for more than what remains of `expected`, so the position stops right after it
    // and the next piece is compared from its own first byte.
    const ssize_t r = ::read(fd, buffer, std::min(sizeof buffer, expected.size() - done));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    const auto n = static_cast<size_t>(r);
    if (std::memcmp(buffer, expected.data() + done, n) != 0) return false;
    done += n;
  }
  return true;
}

bool ReadAtEnd(int fd) {
  for (;;) {
    char probe;
    const ssize_t r = ::read(fd, &probe, 1);
    if (r < 0 && errno == EINTR) continue;
    return r == 0;
  }
}

PieceWriter::PieceWriter(int fd, int readFd) : fd_(fd), readFd_(readFd) {
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No thread: Put does the work itself.
  }
}

PieceWriter::~PieceWriter() { Finish(); }

bool PieceWriter::Process(const std::string& piece) {
  if (!WriteAll(fd_, piece)) return false;
  // written_ is the offset of this piece in the file. It is touched only by the thread running
  // Process, so it needs no lock, and it stops moving after a failure because Process is not
  // called again.
  StartWriteback(fd_, written_, piece.size());
  written_ += static_cast<off_t>(piece.size());
  if (!ReadBackEquals(readFd_, piece)) {
    readBackFailed_ = true;
    return false;
  }
  return true;
}

void PieceWriter::Run() {
  std::string piece;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return hasPending_ || stopping_; });
      // The slot is tested before the stop: a piece handed over just before Finish is still
      // written, and the worker leaves only when the slot is empty.
      if (!hasPending_) return;
      piece.swap(pending_);
      hasPending_ = false;
      if (failed_) piece.clear();  // after a failure pieces are only dropped
    }
    // Announced before the piece is written, since the slot is already free: Put can leave the
    // next piece while this one is processed.
    changed_.notify_all();
    const bool ok = piece.empty() || Process(piece);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!ok) failed_ = true;
      piece.clear();
      // The emptied string goes back to Put so that its memory can serve again. A moved-from
      // string has unspecified content, hence the fresh one assigned before the next swap into
      // pending_.
      spare_.push_back(std::move(piece));
      piece = std::string();
    }
    changed_.notify_all();
  }
}

bool PieceWriter::Put(std::string& piece) {
  // Without a worker the piece is processed here and its own failure is returned at once. A Put
  // after Finish also comes this way, as the joined thread is no longer joinable.
  if (!thread_.joinable()) {
    if (failed_) return false;
    failed_ = !Process(piece);
    piece.clear();
    return !failed_;
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // A failure ends the wait too. The worker fails after Put has returned, so the error shows at
    // a later Put or, for the last pieces, only in Finish.
    changed_.wait(lock, [this] { return !hasPending_ || failed_; });
    if (failed_) return false;
    pending_.swap(piece);
    hasPending_ = true;
    piece.clear();
    if (!spare_.empty()) {
      piece.swap(spare_.back());
      spare_.pop_back();
    }
  }
  changed_.notify_all();
  return true;
}

bool PieceWriter::Finish() {
  // A second call, such as the destructor's after an explicit Finish, skips the join and gives the
  // same verdict. Once joined, failed_ can be read without the lock.
  if (thread_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  return !failed_;
}

bool ReadAll(int fd, std::string& out) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // This is the size of the whole file, even when the position is past its start; the read
  // returning 0 then ends the loop and the last resize trims the excess.
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      // The file may have grown since fstat: look for more.
      char probe;
      const ssize_t r = ::read(fd, &probe, 1);
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) return false;
      if (r == 0) break;
      out.push_back(probe);
      // For a file of 100 bytes that grew, the probe makes 101, the buffer becomes 4197, and the
      // next read may take 4096 more.
      out.resize(out.size() + 4096);
      ++done;
      continue;
    }
    const ssize_t r = ::read(fd, out.data() + done, out.size() - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;  // the file shrank meanwhile
    done += static_cast<size_t>(r);
  }
  out.resize(done);
  return true;
}

// Asks for large pages over a block about to be filled: one fault per 2 MiB instead of one
// per 4 KiB, which on a loaded system costs more than the copy of the bytes.
void ConseillerGrandesPages(char* p, size_t n) {
#if defined(MADV_HUGEPAGE)
  constexpr uintptr_t kGrande = uintptr_t{1} << 21;
  // The start is rounded up and the end down to 2 MiB. A block from 3 MiB to 9 MiB is advised from
  // 4 to 8; one too small to hold an aligned stretch gives fin <= debut and no call.
  const uintptr_t debut = (reinterpret_cast<uintptr_t>(p) + kGrande - 1) & ~(kGrande - 1);
  const uintptr_t fin = (reinterpret_cast<uintptr_t>(p) + n) & ~(kGrande - 1);
  if (fin > debut) ::madvise(reinterpret_cast<void*>(debut), fin - debut, MADV_HUGEPAGE);
#else
  (void)p;
  (void)n;
#endif
}

bool FileBytes::Read(int fd) {
  m_data.reset();
  m_size = 0;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const auto prevu = static_cast<size_t>(st.st_size);
  // The memory is left uninitialised and the extra byte is never set: Size bounds the content, not
  // a terminator.
  auto data = std::make_unique_for_overwrite<char[]>(prevu + 1);
  ConseillerGrandesPages(data.get(), prevu + 1);
  size_t done = 0;
  while (done < prevu) {
    const ssize_t r = ::read(fd, data.get() + done, prevu - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;  // the file shrank meanwhile
    done += static_cast<size_t>(r);
  }
  if (done == prevu) {
    // The file may have grown since fstat: whatever follows is read the plain way.
    std::string suite;
    char octet;
    ssize_t r;
    do {
      r = ::read(fd, &octet, 1);
    } while (r < 0 && errno == EINTR);
    if (r < 0) return false;
    if (r == 1) {
      // The probe has already consumed this byte, so it goes ahead of what ReadAll finds. With 100
      // bytes expected and 5 more appended, suite holds 1 + 4 and done becomes 105.
      suite.push_back(octet);
      std::string reste;
      if (!ReadAll(fd, reste)) return false;
      suite += reste;
      auto tout = std::make_unique_for_overwrite<char[]>(done + suite.size() + 1);
      std::memcpy(tout.get(), data.get(), done);
      std::memcpy(tout.get() + done, suite.data(), suite.size());
      done += suite.size();
      data = std::move(tout);
    }
  }
  // The members are set only here, so every earlier return leaves the object empty, as reset at
  // the top.
  m_data = std::move(data);
  m_size = done;
  return true;
}

namespace {

OpenRefusal RefusalOfKind(mode_t mode) { return S_ISDIR(mode) ? OpenRefusal::Folder : OpenRefusal::NotRegular; }

OpenRefusal RefusalOfError(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return OpenRefusal::Missing;
    case EACCES:
    case EPERM: return OpenRefusal::Denied;
    case EISDIR: return OpenRefusal::Folder;
    case ENXIO:  // a socket, or a device without its driver
    case ENODEV: return OpenRefusal::NotRegular;
    default: return OpenRefusal::Error;
  }
}

}  // namespace

UniqueFd OpenRegularFile(const std::string& fsPath, OpenFailure* failure) {
  OpenFailure local;
  OpenFailure& f = failure ? *failure : local;
  f = OpenFailure{};
  auto refuse = [&](OpenRefusal refusal, int error) {
    f.refusal = refusal;
    f.error = error;
    // For a file of the wrong kind, `error` stays 0 but errno is still given a value, so it has a
    // meaning even when no `failure` was passed.
    errno = error ? error : refusal == OpenRefusal::Folder ? EISDIR : EINVAL;
    return UniqueFd();
  };
  // Looked at before it is opened: opening a device can act on it (a tape, a modem).
  struct stat st {};
  // stat follows links, so a link leading to nothing gives ENOENT and comes out as Missing, not
  // BrokenLink.
  if (::stat(fsPath.c_str(), &st) != 0) {
    const int error = errno;
    return refuse(RefusalOfError(error), error);
  }
  if (!S_ISREG(st.st_mode)) return refuse(RefusalOfKind(st.st_mode), 0);
  // The name may change hands between the look and the open: the open never waits, and what
  // it opened is looked at again.
  UniqueFd fd(::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.Ok()) {
    const int error = errno;
    return refuse(RefusalOfError(error), error);
  }
  if (::fstat(fd.Get(), &st) != 0) {
    const int error = errno;
    return refuse(OpenRefusal::Error, error);
  }
  if (!S_ISREG(st.st_mode)) return refuse(RefusalOfKind(st.st_mode), 0);
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    return refuse(OpenRefusal::Error, error);
  }
  return fd;
}

std::string DescribeOpenFailure(const OpenFailure& failure) {
  switch (failure.refusal) {
    case OpenRefusal::Opened: return {};
    case OpenRefusal::BrokenLink:
      // The literals are split after \xE9 because a hex escape swallows every hex digit that
      // follows: the b of the next word would become part of it.
      return "c'est un lien vers " + failure.linkTarget +
             ", qui est introuvable (disque d\xE9" "branch\xE9 ou dossier d\xE9plac\xE9 ?)";
    case OpenRefusal::Missing: return "le fichier n'existe pas";
    case OpenRefusal::Folder: return "c'est un dossier, pas un fichier";
    case OpenRefusal::NotRegular: return "ce n'est pas un fichier ordinaire (tube, p\xE9riph\xE9rique ou socket)";
    case OpenRefusal::Denied: return "acc\xE8s refus\xE9 (droits de lecture insuffisants)";
    case OpenRefusal::Error: break;
  }
  if (failure.error == EIO) return "erreur d'entr\xE9" "e-sortie du disque";
  return "erreur syst\xE8me " + std::to_string(failure.error);
}

ReadFileResult ReadFileBounded(const std::string& fsPath, size_t maxSize, std::string& out, OpenFailure* failure) {
  out.clear();
  OpenFailure local;
  OpenFailure& why = failure ? *failure : local;
  UniqueFd fd = OpenRegularFile(fsPath, &why);
  if (!fd.Ok()) {
    switch (why.refusal) {
      case OpenRefusal::Missing: return ReadFileResult::Missing;
      case OpenRefusal::Folder:
      case OpenRefusal::NotRegular: return ReadFileResult::Unreadable;
      default: return ReadFileResult::CannotOpen;
    }
  }
  struct stat st {};
  // Checked before reading, so that a file too large is not loaded. `why` still says Opened in
  // that case: only the returned result tells of the refusal.
  if (::fstat(fd.Get(), &st) != 0 || static_cast<uint64_t>(st.st_size) > maxSize) return ReadFileResult::Unreadable;
  if (!ReadAll(fd.Get(), out)) {
    why = OpenFailure{OpenRefusal::Error, errno};
    out.clear();
    return ReadFileResult::Unreadable;
  }
  // The file may have grown after the fstat, so the limit is applied again to what was really
  // read.
  if (out.size() > maxSize) {
    out.clear();
    return ReadFileResult::Unreadable;
  }
  return ReadFileResult::Ok;
}

std::string FolderOf(const std::string& fsPath) {
  const auto slash = fsPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return fsPath.substr(0, slash);
}

LinkEnd FollowLinks(const std::string& fsPath, std::string& target) {
  target = fsPath;
  // As the system does: past 40 links in a row, the name leads nowhere.
  for (int liens = 0; liens <= 40; ++liens) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      const bool absent = errno == ENOENT || errno == ENOTDIR;
      // Dangling needs at least one link followed and a missing target. A first name that does not
      // exist, or any other error, is Reached, and the caller's own open or write meets the
      // problem.
      return liens > 0 && absent ? LinkEnd::Dangling : LinkEnd::Reached;
    }
    if (!S_ISLNK(st.st_mode)) return LinkEnd::Reached;
    // One byte more than the announced length: a result that fills the buffer may have been cut,
    // so the buffer is doubled and the link read again. A size of 0 starts from 256.
    std::string lien(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : 256, '\0');
    for (;;) {
      const ssize_t n = ::readlink(target.c_str(), lien.data(), lien.size());
      if (n < 0) return LinkEnd::Reached;  // changed meanwhile: the write then says what it finds
      if (static_cast<size_t>(n) < lien.size()) {
        lien.resize(static_cast<size_t>(n));
        break;
      }
      lien.resize(lien.size() * 2);
    }
    const auto slash = target.find_last_of('/');
    // A relative link starts from the folder of the link: /a/b leading to ../c becomes /a/../c.
    // With no slash in the name, the link text is already relative to the current folder.
    if (lien.empty() || lien[0] == '/' || slash == std::string::npos)
      target = lien;
    else
      target = target.substr(0, slash + 1) + lien;
  }
  errno = ELOOP;
  return LinkEnd::Loop;
}

bool SyncFolder(const std::string& folderFsPath) {
  UniqueFd fd(::open(folderFsPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return fd.Ok() && ::fsync(fd.Get()) == 0;
}

TempFileGuard::~TempFileGuard() {
  if (!keep_ && !path_.empty()) ::unlink(path_.c_str());
}

bool ReplaceFileSafely(const std::string& fsPath, std::string_view bytes, mode_t mode) {
  // Only a regular file is replaced: a device or a pipe named as the target would be swapped
  // for a plain file (/dev/full for one, when run with the rights to).
  struct stat st {};
  // A failing stat does not stop the replacement: a name that does not exist yet is simply
  // created.
  if (::stat(fsPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  // Made in the target's own folder, so that the rename stays within one file system.
  std::string temp = fsPath + ".new-XXXXXX";
  UniqueFd fd(::mkostemp(temp.data(), O_CLOEXEC));
  if (!fd.Ok()) return false;
  TempFileGuard guard(temp);
  // The bytes must reach the disk before the rename; otherwise a crash could leave the final name
  // on a file with missing content. The mode is also set first, so the file never appears under
  // that name with the temporary one's rights.
  if (::fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
    return false;
  }
  if (::rename(temp.c_str(), fsPath.c_str()) != 0) return false;
  // The temporary name no longer exists after the rename, so the guard has nothing left to remove.
  // The new file is in place from here on, and the result of the folder sync does not change the
  // answer.
  guard.Keep();
  SyncFolderOf(fsPath);
  return true;
}

}  // namespace rivax
