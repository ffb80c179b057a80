// Readers of lines, numbers and names in a report text.
#include "core/hostfiles/rich_edit_text.h"

#include <cctype>
#include <charconv>

#include "korvel/format_settings.h"

namespace korvel::core {
namespace {

constexpr char kPlusMinus = '\xB1';  // "±" in code page 1251
constexpr std::string_view kEmptyCell = " -";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// `cell` as a number written with the program's decimal separator, blanks
// around it allowed.
std::optional<double> ToNumber(std::string_view cell)
{
    while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
    std::string number(cell);
    const char separator = ProgramFormatSettings().DecimalSeparator;
    for (char& c : number) {
        if (c == separator)
            c = '.';
        else if (!std::isdigit(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != 'e' && c != 'E')
            return std::nullopt;  // also the other separator, "inf" and "nan"
    }
    const char* first = number.data();
    const char* last = first + number.size();
    if (first != last && *first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last || first == last) return std::nullopt;
    return value;
}

}  // namespace

std::string GetRichEditLine(std::string_view text, int n)
{
    int line = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '\r') continue;
        if (line == n) return std::string(text.substr(start, i + 1 - start));
        ++line;
        start = i + 2;  // after the line feed
        ++i;
    }
    return {};
}

std::optional<double> GetRichEditValue(std::string_view text, int n, int k)
{
    const std::string line = GetRichEditLine(text, n);
    std::string_view cell = line;
    for (int column = 0; column < k; ++column) {
        const auto tab = cell.find('\t');
        if (tab == std::string_view::npos) break;
        cell.remove_prefix(tab + 1);
    }
    cell = cell.substr(0, cell.find('\t'));
    if (cell.find(kEmptyCell) != std::string_view::npos) return 0.0;
    std::string number(cell);
    // The reports write "±" right before the digits or with a blank between:
    // the sign goes, and the blank when there is one, never a digit.
    if (const auto sign = number.find(kPlusMinus); sign != std::string::npos)
        number.erase(sign, sign + 1 < number.size() && number[sign + 1] == ' ' ? 2 : 1);
    return ToNumber(number);
}

std::string GetRichEditName(std::string_view text, int n)
{
    // Positions count from 1 here, 0 meaning "none".
    const std::string line = GetRichEditLine(text, n);
    const auto position = [](std::string_view in, char c) -> std::size_t {
        const auto at = in.find(c);
        return at == std::string_view::npos ? 0 : at + 1;
    };
    std::size_t comma = position(line, ',');
    const std::size_t tab = position(line, '\t');
    if (comma < tab) comma = tab + position(std::string_view(line).substr(tab), ',');
    if (comma == 0) return line;
    std::size_t digits = comma;
    while (digits > 1 && std::isdigit(static_cast<unsigned char>(line[digits - 2]))) --digits;
    if (digits >= 2) return line.substr(0, digits - 2);
    return line.substr(0, line.size() >= 2 ? line.size() - 2 : 0);
}

}  // namespace korvel::core
