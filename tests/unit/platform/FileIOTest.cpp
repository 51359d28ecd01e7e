#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/FileIO.h"
#include "support/DroitsFichiers.h"
#include "support/TempDir.h"

using namespace rivax;

TEST(FileIO, ReplaceFileSafelyWritesWholeWithTheMode) {
  testsupport::TempDir dir;
  const std::string path = dir.File("settings");
  testsupport::WriteFile(path, "old");
  std::string bytes(100000, 'x');
  bytes[5] = '\0';
  ASSERT_TRUE(ReplaceFileSafely(path, bytes, 0600));
  EXPECT_EQ(testsupport::ReadFile(path), bytes);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileIO, AFailedReplaceLeavesTheOldFileAndNoLeftover) {
  testsupport::TempDir dir;
  const std::string path = dir.File("sub/missing-folder/file");  // the folder does not exist
  EXPECT_FALSE(ReplaceFileSafely(path, "new", 0600));
  // A target that is a folder cannot be replaced by a file: the new file is removed.
  const std::string folder = dir.File("folder");
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  testsupport::WriteFile(folder + "/inside", "keep");
  EXPECT_FALSE(ReplaceFileSafely(folder, "new", 0600));
  EXPECT_EQ(testsupport::ReadFile(folder + "/inside"), "keep");
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(entry.path().filename(), "folder") << "leftover new file";
  }
}

TEST(FileIO, ReadAllReadsFromThePositionToTheEnd) {
  testsupport::TempDir dir;
  const std::string path = dir.File("f");
  testsupport::WriteFile(path, "0123456789");
  UniqueFd fd(open(path.c_str(), O_RDONLY));
  ASSERT_TRUE(fd.Ok());
  std::string all;
  ASSERT_TRUE(ReadAll(fd.Get(), all));
  EXPECT_EQ(all, "0123456789");
  UniqueFd folder(open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY));
  std::string none;
  EXPECT_FALSE(ReadAll(folder.Get(), none));  // not a regular file
}

TEST(FileIO, FolderOf) {
  EXPECT_EQ(FolderOf("/a/b/c"), "/a/b");
  EXPECT_EQ(FolderOf("/c"), "/");
  EXPECT_EQ(FolderOf("c"), ".");
}

TEST(FileIO, ReadFileBoundedTellsMissingFromUnreadable) {
  testsupport::TempDir dir;
  std::string out = "stale";
  EXPECT_EQ(ReadFileBounded(dir.File("absent"), 100, out), ReadFileResult::Missing);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(ReadFileBounded(dir.Path(), 100, out), ReadFileResult::Unreadable);  // a folder
  testsupport::WriteFile(dir.File("f"), std::string(101, 'a'));
  EXPECT_EQ(ReadFileBounded(dir.File("f"), 100, out), ReadFileResult::Unreadable);  // too large
  ASSERT_EQ(ReadFileBounded(dir.File("f"), 101, out), ReadFileResult::Ok);
  EXPECT_EQ(out, std::string(101, 'a'));
}

// The check of a file just written: its bytes against what was meant, across the read
// buffer's boundary, and its end.
TEST(FileIO, ReadBackEqualsComparesEveryByteAndReadAtEndFindsTheEnd) {
  testsupport::TempDir dir;
  const std::string path = dir.File("f");
  const size_t buffer = size_t{64} << 10;  // ReadBackEquals reads this much at a time
  std::string meant(buffer * 2 + 77, '\0');
  for (size_t i = 0; i < meant.size(); ++i) meant[i] = static_cast<char>(i * 131 + (i >> 12));
  struct Case {
    const char* what;
    std::string file;
    bool equal;
    bool atEnd;
  };
  auto changed = [&](size_t at) {
    std::string s = meant;
    s[at] = static_cast<char>(s[at] ^ 1);
    return s;
  };
  const Case cases[] = {
      {"same", meant, true, true},
      {"first byte", changed(0), false, false},
      {"last byte of the first buffer", changed(buffer - 1), false, false},
      {"first byte of the second buffer", changed(buffer), false, false},
      {"last byte", changed(meant.size() - 1), false, true},
      {"one byte short", meant.substr(0, meant.size() - 1), false, true},
      {"empty", "", false, true},
      {"one byte more", meant + "x", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testsupport::WriteFile(path, c.file));
    UniqueFd fd(open(path.c_str(), O_RDONLY));
    ASSERT_TRUE(fd.Ok());
    EXPECT_EQ(ReadBackEquals(fd.Get(), meant), c.equal);
    if (c.equal) {
      EXPECT_EQ(ReadAtEnd(fd.Get()), c.atEnd);
    }
  }
  // Nothing meant: an empty file matches; a descriptor that cannot be read never does.
  ASSERT_TRUE(testsupport::WriteFile(path, ""));
  UniqueFd empty(open(path.c_str(), O_RDONLY));
  EXPECT_TRUE(ReadBackEquals(empty.Get(), ""));
  EXPECT_TRUE(ReadAtEnd(empty.Get()));
  UniqueFd writeOnly(open(path.c_str(), O_WRONLY));
  EXPECT_FALSE(ReadBackEquals(writeOnly.Get(), "x"));
  EXPECT_FALSE(ReadAtEnd(writeOnly.Get()));
}

