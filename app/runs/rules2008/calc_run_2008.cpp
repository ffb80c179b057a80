// The composition run by the 2008 rules: GOST 31371.7-2008 with the
// GOST 31369-2008 properties, or the GOST 31369-2021 ones when the common
// settings ask for them.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>

#include "core/hostfiles/work_folders.h"
#include "core/program_version.h"
#include "engines/rules2008/calc_2008.h"
#include "korvel/cp1251.h"
#include "korvel/number_text.h"
#include "korvel/property_records.h"
#include "korvel/property_records_2008.h"
#include "korvel/report_calc_2008.h"
#include "korvel/report_calc_2020.h"
#include "reports/composition_report_2008.h"
#include "reports/report_variables.h"
#include "runs/frame/analysis_pair.h"
#include "runs/frame/archive_values.h"
#include "runs/frame/calibration_check.h"
#include "runs/frame/path_text.h"
#include "runs/frame/property_lines.h"
#include "runs/frame/report_header_fields.h"
#include "runs/frame/report_order.h"
#include "runs/frame/run_frame.h"
#include "runs/frame/uncertainty_marks.h"
#include "runs/rules2008/runs_2008.h"

namespace korvel::runs {
namespace {

using Row = INFORM_REPORT_CALC_ONECOMP;

constexpr int kRangeRegion = 0;        // RowAlarmFlags: out of range or no data
constexpr int kDivergenceRegion = 1;   // divergence over its norm
constexpr int kPropertyRegion = 2;     // the property list
// In passport types 1..3 the report holds the first property pair and three more, four pairs in
// all.
constexpr int kFurtherPairs = 3;       // passport types 1..3
constexpr double kCompressibilityLimit = 0.9;
constexpr double kReferencePressure = 101.325;  // kPa
constexpr std::uint8_t kPassportCustomer = 4;
// True for passport types 1, 2 and 3 only; 0 and the customer type 4 are false.
bool PassportPasses(std::uint8_t passport) { return passport >= 1 && passport <= 3; }

// Reference temperatures, °C, by the settings' index and the data edition.
constexpr double kCombustion2021[] = {0, 15, 15.55, 20, 25};
// The 2021 tables insert 15.55 at index 2, so one index names different temperatures by edition:
// index 2 is 15.55 °C in 2021 data and 20 °C in 2008 data.
constexpr double kMetering2021[] = {0, 15, 15.55, 20};
constexpr double kCombustion2008[] = {0, 15, 20, 25};
constexpr double kMetering2008[] = {0, 15, 20};

// The temperature of a setting's index; none for an index past the table
// (the header field is then left as it is).
template <std::size_t N>
std::optional<double> Temperature(const double (&table)[N], std::uint8_t index)
{
    // For example, index 3 in kMetering2008 (N = 3) gives no value.
    if (index < N) return table[index];
    return std::nullopt;
}

std::string FileNameText(const std::string& path) { return HostText(core::StoredFileName(path)); }

// Where the records of the report lie: the gas rows, the component rows, the pairs.
class Calc2008Layout {
public:
    // The report is the header, then GsoCount gas rows, then CompCount component rows, then the
    // property pairs; negative counts count as zero, and a pair's size depends on the data
    // edition.
    Calc2008Layout(const INFORM_REPORT_CALC& header, bool use2021)
        : gasRows_(NotNegative(header.GsoCount)), rows_(NotNegative(header.CompCount)),
          pairSize_(use2021 ? kPropertyPair2021Size
                            : sizeof(INFORM_REPORT_PARAMETER_GAS) + sizeof(INFORM_REPORT_PARAMETER_GAS_KCAL))
    {
    }
    int Rows() const { return rows_; }
    std::size_t GasRow(int j) const
    {
        return sizeof(INFORM_REPORT_CALC) + static_cast<std::size_t>(j) * sizeof(INFORM_REPORT_GRADMIX_ONECOMP);
    }
    // With two gas rows, component row 0 starts at the header size plus two gas-row sizes.
    std::size_t ComponentRow(int i) const { return GasRow(gasRows_) + static_cast<std::size_t>(i) * sizeof(Row); }
    std::size_t Pair(int m) const { return ComponentRow(rows_) + static_cast<std::size_t>(m) * pairSize_; }

private:
    static int NotNegative(std::int32_t count) { return count > 0 ? count : 0; }  // by value: the fields are packed

