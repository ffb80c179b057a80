// The passport dialog's data and checks.
#include "ui/logic/passport_model.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/constants.h"
#include "korvel/cp1251.h"
#include "ui/logic/file_names.h"
#include "ui/logic/folder_text.h"
#include "ui/logic/settings_pickers.h"

namespace korvel::ui::logic {
namespace {

using platform::Message;
using platform::MessageButtons;
using platform::MessageIcon;

// Both texts are converted to code page 1251 for the box, which has an error icon and only an OK
// button.
Message ErrorBox(const char* text, const char* caption)
{
    return {Utf8ToCp1251(text), Utf8ToCp1251(caption), MessageIcon::Error, MessageButtons::Ok};
}

bool FileExists(const std::string& path)
{
    std::error_code error;
    // An empty path is rejected before the call. A folder, or a path that cannot be read, also
    // counts as not existing; the error_code overload reports such a path as false rather than
    // throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Dates count whole days, with the time of day as the fraction, so floor keeps just the day:
// 45000.75 gives 45000.
TDateTime WholeDays(TDateTime value) { return std::floor(value); }

}  // namespace

PassportModel LoadPassport(InstrumentState& state, TDateTime now)
{
    // This changes the state itself, so a date of issue that was never set reads as `now` even if
    // the dialog is cancelled.
    if (state.IssueDateTime == 0) state.IssueDateTime = now;
    if (state.IssueDate2 == 0) state.IssueDate2 = now;
    PassportModel model;
    model.Lab = FieldText(state.Lab);
    model.NumPassport = FieldText(state.NumPassport);
    model.Injener = FieldText(state.Injener);
    model.MainLab = FieldText(state.MainLab);
    model.Input = FieldText(state.Input);
    model.NumProba = FieldText(state.NumProba);
    // The combined value is split into its two parts: 45000.75 gives the date 45000 and the time
    // 0.75.
    model.IssueDate = WholeDays(state.IssueDateTime);
    model.IssueTime = state.IssueDateTime - WholeDays(state.IssueDateTime);
    model.Interval = FieldText(state.Interval);
    model.Age = FieldText(state.Age);
    model.ManProba = FieldText(state.ManProba);
    model.IssueDate2 = WholeDays(state.IssueDate2);
    model.HeaderFixed = state.TypeCalc == 1;
    // A stored layout of kPassportHeaderCount or more, for example 3, falls back to layout 0, and
    // so does any stored layout under the 1-2 rules, which allow only the first.
    model.Header = model.HeaderFixed || state.Header >= kPassportHeaderCount ? 0 : state.Header;
    // The stored name is code page 1251; the model holds the UTF-8 path that the file system and
    // the picker use.
    model.HeaderFileName = StoredFolderToPath(FieldText(state.FileAdd));
    return model;
}

std::string HeaderFileCaption(const std::string& path) { return NameWithoutExtension(path); }

std::optional<Message> CheckPassport(const PassportModel& model)
{
    // Only the header-file layout (index 2) has anything to check; every other layout may be
    // stored as it is.
    if (model.Header != kHeaderFileLayout) return std::nullopt;
    // An empty name is checked first, so the existence check never sees an empty path.
    if (model.HeaderFileName.empty()) return ErrorBox("Не задан файл заголовка", core::CaptionRetry);
    if (!FileExists(model.HeaderFileName)) return ErrorBox("Файла заголовка не существует", core::CaptionError);
    return std::nullopt;
}

// The whole days come from the date and the fraction from the time: a date of 45000.9 and a time
// of 12.25 give 45000.25.
TDateTime IssueDateTime(TDateTime date, TDateTime time) { return WholeDays(date) + (time - WholeDays(time)); }

void StorePassport(const PassportModel& model, InstrumentState& state)
{
    state.IssueDateTime = IssueDateTime(model.IssueDate, model.IssueTime);
    SetFieldText(state.Lab, model.Lab);
    SetFieldText(state.Input, model.Input);
    SetFieldText(state.NumProba, model.NumProba);
    SetFieldText(state.NumPassport, model.NumPassport);
    SetFieldText(state.Injener, model.Injener);
    SetFieldText(state.MainLab, model.MainLab);
    // Header is 0 to 2, so the narrowing cast keeps it.
    state.Header = static_cast<std::uint8_t>(model.Header);
    // Only the day is kept for the second date; any time in it is dropped.
    state.IssueDate2 = WholeDays(model.IssueDate2);
    SetFieldText(state.Interval, model.Interval);
    SetFieldText(state.Age, model.Age);
    SetFieldText(state.ManProba, model.ManProba);
    // The pickers take only names code page 1251 spells within the field.
    SetFieldText(state.FileAdd, PathToStoredFolder(model.HeaderFileName).value_or(std::string()));
}

std::optional<Message> TakeHeaderFile(PassportModel& model, const std::string& chosen)
{
    // Hands the choice and the model's header file name to TakeRtfFile and returns its box, if it
    // gives one.
    return TakeRtfFile(chosen, model.HeaderFileName);
}

}  // namespace korvel::ui::logic
