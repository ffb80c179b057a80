// Opening the host's shared block at start-up, and the answer of an
// automatic run in it. The host creates the block under a name agreed with
// it; the program only opens it, and takes it only when it is large enough
// and belongs to this user (the block is outside input).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/program/program.h"

namespace korvel::core {

inline constexpr const char* kDefaultHostBlockName = "KorvelGas.HostSharedBlock.Instrument";
static_assert(std::char_traits<char>::length(kDefaultHostBlockName) == 36);

// The name agreed with the host: "HostBlockName" of the key "Software\KorvelGas"
// in the user's settings, else the default name. The default stands only
// when there is no settings file: one that is there but cannot be read may
// name another block, so there is then no name (nullopt), and `unread`
// says why (code page 1251).
std::optional<std::string> HostBlockName(const std::string& userConfigDir, std::string& unread);

// Opens and maps the host's block when the host offers one and its name is
// known (UserSettingsUnread tells why it is not). An interactive start takes
// the host's current instrument when it is 0..7; an automatic start keeps
// the instrument of "/N=" and clears that slot's ready mark. Every page of
// the block gets its memory before it is mapped, so that no store into it
// can end the program; where that cannot be, the block is not mapped
// (HostBlockUnwritable says why), and only read and the mark cleared by
// calls that fail instead.
void OpenHostSharedBlock(Program& program);

// Posts HostBlockUnwritable to the journal once, when there is one.
void JournalUnwritableHostBlock(Program& program);

// The result of an automatic run that failed or could not start, beside the
// calculations' verdicts 0, 1 and 2.
inline constexpr int kRunFailedResult = 4;

// The answer of an automatic run in the instrument's slots: its result and
// its error text (code page 1251, cut to 999 characters).
void WriteRunAnswer(HostBlock& host, int instrument, int result, std::string_view errorText);
// Marks the instrument's answer ready. Stored last, by a release store, so
// that a host polling the mark never reads the fields of an earlier run as
// those of this one.
void MarkResultReady(HostBlock& host, int instrument);

}  // namespace korvel::core
