// Whole automatic runs as the host starts them, where something around the
// run is amiss: the run leaves alone the files it has no business writing,
// reads what it may only read, and answers the host whatever fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "automatic_run_fixture.h"
#include "core/constants.h"

namespace korvel::test {
namespace {

namespace fs = std::filesystem;

const char* const kSettingsReset =
    "11 Изменилась структура настроек программы, настройки программы заданы по умолчанию";

// "stategas.dat" is the user's: an automatic run reads it and never writes
// it. A file of an older structure stays byte for byte (the run works with
// the defaults and the journal says so); a missing one is not created.
TEST_F(AutomaticRunTest, TheStateFileIsNeverWritten)
{
    Bytes older(20000);  // no marker -1: an older structure
    for (std::size_t i = 0; i < older.size(); ++i) older[i] = static_cast<unsigned char>(i * 7 + 1);
    struct Case {
        const char* name;
        bool present;
        std::vector<std::string> journal;
    };
    const std::string readError = "8 Ошибка чтения файла хроматограммы a.chr";
    const Case cases[] = {
        {"an older structure", true, {kSettingsReset, readError, readError, "7 Выход из программы"}},
        {"no file", false, {readError, readError, "7 Выход из программы"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove_all(Bin() / "Journals_Gas" / "Journal1");
        fs::remove(Bin() / core::StateFileName);
        fs::remove(Bin() / (std::string(core::StateFileName) + ".lock"));
        if (test.present) WriteBytes(Bin() / core::StateFileName, older);
        HostStandIn host(hostBlockName_, {});
        ASSERT_EQ(RunAsItIs({"/N=0", "/F=" + (Chroms() / "a.chr").string()}), 0);
        EXPECT_EQ(host.Finish().at("ContractHour"), "10");  // the default
        EXPECT_EQ(Journal(), test.journal);
        if (test.present) {
            EXPECT_EQ(ReadBytes(Bin() / core::StateFileName), older);
        } else {
            EXPECT_FALSE(fs::exists(Bin() / core::StateFileName));
        }
        EXPECT_FALSE(fs::exists(Bin() / (std::string(core::StateFileName) + ".lock")));
    }
}

}  // namespace
}  // namespace korvel::test
