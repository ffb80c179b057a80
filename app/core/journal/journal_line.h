// The journal's event record and its line: five fields, each followed by a
// TAB, scrambled byte by byte so the files are not plain text. The line
// format and the scrambling are shared with the journal program.
#pragma once

#include <cstdint>
#include <string>

#include "korvel/date_time.h"

namespace korvel::core {

enum TChromEventSource : std::int32_t { cesNone = 0, cesDevice = 1, cesProgramm = 2 };

struct TChromEvent {
    TDateTime Time = 0;       // date and time of the event
    double Value = 0;         // numeric value (the program leaves it 0)
    std::int32_t Source = 0;  // TChromEventSource; the event pool's busy mark
    std::int32_t Kind = 0;    // JournalEventKind
    std::int32_t Device = 0;  // instrument number counted from 1
    std::string Text;         // code page 1251
    bool Flag = false;        // written with kind kFlaggedEventKind when set
};

inline constexpr std::int32_t kFlaggedEventKind = 0xFFFFFF;
// Separates the fields of a journal line.
inline constexpr char Log_Divider = '\t';
// The amount every byte from 32 up is lowered by when scrambled.
inline constexpr unsigned char kJournalShift = 5;

// A number in general format with 7 significant digits: fixed notation
// ("0.5", "0.75"), exponent notation below 0.00001 ("5.787037E-6").
std::string FormatJournalNumber(double value);
// Every "." and "," becomes the program's decimal separator when that is
// ".", else ",".
void MyReplaceStr(std::string& text);
// The line of an event before scrambling: time of day, Value, Source, Kind
// and Text, each followed by Log_Divider. Line breaks inside the text become
// blanks, so one event is always exactly one line.
std::string JournalLine(const TChromEvent& event);

// Scrambling in place: bytes 32..255 go down by the shift, lower ones stay.
void EncodeLogStr(std::string& line);
// Its inverse: bytes (32 - shift)..(255 - shift) go up by the shift; the
// others (below, or above, which scrambling never produces) stay.
void DecodeLogStr(std::string& line);

}  // namespace korvel::core
