// The drawing rules of the result lists.
#include "ui/logic/result_list_rules.h"

#include <algorithm>
#include <array>

#include "korvel/cp1251.h"

namespace korvel::ui::logic {
namespace {

using L = ResultList;

constexpr int kTypeCalc12 = 1;  // GOST 31371.1-2-2008
constexpr int kTypeCalcC = 4;   // GOST 31371.7-2020 method C

// The number of sections of each list, indexed in ResultList order. It is the most columns a list
// has under any rules; ColumnCount gives how many the current rules show.
constexpr std::array<int, kResultListCount> kSectionCounts = {8, 5, 5, 8, 7, 9, 10, 12, 11};

// Which of a list's title and width variants the rules use: the 2008
// composition rules, the 1-2 rules, or the 2020 rules.
enum Variant { kRules2008 = 0, kRules12 = 1, kRules2020 = 2 };
// Type 1 picks the 1-2 rules and types 2 to 4 the 2020 rules; type 0 and any value outside 0 to 4
// fall back to the 2008 rules.
Variant VariantOf(int typeCalc)
{
    if (typeCalc == kTypeCalc12) return kRules12;
    return typeCalc >= 2 && typeCalc <= kTypeCalcC ? kRules2020 : kRules2008;
}

// Titles of the sections, a line break between the two lines of a title.
constexpr const char* kCompTitles[3][8] = {
    {"Компонент", "Концентрация,\nмольн. %", "Расширенная абсолютная\nнеопределенность, %", "Расхождение,\n%",
     "Норматив\nрасхождения, %", "", "", ""},
    {"Компонент", "Концентрация,\nмольн. %", "Неопределен-\nность, абс.ед.", "Неопределен-\nность, отн. %",
     "Сходимость ненорм.\nдоли, абс.ед.", "Минимальная\nконцентрация, %", "Максимальная\nконцентрация, %",
     "Примечание"},
    {"Компонент", "Молярная\nдоля, %", "Расширенная абсолютная\nнеопределенность, %", "Расхождение,\n%",
     "Норматив\nрасхождения, %", "Относительная расширенная\nнеопределенность, %", "", ""},
};
// By the 2021 data, by the 2008 data.
constexpr const char* kParamTitles[2][5] = {
    {"Параметр", "Значение", "Расширенная\nнеопределенность, абс. ед.",
     "Неопределенность, абс. ед.\nПриложение N", "Неопределенность, абс. ед.\nПриложение M"},
    {"Параметр", "Значение", "Сходимость,\nабс. ед.", "Неопределенность, абс. ед.\nПриложение N",
     "Неопределенность, абс. ед.\nПриложение M"},
};
// The 2008 rules and methods A and B, the 1-2 rules, method C.
constexpr const char* kGradTitles[3][8] = {
    {"Компонент", "К1 град", "К2 град", "К3 град", "Ксред.град", "Относительный\nразмах",
     "Норматив относитель-\nного размаха", ""},
    {"Компонент", "Концентрация,\nмольн. %", "Концентрация ГСО,\nмольн. %", "Расхождение, %", "", "", "", ""},
    {"Компонент", "Площадь сред.\nмв*мин", "Относительный\nразмах", "Норматив относитель-\nного размаха",
     "Концентация\nмольн.%", "Концентация\nГСО мольн.%", "Относительный\nразмах",
     "Норматив относитель-\nного размаха"},
};
constexpr const char* kAccuracyTitles[3][7] = {
    {"Компонент", "Концентрация,\nмольн. %", "Расширенная абсолютная\nнеопределенность, %", "Расхождение,\n%",
     "Норматив\nрасхождения, %", "Отклонение,\n%", "Норматив\nотклонения, %"},
    {"Компонент", "Коэффициент K0", "Коэффициент K1", "Коэффициент K2", "Коэффициент K3", "Примечание", ""},
    {"Компонент", "Молярная\nдоля, %", "Молярная\nдоля ГСО, %", "Расхождение,\n%", "Норматив\nрасхождения, %", "",
     ""},
};

// Only the first line break splits a title: the text before it becomes the first line and the rest
// the second, both in code page 1251. A title without a break has an empty second line.
SectionTitle Title(std::string_view utf8)
{
    const std::size_t cut = utf8.find('\n');
    if (cut == std::string_view::npos) return {Utf8ToCp1251(utf8), {}};
    return {Utf8ToCp1251(utf8.substr(0, cut)), Utf8ToCp1251(utf8.substr(cut + 1))};
}

// Sections of the linearity and primary-calibration lists, whose titles
// count the reference mixtures: a pair of sections per mixture k.
SectionTitle MixtureTitle(ResultList list, int section)
{
    // Section 0 is always the component column. After it, (section + 1) / 2 counts the mixtures
    // for odd sections, and section / 2 does the same for even sections, so sections 3 and 4 both
    // belong to mixture 2.
    if (section == 0) return Title("Компонент");
    const std::string odd = std::to_string((section + 1) / 2);
    switch (list) {
    case L::LineDet:
        // The linearity list's last section, 11, is the correlation coefficient rather than a
        // mixture column.
        if (section == 11) return Title("Коэффициент\nкорреляции");
        if (section % 2 == 1) return Title("Отн.СКО пло-\nщади ГСО-" + odd + ",%");
        return Title("Норматив\nотн.СКО " + std::to_string(section / 2) + ",%");
    case L::LineDet2:
        if (section % 2 == 1) return Title("Отн.размах кон-\nцентраций ГСО-" + odd);
        return Title("Норматив отн.\nразмаха ГСО-" + std::to_string(section / 2));
    case L::FirstGrad:
        if (section % 2 == 1) return Title("Отн.СКО площади\nГСО-" + odd + ",%");
        return Title("Норматив отн.СКО\nплощади ГСО-" + std::to_string(section / 2) + ",%");
    default:  // FirstGrad2
        // This list is shifted by one: section 1 is the coefficient, and each mixture k takes
        // sections 2k and 2k + 1, so sections 2 and 3 belong to mixture 1.
        if (section == 1) return Title("Коэффициент\nВ");
        if (section % 2 == 0) return Title("Отн.размах мол.\nдоли ГСО-" + std::to_string(section / 2) + ",%");
        return Title("Норматив отн.\nразмаха ГСО-" + std::to_string(section / 2) + ",%");
    }
}

// Start-up widths, as the window lays the lists out for every method first.
std::vector<int> CommonWidths(ResultList list)
{
    // Every list has a case here, and each vector has as many widths as the list has sections. A
    // width of 0 belongs to a column the rules may not show.
    switch (list) {
    case L::Comp: return {22, 17, 25, 15, 16, 0, 0, 0};
    case L::ParamGas:
    case L::ParamGas2: return {46, 16, 17, 25, 25};
    case L::Grad: return {22, 15, 15, 15, 15, 17, 23, 0};
    case L::Accuracy: return {22, 15, 25, 15, 17, 15, 17};
    case L::FirstGrad: return {22, 18, 18, 18, 18, 0, 0, 0, 0};
    case L::FirstGrad2: return {22, 15, 17, 17, 17, 17, 0, 0, 0, 0};
    case L::LineDet: return {22, 14, 13, 14, 13, 14, 13, 14, 13, 14, 13, 14};
    case L::LineDet2: return {22, 16, 15, 16, 15, 16, 15, 16, 15, 16, 15};
    }
    // Reached only for a value outside the enumeration.
    return {};
}

}  // namespace

int SectionCount(ResultList list) { return kSectionCounts[static_cast<std::size_t>(list)]; }

int ColumnCount(ResultList list, int typeCalc, bool use2021Library)
{
    const Variant variant = VariantOf(typeCalc);
    switch (list) {
    // Examples: the composition list shows 8 columns under the 1-2 rules, 6 under the 2020 rules
    // and 5 under the 2008 rules. The mixture lists always show every section.
    case L::Comp: return variant == kRules12 ? 8 : variant == kRules2020 ? 6 : 5;
    case L::ParamGas:
    case L::ParamGas2: return use2021Library ? 3 : 5;
    // Method C is a 2020 type, but the grade list gives it 8 columns where methods A and B get 7.
    case L::Grad: return variant == kRules12 ? 4 : typeCalc == kTypeCalcC ? 8 : 7;
    case L::Accuracy: return variant == kRules12 ? 6 : variant == kRules2020 ? 5 : 7;
    default: return SectionCount(list);
    }
}

std::vector<std::string> SplitCells(std::string_view line, int columns)
{
    std::vector<std::string> cells;
    // An empty line gives no cells at all, rather than `columns` empty ones.
    if (line.empty()) return cells;
    // Cells are taken up to each ';' from the left, and fields past `columns` are dropped: "a;b;c"
    // with 2 columns gives "a" and "b".
    for (int column = 0; column < columns; ++column) {
        const std::size_t cut = line.find(';');
        cells.emplace_back(line.substr(0, cut));
        if (cut != std::string_view::npos) line.remove_prefix(cut + 1);
    }
    return cells;
}

std::string ShownCell(ResultList list, std::string cell)
{
    // Only the second first-calibration list pads a " -" cell, adding 12 blanks; every other cell
    // is shown as it is.
    if (list == L::FirstGrad2 && cell == " -") cell.append(12, ' ');
    return cell;
}

std::optional<FlagRegion> FlaggedRegion(ResultList list, int column, int typeCalc, bool use2021Library)
{
    const Variant variant = VariantOf(typeCalc);
    // row builds a region with its first field false, for the fixed regions numbered here.
    const auto row = [](int region) { return std::optional<FlagRegion>(FlagRegion{false, region}); };
    switch (list) {
    case L::Comp:
        if (column == 1) return row(0);
        // The composition list's second flagged column moves from 3 to 4 under the 1-2 rules.
        if (column == (variant == kRules12 ? 4 : 3)) return row(1);
        break;
    case L::ParamGas:
        if (column == 3 && !use2021Library) return row(2);
        break;
    case L::ParamGas2:
        if (column == 3 && typeCalc == 0 && !use2021Library) return row(3);
        break;
    case L::Grad:
        // Under the 1-2 rules only column 2 is flagged, and the method C mapping below is never
        // reached.
        if (variant == kRules12) return column == 2 ? row(8) : std::nullopt;
        if (typeCalc == kTypeCalcC) {
            switch (column) {
            case 2: return row(4);
            case 6: return row(9);
            case 5: return row(10);
            case 4: return row(11);
            default: return std::nullopt;
            }
        }
        if (column == 5) return row(4);
        break;
    case L::Accuracy:
        if (variant == kRules12) break;
        if (column == 1) return row(5);
        // Column 3 uses region 7 under the 2020 rules and region 6 under the 2008 rules; only the
        // 2008 rules also flag column 5, also as region 7.
        if (column == 3) return row(variant == kRules2020 ? 7 : 6);
        if (column == 5 && variant == kRules2008) return row(7);
        break;
    case L::FirstGrad:
        // Odd columns 1 to 7 map to regions 16 to 19: column 5 gives 16 + 2 = 18.
        if (column % 2 == 1 && column <= 7) return row(16 + column / 2);
        break;
    case L::FirstGrad2:
        // Even columns 2 to 8 map to regions 20 to 23: column 4 gives 20 + 2 - 1 = 21.
        if (column % 2 == 0 && column >= 2 && column <= 8) return row(20 + column / 2 - 1);
        break;
    case L::LineDet:
    case L::LineDet2:
        // Odd columns within the shown count carry the other kind of region (first field true).
        // LineDet2 starts at 6: its column 3 gives 6 + 1 = 7, and column 3 of LineDet gives 1.
        if (column % 2 == 1 && column < ColumnCount(list, typeCalc, use2021Library))
            return FlagRegion{true, (list == L::LineDet2 ? 6 : 0) + column / 2};
        break;
    }
    return std::nullopt;
}

SectionTitle HeaderTitle(ResultList list, int section, int typeCalc, bool use2021Library)
{
    // An out-of-range section gets an empty title, so the table lookups below stay inside each
    // table's section count.
    if (section < 0 || section >= SectionCount(list)) return {};
    const Variant variant = VariantOf(typeCalc);
    switch (list) {
    case L::Comp: return Title(kCompTitles[variant][section]);
    case L::ParamGas:
    case L::ParamGas2: return Title(kParamTitles[use2021Library ? 0 : 1][section]);
    case L::Grad:
        // Method C is tested first because it is also a 2020 type and would otherwise take the
        // 2008-and-A/B titles.
        return Title(kGradTitles[typeCalc == kTypeCalcC ? 2 : variant == kRules12 ? 1 : 0][section]);
    case L::Accuracy: return Title(kAccuracyTitles[variant][section]);
    default: return MixtureTitle(list, section);
    }
}

// Overrides are applied in order over the common widths, so a later one wins. For example, the
// grade list under method C ends with its own eight widths, and under the 2020 rules only the
// composition list's sixth width changes, from 0 to 28.
std::vector<int> StartWidths(ResultList list, int typeCalc, bool use2021Library)
{
    std::vector<int> widths = CommonWidths(list);
    const Variant variant = VariantOf(typeCalc);
    const bool paramList = list == L::ParamGas || list == L::ParamGas2;
    // The parameter lists narrow to three shown columns under the 2021 data or the 2020 rules,
    // which matches the 3 columns that ColumnCount gives for the 2021 data.
    if (paramList && (use2021Library || variant == kRules2020)) widths = {46, 16, 25, 0, 0};
    if (variant == kRules12) {
        if (list == L::Comp) widths = {22, 17, 15, 15, 20, 17, 17, 13};
        if (list == L::Grad) widths = {22, 17, 19, 17, 0, 0, 0, 0};
        if (list == L::Accuracy) widths = {22, 17, 17, 17, 17, 22, 0};
    }
    if (variant == kRules2020) {
        if (list == L::Accuracy) widths = {22, 15, 15, 15, 17, 0, 0};
        if (list == L::Comp) widths[5] = 28;
    }
    if (typeCalc == kTypeCalcC && list == L::Grad) widths = {22, 17, 17, 23, 15, 15, 17, 23};
    return widths;
}

std::optional<std::vector<int>> SettingsOkWidths(ResultList list, int typeCalc, bool use2021Library)
{
    // The linearity lists, and the first-calibration lists outside method C, return nullopt; so
    // does the calculation 2 parameter list under the 1-2 rules. Every other list gets its
    // StartWidths.
    switch (list) {
    case L::LineDet:
    case L::LineDet2: return std::nullopt;
    // Under method C every mixture's columns are shown until a run closes those it lacks.
    case L::FirstGrad:
        if (typeCalc != kTypeCalcC) return std::nullopt;
        return std::vector<int>{22, 18, 18, 18, 18, 18, 18, 18, 18};
    case L::FirstGrad2:
        if (typeCalc != kTypeCalcC) return std::nullopt;
        return std::vector<int>{22, 15, 17, 17, 17, 17, 17, 17, 17, 17};
    case L::ParamGas2:
        if (VariantOf(typeCalc) == kRules12) return std::nullopt;
        break;
    default: break;
    }
    return StartWidths(list, typeCalc, use2021Library);
}

int GridCharWidth(int letterWidth, int averageCharWidth)
{
    // A positive letter width wins over the average character width, and the result is never below
    // 1: (0, 7) gives 7 and (0, 0) gives 1.
    return std::max(1, letterWidth > 0 ? letterWidth : averageCharWidth);
}

std::vector<ResultList> PageResultLists(int page)
{
    // Pages follow MainPage. The reference page, 6, and unknown pages have no result lists.
    switch (page) {
    case 0: return {L::Comp, L::ParamGas};
    case 1: return {L::ParamGas2};
    case 2: return {L::Grad};
    case 3: return {L::Accuracy};
    case 4: return {L::FirstGrad, L::FirstGrad2};
    case 5: return {L::LineDet, L::LineDet2};
    default: return {};
    }
}

std::vector<ResultList> ListsClearedByFolderChoice(int page, bool generalBook)
{
    if (generalBook) {
        // With one folder for every page, a folder choice clears every list except LineDet2.
        return {L::Comp, L::ParamGas, L::ParamGas2, L::Grad, L::Accuracy, L::FirstGrad, L::FirstGrad2, L::LineDet};
    }
    std::vector<ResultList> lists = PageResultLists(page);
    // LineDet2 is never cleared by a folder choice, so page 5 clears only LineDet.
    std::erase(lists, L::LineDet2);
    return lists;
}

std::vector<ResultList> ListsClearedByRefresh()
{
    // A refresh clears every list except FirstGrad2 and LineDet2.
    return {L::Comp, L::ParamGas, L::ParamGas2, L::Grad, L::Accuracy, L::FirstGrad, L::LineDet};
}

}  // namespace korvel::ui::logic
