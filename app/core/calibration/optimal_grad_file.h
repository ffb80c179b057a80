// "firstgradgas.dat" in the program folder: the record of the optimal
// calibration characteristic of the GOST 31371.1-2-2008 mode (its date and
// the reference gas mixtures of its levels) and of the last calibration
// control (its date, control mixture and three chromatograms), which every
// composition calculation of that mode needs. A fixed-layout text file in
// code page 1251: every field is a zero-terminated text padded with blanks
// after its zero and followed by CR LF, so it also reads as lines.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/program/program.h"
#include "korvel/calc_record.h"

#pragma pack(push, 1)

// A text field and its line end.
template <std::size_t N>
struct OptGradLine {
    char Text[N];
    char LineEnd[2];
};

struct TYPE_OPTGRAD_FILE_12 {
    OptGradLine<38> CalibrationTime;   // date and time of the optimal calibration; empty when none saved
    OptGradLine<18> GsoId[20];         // per level: identification text of its reference gas mixture
    OptGradLine<18> GsoDate[20];       // per level: date text of that mixture, empty when it has none
    char LevelsEnd[3];                 // CR LF and a zero
    char Blank843[257];
    OptGradLine<38> ControlTime;       // date and time of the last calibration control
    OptGradLine<258> ControlGso;       // full path of its control gas mixture (".grd")
    OptGradLine<258> ControlChrom[3];  // full paths of its three chromatograms
};

#pragma pack(pop)

static_assert(sizeof(TYPE_OPTGRAD_FILE_12) == 2180);
static_assert(offsetof(TYPE_OPTGRAD_FILE_12, GsoId) == 40);
static_assert(offsetof(TYPE_OPTGRAD_FILE_12, GsoDate) == 440);
static_assert(offsetof(TYPE_OPTGRAD_FILE_12, LevelsEnd) == 840);
static_assert(offsetof(TYPE_OPTGRAD_FILE_12, ControlTime) == 1100);
static_assert(offsetof(TYPE_OPTGRAD_FILE_12, ControlGso) == 1140);
static_assert(offsetof(TYPE_OPTGRAD_FILE_12, ControlChrom) == 1400);

namespace korvel::core {

inline constexpr int kOptGradLevelCount = 20;

// Reads the file in the program folder whole. False when it cannot be
// opened or is shorter than its record.
bool ReadOptGradFile(const Program& program, TYPE_OPTGRAD_FILE_12& file);

// The text of a field: up to its zero, without the line end an emptied
// control field holds in its place.
template <std::size_t N>
std::string_view OptGradText(const OptGradLine<N>& line)
{
    std::string_view text(line.Text, N);
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Writes the file anew from the TYPE_DATACHROM_OPTGRAD_12 records of `d`'s
// input stream: now as the calibration's date, the distinct mixtures (by
// their file path, in the order they first occur; at most 20) as its levels,
// the control part emptied; then the journal event "Первичная градуировка
// сохранена". Without a whole record nothing is written; a failed save shows
// an error naming the file. True when the file was written.
bool SaveOptimalGrad(const Program& program, const TYPE_DATA_ALL_DLL& d);

// Adds a calibration control to a file that holds an optimal calibration:
// now as its date, the control mixture InstrumentState.Grad12 and the three
// chromatograms selected on the calibration-control page
// (InstrumentState.FolderGrad + "/" + the item's caption without its first
// character; `gradListCaptions` are the captions of that page's list, indexed
// by InstrumentState.SelGrad). Then the event and the box "Контроль
// градуировки сохранен". Without an optimal calibration in the file it shows
// "Результаты контроля градуировки не сохранены" and writes nothing. True
// when the file was written.
bool SaveGradControl(const Program& program, std::span<const std::string> gradListCaptions);

}  // namespace korvel::core
