// Saving a file: through a temporary file where the folder takes one, in
// place where only the file itself may be written, and not at all where
// neither may be written; the temporary files killed runs left behind are
// cleared away, and a replaced file keeps its permissions and owners.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../support/lock_holder.h"
#include "../../support/long_names.h"
#include "../../support/plain_user.h"
#include "core/hostfiles/chrom_folder.h"
#include "core/state/atomic_file.h"
#include "temp_folder.h"

namespace korvel::core {
namespace {

using namespace korvel::test;
namespace fs = std::filesystem;

// What a save in the child process came to.
enum Outcome { kThroughTemporary = 0, kInPlace = 1, kRefused = 2, kRefusedForAnotherCause = 3, kBroken = 4 };

// Runs `save` in a child process with the file permissions of a plain user,
// who may not write what its permissions close (the superuser may).
int RunAsPlainUser(const std::function<int()>& save)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(DropFilePermissionOverride() ? save() : kBroken);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return kBroken;
    return WEXITSTATUS(status);
}

ino_t Inode(const fs::path& file)
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
}

struct SaveCase {
    const char* name;
    fs::perms folder;  // the folder's permissions while the file is saved
    fs::perms file;    // the existing file's; none: there is no file
    Outcome outcome;
};

constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms kWritable = kReadable | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
constexpr fs::perms kEntered = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

const SaveCase kSaveCases[] = {
    {"a writable folder: through a temporary file", kWritable | kEntered, kWritable, kThroughTemporary},
    {"a closed folder, a writable file: in place", kReadable | kEntered, kWritable, kInPlace},
    {"a closed folder, a read-only file: refused", kReadable | kEntered, kReadable, kRefused},
    {"a closed folder, no file: refused for the folder's refusal", kReadable | kEntered, fs::perms::none, kRefused},
};

TEST(AtomicFile, SavesWhereverTheFileMayBeWritten)
{
    const TempFolder probe;
    KORVEL_SKIP_UNLESS_PLAIN_USER_REACHES(probe.Path());
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.name);
        TempFolder root;
        const fs::path folder = root.Path() / "program";
        fs::create_directory(folder);
        const fs::path file = folder / "synonymgas.dat";
        const bool exists = c.file != fs::perms::none;
        if (exists) WriteBytes(file, {'o', 'l', 'd', ' ', 't', 'e', 'x', 't'});
        fs::permissions(root.Path(), kReadable | kEntered | fs::perms::owner_write);
        if (exists) fs::permissions(file, c.file);
        fs::permissions(folder, c.folder);
        const ino_t before = Inode(file);

        const int outcome = RunAsPlainUser([&] {
            int told = 0;
            SetInPlaceWriteNotice([&](const fs::path& written) { told += written == file ? 1 : 100; });
            int result = kThroughTemporary;
            try {
                WriteFileAtomically(file, "new");
                if (told == 1) result = kInPlace;
                else if (told != 0) result = kBroken;
            } catch (const std::system_error& error) {
                // The permission the user lacks is the cause, whatever was tried after it.
                result = error.code() == std::errc::permission_denied ? kRefused : kRefusedForAnotherCause;
            }
            SetInPlaceWriteNotice(nullptr);
            return result;
        });
        fs::permissions(folder, kWritable | kEntered);

        EXPECT_EQ(outcome, c.outcome);
        const std::vector<unsigned char> expected =
            c.outcome == kRefused ? std::vector<unsigned char>{'o', 'l', 'd', ' ', 't', 'e', 'x', 't'}
                                  : std::vector<unsigned char>{'n', 'e', 'w'};
        EXPECT_EQ(exists, fs::exists(file));
        if (exists) {
            EXPECT_EQ(ReadBytes(file), expected);
            // In place keeps the file itself; a rename puts a new one there.
            EXPECT_EQ(Inode(file) == before, c.outcome != kThroughTemporary);
        }
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), exists ? 1 : 0);
    }
}

// A FIFO under the file's name, in a folder that takes no temporary file, is
// not rewritten in place, and the failure says that it is no regular file
// (its open for writing, with no reader, fails for want of a device).
TEST(AtomicFile, AFifoUnderTheNameOfAFileWrittenInPlaceIsToldForWhatItIs)
{
    const TempFolder probe;
    KORVEL_SKIP_UNLESS_PLAIN_USER_REACHES(probe.Path());
    TempFolder root;
    const fs::path folder = root.Path() / "program";
    fs::create_directory(folder);
    const fs::path file = folder / "synonymgas.dat";
    ASSERT_EQ(::mkfifo(file.c_str(), 0666), 0);
    fs::permissions(root.Path(), kReadable | kEntered | fs::perms::owner_write);
    fs::permissions(folder, kReadable | kEntered);

    const int outcome = RunAsPlainUser([&] {
        try {
            WriteFileAtomically(file, "new");
            return int{kInPlace};
        } catch (const std::system_error& error) {
            const bool told = std::string(error.what()) == "Ошибка записи файла " + file.string() + ": Это не обычный файл";
            return int{told ? kRefused : kRefusedForAnotherCause};
        }
    });
    fs::permissions(folder, kWritable | kEntered);

    EXPECT_EQ(outcome, kRefused);
    EXPECT_TRUE(fs::is_fifo(file));
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0) std::_Exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// The temporary file a write-back of `name` by `process` makes.
std::string Temporary(const std::string& name, pid_t process)
{
    return "." + name + ".korvelgas-" + std::to_string(process) + ".tmp";
}

