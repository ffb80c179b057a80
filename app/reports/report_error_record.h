// INFORM_REPORT_ERROR: what the automatic processing knows of a run it could
// not carry out, rendered as the error report stored in each chromatogram
// of the run. Never handed to the print program.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

struct INFORM_REPORT_ERROR {
    char ProgramText[30];      // "KorvelGas " and the program version
    char Title[200];           // the task that failed; empty for an unknown task
    std::int32_t ChromCount;   // chromatograms listed, 0..6
    char ChromPath[6][260];    // their full paths
    double ChromDateTime[6];   // their analysis times (TDateTime)
    char Message[2000];        // the run's error text
};

#pragma pack(pop)

static_assert(sizeof(INFORM_REPORT_ERROR) == 3842);
static_assert(offsetof(INFORM_REPORT_ERROR, Title) == 30);
static_assert(offsetof(INFORM_REPORT_ERROR, ChromCount) == 230);
static_assert(offsetof(INFORM_REPORT_ERROR, ChromPath) == 234);
static_assert(offsetof(INFORM_REPORT_ERROR, ChromDateTime) == 1794);
static_assert(offsetof(INFORM_REPORT_ERROR, Message) == 1842);