    int gasRows_;
    int rows_;
    std::size_t pairSize_;
};

class Calc2008Run {
public:
    // The instrument state is held by reference, and the data edition is fixed once for the whole
    // run.
    explicit Calc2008Run(RunContext& context)
        : context_(context), program_(context.Program), state_(context.Instrument()), use2021_(context.Use2021())
    {
    }

    // The driver calls the run's own steps.
    friend void HookCompositionSteps<Calc2008Run>(RunDriver& driver, Calc2008Run& run);

    RunResult Run()
    {
        RunDriver driver = AnalysisPairDriver(kLibrary2008, lm_CALC, {ResultList::Comp, ResultList::ParamGas});
        HookCompositionSteps(driver, *this);
        // The archive step is added only for 2008 data, and it reads archiveList_, which
        // CompleteHeader fills.
        driver.WriteTest = true;
        // The archive takes the GOST 31369-2008 properties only.
        if (!use2021_)
            driver.Archive = [this](RunContext& context, RunState& state) {
                FillArchiveRecord(context, state.Record, archiveList_);
            };
        return RunFrame(context_, driver);
    }

private:
    // The settings' indices go into the record before CalcControlCalc fills the report stream.
    bool Calculate(RunState& state)
    {
        state.Record.FireCalc = state_.FireCalc;
        state.Record.Mesur = state_.Mesur;
        engines::CalcControlCalc(&state.Record, engines::MakeEngineContext(program_));
        return true;
    }

    RunResult Report(RunState& state)
    {
        MemoryStream& stream = *state.Record.ReportStream;
        // The header is kept in header_ so that MarkPair2021, CompleteHeader and CustomerOrder all
        // work on the same copy; Data2021 is set before the layout is built.
        if (!stream.ReadRecord(0, header_)) return rr_FAILED;
        if (use2021_) header_.Data2021 = 1;
        const Calc2008Layout layout(header_, use2021_);
        const bool divergence = ComponentRows(stream, layout);
        PropertyPairs(stream, layout);
        CompleteHeader(state);
        stream.WriteRecord(0, header_);

        // Negative when there is a no-norm-data remark, an out-of-range remark with OutOfRange
        // set, or a no-calibration remark, or when there is a divergence and no chromatogram
        // stream; with ChromStream set, a divergence alone does not make the run negative.
        const bool negative = !FieldText(header_.RemarkNoNormData).empty() ||
                              (!FieldText(header_.RemarkOutOfRange).empty() && header_.OutOfRange != 0) ||
                              !FieldText(header_.RemarkNoCalibration).empty() || (!state_.ChromStream && divergence);
        return negative ? rr_NEGATIVE : rr_POSITIVE;
    }

    // Signs every row's uncertainty and lists the rows; in the passport
    // passes an interactive run marks the stored names of the components out
    // of range. True when a row's divergence exceeds its norm.
    bool ComponentRows(MemoryStream& stream, const Calc2008Layout& layout)
    {
        // The divergence is gathered over all rows read; an unreadable row ends the loop, and the
        // rows after it stay unmarked.
        bool divergence = false;
        for (int i = 0; i < layout.Rows(); ++i) {
            Row row{};
            if (!stream.ReadRecord(layout.ComponentRow(i), row)) break;
            divergence = divergence || row.RangeFlag != 0;
            MarkUncertaintyCell(row.Uncertainty);
            if (!program_.AutoMode) {
                context_.Results.AddLine(ResultList::Comp,
                                         RowLine(FieldText(row.Name), {FieldText(row.MeanConc), FieldText(row.Uncertainty),
                                                                       FieldText(row.Range), FieldText(row.RangeLimit)}));
                // Region 0 takes the concentration flag and region 1 the divergence flag, each at
                // the row's index.
                context_.Results.SetRowFlag(kRangeRegion, i, row.ConcFlag);
                context_.Results.SetRowFlag(kDivergenceRegion, i, row.RangeFlag);
                if (PassportPasses(state_.Passport) && row.ConcFlag != 0) {
                    // The name keeps its field: a long one loses its last character.
                    std::string name(FieldText(row.Name));
                    name += '*';
                    SetFieldText(row.Name, name);
                }
            }
            stream.WriteRecord(layout.ComponentRow(i), row);
        }
        return divergence;
    }

