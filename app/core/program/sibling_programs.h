// The windows of the program's siblings: the journal program's window and the
// print program's report preview, which the program closes when it ends.
#pragma once

#include <optional>
#include <string>

#include "platform/sibling_windows.h"

namespace korvel::core {

inline constexpr const char* kJournalWindowTitle = "Журнал KorvelGas";  // part of the title
inline constexpr const char* kPreviewWindowTitle = "Предварительный просмотр отчета программы KorvelGas";

// The first window whose title contains "Журнал KorvelGas".
std::optional<platform::SiblingWindow> FindJournalWindow(
    const std::string& folder = platform::SiblingWindowFolder());

// Asks the journal window and the report preview to close.
void CloseSiblingWindows(const std::string& folder = platform::SiblingWindowFolder());

}  // namespace korvel::core
