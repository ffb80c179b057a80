// The program's number and date formats, taken once from the user's locale.
// Every number shown as text goes through these, never through the C
// library's locale-dependent formatting.
#pragma once

#include <string>

namespace korvel {

struct FormatSettings {
    char DecimalSeparator = ',';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd.MM.yyyy";
    std::string LongTimeFormat = "hh:mm:ss";
};

// The settings of this module (the program and each library hold their own
// copy, each filled from the same locale on first use).
FormatSettings& ProgramFormatSettings();
// Settings for the locale named by LC_ALL / LC_NUMERIC / LANG: its decimal
// separator; "," when the locale is C, POSIX or unknown.
FormatSettings FormatSettingsFromLocale();

}  // namespace korvel
