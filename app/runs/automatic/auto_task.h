// The tasks of the automatic processing: what the header of a new
// chromatogram asks for, and for each task the files it needs, how its
// companions are searched, its driver, its journal texts and what it
// reports to the host and files in the archive. One table; the automatic
// processing, its companion search and its error report read it.
#pragma once

#include <cstdint>

#include "runs/frame/run_context.h"

namespace korvel::runs {

// The task of an automatic run.
enum AutoTask : int {
    at_READ_ERROR = -1,    // the reference chromatogram cannot be read
    at_CALC = 0,           // composition by GOST 31371.7-2008
    at_GRAD = 2,           // calibration control by GOST 31371.7-2008
    at_ACCURACY = 3,       // accuracy control by GOST 31371.7-2008
    at_CALC_12 = 4,        // composition by GOST 31371.1-2-2008
    at_CALC_2020 = 5,      // composition by GOST 31371.7-2020
    at_GRAD_2020 = 6,      // calibration control by GOST 31371.7-2020
    at_ACCURACY_2020 = 7,  // trueness control by GOST 31371.7-2020
};

// Which earlier chromatograms are companions of the reference.
enum SearchKind : std::uint8_t {
    sk_ANALYSIS = 0,  // ordinary analyses, for the compositions
    sk_GRAD = 2,      // calibration chromatograms
    sk_CONTROL = 3,   // control chromatograms, for the accuracy and trueness controls
};

// Which texts of a task have a GOST 31369-2021 variant, and when it is used.
enum class EditionRule { None, Use2021Library, Gost31369Option };

// The status word an automatic task reports to the host, and the archive it files.
enum class HostBranch { None, Calc, Grad, Accuracy };
enum class ArchiveBranch { None, EntryAndSummaries, SummariesOnly };

struct AutoTaskEntry {
    AutoTask Task;
    int Files;                   // chromatograms the run needs
    SearchKind Kind;
    bool SearchUnlessFlow;       // a stream chromatograph runs on the reference alone
    RunResult (*Driver)(RunContext&);
    // Journal texts (UTF-8): too few files, done; with their 2021 variants.
    const char* TooFewText;
    const char* TooFewText2021;
    const char* DoneText;
    const char* DoneText2021;
    EditionRule TooFewEdition;
    EditionRule DoneEdition;
    int NamedFiles;              // files named in the journal line (at most the files found)
    bool VerdictOnFlow;          // a stream chromatograph's journal line carries the verdict
    bool NegativeBitInGradFlags; // the negative verdict's bit goes to GradFlags, else CalcFlags
    bool NegativeBit;            // a negative verdict sets bit 0x1 at all
    HostBranch Host;
    ArchiveBranch Archive;
};

// The entry of a task other than at_READ_ERROR.
const AutoTaskEntry& TaskEntry(AutoTask task);

// Chromatograms a task works on: its files, one on a stream chromatograph
// for the tasks that search companions only without one.
int TaskFileCount(const AutoTaskEntry& entry, bool streamChromatograph);

}  // namespace korvel::runs
