// Reading values back out of a report text as a rich-edit control holds it:
// lines ending in CR LF, columns separated by TAB, code page 1251.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::core {

// Line n (0-based) with its CR, without the LF; empty when the text has
// fewer lines ended by CR LF (a last line without one is never returned).
std::string GetRichEditLine(std::string_view text, int n);

// The number in column k (0-based) of line n: 0 for an empty cell (" -");
// a plus-minus sign and the character after it are dropped, the rest is read
// with the program's decimal separator. Nullopt when it is not a number.
std::optional<double> GetRichEditValue(std::string_view text, int n, int k);

// The leading name of line n: the text before the separator that precedes
// the digits in front of the first comma (the first comma after the first
// TAB, or that TAB, when the first column holds a comma or none); the whole
// line when it holds neither comma nor TAB.
std::string GetRichEditName(std::string_view text, int n);

}  // namespace korvel::core
