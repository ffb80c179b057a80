// The command line of the program: "/N=<digit>" selects the instrument,
// "/F=<path>" (standing last, taking the rest of the line) names the
// chromatogram of an automatic run, "/R" marks a run right after an analysis
// and "/A" an additional analysis.
#pragma once

#include "core/program/program.h"

namespace korvel::core {

// The name a chromatogram of an automatic run is given to the host and in
// the reports: a path whose extension (from the last dot of its file name,
// the dot included) is longer than 4 characters loses its last character, so
// ".chr3" reads ".chr". A dot in a folder's name starts no extension.
std::string ResultName(const std::string& path);

// The arguments after the program path, joined with single blanks.
std::string JoinCommandLine(int argc, const char* const argv[]);

// Parses program.CommandLine into InstrumentIndex, AutoMode, AfterAnalysis,
// AddAnalysis, AutoChromFiles, AutoChromNames and AutoReportWritten. The keys
// are case-sensitive; "/N=", "/R" and "/A" count only before "/F=", since
// every path after it contains "/" and may contain them.
void ParseCommandLine(Program& program);

}  // namespace korvel::core
