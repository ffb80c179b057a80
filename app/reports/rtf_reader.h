// Reading rich text back: the lines, runs and tab stops of a stored report,
// and its plain text as a rich-edit control gives it to the readers of
// report values (GetRichEditValue).
#pragma once

#include <string>
#include <string_view>

#include "reports/rtf_document.h"

namespace korvel::reports {

// The paragraphs of an RTF text (code page 1251): text, bold/italic/
// underline, red (a colour of the colour table that is mainly red) and tab
// stops in whole points. Font, colour and style tables, information groups,
// "{\*...}" destinations, pictures, the fallbacks of "\uN" and "\binN" data
// are skipped, unknown words ignored, control characters other than TAB
// dropped. Never fails: a text cut at any byte
// gives the paragraphs before the cut and the text read of the last one.
RtfDocument ReadRtf(std::string_view rtf);

// The text of the RTF's paragraphs, each line ended by CR LF.
std::string RtfText(std::string_view rtf);

}  // namespace korvel::reports
