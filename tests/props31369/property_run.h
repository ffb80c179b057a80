// A property calculation set up the way the program's runs set it up: the
// GOST 31369-2021 table copied out of Tarnwick2020B, a calculation record with
// one composition record in its input stream, the settings record, and the
// caller's arrays in % — run through the exports or through the library's
// internal API, which also returns the numbers behind the texts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gas_properties.h"
#include "korvel/calc_record.h"
#include "korvel/component_tables.h"
#include "korvel/input_records.h"
#include "korvel/property_records.h"
#include "korvel/sysstate_31369.h"

namespace korvel::props31369::test {

// Rows of the GOST 31369-2021 table.
enum TableRow : int {
    kMethane = 0,
    kEthane = 1,
    kPropane = 2,
    kNButane = 3,
    kIsobutane = 4,
    kNPentane = 5,
    kIsopentane = 6,
    kNeopentane = 7,
    kNHexane = 8,
    kHelium = 48,
    kNitrogen = 51,
    kCarbonDioxide = 53,
};

struct Component {
    int row;
    double percent;              // molar fraction, %
    double expandedPercent = 0;  // its expanded uncertainty, %
};

struct RecordDeleter {
    void operator()(TYPE_DATA_ALL_DLL* record) const { ReleaseCalcRecord(record); }
};

class PropertyRun {
public:
    // Metering and combustion at 15 °C, 101.325 kPa, methane by analysis,
    // rounding by the standard, uncertainties on.
    explicit PropertyRun(const std::vector<Component>& components);

    TYPE_DATA_ALL_DLL& DataAll() { return *record_; }
    TYPE_OTHER_DLL& Other() { return other_; }
    std::vector<ComponentTable2021Row>& Table() { return table_; }

    // The composition record written into the input stream by the constructor.
    TYPE_DATACHROM_COMP& BaseRecord() { return *base_; }
    // Replaces the input stream by these records.
    void WriteInputRecords(const std::vector<TYPE_DATACHROM_COMP>& records);

    // The caller's arrays; each call below works on copies of them.
    std::vector<double> conc;
    std::vector<double> unc;

    // Through the internal API, TypeMethod 2 without a record.
    PropertyResults Compute();
    // Through the exports, TypeMethod 2 without a record.
    void CallExports();

    // The composition as a record entered by hand: Count, Name, Conc and Unc;
    // the non-normalised columns zero.
    std::unique_ptr<SYSSTATE_31369> EnteredRecord() const;
    // Through the internal API, TypeMethod 4 with a copy of the record; the
    // caller's arrays are not passed.
    PropertyResults ComputeFromRecord(const SYSSTATE_31369& record, bool matrix, bool metan);

    INFORM_REPORT_PARAMETER_GAS_2021 param{};
    INFORM_REPORT_PARAMETER_GAS_KCAL_2021 paramKcal{};

private:
    std::vector<ComponentTable2021Row> table_;
    std::unique_ptr<TYPE_DATA_ALL_DLL, RecordDeleter> record_;
    std::unique_ptr<TYPE_DATACHROM_COMP> base_;
    TYPE_OTHER_DLL other_{};
};

// The GOST 31369-2021 table as Tarnwick2020B hands it out.
std::vector<ComponentTable2021Row> LoadTable2021();

// The text of a 15-byte cell.
std::string Cell(const char (&field)[15]);

// Every text of both records, labelled by slot, for checks over all of them.
struct LabelledText {
    std::string label;
    std::string text;
};
std::vector<LabelledText> AllTexts(const INFORM_REPORT_PARAMETER_GAS_2021& param,
                                   const INFORM_REPORT_PARAMETER_GAS_KCAL_2021& paramKcal);

}  // namespace korvel::props31369::test
