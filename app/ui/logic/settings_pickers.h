// The settings dialog's file pickers and periodic archive without any
// widget: the preview of a ".grd" header, which edit and stored field each
// ".grd" button serves, the pickers' close checks, a chosen ".rtf", and the
// periodic archive job. Texts are code page 1251, paths file-system paths.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/exchange/archive_record.h"
#include "core/state/state_record.h"
#include "korvel/date_time.h"
#include "platform/message_sink.h"

namespace korvel::ui::logic {

// What the preview panel shows of a ".grd".
struct GrdPreview {
    std::string Name;     // at most 70 characters
    int ComponentCount = 0;
    std::string Unit;     // empty for a code beyond the unit names
    std::string Comment;  // at most 500 characters
};
// No preview: the panel keeps what it shows.
struct NoPreview {};
// The file is too short: "Ошибка открытия файла" (the caller shows it).
struct PreviewReadError {};
using GrdPreviewResult = std::variant<NoPreview, PreviewReadError, GrdPreview>;

// Reads the first 625 bytes of the ".grd" at `path`, read-only.
GrdPreviewResult ReadGrdPreview(const std::string& path);

// The edit of a ".grd" button and the stored path it starts from; nullopt
// for another button.
struct GrdTarget {
    std::string Edit;
    std::string StoredPath;  // code page 1251, from the state
};
std::optional<GrdTarget> GrdTargetOf(const std::string& button, const InstrumentState& state);

// The ".grd" picker's close check: the typed name with a bare "." appended
// unless its file name holds one must be a valid file name. The chosen name
// itself is left as typed.
bool GrdCanClose(const std::string& path);
// A chosen ".grd": ".grd" appended unless its file name holds it.
std::string GrdPath(const std::string& chosen);
// "Выбрана поверочная газовая смесь - " + the file name.
std::string GrdJournalText(const std::string& path);

// A chosen ".rtf" file (header or end of the protocols, or the passport's
// header): ".rtf" appended unless its file name holds it; an existing file gets
// its owner write bit and becomes `pending`; a missing one gives the box
// "Такой файл не существует".
std::optional<platform::Message> TakeRtfFile(const std::string& chosen, std::string& pending);

// What the periodic archive's "Записать" works on.
struct PeriodicArchiveInput {
    TDateTime Begin = 0;  // the dialog's dates (their whole days count)
    TDateTime End = 0;
    int Hour = 0;         // the dialog's contract hour
    bool Periodic = false;
    std::uint8_t Sum100Percent = 0;
    std::uint8_t NumDigitCalc = 0;
    std::string ProgramDir;
    int InstrumentIndex = 0;
    TDateTime Today = 0;
};
struct PeriodicArchiveJob {
    std::unique_ptr<INFORM_ARCHIVE> Record;  // null when the range was refused
    std::string Target;                      // the spreadsheet (file-system path)
    std::string MonthFolder;
    std::optional<platform::Message> Refusal;
    bool EndReset = false;                   // the end date was set to the start date
};
PeriodicArchiveJob MakePeriodicArchiveJob(const PeriodicArchiveInput& input);

}  // namespace korvel::ui::logic
