/*
 * CheckCalibrations reads each chromatogram of a run and records its shown path and analysis time.
 * For every identified peak except the excluded one, it loads the peak's component from the
 * method. Components with no calibration points, or with a point count other than the expected
 * one, are collected into two remark lists. Calibration chromatogram names are compared across
 * components under the chosen rule. The first component examined in the first chromatogram is the
 * reference, whose point names and dates fill Names and Times. PointDateTime converts a point's
 * date and time texts.
 */
#include "runs/frame/calibration_check.h"

#include <algorithm>
#include <cctype>

#include "korvel/calc_record.h"
#include "korvel/cp1251.h"
#include "korvel/name_list.h"
#include "runs/frame/path_text.h"

namespace korvel::runs {
namespace {

// The numbers of a text, in order (digits separated by anything else).
std::vector<int> NumbersOf(std::string_view text)
{
    std::vector<int> numbers;
    bool inNumber = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (!inNumber) numbers.push_back(0);
            // Each number is capped at 100000, so a long digit run cannot overflow: "12345678"
            // gives 100000.
            numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 100000);
            inNumber = true;
        } else {
            inNumber = false;
        }
    }
    return numbers;
}

// Adds a name to a remark list unless the list text holds it already
// (also as part of a longer name).
void AddOnce(NameList& list, std::string_view name)
{
    // A name already contained in the list text, including its prefix or a longer name, is not
    // added again.
    if (list.Text().find(name) == std::string::npos) list.Append(name);
}

std::string Remark(const NameList& list)
{
    return list.Empty() ? std::string() : list.Text().substr(0, kRemarkLength);
}

}  // namespace

TDateTime PointDateTime(std::string_view dateText, std::string_view timeText)
{
    const std::vector<int> date = NumbersOf(dateText);
    std::vector<int> time = NumbersOf(timeText);
    // The date needs exactly three numbers, while missing time parts become zero: "01.02.24" with
    // "14:05" gives 1 Feb 2024 14:05:00.
    if (date.size() != 3 || time.size() > 3) return 0;
    time.resize(3, 0);
    CivilDateTime civil;
    civil.day = date[0];
    civil.month = date[1];
    civil.year = date[2] < 100 ? 2000 + date[2] : date[2];  // a two-digit year is of this century
    civil.hour = time[0];
    civil.minute = time[1];
    civil.second = time[2];
    // The parsed numbers are never negative, so only these bounds are checked; a failure returns
    // 0, the same as a text that is no date.
    if (civil.month < 1 || civil.month > 12 || civil.day < 1 || civil.day > 31 || civil.hour > 23 ||
        civil.minute > 59 || civil.second > 59)
        return 0;
    return EncodeDateTime(civil);
}

CalibrationRules CalibrationRules2020(bool methodC)
{
    CalibrationRules rules;
    rules.KeptNames = kMaxCalibrationNames;
    // Methods A and B keep the default three expected points but keep up to ten reference names.
    if (methodC) {
        rules.ExpectedPoints = kCalibrationChromsMethodC;
        rules.WrongCountPrefix = "Количество градуировочных хроматограмм не равно десяти для компонентов: ";
        rules.Comparison = CalibrationComparison::None;
    } else {
        rules.Comparison = CalibrationComparison::FirstThreeKept;
    }
    return rules;
}

