// The event pool, PostJournalEvent and the journal's start-up.
#include "core/journal/journal_events.h"

#include "core/program_version.h"
#include "korvel/cp1251.h"

namespace korvel::core {
namespace {

// Both values are stored in TChromEvent::Source as the pool's busy mark, not as a
// TChromEventSource. A record is still taken while it is written, so each line written through
// PostJournalEvent carries 1 in its Source field.
constexpr std::int32_t kRecordFree = 0;
constexpr std::int32_t kRecordTaken = 1;

}  // namespace

std::unique_ptr<TDataModuleLog> DataModuleLog;
std::unique_ptr<TEventPool> EventPool;

void PostJournalEvent(int instrumentIndex, int kind, const std::string& text)
{
    if (DataModuleLog == nullptr || EventPool == nullptr) return;
    TChromEvent* record = nullptr;
    // The search starts at the first record each time. If all 50 records are taken, for example by
    // posts nested inside write handlers, the event is dropped.
    for (TChromEvent& candidate : *EventPool) {
        if (candidate.Source == kRecordFree) {
            record = &candidate;
            break;
        }
    }
    if (record == nullptr) return;
    record->Source = kRecordTaken;

    TChromLogMaker& log = DataModuleLog->ChromLog;
    record->Time = log.Clock().Now();
    record->Kind = kind;
    record->Device = instrumentIndex + 1;
    record->Text = text;
    record->Flag = false;
    log.SetNewEvent(*record);
    // The record is freed only after SetNewEvent has copied and written it, so the next post can
    // reuse it.
    record->Source = kRecordFree;
}

void StartJournal(int instrumentIndex, std::int32_t journalKeep, bool autoMode)
{
    if (DataModuleLog == nullptr) return;
    TChromLogMaker& log = DataModuleLog->ChromLog;
    // Turning the gas mode on clears any other mode. The clean-up below and every later write then
    // use Journals_Gas and .g_log.
    log.SetGasMode(true);
    // Only the low 16 bits are kept: 65566 (0x1001E) gives 30, and -1 gives 65535.
    log.SetDayKeep(static_cast<std::uint16_t>(journalKeep & 0xFFFF));
    log.DeleteOldLogs();
    if (!autoMode) {
        // The text is built in UTF-8 and converted, because PostJournalEvent expects code page
        // 1251.
        const std::string text = std::string("Ручной запуск программы, ") + VersionPrefix + ProgramVersion + ", " +
                                 "сборка " + BuildDate;
        PostJournalEvent(instrumentIndex, jev_START, Utf8ToCp1251(text));
    }
}

}  // namespace korvel::core
