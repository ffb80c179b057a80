// The floor of an automatic run, for auto_run_bench: a plain process that
// reads what the run has to read and does nothing else. It reads the first
// 12209 bytes of every file of a chromatogram folder, then the other files
// named whole. It links nothing of the program.
//
//   korvel_bench_read_files_baseline <chromatogram folder or -> <file>...
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

char buffer[1 << 16];

// Reads at most `limit` bytes of the file; the bytes read.
long ReadFile(const std::string& path, long limit)
{
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return 0;
    long total = 0;
    for (ssize_t got; total < limit; total += got) {
        const auto want = static_cast<size_t>(limit - total < static_cast<long>(sizeof buffer) ? limit - total : sizeof buffer);
        if ((got = ::read(file, buffer, want)) <= 0) break;
    }
    ::close(file);
    return total;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 1;
    long total = 0;
    const std::string folder = argv[1];
    if (folder != "-") {
        DIR* listing = ::opendir(folder.c_str());
        if (listing == nullptr) return 1;
        while (const dirent* entry = ::readdir(listing))
            if (entry->d_name[0] != '.') total += ReadFile(folder + "/" + entry->d_name, 12209);
        ::closedir(listing);
    }
    for (int i = 2; i < argc; ++i) total += ReadFile(argv[i], 1L << 40);
    return total > 0 ? 0 : 2;
}