CalibrationContext CheckCalibrations(RunContext& context, LoadMode mode, int n, int methaneIndex,
                                     const CalibrationRules& rules)
{
    CalibrationContext result;
    NameList missing(Utf8ToCp1251("Отсутствует градуировка для компонентов: "), ", ");
    NameList wrongCount(Utf8ToCp1251(rules.WrongCountPrefix), ", ");
    // The clamp keeps slot indexes inside the ten-entry Names and Times arrays.
    const int keptNames = std::clamp(rules.KeptNames, 0, kMaxCalibrationNames);
    // The names of the last component with that many points (FirstThreeKept).
    std::array<std::string, kCalibrationChroms> kept;
    bool different = false;
    bool referenceTaken = false;
    core::Chromatogram& chrom = context.Chrom;
    core::MethodFile& method = context.Method;

    for (int k = 0; k < n; ++k) {
        const std::string path = RunChromPath(context, mode, k);
        result.ChromPaths.push_back(context.Program.AutoMode
                                        ? HostText(context.Program.AutoChromNames[static_cast<std::size_t>(k)])
                                        : HostText(path));
        // A zero time is pushed before reading, so an unreadable chromatogram still has an entry
        // and both vectors stay aligned with k.
        result.AnalysisTimes.push_back(0);
        if (!chrom.ReadChromatogram(path)) continue;
        const INFORM_CHROM& header = *chrom.ChromHeader;
        result.AnalysisTimes.back() = header.AnalysisTime;
        if (k == 0) {
            result.NewPair = n > 1 && FieldText(header.LinkedNames[0]).empty();
            if (rules.FirstChromRead) rules.FirstChromRead(header, method);
        }

        for (int p = 0; p <= header.IdentLast; ++p) {
            if (p == methaneIndex) continue;
            const CHROM_IDENT_PEAK* peak = chrom.IdentPeak(p);
            // A peak without a loadable component is skipped entirely: it is neither named nor
            // taken as the reference.
            if (peak == nullptr || method.MethodFileAccess(core::mo_COMPONENT, peak->ComponentId) != 1) continue;
            const std::string name(FieldText(method.MethodComp->Name));
            const int points = method.MethodCompCount->PointCount;
            if (points <= 0) {
                AddOnce(missing, name);
                context.Program.CalcFlags |= cf_NO_CALIBRATION;
            } else if (points != rules.ExpectedPoints) {
                AddOnce(wrongCount, name);
                context.Program.CalcFlags |= cf_NO_CALIBRATION;
            }
            // Only the first m points are examined; under the default rules a component with 5
            // points has just its first 3 looked at.
            const int m = std::clamp(points, 0, keptNames);
            // Only a component in the first chromatogram can be the reference, so if that
            // chromatogram is unreadable, Count stays 0 and Names stay empty.
            const bool reference = k == 0 && !referenceTaken;
            if (reference) {
                referenceTaken = true;
                result.Count = static_cast<std::uint8_t>(m);
            }
            for (int j = 0; j < m; ++j) {
                // The walk stops at the first point the method cannot load.
                if (method.MethodFileAccess(core::mo_POINT, peak->ComponentId, j) != 1) break;
                const std::string pointName = std::string(FieldText(method.MethodPoint->ChromName)) + ".chr";
                const auto slot = static_cast<std::size_t>(j);
                if (reference) {
                    result.Names[slot] = pointName;
                    result.Times[slot] =
                        PointDateTime(FieldText(method.MethodPoint->DateText), FieldText(method.MethodPoint->TimeText));
                }
                if (rules.Comparison == CalibrationComparison::FirstPoints && j < result.Count &&
                    pointName != result.Names[slot])
                    different = true;
                // Only slots below three are overwritten, so a component with two points leaves
                // slot 2 holding the previous component's name.
                if (rules.Comparison == CalibrationComparison::FirstThreeKept && j < kCalibrationChroms)
                    kept[slot] = pointName;
            }
            // Without a readable first chromatogram there is nothing to compare with.
            if (rules.Comparison == CalibrationComparison::FirstThreeKept && referenceTaken)
                for (std::size_t j = 0; j < kept.size(); ++j)
                    if (kept[j] != result.Names[j]) different = true;
        }
        // Freed each time so the next ReadChromatogram can reuse context.Chrom.
        chrom.FreeChromatogram();
    }
    if (different) {
        context.Program.CalcFlags |= cf_NO_CALIBRATION;
        result.Remarks[0] = Utf8ToCp1251("Для градуировки компонентов использовались разные градуировочные хроматограммы");
    }
    // An empty list gives an empty remark; otherwise the list text is cut to kRemarkLength
    // characters.
    result.Remarks[1] = Remark(missing);
    result.Remarks[2] = Remark(wrongCount);
    return result;
}

}  // namespace korvel::runs
