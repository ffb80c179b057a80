/*
 * Builds the RunDriver shared by paired-analysis runs and supplies the hook that gives each
 * analysis its partner's name.
 */
#include "runs/frame/analysis_pair.h"

#include <utility>

#include "korvel/cp1251.h"
#include "runs/frame/path_text.h"

namespace korvel::runs {

RunDriver AnalysisPairDriver(const CalcLibrary& library, LoadMode mode, std::vector<ResultList> lists)
{
    RunDriver driver;
    driver.Library = library;
    driver.Mode = mode;
    driver.Lists = std::move(lists);
    driver.CheckComposition = true;
    driver.SumFailureSetsSumRange = true;
    driver.MethaneFailureSetsSumRange = true;
    return driver;
}

void NameOtherAnalysis(RunContext& context, RunState&, int k, INFORM_CHROM& header)
{
    // Analysis 0 is named after slot 1; every other k is named after slot 0.
    SetFieldText(header.LinkedNames[0], HostText(context.Program.AutoChromNames[k == 0 ? 1 : 0]));
}

}  // namespace korvel::runs
