// The error report of a failed automatic run.
#include "reports/error_report.h"

#include <algorithm>
#include <vector>

#include "reports/report_blocks.h"

namespace korvel::reports {
namespace {

// Characters after which WrapMessage may cut a line; the cut keeps the break character at the end
// of the line it closes.
bool IsBreak(char c)
{
    return c == '\t' || c == ' ' || c == '-' || c == '.';
}

// A quote closes only on the same character, so an apostrophe inside double quotes neither closes
// nor reopens anything.
bool IsQuote(char c)
{
    return c == '\'' || c == '"';
}

}  // namespace

// Scans once, remembering the last break character and where the current line starts. Once column
// passes limit, the line is cut after its last break, so a word longer than the limit keeps the
// line growing until its next break. Example, limit 5 and "ab cd ef": after "ab cd" column is 6,
// so the cut takes "ab ". The blank after "d" is stepped over without counting, and the result is
// "ab " CR LF "cd ef".
std::string WrapMessage(std::string_view message, std::size_t limit)
{
    // Positions count from 1; b = 0 means no break seen yet.
    const std::size_t n = message.size();
    const auto at = [message](std::size_t p) { return message[p - 1]; };
    const auto crlfAt = [&](std::size_t p) { return p < n && at(p) == '\r' && at(p + 1) == '\n'; };
    std::string out;
    std::size_t p = 1, lineStart = 1, lastBreak = 0, column = 1;
    char quote = 0;
    bool existingBreak = false;
    while (p <= n) {
        const char c = at(p);
        // A CR LF outside quotes sets lastBreak on the LF and steps past it, so the cut below
        // takes the existing break with the line and adds no second one.
        if (quote == 0 && crlfAt(p)) {
            existingBreak = true;
            lastBreak = ++p;
        } else if (quote == 0 && IsBreak(c)) {
            lastBreak = p;
        } else if (IsQuote(c)) {
            if (quote == c)
                quote = 0;
            else if (quote == 0)
                quote = c;
        }
        ++p;
        ++column;
        // No cut inside quotes. Otherwise a cut needs either an existing CR LF, or a line past the
        // limit with a break after its start; right after a cut lastBreak equals lineStart, so
        // only a new break qualifies.
        if (quote != 0 || !(existingBreak || (column > limit && lastBreak > lineStart))) continue;
        // Characters scanned after the break already belong to the next line, so its column starts
        // at their count plus one.
        column = p - lastBreak;
        out.append(message.substr(lineStart - 1, lastBreak - lineStart + 1));
        // Breaks right after the cut open the next line but neither count nor serve as breaks.
        if (!IsQuote(c)) {
            while (p <= n && (IsBreak(at(p)) || crlfAt(p))) p += crlfAt(p) ? 2 : 1;
        }
        // A CR LF is inserted only when at least two characters are still ahead of p; a single
        // trailing character stays on the current line.
        if (!existingBreak && n + 1 - p >= 2) out += "\r\n";
        // The next line begins right after the break; lastBreak equal to lineStart counts as no
        // break seen yet.
        lineStart = lastBreak = lastBreak + 1;
        existingBreak = false;
    }
    // The text since the last cut; nothing when the message ended exactly at a cut.
    if (lineStart <= n) out.append(message.substr(lineStart - 1));
    return out;
}

std::string ErrorReportTitle(int autoTask, bool gost31369Edition2021, int typeCalc)
{
    const char* edition = gost31369Edition2021 ? "31369-2021" : "31369-2008";
    const char* const methods[] = {"Метод А", "Метод Б", "Метод В"};
    // typeCalc 2, 3, 4 pick methods А, Б, В (3 gives "Метод Б"); any other value leaves the method
    // out of the titles of tasks 5 to 7.
    const std::string method = typeCalc >= 2 && typeCalc <= 4 ? methods[typeCalc - 2] : "";
    const std::string composition = "Расчет компонентного состава и параметров природного газа по ГОСТ ";
    std::string title;
    switch (autoTask) {
    case 0: title = composition + "31371.7-2008, " + edition; break;
    case 2: title = "Контроль градуировки по ГОСТ 31371.7-2008"; break;
    case 3: title = "Контроль точности измерений по ГОСТ 31371.7-2008"; break;
    case 4: title = composition + "31371.1-2, " + edition; break;
    // Task 5 always names edition 2021, whatever gost31369Edition2021 says.
    case 5: title = composition + "31371.7-2020 " + method + ", 31369-2021"; break;
    case 6: title = "Контроль градуировки по ГОСТ 31371.7-2020 " + method; break;
    case 7: title = "Контроль правильности измерений по ГОСТ 31371.7-2020 " + method; break;
    default: break;
    }
    return Cp1251(title);
}

void FillErrorRTF(RtfDocument& document, const ReportVariables& variables, const platform::Clock& clock)
{
    const INFORM_REPORT_ERROR& record = variables.REPORT_ERROR;
    StartReport(document, ConvE(record.ProgramText), clock);
    const std::string_view title = FieldText(record.Title);
    if (!title.empty()) document.AppendLine(title);
    document.AppendEmptyLine();

    const int listed = record.ChromCount;
    // ChromCount is clamped, so a negative count lists nothing and at most six chromatograms are
    // listed.
    const int count = std::clamp(listed, 0, 6);
    if (count > 0) {
        // The path line shows the folder of the first chromatogram only; the rows below show file
        // names.
        AppendPathLine(document, FieldText(record.ChromPath[0]));
        document.AppendEmptyLine();
        std::vector<ChromatogramRow> rows;
        for (int i = 0; i < count; ++i) rows.push_back({FieldText(record.ChromPath[i]), record.ChromDateTime[i]});
        AppendChromatogramTable(document, 270, rows);
        document.AppendEmptyLine();
    }

    const std::string_view message = FieldText(record.Message);
    if (!message.empty()) {
        document.SetStyle(kBold);
        // Wrapped at the default limit of 80 and written in bold; the message is the report's last
        // line.
        document.AppendLine(WrapMessage(message));
    }
}

}  // namespace korvel::reports
