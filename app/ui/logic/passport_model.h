// The passport dialog without any widget: the header data of the customer
// passport as the dialog edits them, loaded from and stored into the
// instrument's state, the checks of OK, and where the header-file picker
// starts and what a chosen header file becomes. Texts are code page 1251,
// paths file-system (UTF-8) paths.
#pragma once

#include <optional>
#include <string>

#include "core/state/state_record.h"
#include "korvel/date_time.h"
#include "platform/message_sink.h"

namespace korvel::ui::logic {

// Header layouts: "Заголовок 1", "Заголовок 2", "Заголовок 3" (a header file).
inline constexpr int kPassportHeaderCount = 3;
inline constexpr int kHeaderFileLayout = 2;

struct PassportModel {
    std::string Lab, NumPassport, Injener, MainLab;  // every layout
    std::string Input, NumProba;                     // layout 1
    TDateTime IssueDate = 0;                         // layout 1: date (its whole days count)
    TDateTime IssueTime = 0;                         // layout 1: time (its fraction counts)
    std::string Interval, Age, ManProba;             // layout 2
    TDateTime IssueDate2 = 0;                        // layout 2: date
    int Header = 0;                                  // the chosen layout, 0..2
    bool HeaderFixed = false;                        // the 1-2 rules: layout 1 only
    std::string HeaderFileName;                      // layout 3: the header file
};

// The dialog's data from the state. A date of issue still 0 becomes `now`
// in the state itself, as the dialog shows it.
PassportModel LoadPassport(InstrumentState& state, TDateTime now);

// The text that shows a header file: its name without the extension.
std::string HeaderFileCaption(const std::string& path);

// OK's check of the header file (layout 3 only): the box to show, or
// nullopt when the data may be stored.
std::optional<platform::Message> CheckPassport(const PassportModel& model);

// The date and time of issue: the whole days of the date, the time of day of the time.
TDateTime IssueDateTime(TDateTime date, TDateTime time);

// Stores the data into the state (texts cut to their fields).
void StorePassport(const PassportModel& model, InstrumentState& state);

// A header file chosen in the picker: ".rtf" appended unless the name holds
// it; an existing file loses its read-only mode (owner write bit set, a
// failure ignored) and becomes the header file; otherwise the box "Такой
// файл не существует".
std::optional<platform::Message> TakeHeaderFile(PassportModel& model, const std::string& chosen);

}  // namespace korvel::ui::logic