    void PropertyPairs(MemoryStream& stream, const Calc2008Layout& layout)
    {
        // The first pair is always marked; the three further pairs only in passport types 1..3.
        MarkPair(stream, layout.Pair(0), true);
        if (!PassportPasses(state_.Passport)) return;
        for (int m = 1; m <= kFurtherPairs; ++m) MarkPair(stream, layout.Pair(m), false);
    }

    // The pair at `position`: its option bytes and signs; for the first also
    // the real-gas remark and the property list.
    void MarkPair(MemoryStream& stream, std::size_t position, bool first)
    {
        if (use2021_) MarkPair2021(stream, position, first);
        else MarkPair2008(stream, position, first);
    }

    void MarkPair2021(MemoryStream& stream, std::size_t position, bool first)
    {
        INFORM_REPORT_PARAMETER_GAS_2021 param{};
        INFORM_REPORT_PARAMETER_GAS_KCAL_2021 kcal{};
        if (!stream.ReadRecord(position, param) || !stream.ReadRecord(position + sizeof param, kcal)) return;
        if (first) {
            // The compressibility is read from the first pair's slot text.
            const std::optional<double> z = ParseNumber(std::string(FieldText(param.Slot[kSlotCompressibility].Value)));
            if (z && *z != 0 && *z < kCompressibilityLimit)
                SetFieldText(header_.RemarkUncertaintyExceeds,
                             Utf8ToCp1251("Значения обьемной теплоты сгорания, плотности,"
                                          "относительной плотности и числа Воббе для реального газа не достоверны"));
            // The first pair takes the degree and kcal options from the settings; a later pair can
            // only have kcal switched on, never off.
            kcal.OptionGrad = state_.Grad;
            kcal.OptionKCal = state_.KCalCalc;
        } else if (state_.KCalCalc) {
            kcal.OptionKCal = 1;
        }
        MarkUncertaintyParam_2021(state_, kPageCalc, param, kcal);
        stream.WriteRecord(position, param);
        stream.WriteRecord(position + sizeof param, kcal);
        if (first && !program_.AutoMode)
            AddParamLines2021(context_.Results, ResultList::ParamGas, param, kcal, state_.KCalCalc != 0);
    }

    void MarkPair2008(MemoryStream& stream, std::size_t position, bool first)
    {
        INFORM_REPORT_PARAMETER_GAS param{};
        INFORM_REPORT_PARAMETER_GAS_KCAL kcal{};
        if (!stream.ReadRecord(position, param) || !stream.ReadRecord(position + sizeof param, kcal)) return;
        if (first) {
            kcal.ShowGrad = state_.Grad;
            kcal.ShowKCal = state_.KCalCalc;
        } else if (state_.KCalCalc) {
            kcal.ShowKCal = 1;
        }
        MarkUncertaintyParam(state_, kPageCalc, param, kcal);
        stream.WriteRecord(position, param);
        stream.WriteRecord(position + sizeof param, kcal);
        if (first && !program_.AutoMode)
            AddParamLines2008(context_.Results, ResultList::ParamGas, kPropertyRegion, param, kcal, state_.KCalCalc != 0);
    }

