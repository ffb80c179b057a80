// Folder texts between the state file (code page 1251) and the file system (UTF-8).
#include <gtest/gtest.h>

#include "korvel/cp1251.h"
#include "ui/logic/folder_text.h"

namespace korvel::ui::logic {
namespace {

TEST(FolderText, AChosenFolderIsStoredOnlyWhenTheFieldCanHoldIt)
{
    // 130 Cyrillic letters: 260 bytes of UTF-8 but 130 + 1 bytes stored.
    std::string cyrillic = "/";
    for (int i = 0; i < 130; ++i) cyrillic += "ж";
    struct Case {
        std::string path;
        bool stored;
    } cases[] = {
        {"/data/Хроматограммы/Прибор 1", true},
        {"/" + std::string(258, 'a'), true},  // 259 bytes
        {"/" + std::string(259, 'a'), false},  // 260 bytes
        {cyrillic, true},
        {"/data/\xE6\x97\xA5", false},  // a CJK character code page 1251 lacks
        {"/data/\xC3\xA9", false},      // é, not in code page 1251
        {"/data/\xFF", false},          // not UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 40));
        const auto stored = PathToStoredFolder(c.path);
        ASSERT_EQ(stored.has_value(), c.stored);
        if (stored) {
            EXPECT_EQ(*stored, Utf8ToCp1251(c.path));
            EXPECT_EQ(StoredFolderToPath(*stored), c.path);
        }
    }
}

}  // namespace
}  // namespace korvel::ui::logic
