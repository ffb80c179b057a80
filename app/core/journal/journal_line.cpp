// Formatting and scrambling of journal lines.
#include "core/journal/journal_line.h"

#include <charconv>
#include <cmath>

#include "korvel/format_settings.h"

namespace korvel::core {
namespace {

// Seven significant digits means to_chars gets a precision of 6, the digits after the leading one.
constexpr int kSignificantDigits = 7;
// Bytes below 32, such as TAB, CR and LF, are never shifted. Scrambled bytes are at least 27, so
// they cannot be mistaken for a field divider or a line break.
constexpr unsigned char kFirstScrambled = 32;

}  // namespace

std::string FormatJournalNumber(double value)
{
    // NaN and the infinities are written as "0", like zero itself.
    if (value == 0 || !std::isfinite(value)) return "0";
    // d.dddddde±x: the value rounded to 7 significant digits (locale-free).
    char buffer[32];
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                         kSignificantDigits - 1);
    std::string_view text(buffer, static_cast<std::size_t>(converted.ptr - buffer));
    std::string result;
    if (text.front() == '-') {
        result = "-";
        text.remove_prefix(1);
    }
    // Scientific to_chars output has the form d.dddddde±xx, so the digits are text[0] plus
    // text[2..e). For 0.75, "7.500000e-01" gives digits 7500000 and exponent -1; trimming the
    // zeros leaves "75", which is written as "0.75".
    const std::size_t e = text.find('e');
    std::string digits(1, text[0]);
    digits.append(text.substr(2, e - 2));
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // For example, 5.787037e-06 has exponent -6 and becomes "5.787037E-6".
    if (exponent < -5 || exponent >= kSignificantDigits) {
        result += digits[0];
        if (digits.size() > 1) result.append(".").append(digits, 1);
        return result.append("E").append(std::to_string(exponent));
    }
    if (exponent < 0) {
        // For 0.0025 the exponent is -3, so the result is "0." + two zeros + "25".
        result.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0');
        return result.append(digits);
    }
    const auto integerDigits = static_cast<std::size_t>(exponent + 1);
    // Short digit strings are padded with zeros: 1.5e3 gives "1500". For 12.5 the digits are 125
    // with integerDigits 2, giving "12.5".
    if (digits.size() <= integerDigits) return result.append(digits).append(integerDigits - digits.size(), '0');
    return result.append(digits, 0, integerDigits).append(".").append(digits, integerDigits);
}

void MyReplaceStr(std::string& text)
{
    const char separator = ProgramFormatSettings().DecimalSeparator == '.' ? '.' : ',';
    for (char& c : text)
        if (c == '.' || c == ',') c = separator;
}

std::string JournalLine(const TChromEvent& event)
{
    // Only the fraction of the day is written, since the file name carries the date: 18:00 gives
    // 0.75 and is written as "0.75".
    std::string timeOfDay = FormatJournalNumber(event.Time - std::trunc(event.Time));
    std::string value = FormatJournalNumber(event.Value);
    MyReplaceStr(timeOfDay);
    MyReplaceStr(value);
    std::string text = event.Text;
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    std::string line;
    for (const std::string& field :
         {timeOfDay, value, std::to_string(event.Source), std::to_string(event.Kind), text}) {
        line += field;
        line += Log_Divider;
    }
    return line;
}

void EncodeLogStr(std::string& line)
{
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // For example, 'A' (65) becomes '<' (60).
        if (byte >= kFirstScrambled) c = static_cast<char>(byte - kJournalShift);
    }
}

void DecodeLogStr(std::string& line)
{
    for (char& c : line) {
        const auto byte = static_cast<unsigned char>(c);
        // The range 27..250 is exactly what EncodeLogStr can produce.
        if (byte >= kFirstScrambled - kJournalShift && byte <= 255 - kJournalShift)
            c = static_cast<char>(byte + kJournalShift);
    }
}

}  // namespace korvel::core