TEST(FileIO, CloseInBackgroundClosesTheDescriptorSoon) {
  testsupport::TempDir dir;
  const std::string path = dir.File("f");
  ASSERT_TRUE(testsupport::WriteFile(path, "x"));
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  CloseInBackground(fd);
  CloseInBackground(-1);  // nothing to close
  bool closed = false;
  for (int i = 0; i < 2000 && !closed; ++i) {
    closed = fcntl(fd, F_GETFD) == -1 && errno == EBADF;
    if (!closed) usleep(1000);
  }
  EXPECT_TRUE(closed);
}

// Pieces handed to the writer end up in the file in their order, each read back; a piece
// that cannot be written, or reads back otherwise, fails the writer and every piece after it.
TEST(FileIO, PieceWriterWritesThePiecesInOrderAndTellsWhatFailed) {
  testsupport::TempDir dir;
  const std::string path = dir.File("f");
  std::string meant;
  {
    UniqueFd out(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600));
    UniqueFd in(open(path.c_str(), O_RDONLY));
    ASSERT_TRUE(out.Ok() && in.Ok());
    PieceWriter writer(out.Get(), in.Get());
    for (int i = 0; i < 40; ++i) {
      std::string piece(static_cast<size_t>(1000 + 977 * i), static_cast<char>('A' + i % 26));
      meant += piece;
      ASSERT_TRUE(writer.Put(piece));
      EXPECT_TRUE(piece.empty());
    }
    EXPECT_TRUE(writer.Finish());
    EXPECT_TRUE(ReadAtEnd(in.Get()));
  }
  EXPECT_EQ(testsupport::ReadFile(path), meant);

  // Reading back another file: the bytes read are not the ones meant.
  const std::string other = dir.File("other");
  ASSERT_TRUE(testsupport::WriteFile(other, std::string(5000, 'z')));
  {
    UniqueFd out(open(path.c_str(), O_WRONLY | O_TRUNC));
    UniqueFd in(open(other.c_str(), O_RDONLY));
    PieceWriter writer(out.Get(), in.Get());
    std::string piece(3000, 'y');
    writer.Put(piece);
    for (int i = 0; i < 5; ++i) {
      std::string more(3000, 'y');
      writer.Put(more);
    }
    EXPECT_FALSE(writer.Finish());
    EXPECT_TRUE(writer.ReadBackFailed());
  }
  // A descriptor that cannot write.
  {
    UniqueFd out(open(path.c_str(), O_RDONLY));
    UniqueFd in(open(path.c_str(), O_RDONLY));
    PieceWriter writer(out.Get(), in.Get());
    std::string piece(3000, 'y');
    writer.Put(piece);
    EXPECT_FALSE(writer.Finish());
    EXPECT_FALSE(writer.ReadBackFailed());
    std::string late(10, 'l');
    EXPECT_FALSE(writer.Put(late)) << "nothing is taken after a failure";
  }
}

