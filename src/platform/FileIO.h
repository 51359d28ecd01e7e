#pragma once
// Small file primitives shared by everything that writes files the user would hate to
// lose: whole reads and writes that survive interrupted system calls, folder syncs, and
// the write-beside-then-rename replacement. Paths here are native (UTF-8) paths.
#include <memory>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace rivax {

// Owns a file descriptor and closes it.
class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  int Get() const { return fd_; }
  bool Ok() const { return fd_ >= 0; }
  void Reset(int fd = -1);
  // Gives the descriptor up without closing it.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now and reports whether the close went well (a failed close can lose data).
  bool Close();

 private:
  int fd_;
};

// Closes `fd` on a short-lived thread of its own. The last close of a large file that was
// replaced or removed gives its space and cached pages back, which can take tens of
// milliseconds: this keeps that off the caller's path. A negative `fd` is ignored.
void CloseInBackground(int fd);

// Writes every byte, going on after interrupted calls. False on any error.
bool WriteAll(int fd, const char* data, size_t size);
inline bool WriteAll(int fd, std::string_view bytes) { return WriteAll(fd, bytes.data(), bytes.size()); }

// Tells the system to start writing these bytes of the file to the disk now, so that a sync
// coming later finds little left to wait for. Only a hint: nothing is reported.
void StartWriteback(int fd, off_t offset, size_t size);

// Reads a regular file from its current position to its end. False when it cannot.
bool ReadAll(int fd, std::string& out);

// Asks for large pages over a block about to be filled: one fault per 2 MiB instead of one
// per 4 KiB. Only whole aligned 2 MiB stretches inside the block are advised.
void ConseillerGrandesPages(char* p, size_t n);

// Reads expected.size() bytes from the current position through a small buffer (no
// allocation) and tells whether they are exactly `expected`: false on a read error, an
// early end of the file, or any differing byte.
bool ReadBackEquals(int fd, std::string_view expected);
// True when the file holds nothing past the current position; false on a read error.
bool ReadAtEnd(int fd);

// A regular file read whole, from its current position to its end, into memory that is
// not cleared first: the read fills it. The bytes may be rewritten by their owner.
class FileBytes {
 public:
  bool Read(int fd);  // false when it cannot; the content is then empty
  char* Data() { return m_data.get(); }
  const char* Data() const { return m_data.get(); }
  size_t Size() const { return m_size; }

 private:
  std::unique_ptr<char[]> m_data;
  size_t m_size = 0;
};

// Writes a new file from pieces handed over one after the other, and checks it: each piece
// is written, started towards the disk and read back against its bytes on a thread of its
// own while the caller builds the next one. Syncing the file is left to the caller.
class PieceWriter {
 public:
  // `fd` writes the new file from its start; `readFd` reads the same file from its start.
  // Both must stay open until Finish has returned (or the writer is destroyed).
  PieceWriter(int fd, int readFd);
  ~PieceWriter();
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;

  // Takes the bytes of `piece`, leaving an empty buffer in their place (one given back by
  // an earlier piece when there is one). False once a piece has failed.
  bool Put(std::string& piece);
  // Waits for the pieces handed over: true when every one was written and read back equal.
  bool Finish();
  // After a failure: true when it was the reading back, false when it was the writing.
  bool ReadBackFailed() const { return readBackFailed_; }

 private:
  bool Process(const std::string& piece);
  void Run();

  int fd_;
  int readFd_;
  off_t written_ = 0;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string pending_;
  bool hasPending_ = false;
  bool stopping_ = false;
  bool failed_ = false;
  bool readBackFailed_ = false;
  std::vector<std::string> spare_;
  std::thread thread_;  // not started when no thread could be had: pieces go inline then
};

// Why a file named for reading was not opened.
enum class OpenRefusal {
  Opened,      // not refused: the file was opened
  Missing,     // nothing under that name (or a folder of the path is missing)
  Folder,      // a folder stands under that name
  NotRegular,  // a FIFO, a device or a socket
  Denied,      // no right to read it
  Error,       // another error of the system, kept in `error`
  BrokenLink,  // a symbolic link leading to nothing (a disk unplugged, a folder moved)
};
struct OpenFailure {
  OpenFailure() = default;
  OpenFailure(OpenRefusal r, int e, std::string target = {}) : refusal(r), error(e), linkTarget(std::move(target)) {}
  OpenRefusal refusal = OpenRefusal::Opened;
  int error = 0;  // errno of the failed call, 0 for a file of the wrong kind
  std::string linkTarget;  // BrokenLink: where the link leads (cp1252, for the user)
  // There, but not to be read: anything but a missing file.
  bool Unreadable() const { return refusal != OpenRefusal::Opened && refusal != OpenRefusal::Missing; }
};

// Opens a file by name for reading, only when it is a regular file (links followed). A FIFO,
// a folder, a device or a socket is refused, and the open itself never waits (a FIFO without
// a writer, a device), so that no read of a file named by the user or found in the data
// folder can hang the program or read without end. The descriptor returned blocks as usual.
// On failure it is not Ok and `failure`, when given, says why.
UniqueFd OpenRegularFile(const std::string& fsPath, OpenFailure* failure = nullptr);

// Why, in French (cp1252), for a message shown to the user ("c'est un dossier"...).
std::string DescribeOpenFailure(const OpenFailure& failure);

// Reads a whole regular file of at most `maxSize` bytes: Missing when nothing is there,
// CannotOpen when it may not be opened, Unreadable for a folder, a FIFO, a device or a
// socket, a larger file or a read error. `failure`, when given, says why it was not opened.
enum class ReadFileResult { Ok, Missing, CannotOpen, Unreadable };
ReadFileResult ReadFileBounded(const std::string& fsPath, size_t maxSize, std::string& out,
                               OpenFailure* failure = nullptr);

// The folder part of a path ("." when there is none, "/" for the root).
std::string FolderOf(const std::string& fsPath);

// Where a name leads, as an open of it would go: a symbolic link is followed, a link to a
// link to its end, a relative link from its own folder. A file replaced by writing beside it
// and renaming must be reached this way, or the rename puts a plain file in the link's place
// and the file it led to never gets another write.
enum class LinkEnd {
  Reached,   // `target` is the file's path: the name itself when it is no link, or nothing is there
  Dangling,  // the last link leads to nothing; `target` is the path it names
  Loop,      // links without end (errno ELOOP)
};
LinkEnd FollowLinks(const std::string& fsPath, std::string& target);

// Makes a rename or a new file in the folder durable.
bool SyncFolder(const std::string& folderFsPath);
inline bool SyncFolderOf(const std::string& fsPath) { return SyncFolder(FolderOf(fsPath)); }

// Removes a temporary file at scope exit unless told to keep it.
class TempFileGuard {
 public:
  explicit TempFileGuard(std::string fsPath) : path_(std::move(fsPath)) {}
  ~TempFileGuard();
  TempFileGuard(const TempFileGuard&) = delete;
  TempFileGuard& operator=(const TempFileGuard&) = delete;
  void Keep() { keep_ = true; }

 private:
  std::string path_;
  bool keep_ = false;
};

// Replaces a file: writes a new file beside it, syncs it, renames it over the old one and
// syncs the folder. On failure the old file is left whole and the new one removed.
bool ReplaceFileSafely(const std::string& fsPath, std::string_view bytes, mode_t mode);

}  // namespace rivax