// A symbolic link stays a link: the file it names, through every link and
// wherever the links point (absolutely or relative to their own folders),
// is replaced beside itself; a link that names nothing yet gets its file.
TEST(AtomicFile, ALinkKeepsItsLinkAndTheFileItNamesIsReplaced)
{
    struct LinkCase {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it names (relative or absolute)
        bool targetExists;
    };
    TempFolder root;
    const std::string store = root.Dir() + "store";
    const LinkCase cases[] = {
        {"a relative link", {{"link", "../store/file"}}, true},
        {"an absolute link", {{"link", store + "/file"}}, true},
        {"a link to a link", {{"link", "middle"}, {"middle", "../store/file"}}, true},
        {"a link that names nothing yet", {{"link", "../store/file"}}, false},
    };
    for (const LinkCase& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(root.Path());
        fs::create_directories(root.Path() / "links");
        fs::create_directories(store);
        if (test.targetExists) WriteText(store + "/file", "old");
        for (const auto& [link, target] : test.links) fs::create_symlink(target, root.Path() / "links" / link);

        WriteFileAtomically(root.Path() / "links" / "link", "new");
        for (const auto& [link, target] : test.links) EXPECT_EQ(fs::read_symlink(root.Path() / "links" / link), target);
        EXPECT_EQ(ReadBytes(store + "/file"), (std::vector<unsigned char>{'n', 'e', 'w'}));
        EXPECT_EQ(FileNames(store), std::vector<std::string>{"file"});
    }
}

// A temporary file goes only when its name is one this program makes and
// no process holds its lock: the process number in its name is no proof, as
// the writer may run in another pid namespace under a number that no
// process has here, and other programs name their temporary files in the
// same fashion, without any lock.
TEST(AtomicFile, RemovesOnlyTheTemporaryFilesOfTheFileThatNoProcessHolds)
{
    TempFolder folder;
    const pid_t ended = EndedProcess();
    const pid_t elsewhere = EndedProcess();  // here, no process has the number
    struct Entry {
        std::string name;
        bool stays;
    };
    const Entry entries[] = {
        {Temporary("analysis.chr", ended), false},
        {Temporary("analysis.chr", ::getpid()), false},  // an earlier process's with this id
        {Temporary("analysis.chr", elsewhere), true},    // a write-back running now, its lock held
        {Temporary("other.chr", ended), true},
        {".analysis.chr.korvelgas-0" + std::to_string(ended) + ".tmp", true},  // a number no process id is written as
        {Temporary("analysis.chr", 0), true},
        {Temporary("analysis.chr", 4194305), true},  // above any kernel's process ids
        {".analysis.chr.korvelgas-x" + std::to_string(ended) + ".tmp", true},
        {".analysis.chr.korvelgas-.tmp", true},
        {"analysis.chr.korvelgas-" + std::to_string(ended) + ".tmp", true},
        {".analysis.chr." + std::to_string(ended) + ".tmp", true},  // another program's, of the same fashion
        {".analysis.chr.korvelgas" + std::to_string(ended) + ".tmp", true},
    };
    for (const Entry& entry : entries) WriteText(folder.Path() / entry.name, "left");
    const LockHolderProcess writer(folder.Path() / Temporary("analysis.chr", elsewhere));
    // A special file under such a name is no temporary file of ours, and
    // opening it must not hang the write.
    const std::string fifo = Temporary("analysis.chr", EndedProcess());
    ASSERT_EQ(::mkfifo((folder.Path() / fifo).c_str(), 0600), 0);

    WriteFileAtomically(folder.Path() / "analysis.chr", "new");

    std::vector<std::string> expected{"analysis.chr", fifo};
    for (const Entry& entry : entries)
        if (entry.stays) expected.push_back(entry.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(folder.Path()), expected);
    EXPECT_EQ(ReadBytes(folder.Path() / "analysis.chr"), (std::vector<unsigned char>{'n', 'e', 'w'}));
}