namespace {

// Runs `f` with a bound: a call that waits on the FIFO `tube` (an open for reading waits for
// a writer) is let go by opening it for writing, and the test fails instead of hanging.
template <typename T>
T SansAttente(const std::string& tube, std::function<T()> f) {
  auto futur = std::async(std::launch::async, std::move(f));
  if (futur.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the call waited on the FIFO";
    while (futur.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
      const int w = ::open(tube.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (w >= 0) ::close(w);
    }
  }
  return futur.get();
}

}  // namespace

// Only a regular file is opened by name for reading; every other kind is refused at once,
// with its reason, and never waited on.
TEST(FileIO, OpenRegularFileOpensOnlyRegularFilesAndNeverWaits) {
  testsupport::TempDir dir;
  ASSERT_TRUE(testsupport::WriteFile(dir.File("fichier"), "abc"));
  ASSERT_EQ(::mkfifo(dir.File("tube").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(dir.File("tube").c_str(), dir.File("lien-tube").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("fichier").c_str(), dir.File("lien-fichier").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("rien").c_str(), dir.File("lien-mort").c_str()), 0);
  ASSERT_EQ(::mkdir(dir.File("dossier").c_str(), 0700), 0);
  const UniqueFd prise(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const std::string cheminPrise = dir.File("prise");
  ASSERT_LT(cheminPrise.size(), sizeof adresse.sun_path);
  cheminPrise.copy(adresse.sun_path, cheminPrise.size());
  ASSERT_EQ(::bind(prise.Get(), reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
  ASSERT_TRUE(testsupport::WriteFile(dir.File("interdit"), "secret"));
  ASSERT_EQ(::chmod(dir.File("interdit").c_str(), 0), 0);

  const struct {
    const char* quoi;  // the fault the row guards
    std::string chemin;
    OpenRefusal refus;
    ReadFileResult lecture;
  } cas[] = {
      {"a regular file opens", dir.File("fichier"), OpenRefusal::Opened, ReadFileResult::Ok},
      {"a link to a regular file opens", dir.File("lien-fichier"), OpenRefusal::Opened, ReadFileResult::Ok},
      {"nothing there is missing, not unreadable", dir.File("rien"), OpenRefusal::Missing, ReadFileResult::Missing},
      {"a link to nothing is missing", dir.File("lien-mort"), OpenRefusal::Missing, ReadFileResult::Missing},
      {"a folder of the path that is missing", dir.File("rien/fichier"), OpenRefusal::Missing,
       ReadFileResult::Missing},
      {"a folder is refused", dir.File("dossier"), OpenRefusal::Folder, ReadFileResult::Unreadable},
      {"a FIFO without writer is refused, not waited on", dir.File("tube"), OpenRefusal::NotRegular,
       ReadFileResult::Unreadable},
      {"a link to a FIFO is refused as the FIFO", dir.File("lien-tube"), OpenRefusal::NotRegular,
       ReadFileResult::Unreadable},
      {"a device is refused, though it reads as empty", "/dev/null", OpenRefusal::NotRegular,
       ReadFileResult::Unreadable},
      {"a socket is refused", cheminPrise, OpenRefusal::NotRegular, ReadFileResult::Unreadable},
      {"a file without read permission is denied", dir.File("interdit"), OpenRefusal::Denied,
       ReadFileResult::CannotOpen},
  };
  testsupport::PermissionsAppliquees permissions;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.quoi);
    if (c.refus == OpenRefusal::Denied && !permissions.Ok()) {
      // Run as root with no way to set its capabilities aside: the file reads.
      std::printf("row left out: %s (root whose capabilities could not be set aside)\n", c.quoi);
      continue;
    }
    OpenFailure echec{OpenRefusal::Error, 99};
    const UniqueFd fd(SansAttente<int>(dir.File("tube"), [&] { return OpenRegularFile(c.chemin, &echec).Release(); }));
    EXPECT_EQ(echec.refusal, c.refus);
    EXPECT_EQ(fd.Ok(), c.refus == OpenRefusal::Opened);
    EXPECT_EQ(echec.Unreadable(), c.refus != OpenRefusal::Opened && c.refus != OpenRefusal::Missing);
    if (fd.Ok()) {
      // Reads as usual: the open's non-blocking mode is gone.
      EXPECT_EQ(::fcntl(fd.Get(), F_GETFL) & O_NONBLOCK, 0);
      std::string octets;
      EXPECT_TRUE(ReadAll(fd.Get(), octets));
      EXPECT_EQ(octets, "abc");
    } else {
      EXPECT_FALSE(DescribeOpenFailure(echec).empty());
    }
    std::string lu = "stale";
    OpenFailure pourquoi;
    EXPECT_EQ(SansAttente<ReadFileResult>(dir.File("tube"), [&] { return ReadFileBounded(c.chemin, 100, lu, &pourquoi); }),
              c.lecture);
    EXPECT_EQ(pourquoi.refusal, c.refus);
    EXPECT_EQ(lu, c.lecture == ReadFileResult::Ok ? "abc" : "");
  }
  // The FIFO, the folder and the link are what they were: nothing was put in their place.
  struct stat st {};
  ASSERT_EQ(::stat(dir.File("tube").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  ASSERT_EQ(::lstat(dir.File("lien-tube").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// The reasons given to the user, in French, one per kind of refusal.
TEST(FileIO, DescribeOpenFailureSaysWhyInFrench) {
  const struct {
    OpenFailure echec;
    const char* texte;
  } cas[] = {
      {{OpenRefusal::Opened, 0}, ""},
      {{OpenRefusal::Missing, ENOENT}, "le fichier n'existe pas"},
      {{OpenRefusal::Folder, 0}, "c'est un dossier, pas un fichier"},
      {{OpenRefusal::NotRegular, 0}, "ce n'est pas un fichier ordinaire (tube, p\xE9riph\xE9rique ou socket)"},
      {{OpenRefusal::Denied, EACCES}, "acc\xE8s refus\xE9 (droits de lecture insuffisants)"},
      {{OpenRefusal::Error, EIO}, "erreur d'entr\xE9" "e-sortie du disque"},
      {{OpenRefusal::Error, ELOOP}, "erreur syst\xE8me 40"},
      {{OpenRefusal::BrokenLink, ENOENT, "/media/cl\xE9 USB/Rivax.DB"},
       "c'est un lien vers /media/cl\xE9 USB/Rivax.DB, qui est introuvable (disque d\xE9" "branch\xE9 ou dossier "
       "d\xE9plac\xE9 ?)"},
  };
  for (const auto& c : cas) EXPECT_EQ(DescribeOpenFailure(c.echec), c.texte);
}

// Links are followed as an open follows them: to the end of a chain, a relative one from its
// own folder (also when that folder is reached through a link), and a link leading to
// nothing says where it leads.
TEST(FileIO, FollowLinksFindsTheFileALinkLeadsTo) {
  testsupport::TempDir d;
  const std::string r = d.Path() + "/";
  ASSERT_EQ(::mkdir((r + "vrai dossier").c_str(), 0700), 0);
  ASSERT_TRUE(testsupport::WriteFile(r + "vrai dossier/base", "x"));
  ASSERT_EQ(::symlink("vrai dossier", (r + "dossier lien").c_str()), 0);
  const struct {
    const char* nom;
    const char* lien;  // made under r + nom, nullptr for none
    LinkEnd fin;
    std::string cible;
  } cas[] = {
      {"vrai dossier/base", nullptr, LinkEnd::Reached, r + "vrai dossier/base"},
      {"absent", nullptr, LinkEnd::Reached, r + "absent"},
      {"absolu", "", LinkEnd::Reached, r + "vrai dossier/base"},
      {"relatif", "vrai dossier/base", LinkEnd::Reached, r + "vrai dossier/base"},
      {"chaine", "relatif", LinkEnd::Reached, r + "vrai dossier/base"},
      {"dossier lien/remonte", "../vrai dossier/base", LinkEnd::Reached, r + "dossier lien/../vrai dossier/base"},
      {"brise", "disque absent/base", LinkEnd::Dangling, r + "disque absent/base"},
      {"chaine brisee", "brise", LinkEnd::Dangling, r + "disque absent/base"},
      {"boucle", "boucle", LinkEnd::Loop, {}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    const std::string chemin = r + c.nom;
    if (c.lien) {
      const std::string texte = *c.lien ? c.lien : r + "vrai dossier/base";
      ASSERT_EQ(::symlink(texte.c_str(), chemin.c_str()), 0);
    }
    std::string cible;
    EXPECT_EQ(FollowLinks(chemin, cible), c.fin);
    if (c.fin != LinkEnd::Loop) {
      EXPECT_EQ(cible, c.cible);
    }
    if (c.fin == LinkEnd::Reached && c.lien) {
      EXPECT_EQ(testsupport::ReadFile(cible), "x");
    }
  }
}
