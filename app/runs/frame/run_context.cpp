/*
 * Links a run to its program: the status word, the failure path, and the count and paths of the
 * chromatograms a run handles. Automatic processing takes them from the program's auto slots.
 * Interactive runs use the page's stored selection, indexing into the page's chromatogram list and
 * joining the page folder with the item caption.
 */
#include "runs/frame/run_context.h"

#include <algorithm>

#include "core/program/program_box.h"
#include "core/tables/component_tables.h"
#include "korvel/cp1251.h"

namespace korvel::runs {

// Decided by the calculation type together with whether the common settings' GOST31369 byte is
// nonzero.
bool RunContext::Use2021() const { return core::Use2021Library(Program.TypeCalc, Common().GOST31369 != 0); }

std::uint32_t& RunWord(RunContext& context, LoadMode mode)
{
    // Only lm_GRAD writes GradFlags; every other mode, accuracy included, writes CalcFlags.
    return mode == lm_GRAD ? context.Program.GradFlags : context.Program.CalcFlags;
}

bool Fail(RunContext& context, LoadMode mode, std::string text, std::uint32_t bits)
{
    // ErrorText must be set before the box, because ShowRunError reads it from the program.
    context.Program.ErrorText = std::move(text);
    RunWord(context, mode) |= bits;
    ShowRunError(context);
    return false;
}

void ShowRunError(const RunContext& context)
{
    // An automatic run reports its failure once, in its result line.
    if (!context.Program.AutoMode) core::ShowErrorBox(context.Program, context.Program.ErrorText);
}

// The mode's value is the page index: lm_ACCURACY is page 3, whose folder is FolderAccuracy.
int PageOf(LoadMode mode) { return static_cast<int>(mode); }

int RunChromCount(const RunContext& context, LoadMode mode)
{
    if (context.Program.AutoMode) {
        const bool stream = context.Instrument().ChromStream != 0;
        switch (mode) {
        case lm_CALC:
        // A stream chromatograph gives a composition or accuracy run one chromatogram, otherwise
        // two; modes not listed get none in automatic processing.
        case lm_ACCURACY: return stream ? 1 : 2;
        case lm_GRAD: return core::kAutoChromCount;
        default: return 0;
        }
    }
    const int page = PageOf(mode);
    const auto capacity = static_cast<std::int32_t>(core::StoredSelectionCapacity(page));
    // The stored count is clamped to 0..capacity, so a negative or oversized count cannot run past
    // the selection.
    return std::clamp(core::StoredSelectionCount(context.Instrument(), page), 0, capacity);
}

namespace {

const char* PageFolder(const InstrumentState& state, int page)
{
    switch (page) {
    case 0: return state.FolderCalc;
    case 1: return state.FolderCalc2;
    case 2: return state.FolderGrad;
    case 3: return state.FolderAccuracy;
    case 4: return state.FolderFirstGrad;
    // Page 5 and any other number fall back to the linearity folder.
    default: return state.FolderLineDet;
    }
}

}  // namespace

std::string RunChromPath(const RunContext& context, LoadMode mode, int i)
{
    // A negative index gives an empty path in both modes.
    if (i < 0) return {};
    if (context.Program.AutoMode)
        return i < core::kAutoChromCount ? context.Program.AutoChromFiles[static_cast<std::size_t>(i)] : std::string();
    return PageItemPath(context, mode,
                        core::StoredSelectionEntry(context.Instrument(), PageOf(mode), static_cast<std::size_t>(i)));
}

std::string PageItemPath(const RunContext& context, LoadMode mode, std::int32_t index)
{
    const int page = PageOf(mode);
    const core::ChromList* list = context.PageLists[static_cast<std::size_t>(page)];
    // A missing list or an index outside it gives an empty path instead of reading past Items.
    if (list == nullptr || index < 0 || static_cast<std::size_t>(index) >= list->Items.size()) return {};
    const std::string& caption = list->Items[static_cast<std::size_t>(index)].Caption;
    const char* folder = PageFolder(context.Instrument(), page);
    // The folder is read with the length of FolderCalc and converted from code page 1251. The
    // caption loses its first character, and an empty caption leaves the folder and "/" alone.
    return Cp1251ToUtf8(FieldText(folder, sizeof(InstrumentState::FolderCalc))) + "/" +
           (caption.empty() ? std::string() : caption.substr(1));
}

}  // namespace korvel::runs
