// core/journal/: the journal: its lines, reading them back, the events every
// part of the program posts and the chromatogram log.
//
// Journal events: every part of the program records an event with one call,
// PostJournalEvent, which takes a record of the event pool, writes it through
// the journal component and frees the record again. StartJournal prepares
// the journal at start-up.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/journal/chrom_log_maker.h"

namespace korvel::core {

enum JournalEventKind : std::int32_t {
    jev_START = 1,           // the program was started by hand
    jev_RESULT = 2,          // a result was stored
    jev_SELECT = 3,          // a chromatogram folder or reference mixture was chosen
    jev_SETTINGS = 4,        // settings changed, or the state file could not be written
    jev_PRINT = 5,           // a report was printed
    jev_SAVE = 6,            // a report was saved; the text is the file's path
    jev_EXIT = 7,            // the program ends
    jev_READ_ERROR = 8,      // a chromatogram could not be read in automatic processing
    jev_SYNONYMS = 9,        // the component synonyms were changed
    jev_CALC = 10,           // a calculation was run by hand
    jev_SETTINGS_RESET = 11, // the state file had an older structure; defaults were set
};

// Records taken while an event is written; Source is the busy mark (0 free,
// 1 taken), so an event posted from inside the writing of another takes the
// next free record.
inline constexpr int kEventPoolSize = 50;
using TEventPool = std::array<TChromEvent, kEventPoolSize>;

// The journal data module, created by the program's entry before any window.
extern std::unique_ptr<TDataModuleLog> DataModuleLog;
// The event pool, created with the program-wide objects.
extern std::unique_ptr<TEventPool> EventPool;

// Writes an event (text in code page 1251) into today's journal of the
// instrument `instrumentIndex` (counted from 0; the journal's device is the
// index + 1). Lost without a word when every pool record is taken, when the
// journal objects do not exist, or when the file cannot be written.
void PostJournalEvent(int instrumentIndex, int kind, const std::string& text);

// Start-up: the gas journal, the keeping period (the low 16 bits of
// `journalKeep`, the common settings' days), the clean-up of old journals
// and, unless `autoMode`, the start event of instrument `instrumentIndex`.
void StartJournal(int instrumentIndex, std::int32_t journalKeep, bool autoMode);

}  // namespace korvel::core
