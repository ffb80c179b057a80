// Writing, naming and cleaning up the journal files.
#include "core/journal/chrom_log_maker.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/journal/journal_reading.h"
#include "platform/file_io.h"
#include "platform/files.h"
#include "platform/regular_file.h"

namespace korvel::core {
namespace {

// "day-month-year": day and month without leading zeros, four-digit year.
std::string DayFileName(TDateTime date)
{
    const CivilDateTime civil = DecodeDateTime(date);
    char name[32];
    std::snprintf(name, sizeof name, "%d-%d-%04d", civil.day, civil.month, civil.year);
    return name;
}

// Appends the whole of `bytes` at the file's end (creating the file, never
// writing through a link, nor into anything but a regular file).
void AppendToFile(const std::string& path, const std::string& bytes)
{
    const platform::FileDescriptor file(
        platform::OpenRegularFile(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW));
    if (file.IsOpen()) platform::WriteAll(file.Get(), bytes);
}

}  // namespace

TChromLogMaker::TChromLogMaker(const std::string& programDir, const platform::Clock& clock)
    : programDir_(programDir), clock_(clock)
{
    if (!programDir_.empty() && programDir_.back() != '/') programDir_ += '/';
}

void TChromLogMaker::SetMode(JournalMode mode, bool on)
{
    if (on)
        mode_ = mode;
    else if (mode_ == mode)
        mode_ = JournalMode::None;
}

bool TChromLogMaker::SetNewEvent(const TChromEvent& event)
{
    event_ = event;
    if (event_.Flag) event_.Kind = kFlaggedEventKind;
    SaveToFile();
    return true;
}

std::string TChromLogMaker::GetLogString() const
{
    std::string line = JournalLine(event_);
    EncodeLogStr(line);
    return line;
}

void TChromLogMaker::SaveToFile()
{
    if (!enabled_) return;
    // Taken before the handlers run: an event posted from a handler cannot
    // replace the line being written.
    const std::string line = GetLogString() + "\r\n";
    const int device = event_.Device;
    DoBeforeWriteFile();
    const std::string path = GetCurrentFileName(device, clock_.Now());
    // Only the instrument's own folder is made; the root must exist.
    mkdir(path.substr(0, path.rfind('/')).c_str(), 0777);
    AppendToFile(path, line);
    DoAfterWriteFile();
}

std::string TChromLogMaker::GetCurrentFileName(int device, TDateTime date, bool useFolder,
                                               const std::string& folder) const
{
    const std::string fileName = DayFileName(date) + GetExtension();
    if (useFolder) return folder + "/" + fileName;
    return programDir_ + GetReportPath() + std::to_string(device) + "/" + fileName;
}

void TChromLogMaker::DeleteOldLogs()
{
    journalRoot_ = programDir_ + GetReportDir();
    if (!platform::IsFolder(journalRoot_)) return;
    for (int device = 1; device <= kJournalDeviceCount; ++device) {
        const std::string folder = journalRoot_ + "/Journal" + std::to_string(device);
        if (platform::IsFolder(folder)) DeleteOldLogsOneDevice(folder);
    }
}

void TChromLogMaker::DeleteOldLogsOneDevice(const std::string& folder)
{
    std::vector<std::string> names;
    BuildFileList(folder + "/*" + GetExtension(), kFileAttributesAny, names);
    const TDateTime now = clock_.Now();
    for (const std::string& name : names) {
        const std::string stem = name.substr(0, name.rfind('.'));
        const double days = std::floor(std::fabs(now - DecodeEventDate(stem, clock_)));
        if (days > dayKeep_) unlink((folder + "/" + name).c_str());
    }
}

void TChromLogMaker::DoBeforeWriteFile()
{
    if (beforeWriteFile_) beforeWriteFile_(*this);
}

void TChromLogMaker::DoAfterWriteFile()
{
    if (afterWriteFile_) afterWriteFile_(*this);
}

}  // namespace korvel::core
