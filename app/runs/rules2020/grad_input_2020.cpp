#include "runs/rules2020/grad_input_2020.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>

#include "core/calibration/dosing_factor.h"
#include "core/hostfiles/work_folders.h"
#include "core/tables/component_tables.h"
#include "korvel/cp1251.h"
#include "korvel/input_records.h"
#include "korvel/memory_stream.h"
#include "runs/frame/chrom_input.h"
#include "runs/frame/path_text.h"

namespace korvel::runs {
namespace {

using GradRecord = TYPE_DATACHROM_GRAD_2020;

constexpr int kMaxColumns = std::extent_v<decltype(GradRecord::Response), 1>;
constexpr int kMaxRows = std::extent_v<decltype(GradRecord::Name), 0>;

// The responses of an identified peak in its detector record; none when the
// peak's detector is not in use or its record is missing. The second
// response exists only in records long enough to hold it.
struct PeakResponses {
    double Response = 0;
    double Response2 = 0;
};

std::optional<PeakResponses> ResponsesOf(const core::Chromatogram& chrom, const CHROM_IDENT_PEAK& peak)
{
    const std::optional<std::int64_t> index = core::DetectorPeakIndex(*chrom.ChromHeader, peak);
    if (!index) return std::nullopt;
    if (const CHROM_PEAK2* record = chrom.Peak2(*index)) return PeakResponses{record->Response, record->Response2};
    if (const CHROM_PEAK* record = chrom.Peak(*index)) return PeakResponses{record->Response, 0};
    return std::nullopt;
}

class GradInput {
public:
    GradInput(RunContext& context, TYPE_DATA_ALL_DLL& record)
        : context_(context), program_(context.Program), record_(record), grad_(std::make_unique<GradRecord>())
    {
    }

    void Run()
    {
        Prologue();
        const int n = std::min(RunChromCount(context_, lm_GRAD), kMaxColumns);
        std::memset(grad_.get(), 0, sizeof *grad_);
        grad_->MethaneDiffIndex = -1;
        for (int i = 0; i < n; ++i) ReadChromatogram(i);
        record_.InputStream->WriteRecord(static_cast<std::size_t>(n) * sizeof(TYPE_DATACHROM_COMP), *grad_);
    }

private:
    // The 2020 rules always calculate on the larger component table.
    void Prologue()
    {
        record_.LibraryCount = core::LibraryRowCount(true);
        const core::CalcTables tables = core::TablesForTypeCalc(*program_.Tables, program_.TypeCalc);
        record_.Library = tables.Library;
        program_.OtherData->Library2021 = tables.Library2021;
        SetRunSynonyms(context_, record_);
    }

    void ReadChromatogram(int i)
    {
        core::Chromatogram& chrom = context_.Chrom;
        const std::string path = RunChromPath(context_, lm_GRAD, i);
        if (!chrom.ReadChromatogram(path)) return;
        const INFORM_CHROM& header = *chrom.ChromHeader;
        const auto slot = static_cast<std::size_t>(i);
        program_.DosingTemperature[slot] = header.DosingTemperature;
        program_.DosingPressure[slot] = DosingPressureOf(header.DosingPressure);

        // The method is opened by its file name in the instrument's folder.
        SetFieldText(grad_->ChromPath[i], HostText(path));
        grad_->AnalysisTime[i] = header.AnalysisTime;
        SetFieldText(grad_->MethodFile, core::StoredFileName(FieldText(header.MethodName)));
        grad_->CompCount = record_.Gso->Count;

        if (AddRows(i) && column_ < kMaxColumns) ++column_;
        if (i == 0) grad_->MethaneDiffIndex = DifferencePeak();
        chrom.FreeChromatogram();
    }

    // The rows of chromatogram i, in peak order: each identified peak whose
    // method component has exactly the name of a calibration gas entry.
    // True when the chromatogram gave a row.
    bool AddRows(int i)
    {
        core::Chromatogram& chrom = context_.Chrom;
        core::MethodFile& method = context_.Method;
        const TYPE_DATA_GSO& gas = *record_.Gso;
        const int entries = std::clamp(gas.Count, 0, static_cast<std::int32_t>(std::size(gas.Name)));
        const double dosingFactor = core::CalcDosingFactor(program_, i);
        int row = 0;
        for (int k = 0; k <= chrom.ChromHeader->IdentLast && row < kMaxRows; ++k) {
            const CHROM_IDENT_PEAK* peak = chrom.IdentPeak(k);
            if (peak == nullptr || method.MethodFileAccess(core::mo_COMPONENT, peak->ComponentId) != 1) continue;
            const std::string name(FieldText(method.MethodComp->Name));
            const std::optional<PeakResponses> responses = ResponsesOf(chrom, *peak);
            const int detector = peak->Detector;
            for (int s = 0; s < entries && row < kMaxRows; ++s) {
                if (FieldText(gas.Name[s]) != name || !responses) continue;
                SetFieldText(grad_->Name[row], name);
                grad_->GsoConc[row] = gas.Conc[s];
                grad_->Response[row][column_] = responses->Response / dosingFactor;
                grad_->Response2[row][column_] = responses->Response2 / dosingFactor;
                const METHOD_COMP_COUNT& calibration = *method.MethodCompCount;
                grad_->CalibIntercept[row] = calibration.Intercept[detector].Value;
                grad_->CalibSlope[row] = calibration.Slope[detector].Value;
                ++row;
            }
        }
        return row > 0;
    }

    // The identified peak of the component the method determines by
    // difference; -1 when it names none or no peak has it.
    int DifferencePeak() const
    {
        const std::int32_t difference = context_.Method.MethodHeader->DifferenceComponent;
        if (difference < 0) return -1;
        const core::Chromatogram& chrom = context_.Chrom;
        for (int k = 0; k <= chrom.ChromHeader->IdentLast; ++k) {
            const CHROM_IDENT_PEAK* peak = chrom.IdentPeak(k);
            if (peak != nullptr && peak->ComponentId == difference) return k;
        }
        return -1;
    }

    RunContext& context_;
    core::Program& program_;
    TYPE_DATA_ALL_DLL& record_;
    std::unique_ptr<GradRecord> grad_;
    int column_ = 0;
};

}  // namespace

void LoadGradData_2020(RunContext& context, TYPE_DATA_ALL_DLL& record) { GradInput(context, record).Run(); }

}  // namespace korvel::runs
