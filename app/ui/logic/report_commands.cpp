// The rules of the report and tool commands.
#include "ui/logic/report_commands.h"

#include "core/constants.h"
#include "core/hostfiles/work_folders.h"
#include "korvel/cp1251.h"
#include "ui/logic/folder_text.h"

namespace korvel::ui::logic {
namespace {

using core::ReportKind;

// Kinds by page for the 2008 rules, the 1-2 rules and the 2020 rules.
constexpr ReportKind kNone = static_cast<ReportKind>(0xFF);
// Rows follow MainPage. The column is min(TypeCalc, 2), so 0 picks the 2008 rules, 1 the 1-2 rules
// and 2 to 4 all share the 2020 column. kNone marks a page that has no report under those rules.
constexpr ReportKind kKinds[kMainPageCount][3] = {
    {core::rep_CALC, core::rep_CALC_12, core::rep_CALC_2020},
    {core::rep_CALC2, kNone, core::rep_CALC2_2021},
    {core::rep_GRAD, core::rep_GRAD_12, core::rep_GRAD_2020},
    {core::rep_ACCURACY, core::rep_OPTGRAD_12, core::rep_ACCURACY_2020},
    {kNone, kNone, core::rep_FIRSTGRAD_2020},
    {kNone, kNone, core::rep_LINEDET_2020},
    {core::rep_LIBDATA, core::rep_LIBDATA, core::rep_LIBDATA},
};

// These names are in InstrumentState.ReportFormat order and are paired by index with
// core::ReportExtensions.
constexpr const char* kFilterNames[] = {"Отчет", "Текстовый", "Интернет", "WinWord", "Excel", "Open Office Calc",
                                        "Excel табличный"};

}  // namespace

std::optional<ReportKind> ReportKindOf(int page, const PageSettings& settings)
{
    // A page or TypeCalc out of range has no report, and this check keeps the kKinds lookup inside
    // the table.
    if (page < 0 || page >= kMainPageCount || settings.TypeCalc < 0 || settings.TypeCalc > 4) return std::nullopt;
    // Under the 2008 rules with the 2021 data, the calculation 2 page reports by 2021 instead of
    // the table's rep_CALC2.
    if (page == kTabCalc2 && settings.TypeCalc == 0 && settings.Gost31369Option) return core::rep_CALC2_2021;
    // Example: page 2 with TypeCalc 3 reads column 2, which is rep_GRAD_2020.
    const ReportKind kind = kKinds[page][std::min(settings.TypeCalc, 2)];
    if (kind == kNone) return std::nullopt;
    return kind;
}

std::vector<std::string> ReportSaveFilters()
{
    std::vector<std::string> filters;
    for (std::size_t i = 0; i < std::size(kFilterNames); ++i)
        filters.push_back(std::string(kFilterNames[i]) + " (*." + core::ReportExtensions[i] + ")");
    return filters;
}

int ReportSaveFilterIndex(std::uint8_t reportFormat)
{
    // A stored format past the filters is clamped to the last one: with seven filters, a format of
    // 9 shows filter 6.
    return std::min<int>(reportFormat, static_cast<int>(std::size(kFilterNames)) - 1);
}

PickerStart ReportSaveStart(const InstrumentState& state, const std::string& programDir, int instrumentIndex)
{
    // The stored file is code page 1251 and is converted to a path first. The default folder is
    // the instrument's report folder, numbered from 1.
    return PickerStartOf(StoredFolderToPath(FieldText(state.ReportFile)),
                         core::InstrumentFolder(programDir, core::DirReports, "Report", instrumentIndex + 1));
}

SaveName ReportSaveName(const std::string& chosen, int format)
{
    SaveName name;
    name.Path = ReplaceExtension(chosen, core::ReportExtensions.at(static_cast<std::size_t>(format)));
    // Converting to code page 1251 and back finds characters that code page cannot spell: the
    // round trip then differs from the path. Spelling is checked before length, so an unspellable
    // name reports that problem even if it is also too long.
    name.Stored = Utf8ToCp1251(name.Path);
    if (Cp1251ToUtf8(name.Stored) != name.Path) name.Error = Utf8ToCp1251(core::MsgBadFileName);
    else if (name.Stored.size() > kStoredFolderMaxBytes) name.Error = Utf8ToCp1251("Слишком длинное имя файла");
    return name;
}

std::string OverwriteQuestion(const std::string& path)
{
    // The path is joined as UTF-8 first and the whole question is converted once.
    return Utf8ToCp1251("Файл " + path + " существует и будет перезаписан");
}

JournalStep JournalCommand(bool windowFound, int journalInstrument, int instrumentIndex)
{
    // Example: when a window is found showing instrument 2's journal and the command comes from
    // instrument 2, the window is raised; if it comes from instrument 0, the window is closed and
    // a new one started.
    if (!windowFound) return JournalStep::Start;
    return journalInstrument == instrumentIndex ? JournalStep::Raise : JournalStep::CloseAndStart;
}

std::vector<std::string> JournalArguments(int instrumentIndex, int instrumentCount)
{
    // The index is passed as it is, 0-based and not shifted to 1.
    return {std::to_string(instrumentIndex), std::to_string(instrumentCount)};
}

}  // namespace korvel::ui::logic
