// The report header fields the runs of the 2008 and 2020 rules fill alike,
// whatever their header record: the run's identification, the chromatograms
// with the calibrations of their methods, and a composition's sample texts
// and passport fields. Templates on the header record: the records name the
// fields alike.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "core/program_version.h"
#include "korvel/calc_record.h"
#include "korvel/cp1251.h"
#include "runs/frame/calibration_check.h"
#include "runs/frame/report_header_texts.h"
#include "runs/frame/run_context.h"

namespace korvel::runs {

// The program's version, the page's comment and the operator.
template <class Header>
void FillRunIdentity(Header& header, std::string_view comment, const RunGlobals& globals)
{
    SetFieldText(header.Version, Utf8ToCp1251(core::ProgramVersion));
    SetFieldText(header.Comment, comment);
    SetFieldText(header.Operator, globals.OperatorName);
}

// The run's chromatograms (as many as the header holds) with their analysis
// times, the calibration chromatograms of the reference component and the
// three calibration remarks.
template <class Header>
void FillCalibrationFields(Header& header, const CalibrationContext& calibration)
{
    const int chroms = std::min<int>(static_cast<int>(calibration.ChromPaths.size()), std::size(header.ChromPath));
    for (int k = 0; k < chroms; ++k) {
        SetFieldText(header.ChromPath[k], calibration.ChromPaths[static_cast<std::size_t>(k)]);
        header.ChromDateTime[k] = calibration.AnalysisTimes[static_cast<std::size_t>(k)];
    }
    header.GradChromCount = calibration.Count;
    for (int j = 0; j < calibration.Count; ++j) {
        SetFieldText(header.GradChromName[j], calibration.Names[static_cast<std::size_t>(j)]);
        header.GradChromDateTime[j] = calibration.Times[static_cast<std::size_t>(j)];
    }
    SetFieldText(header.RemarkDifferentGrad, calibration.Remarks[0]);
    SetFieldText(header.RemarkNoCalibration, calibration.Remarks[1]);
    SetFieldText(header.RemarkGradCount, calibration.Remarks[2]);
}

// A composition's sample and place texts (left as they are when empty; the
// name alone for a passport, `bare`) and, under the settings' conditions,
// the air correction and the methane method.
template <class Header>
void FillSampleTexts(Header& header, const InstrumentState& state, const TYPE_DATA_ALL_DLL& record, bool bare)
{
    if (const std::string sample = SampleHeaderText(FieldText(record.Proba), bare); !sample.empty())
        SetFieldText(header.SampleText, sample);
    if (const std::string place = PlaceHeaderText(FieldText(record.PlaceProba), bare); !place.empty())
        SetFieldText(header.PlaceText, place);
    header.Condition = state.Condition;
    if (!state.Condition) return;
    SetFieldText(header.AirCorrectionText, AirCorrectionHeaderText(state.AirCalc));
    SetFieldText(header.MethaneMethodText, MethaneMethodHeaderText(record.MethaneIndex));
}

// A composition's passport fields from the settings; the customer's passport
// (`customerPassport`) takes the sample number and series from the settings,
// any other the run's sample number and the chromatogram's passport number.
template <class Header>
void FillPassportFields(Header& header, const InstrumentState& state, const RunGlobals& globals, std::uint8_t passport,
                        std::uint8_t customerPassport)
{
    header.CompGOST31371 = state.CompGOST31371;
    header.CompGOST31369 = state.CompGOST31369;
    header.Passport = passport;
    SetFieldText(header.Lab, FieldText(state.Lab));
    SetFieldText(header.Input, FieldText(state.Input));
    header.IssueDateTime = state.IssueDateTime;
    if (passport == customerPassport) {
        SetFieldText(header.SampleNumber, FieldText(state.NumProba));
        SetFieldText(header.SampleSeries, FieldText(state.NumPassport));
    } else {
        SetFieldText(header.SampleNumber,
                     globals.SampleNumberIsText ? globals.SampleNumberText : std::to_string(globals.SampleNumber));
        SetFieldText(header.SampleSeries, std::to_string(globals.ChromPassportNumber));
    }
    SetFieldText(header.Injener, FieldText(state.Injener));
    SetFieldText(header.MainLab, FieldText(state.MainLab));
    SetFieldText(header.FileAdd, FieldText(state.FileAdd));
    SetFieldText(header.Interval, FieldText(state.Interval));
    header.IssueDate2 = state.IssueDate2;
    SetFieldText(header.Age, FieldText(state.Age));
    SetFieldText(header.ManProba, FieldText(state.ManProba));
    SetFieldText(header.SampleLabel, globals.SampleInfoText);
}

}  // namespace korvel::runs
