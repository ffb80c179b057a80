// What the gas-parameter tables of the composition reports share, whichever
// GOST 31369 edition they show: the captions of the property rows and of the
// kcal rows, the section lines of the ideal and the real gas, and the block
// of the table's remarks.
#pragma once

#include <span>
#include <string_view>

#include "reports/rtf_document.h"

namespace korvel::reports {

// The caption (UTF-8) of GOST 31369-2021 property slot 0..22 (slot 2, the
// summation factor, has none; slots 13..22 repeat the captions of 3..12).
std::string_view PropertySlotCaption(int slot);
// The caption of row 0..21 of the GOST 31369-2008 property records, which
// hold the slots of the 2021 record but the summation factor.
std::string_view PropertyRowCaption2008(int row);
// The caption of kcal row 0..7; the ideal-gas Wobbe indices write "кКал/м3".
std::string_view KcalRowCaption(int row);

// The section lines, in bold underline with four empty cells after the
// name; the rows after them are regular.
void AppendIdealGasSection(RtfDocument& document);
void AppendRealGasSection(RtfDocument& document);

// When any remark slot holds more than blanks: an empty line (when the table
// has one there), bold "Замечания:" and each such slot as stored. The style
// stays bold.
void AppendPropertyRemarks(RtfDocument& document, std::span<const std::string_view> remarks,
                           bool emptyLineBefore);

}  // namespace korvel::reports