    void CompleteHeader(RunState& state)
    {
        const RunGlobals& globals = context_.Globals;
        // The component list for the archive is built only in automatic runs with ArchAuto set and
        // 2008 data, the same case in which Run adds the archive step.
        const bool archive = program_.AutoMode && context_.Common().ArchAuto != 0 && !use2021_;
        CalibrationRules rules;
        // The rule passed to CheckCalibrations as FirstChromRead copies the first chromatogram's
        // sampling time into the header.
        rules.FirstChromRead = [&](const INFORM_CHROM& chrom, core::MethodFile& method) {
            header_.SamplingDateTime = chrom.SamplingTime;
            if (archive) FillArchiveComponentList(method, archiveList_);
        };
        const CalibrationContext calibration =
            CheckCalibrations(context_, lm_CALC, state.ChromCount, state.Record.MethaneIndex, rules);
        // The new-pair result of the calibration check goes back into the run state as well as
        // into the header fields.
        state.NewPair = calibration.NewPair;
        FillCalibrationFields(header_, calibration);

        FillRunIdentity(header_, FieldText(state_.CommentCalc), globals);
        header_.ChromStream = state_.ChromStream;
        SetFieldText(header_.GsoFileName, FileNameText(globals.GsoFilePath));
        const std::optional<double> combustion = use2021_ ? Temperature(kCombustion2021, state_.FireCalc)
                                                          : Temperature(kCombustion2008, state_.FireCalc);
        const std::optional<double> metering =
            use2021_ ? Temperature(kMetering2021, state_.Mesur) : Temperature(kMetering2008, state_.Mesur);
        // A temperature index past its table leaves that header field unchanged.
        if (combustion) header_.CombustionTemperature = *combustion;
        if (metering) header_.MeteringTemperature = *metering;
        header_.ReferencePressure = kReferencePressure;
        header_.IdealGas = state_.IdealGasCalc;
        header_.BeginData = state_.BeginDataCalc;
        FillSampleTexts(header_, state_, state.Record, PassportPasses(state_.Passport));
        FillPassportFields(header_, state_, globals, state_.Passport, kPassportCustomer);
        header_.HeaderKind = state_.Header;
    }

    // Passport type 4: the customer's row order.
    void CustomerOrder(RunState& state)
    {
        // This reads header_, so Report must have run first; the row count is capped by the size
        // of LibraryIndex.
        if (state_.Passport != kPassportCustomer) return;
        const Calc2008Layout layout(header_, use2021_);
        const int rows = std::min<int>(layout.Rows(), std::size(state.Record.LibraryIndex));
        ReorderReportRows(*state.Record.ReportStream, {layout.ComponentRow(0), sizeof(Row), rows},
                          state.Record.LibraryIndex, ReportOrder2008);
    }

    // The records of the report for the rich text stored in the chromatograms.
    void BuildReport(RunState& state, reports::RtfDocument& document)
    {
        reports::ReportVariables& variables = reports::ProgramReportVariables();
        MemoryStream& stream = *state.Record.ReportStream;
        // The report variables are reset before each copy.
        variables.CalcData = {};
        stream.SetPosition(0);
        reports::CopyRecord(variables.CalcData, stream);
        // The layout comes from the copied header, not from header_, so it matches the stream
        // being read.
        const Calc2008Layout layout(variables.CalcData, use2021_);
        // The gas rows follow the header, so they are copied without setting the position again.
        reports::CopyRows(variables.GradMix[0], stream, variables.CalcData.GsoCount);
        stream.SetPosition(layout.ComponentRow(0));
        reports::CopyRows(variables.CalcDataOneComp, stream, layout.Rows());
        stream.SetPosition(layout.Pair(0));
        if (use2021_) {
            variables.Param_2021 = {};
            variables.ParamKCAL_2021 = {};
            reports::CopyRecord(variables.Param_2021, stream);
            reports::CopyRecord(variables.ParamKCAL_2021, stream);
        } else {
            variables.Param = {};
            variables.ParamKCAL = {};
            reports::CopyRecord(variables.Param, stream);
            reports::CopyRecord(variables.ParamKCAL, stream);
        }
        variables.CalcZero_2020 = {};
        // The zero record follows the last pair: pair index 4 in passport types 1..3, otherwise
        // index 1.
        stream.SetPosition(layout.Pair(PassportPasses(state_.Passport) ? 1 + kFurtherPairs : 1));
        reports::CopyRecord(variables.CalcZero_2020, stream);
        // The stream is rewound before the report is rendered.
        stream.SetPosition(0);
        reports::FillRTF0(document, variables, *program_.Clock);
    }

    RunContext& context_;
    core::Program& program_;
    const InstrumentState& state_;
    const bool use2021_;
    // The header shared by Report, MarkPair2021, CompleteHeader and CustomerOrder, and written
    // back to the stream at position 0.
    INFORM_REPORT_CALC header_{};
    // Filled by the first-chromatogram rule in CompleteHeader and read by the archive step.
    ArchiveComponentList archiveList_{};
};

}  // namespace

RunResult RunCalc(RunContext& context) { return Calc2008Run(context).Run(); }

}  // namespace korvel::runs
