// The busy cursor: shown, and the kept cursor restored; the pair does not nest.
#include <gtest/gtest.h>

#include <vector>

#include "core/program/busy_cursor.h"

namespace korvel::core {
namespace {

class RecordingCursor final : public CursorDisplay {
public:
    CursorShape Current() const override { return current; }
    void Show(CursorShape shape) override
    {
        current = shape;
        shown.push_back(shape);
    }
    CursorShape current = CursorShape::Default;
    std::vector<CursorShape> shown;
};

TEST(BusyCursor, BeginShowsEndRestores)
{
    RecordingCursor cursor;
    SetCursorDisplay(&cursor);
    BeginBusyCursor();
    EXPECT_EQ(cursor.current, CursorShape::AppStarting);
    EndBusyCursor();
    EXPECT_EQ(cursor.current, CursorShape::Default);

    BeginBusyCursor();
    BeginBusyCursor();  // keeps the busy cursor as the one to restore
    EndBusyCursor();
    EXPECT_EQ(cursor.current, CursorShape::AppStarting);
    SetCursorDisplay(nullptr);
    EndBusyCursor();  // without a display nothing happens
    EXPECT_EQ(cursor.shown.size(), 5u);
}

}  // namespace
}  // namespace korvel::core
