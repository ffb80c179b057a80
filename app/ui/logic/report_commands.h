// The report and tool commands of the main window without any widget: the
// report kind of a page, where the save picker starts and what name a
// chosen file is saved under, and what the journal command does with a
// journal window already open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/exchange/report_kind.h"
#include "core/state/state_record.h"
#include "ui/logic/file_names.h"
#include "ui/logic/page_rules.h"

namespace korvel::ui::logic {

// The report of `page` under the settings; nullopt for a page the rules hide.
std::optional<core::ReportKind> ReportKindOf(int page, const PageSettings& settings);

// The save picker's filters (UTF-8, in the order of InstrumentState.ReportFormat).
std::vector<std::string> ReportSaveFilters();
// The filter shown for a stored format (the last filter for a format past them).
int ReportSaveFilterIndex(std::uint8_t reportFormat);

// Where the save picker starts: the folder of the last report file when it
// exists, else the instrument's report folder; the last name without its
// extension. File-system paths.
PickerStart ReportSaveStart(const InstrumentState& state, const std::string& programDir, int instrumentIndex);

// The name a chosen file is saved under: the extension of its name part
// replaced by the chosen format's. Error (code page 1251) instead when the
// name cannot be stored: too long, or not spelt in code page 1251.
struct SaveName {
    std::string Path;    // file-system path
    std::string Stored;  // InstrumentState.ReportFile, code page 1251
    std::string Error;   // empty when the name can be saved
};
SaveName ReportSaveName(const std::string& chosen, int format);

// "Файл <path> существует и будет перезаписан" (code page 1251).
std::string OverwriteQuestion(const std::string& path);

// What the journal command does with the journal window it found (if any).
enum class JournalStep {
    Raise,          // the window shows this instrument's journal: bring it forward, nothing more
    CloseAndStart,  // the window shows another instrument's: close it, then start ours
    Start,          // no window: start ours
};
JournalStep JournalCommand(bool windowFound, int journalInstrument, int instrumentIndex);
// The journal program's arguments: the 0-based instrument index and the instrument count.
std::vector<std::string> JournalArguments(int instrumentIndex, int instrumentCount);

}  // namespace korvel::ui::logic
