// The page folders lie where the state file keeps them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/state/stored_selection.h"

namespace korvel::core {
namespace {

TEST(PageFolder, EachPageUsesItsOwnFieldOfTheStateBlock)
{
    // Byte offsets of FolderCalc, FolderCalc2, FolderGrad, FolderAccuracy,
    // FolderFirstGrad and FolderLineDet in the 17842-byte block.
    constexpr std::size_t kOffsets[kChromPageCount] = {85, 345, 605, 865, 8110, 5636};
    for (int page = 0; page < kChromPageCount; ++page) {
        SCOPED_TRACE(page);
        auto state = std::make_unique<InstrumentState>();
        std::memset(state.get(), 0, sizeof *state);
        SetPageFolder(*state, page, "/data/x");
        EXPECT_EQ(std::memcmp(reinterpret_cast<const char*>(state.get()) + kOffsets[page], "/data/x", 8), 0);
        EXPECT_EQ(PageFolder(*state, page), "/data/x");
    }
}

TEST(PageFolder, ALongFolderIsCutToTheFieldWithItsTerminator)
{
    auto state = std::make_unique<InstrumentState>();
    SetPageFolder(*state, 5, std::string(300, 'a'));
    EXPECT_EQ(PageFolder(*state, 5), std::string(259, 'a'));
}

}  // namespace
}  // namespace korvel::core
