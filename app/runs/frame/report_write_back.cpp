/*
 * Stores a run's report inside each chromatogram of its automatic slots. Each slot is read, the
 * driver builds the report into one reused document, and the rich text and header marks are set.
 * The driver may then add partner names before the file is written and freed, so only one
 * chromatogram is held at a time. NamesReference decides whether a later chromatogram is linked to
 * the reference in slot 0.
 */
#include "runs/frame/report_write_back.h"

#include "core/hostfiles/work_folders.h"
#include "korvel/cp1251.h"
#include "reports/rtf_writer.h"
#include "runs/frame/path_text.h"

namespace korvel::runs {
namespace {

// Whether one of the chromatogram's partner names names the run's reference chromatogram.
bool NamesReference(const RunContext& context, const INFORM_CHROM& header)
{
    // The reference is slot 0's stored file name. Partner names are normalised first, so a ".chr3"
    // partner matches a ".chr" reference.
    const std::string reference = HostText(core::StoredFileName(context.Program.AutoChromNames[0]));
    for (const auto& partner : header.LinkedNames) {
        const std::string name = NormalisedPartnerName(FieldText(partner));
        if (core::StoredFileName(name) == reference) return true;
    }
    return false;
}

}  // namespace

std::string NormalisedPartnerName(std::string_view name)
{
    // Only the first ".chr3" counts, and everything after it is dropped: "a.chr3" and "a.chr3x"
    // both give "a.chr".
    const std::size_t chr3 = name.find(".chr3");
    if (chr3 == std::string_view::npos) return std::string(name);
    return std::string(name.substr(0, chr3)) + ".chr";
}

void StoreReport(core::Chromatogram& chrom, const reports::RtfDocument& document)
{
    chrom.ChromReport = reports::StoredReport(document);
    // The header size is taken from the stored bytes, so it must follow the assignment.
    chrom.ChromHeader->ReportSize = static_cast<std::int32_t>(chrom.ChromReport.size());
}

void WriteReportToChroms(RunContext& context, const RunDriver& driver, RunState& state)
{
    core::Program& program = context.Program;
    core::Chromatogram& chrom = context.Chrom;
    reports::RtfDocument document;
    for (int k = 0; k < state.ChromCount && k < core::kAutoChromCount; ++k) {
        const auto slot = static_cast<std::size_t>(k);
        if (!chrom.ReadChromatogram(program.AutoChromFiles[slot])) continue;
        // The shared document is cleared first so that each slot's report starts empty.
        document.Clear();
        driver.BuildReport(context, state, document);
        StoreReport(chrom, document);
        INFORM_CHROM& header = *chrom.ChromHeader;
        header.Linked = 1;
        // A negative verdict marks the chromatogram as an added analysis; every chromatogram that
        // gets this far is marked linked.
        header.IsAddAnalysis = state.Result == rr_NEGATIVE ? 1 : 0;
        // Partner names are set only after analysis or for a new pair, and only when the driver
        // supplies the callback.
        if ((program.AfterAnalysis || state.NewPair) && driver.PartnerNames) driver.PartnerNames(context, state, k, header);
        // Under a write test, before analysis, a later chromatogram of a multi-chromatogram run
        // that does not name the reference is freed unwritten. Its AutoReportWritten entry is left
        // unchanged.
        if (driver.WriteTest && !program.AfterAnalysis && state.ChromCount > 1 && k > 0 && !NamesReference(context, header)) {
            chrom.FreeChromatogram();
            continue;
        }
        // The slot is marked before the write, so it stays marked even when the write fails.
        program.AutoReportWritten[slot] = 1;
        if (!chrom.WriteChromatogram(true)) {
            chrom.FreeChromatogram();
            program.ErrorText = Utf8ToCp1251("Ошибка записи расчета в хроматограмму ") +
                                HostText(core::StoredFileName(program.AutoChromNames[slot]));
            // The driver's failure bits go into the run word of its mode, and the return leaves
            // the later slots unread and unwritten.
            RunWord(context, driver.Mode) |= driver.WriteFailureBits;
            state.Result = rr_FAILED;
            return;
        }
        chrom.FreeChromatogram();
    }
}

}  // namespace korvel::runs
