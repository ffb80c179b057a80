// The memory the main window needs for full chromatogram lists: starts the
// window offscreen once on an empty program folder and once on a folder
// whose six pages list the same 10,000 chromatograms (unless told another
// count), each in a process of its own, and prints each peak resident size.
//
//   build/bench/korvel_bench_main_window_memory [count]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../tests/support/scripted_ui_services.h"
#include "core/journal/journal_events.h"
#include "ui/main_window.h"
#include "ui/qt_language.h"
#include "ui_fixtures/program_folder.h"

using namespace korvel;

namespace {

// Opens the window on `programDir`, lets it show its lists, and ends.
int OpenWindow(int argc, char** argv, const std::string& programDir)
{
    QApplication application(argc, argv);
    ui::UseRussianForQt(application);
    test::ScriptedUiServices services;
    core::Program program;
    program.ProgramDir = programDir + "/";
    program.UserConfigDir = program.ProgramDir;
    program.Clock = &services.Clock();
    core::DataModuleLog = std::make_unique<core::TDataModuleLog>(program.ProgramDir, services.Clock());
    ui::TFormMain window(program, services);
    window.show();
    QApplication::processEvents();
    return 0;
}

// Peak resident size of a child process running this program on `programDir`, in KB.
long PeakKb(const char* self, const std::string& programDir)
{
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl(self, self, "--open", programDir.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

std::string NewFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::exit(1);
    return pattern;
}

}  // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (argc == 3 && std::string(argv[1]) == "--open") return OpenWindow(argc, argv, argv[2]);

    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::string empty = NewFolder();
    const std::string full = NewFolder();
    tools::WriteProgramFolder(empty, {4, 0, false});
    tools::WriteProgramFolder(full, {4, count, true});

    const long emptyKb = PeakKb(argv[0], empty);
    const long fullKb = PeakKb(argv[0], full);
    std::printf("peak resident size, empty start:                      %8.1f MB\n", emptyKb / 1024.0);
    std::printf("peak resident size, six pages of %6d chromatograms: %8.1f MB (%+.1f MB)\n", count, fullKb / 1024.0,
                (fullKb - emptyKb) / 1024.0);
    std::filesystem::remove_all(empty);
    std::filesystem::remove_all(full);
    return emptyKb < 0 || fullKb < 0 ? 1 : 0;
}
