// Decoding journal lines and file names, and listing journal files.
#include "core/journal/journal_reading.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <dirent.h>
#include <fnmatch.h>
#include <fcntl.h>
#include <iterator>

#include "korvel/format_settings.h"
#include "platform/files.h"
#include "platform/regular_file.h"

namespace korvel::core {
namespace {

// A written line ends with a divider, so splitting it yields exactly these five fields. Any extra
// fields are ignored.
constexpr int kEventFieldCount = 5;

// Only spaces are trimmed, not tabs.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A leading "+" is allowed, as a sign, when a digit or separator follows.
std::string_view DropPlusSign(std::string_view text)
{
    // from_chars rejects a leading '+', so it is dropped here. "+-5", "++5" and a lone "+" keep
    // the sign, fail to parse and give 0.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& number)
{
    // Parsing succeeds only when the whole non-empty text is consumed and the value is in range.
    // Both "12a" and an overflowing "99999999999" fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool IsValidDate(int year, int month, int day)
{
    constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    // This is the Gregorian leap rule: 2000 is a leap year and 1900 is not, so 29-2-1900 is
    // rejected.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDaysInMonth[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

int SafeStrToInt(const std::string& text)
{
    int value = 0;
    // For example, " +42 " becomes "+42", then "42", then 42.
    return ParseWhole(DropPlusSign(TrimBlanks(text)), value) ? value : 0;
}

double SafeStrToFloat(const std::string& text)
{
    std::string decimal = text;
    // Together with the replace below, this makes both "1,5" and "1.5" parse as 1.5 whatever the
    // setting. "1,234.5" becomes "1.234.5", which fails and gives 0.
    MyReplaceStr(decimal);
    std::replace(decimal.begin(), decimal.end(), ProgramFormatSettings().DecimalSeparator == '.' ? '.' : ',', '.');
    double value = 0;
    // from_chars accepts "inf" and "nan", which the finiteness check turns into 0.
    if (!ParseWhole(DropPlusSign(TrimBlanks(decimal)), value) || !std::isfinite(value)) return 0;
    return value;
}

void StrToStrings(const std::string& text, const std::string& separator, std::vector<std::string>& list,
                  bool keepEmpty)
{
    list.clear();
    std::size_t start = 0;
    if (!separator.empty()) {
        // For example, "a--b-" split on "-" with keepEmpty gives "a", "", "b"; the empty part
        // after the last separator is not added.
        for (std::size_t found; (found = text.find(separator, start)) != std::string::npos;
             start = found + separator.size()) {
            if (found > start || keepEmpty) list.push_back(text.substr(start, found - start));
        }
    }
    if (start < text.size()) list.push_back(text.substr(start));
}

double DecodeEventTime(const std::string& text, const platform::Clock& clock)
{
    const double value = SafeStrToFloat(text);
    // A zero or unparsable time reads as midnight of today, not of the file's day.
    return value != 0 ? value : std::trunc(clock.Now());
}

TDateTime DecodeEventDate(const std::string& name, const platform::Clock& clock)
{
    std::vector<std::string> parts;
    StrToStrings(name, "-", parts, true);
    // "5-3-2024" gives 5 March 2024 and "5-3" gives the current moment. "31-2-2024" gives 0, which
    // the clean-up counts as far more than DayKeep days old.
    if (parts.size() < 3) return clock.Now();
    const int day = SafeStrToInt(parts[0]);
    const int month = SafeStrToInt(parts[1]);
    const int year = SafeStrToInt(parts[2]);
    return IsValidDate(year, month, day) ? EncodeDateTime({year, month, day}) : 0;
}

bool GetDecodedEvent(std::string& line, TChromEvent& event, const platform::Clock& clock)
{
    // The caller's line is left decoded.
    DecodeLogStr(line);
    std::vector<std::string> fields;
    StrToStrings(line, std::string(1, Log_Divider), fields, true);
    if (fields.size() < kEventFieldCount) return false;
    event.Time = DecodeEventTime(fields[0], clock);
    event.Value = SafeStrToFloat(fields[1]);
    event.Source = SafeStrToInt(fields[2]);
    event.Kind = SafeStrToInt(fields[3]);
    // The text stays in code page 1251.
    event.Text = fields[4];
    return true;
}

bool ReadJournalFile(const std::string& path, std::vector<TChromEvent>& events, const platform::Clock& clock)
{
    // Never through a link: a journal file is the program's own.
    std::string content;
    if (!platform::ReadRegularFile(path.c_str(), content, O_NOFOLLOW)) return false;
    std::vector<std::string> lines;
    // Without keepEmpty, blank lines are dropped. A lone LF does not end a line.
    StrToStrings(content, "\r\n", lines, false);
    for (std::string& line : lines) {
        TChromEvent event;
        // A malformed line is skipped and reading goes on.
        if (GetDecodedEvent(line, event, clock)) events.push_back(std::move(event));
    }
    return true;
}

bool BuildFileList(const std::string& mask, int attributes, std::vector<std::string>& list)
{
    const std::size_t slash = mask.rfind('/');
    // A mask without a slash reads the current folder. A mask such as "/x*" has an empty folder
    // part and reads the root.
    const std::string folder = slash == std::string::npos ? "." : mask.substr(0, slash);
    const std::string pattern = slash == std::string::npos ? mask : mask.substr(slash + 1);
    DIR* directory = opendir(folder.empty() ? "/" : folder.c_str());
    if (directory == nullptr) return false;

    std::vector<std::string> found;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        // With flags 0, a "*" also matches names that begin with '.'.
        if (name == "." || name == ".." || fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
        // Only the directory bit of `attributes` is consulted; every entry that is not a folder is
        // kept.
        if (platform::IsFolder(folder + "/" + name) && (attributes & kFileAttributeDirectory) == 0) continue;
        found.push_back(name);
    }
    closedir(directory);
    // Names are sorted by byte value, so "10-1-2024" comes before "2-1-2024": the order follows
    // the names, not the dates.
    std::sort(found.begin(), found.end());
    list.insert(list.end(), found.begin(), found.end());
    // Names already in `list` stay. The result reflects only the matches of this call.
    return !found.empty();
}

}  // namespace korvel::core
