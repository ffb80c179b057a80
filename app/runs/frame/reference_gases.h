// The certified reference gas mixtures (ГСО, ".grd" files) of a run: the
// calibration gas named in the method of every chromatogram, the control
// mixtures of the settings and, for a method C composition, up to five more
// calibration gases. Located (with a fallback to the instrument's
// calibration folder), checked to belong together and read into the blocks
// the calculations get. Part of the input assembly.
#pragma once

#include <functional>
#include <string>

#include "core/hostfiles/gso_records.h"
#include "korvel/calc_record.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// What the first pass learns of the gases, chromatogram by chromatogram.
struct RunGasPaths {
    std::string Gso1;  // GSO 1 of the first chromatogram's method (host text)
};

// The steps for chromatogram `i` (in hand) of the first pass: one GSO 1
// for all chromatograms (a difference only marks `errorSeen`), the paths of
// GSO 2..6, the control mixtures. False after a control-mixture failure,
// already reported.
bool CheckChromGases(RunContext& context, LoadMode mode, int i, RunGasPaths& paths, bool& errorSeen);

// The steps once per run, after a clean first pass: locate and read GSO 1
// into record.Gso, GSO 2..6 of a method C composition into
// Globals.GsoBlock2, and merge oxygen into nitrogen where the settings say
// they are not separated. `nitrogenEntry` := the nitrogen entry of GSO 1
// after that merge, -1 when there was none. False after a reported failure.
bool LoadRunGases(RunContext& context, TYPE_DATA_ALL_DLL& record, LoadMode mode, const RunGasPaths& paths,
                  int& nitrogenEntry);

// The path itself when the file is there, else the file of the same name
// in the instrument's calibration folder (a path stored on another computer).
std::string LocateGasFile(const RunContext& context, const std::string& localPath);

// Reads the gas file at Globals.GsoFilePath and hands over its count and
// each record; false (the file closed) when it cannot be read or lists more
// than 100 components. On success the file stays open with its header in
// context.GasFile; the caller closes it.
bool ReadGasFile(RunContext& context, const std::function<void(int)>& count,
                 const std::function<void(int, const GSO_RECORD&)>& record);

// Whether a methane fraction, %, lies where a method C calibration gas may
// hold it: 45..50 or 95..99.
bool InMethaneRanges(double value);

}  // namespace korvel::runs
