// The records the program itself writes for the print program: the printer
// record (the whole of the printer mapping), the print header that opens the
// protocol mapping, and the component-data report built from the program's
// tables. Packed, little-endian; texts zero-terminated in code page 1251.
#pragma once

#include <cstddef>
#include <cstdint>

#include "korvel/component_tables.h"
#include "korvel/report_layouts.h"

#pragma pack(push, 1)

// The current printer and its device settings; index -2 and all zero but
// SimplePrint when no printer is installed.
struct INFORM_PRINTER {
    std::int32_t PrinterIndex;  // in the platform's printer list
    std::uint8_t Landscape;
    std::uint8_t SimplePrint;   // CommonState.SimplePrint
    std::uint32_t dmFields;     // the device-mode fields, 0 when unknown
    std::int16_t dmOrientation;
    std::int16_t dmPaperSize;
    std::int16_t dmPaperLength;
    std::int16_t dmPaperWidth;
    std::int16_t dmScale;
    std::int16_t dmCopies;
    std::int16_t dmDefaultSource;
    std::int16_t dmPrintQuality;
    std::int16_t dmColor;
    std::int16_t dmDuplex;
    std::int16_t dmYResolution;
    std::int16_t dmTTOption;
    std::int16_t dmCollate;
};
static_assert(sizeof(INFORM_PRINTER) == 36);
static_assert(offsetof(INFORM_PRINTER, dmFields) == 6);
static_assert(offsetof(INFORM_PRINTER, dmOrientation) == 10);
static_assert(offsetof(INFORM_PRINTER, dmCollate) == 34);

// What to do with the report that follows.
struct INFORM_PRINT {
    std::uint8_t Signature;     // always kInformPrintSignature
    std::uint8_t ReportCode;    // ReportCode(kind)
    std::uint8_t Print;         // 1 for pm_PRINT
    std::uint8_t Preview;       // 1 for pm_PREVIEW
    std::uint8_t Save;          // 1 for pm_SAVE
    std::uint8_t ReportFormat;  // InstrumentState.ReportFormat: 0 fp3, 1 pdf, 2 htm, 3 rtf, 4 xls, 5 ods, 6 xls, 7 txt
    char ReportFile[260];       // InstrumentState.ReportFile: the file to save into
    std::uint8_t BegProt;       // put the protocol header file before the report
    std::uint8_t EndProt;       // put the protocol end file after it
    char FileBeg[260];
    char FileEnd[260];
};
static_assert(sizeof(INFORM_PRINT) == 788);
static_assert(offsetof(INFORM_PRINT, ReportFile) == 6);
static_assert(offsetof(INFORM_PRINT, BegProt) == 266);
static_assert(offsetof(INFORM_PRINT, FileBeg) == 268);
static_assert(offsetof(INFORM_PRINT, FileEnd) == 528);

inline constexpr std::uint8_t kInformPrintSignature = 12;

// The reference data: the component table in use (the other one all zero)
// and the synonyms of its rows.
struct INFORM_REPORT_LIBDATA {
    char ProgramVersion[20];
    std::uint8_t Always1;
    std::int32_t ComponentCount;  // 66 with the GOST 31369-2021 data, else 62
    ComponentTable2008Row Table2008[korvel::kComponentTable2008Rows];
    ComponentTable2021Row Table2021[korvel::kComponentTable2021Rows];
    char Synonyms[korvel::kComponentTable2021Rows][25];
};
static_assert(sizeof(INFORM_REPORT_LIBDATA) == 20917);
static_assert(offsetof(INFORM_REPORT_LIBDATA, ComponentCount) == 21);
static_assert(offsetof(INFORM_REPORT_LIBDATA, Table2008) == 25);
static_assert(offsetof(INFORM_REPORT_LIBDATA, Table2021) == 9697);
static_assert(offsetof(INFORM_REPORT_LIBDATA, Synonyms) == 19267);

#pragma pack(pop)

namespace korvel::core {

// Where the reference-data report keeps numbers: the option byte and the
// count, and the numeric part of every table row.
inline constexpr BinaryField kLibDataFields[] = {
    {offsetof(INFORM_REPORT_LIBDATA, Always1), 5},
    {offsetof(INFORM_REPORT_LIBDATA, Table2008) + offsetof(ComponentTable2008Row, MolarMass),
     sizeof(ComponentTable2008Row) - offsetof(ComponentTable2008Row, MolarMass), kComponentTable2008Rows,
     sizeof(ComponentTable2008Row)},
    {offsetof(INFORM_REPORT_LIBDATA, Table2021) + offsetof(ComponentTable2021Row, MolarMass),
     sizeof(ComponentTable2021Row) - offsetof(ComponentTable2021Row, MolarMass), kComponentTable2021Rows,
     sizeof(ComponentTable2021Row)},
};
inline constexpr ReportRecordLayout kInformReportLibDataRecord{sizeof(INFORM_REPORT_LIBDATA), kLibDataFields};

}  // namespace korvel::core
