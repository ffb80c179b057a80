// The reading side of the journal: a scrambled line back into its event, the
// date of a journal file from its name, the listing of journal files, and
// the tolerant text-to-number conversions they use (bad text gives 0).
#pragma once

#include <string>
#include <vector>

#include "core/journal/journal_line.h"
#include "platform/clock.h"

namespace korvel::core {

// File attributes of a listing: every file, and directories too.
inline constexpr int kFileAttributeDirectory = 0x10;
inline constexpr int kFileAttributesAny = 63;

// The decimal value; 0 when the text is not an integer (blanks around allowed).
int SafeStrToInt(const std::string& text);
// The value after MyReplaceStr; 0 when the text is not a finite number.
double SafeStrToFloat(const std::string& text);

// Clears `list`, then adds each part of `text` before an occurrence of
// `separator` (empty ones only with keepEmpty) and finally the rest after the
// last separator when it is not empty. An empty separator splits nothing.
void StrToStrings(const std::string& text, const std::string& separator, std::vector<std::string>& list,
                  bool keepEmpty);

// The number in the text; when that is 0, today's date without time of day.
double DecodeEventTime(const std::string& text, const platform::Clock& clock = platform::SystemClock::Instance());
// The date of a journal file name without extension, "day-month-year": with
// fewer than three "-" parts the current date and time, with three that form
// no valid date 0 (30.12.1899).
TDateTime DecodeEventDate(const std::string& name,
                          const platform::Clock& clock = platform::SystemClock::Instance());

// Decodes the scrambled `line` in place and, when it has at least five
// fields, sets Time, Value, Source, Kind and Text of `event` from the first
// five and returns true; otherwise the event stays as it was and the result
// is false. Device and Flag are not touched.
bool GetDecodedEvent(std::string& line, TChromEvent& event,
                     const platform::Clock& clock = platform::SystemClock::Instance());

// Every event of a journal file, in the order of its lines (lines end with
// CR LF; a line without five fields is skipped). False when the file cannot
// be read.
bool ReadJournalFile(const std::string& path, std::vector<TChromEvent>& events,
                     const platform::Clock& clock = platform::SystemClock::Instance());

// Adds to `list`, in name order, the names (without folder) of the entries
// matching `mask` (a folder, "/", and a pattern with "*" and "?"); folders
// only when `attributes` has kFileAttributeDirectory. True when anything
// matched, false when nothing did or the folder cannot be read.
bool BuildFileList(const std::string& mask, int attributes, std::vector<std::string>& list);

}  // namespace korvel::core
