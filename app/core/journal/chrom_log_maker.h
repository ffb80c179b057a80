// TChromLogMaker: writes the journal, one scrambled line per event appended
// to the file of the event's instrument and of the day of writing, and
// deletes journal files older than the keeping period. The gas modes choose
// the journal's root folder and file extension.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/journal/journal_line.h"
#include "platform/clock.h"

namespace korvel::core {

// At most one gas mode is set; the mode decides root folder and extension.
enum class JournalMode { None, Gas, GasSulfur, GasHelium, GasMvi, GasIso, GasLiquid, GasAir };

struct JournalModeInfo {
    const char* RootFolder;
    const char* Extension;
};
inline constexpr JournalModeInfo kJournalModes[] = {
    {"Journals", ".d_log"},        {"Journals_Gas", ".g_log"},       {"Journals_GasS", ".g_log"},
    {"Journals_GasHe", ".g_log"},  {"Journals_GasMvi", ".g_log"},    {"Journals_GasIso", ".g_log"},
    {"Journals_GasLiquid", ".g_log"}, {"Journals_GasAir", ".g_log"},
};

// Instruments whose journals the clean-up visits, "Journal1" to "Journal8".
inline constexpr int kJournalDeviceCount = 8;

class TChromLogMaker {
public:
    using NotifyEvent = std::function<void(TChromLogMaker& sender)>;

    // `programDir` is the program folder the journal folders live in.
    explicit TChromLogMaker(const std::string& programDir,
                            const platform::Clock& clock = platform::SystemClock::Instance());

    void SetBeforeWriteFile(NotifyEvent handler) { beforeWriteFile_ = std::move(handler); }
    void SetAfterWriteFile(NotifyEvent handler) { afterWriteFile_ = std::move(handler); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    std::uint16_t DayKeep() const { return dayKeep_; }
    void SetDayKeep(std::uint16_t days) { dayKeep_ = days; }

    // Setting a mode sets the others off; setting it off changes only it.
    bool GasMode() const { return mode_ == JournalMode::Gas; }
    bool GasSulfurMode() const { return mode_ == JournalMode::GasSulfur; }
    bool GasHeliumMode() const { return mode_ == JournalMode::GasHelium; }
    bool GasMviMode() const { return mode_ == JournalMode::GasMvi; }
    bool GasISOMode() const { return mode_ == JournalMode::GasIso; }
    bool GasLiquidMode() const { return mode_ == JournalMode::GasLiquid; }
    bool GasAirMode() const { return mode_ == JournalMode::GasAir; }
    void SetGasMode(bool on) { SetMode(JournalMode::Gas, on); }
    void SetGasSulfurMode(bool on) { SetMode(JournalMode::GasSulfur, on); }
    void SetGasHeliumMode(bool on) { SetMode(JournalMode::GasHelium, on); }
    void SetGasMviMode(bool on) { SetMode(JournalMode::GasMvi, on); }
    void SetGasISOMode(bool on) { SetMode(JournalMode::GasIso, on); }
    void SetGasLiquidMode(bool on) { SetMode(JournalMode::GasLiquid, on); }
    void SetGasAirMode(bool on) { SetMode(JournalMode::GasAir, on); }

    // Makes `event` the current one (kind kFlaggedEventKind when flagged) and
    // writes it. The result carries nothing.
    bool SetNewEvent(const TChromEvent& event);
    // Appends the current event to its file: one whole line with CR LF, in
    // one write to the file's end. A file that cannot be written loses the
    // event without a word.
    void SaveToFile();
    // The scrambled line of the current event.
    std::string GetLogString() const;

    // The journal file of `device` for the day of `date`; with useFolder,
    // the file of that day in `folder`.
    std::string GetCurrentFileName(int device, TDateTime date, bool useFolder = false,
                                   const std::string& folder = {}) const;
    std::string GetReportDir() const { return kJournalModes[static_cast<int>(mode_)].RootFolder; }
    std::string GetReportPath() const { return GetReportDir() + "/Journal"; }
    std::string GetExtension() const { return kJournalModes[static_cast<int>(mode_)].Extension; }

    // Deletes, in the folders of all eight instruments, the journal files
    // dated more than DayKeep days from today.
    void DeleteOldLogs();
    void DeleteOldLogsOneDevice(const std::string& folder);
    // The root folder of the last clean-up.
    const std::string& JournalRoot() const { return journalRoot_; }

    void DoBeforeWriteFile();
    void DoAfterWriteFile();
    const platform::Clock& Clock() const { return clock_; }

private:
    void SetMode(JournalMode mode, bool on);

    std::string programDir_;
    const platform::Clock& clock_;
    NotifyEvent beforeWriteFile_;
    NotifyEvent afterWriteFile_;
    bool enabled_ = true;
    std::uint16_t dayKeep_ = 30;
    JournalMode mode_ = JournalMode::None;
    TChromEvent event_;
    std::string journalRoot_;
};

// The journal's data module: owns the program's one journal component.
struct TDataModuleLog {
    explicit TDataModuleLog(const std::string& programDir,
                            const platform::Clock& clock = platform::SystemClock::Instance())
        : ChromLog(programDir, clock)
    {
    }
    TChromLogMaker ChromLog;
};

}  // namespace korvel::core