// The names of the files made in `folder` while `action` ran, as the system
// reports them: the name a write-back gives its temporary file.
std::vector<std::string> FilesMadeWhile(const fs::path& folder, const std::function<void()>& action)
{
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) {
        ADD_FAILURE() << "no inotify watch on " << folder;
        return {};
    }
    action();
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[16 * 1024];
    for (ssize_t size; (size = ::read(watch, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0) names.emplace_back(event->name);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return names;
}

// The name of the temporary file a write-back of `file` makes.
std::string TemporaryMadeFor(const fs::path& file, std::string_view bytes)
{
    const std::vector<std::string> made = FilesMadeWhile(file.parent_path(), [&] { WriteFileAtomically(file, bytes); });
    return made.size() == 1 ? made.front() : std::string();
}

// `name`, a temporary file's name, as process `process` would have made it.
std::string WithProcess(const std::string& name, pid_t process)
{
    return name.substr(0, name.rfind(".korvelgas-")) + ".korvelgas-" + std::to_string(process) + ".tmp";
}

// Every name the file system holds is written back, up to the 255 bytes it
// allows: the temporary file's name fits, shortened where the whole name
// with the temporary's ending would not, and keeps the ending that tells
// it for ours.
TEST(AtomicFile, ANameTheFileSystemHoldsIsWrittenBackWhateverItsLength)
{
    TempFolder folder;
    if (!HoldsTheLongestNames(folder.Path())) GTEST_SKIP() << "the temporary folder holds no names of 255 bytes";
    struct Case {
        const char* what;
        std::string name;
        bool wholeInTemporary;  // the temporary file's name is ".<name>.korvelgas-<process id>.tmp"
    };
    const Case cases[] = {
        {"a short name", "analysis.chr", true},
        {"232 bytes: whole with any process id", Repeated("a", 228) + ".chr", true},
        {"233 bytes", Repeated("a", 229) + ".chr", false},
        {"255 bytes", Repeated("a", 251) + ".chr", false},
        {"255 bytes of Cyrillic", Repeated("д", 125) + "a.chr", false},
    };
    const std::string ending = ".korvelgas-" + std::to_string(::getpid()) + ".tmp";
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const fs::path file = folder.Path() / test.name;
        WriteText(file, "old");
        const std::string temporary = TemporaryMadeFor(file, "new");
        EXPECT_EQ(ReadBytes(file), (std::vector<unsigned char>{'n', 'e', 'w'}));
        EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{test.name});
        EXPECT_LE(temporary.size(), 255u);
        EXPECT_TRUE(temporary.starts_with('.') && temporary.ends_with(ending)) << temporary;
        EXPECT_EQ(temporary == "." + test.name + ending, test.wholeInTemporary) << temporary;
        fs::remove(file);
    }
}

// A stale temporary file of a long name goes like any other: at the next
// write-back of its file, or where the run sweeps the chromatograms' ones;
// one still held, one of another file of the same beginning and another
// program's of the same fashion stay.
TEST(AtomicFile, AStaleTemporaryFileOfALongNameGoesAndNoOtherFile)
{
    TempFolder folder;
    if (!HoldsTheLongestNames(folder.Path())) GTEST_SKIP() << "the temporary folder holds no names of 255 bytes";
    const std::string name = Repeated("д", 125) + "a.chr";
    const std::string alike = Repeated("д", 125) + "b.chr";  // its first 250 bytes are the same
    WriteText(folder.Path() / name, "old");
    WriteText(folder.Path() / alike, "old");
    const std::string ours = TemporaryMadeFor(folder.Path() / name, "new");
    const std::string alikes = TemporaryMadeFor(folder.Path() / alike, "new");
    ASSERT_FALSE(ours.empty());
    ASSERT_NE(ours, alikes);

    const pid_t ended = EndedProcess();
    const pid_t elsewhere = EndedProcess();  // here, no process has the number
    const std::string killed = WithProcess(ours, ended);
    const std::string held = WithProcess(ours, elsewhere);
    const std::string alikeKilled = WithProcess(alikes, ended);
    const std::string anotherPrograms = ours.substr(0, ours.rfind(".korvelgas-")) + "." + std::to_string(ended) + ".tmp";
    for (const std::string& left : {killed, held, alikeKilled, anotherPrograms}) WriteText(folder.Path() / left, "left");
    const LockHolderProcess writer(folder.Path() / held);

    WriteFileAtomically(folder.Path() / name, "newer");
    std::vector<std::string> expected{name, alike, held, alikeKilled, anotherPrograms};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FileNames(folder.Path()), expected);

    RemoveAbandonedTemporaryFiles(folder.Path(), IsChromatogramName);
    std::erase(expected, alikeKilled);
    EXPECT_EQ(FileNames(folder.Path()), expected);
}

TEST(AtomicFile, ANewFileHasThePermissionsOfTheUmaskAReplacedOneKeepsItsOwn)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "firstgradgas.dat";
    const mode_t umask = ::umask(027);
    WriteFileAtomically(file, "first");
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0640));
    ::umask(077);
    std::filesystem::permissions(file, std::filesystem::perms(0664));
    WriteFileAtomically(file, "second");
    ::umask(umask);
    EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0664));
}

TEST(AtomicFile, AReplacedFileKeepsItsOwnerAndGroupWhereTheUserMayGiveThem)
{
    TempFolder folder;
    const std::filesystem::path file = folder.Path() / "analysis.chr";
    WriteText(file, "old");
    constexpr uid_t kOwner = 4321;
    constexpr gid_t kGroup = 4322;
    if (::chown(file.c_str(), kOwner, kGroup) != 0) GTEST_SKIP() << "only the superuser may give files away";
    WriteFileAtomically(file, "new");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, kOwner);
    EXPECT_EQ(status.st_gid, kGroup);
}

}  // namespace
}  // namespace korvel::core
