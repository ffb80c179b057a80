// The start-up and shutdown sequence.
#include "core/program/startup.h"

#include <unistd.h>

#include <system_error>

#include "core/hostfiles/work_folders.h"
#include "core/journal/journal_events.h"
#include "core/program/host_shared_block.h"
#include "core/program/sibling_programs.h"
#include "core/program/start_up_steps.h"
#include "core/program/state_store.h"
#include "core/tables/component_tables.h"
#include "core/tables/synonyms.h"
#include "korvel/cp1251.h"
#include "platform/message_sink.h"

namespace korvel::core {

void StartUp(Program& program)
{
    program.ProcessId = static_cast<std::uint32_t>(::getpid());
    program.Tables = std::make_unique<ComponentTables>();
    LoadLibraryComponentTables(*program.Tables);
    CreateGlobalObjects(program);
    OpenHostSharedBlock(program);
    LoadStateFile(program);
    BuildMethodComponentTables(*program.Tables);
    // The interactive start makes the missing work folders; the automatic
    // processing writes only into folders that exist.
    if (!program.AutoMode) CreateWorkDirectories(program.ProgramDir, kInstrumentCount);
    program.Synonyms = LoadSynonyms(program.ProgramDir,
                                    Use2021Library(program.TypeCalc, program.CurCommon->GOST31369 != 0),
                                    *program.Tables);
    CreateConfigMapping(*program.MemoryWorker);
    StartJournal(program.InstrumentIndex, program.CurCommon->JournalKeep, program.AutoMode);
    if (program.StateStructureChanged) {
        PostJournalEvent(program.InstrumentIndex, jev_SETTINGS_RESET,
                         Utf8ToCp1251("Изменилась структура настроек программы, настройки программы заданы по "
                                      "умолчанию"));
    }
}

bool SaveStateAtClose(Program& program, const WindowPlacement& mainWindow)
{
    SaveWindowPlacement(*program.CurInstrument, kSlotMainWindow, mainWindow);
    if (!SaveStateFile(program)) {
        const platform::Message question{Utf8ToCp1251("Ошибка записи файла настроек - выйти из программы?"),
                                         Utf8ToCp1251("Ошибка"), platform::MessageIcon::Error,
                                         platform::MessageButtons::YesNo};
        if (platform::ProgramMessageSink().Show(question) != platform::MessageAnswer::Yes) return false;
    }
    try {
        SaveSynonyms(program.ProgramDir, program.Synonyms);
    } catch (const std::system_error& error) {
        // Reported like any failure of the window; the window stays open.
        platform::ProgramMessageSink().Show({Utf8ToCp1251(error.what()), Utf8ToCp1251("Ошибка"),
                                             platform::MessageIcon::Error, platform::MessageButtons::Ok});
        return false;
    }
    return true;
}

void ShutDown(Program& program)
{
    PostJournalEvent(program.InstrumentIndex, jev_EXIT,
                     Utf8ToCp1251(program.AutoMode ? "Выход из программы" : "Выход из программы."));
    if (!program.AutoMode) CloseSiblingWindows();
    FreeGlobalObjects(program);
}

}  // namespace korvel::core
