// The busy cursor shown as Qt's application override cursor, installed as
// the program's cursor display while it exists.
#pragma once

#include "core/program/busy_cursor.h"

namespace korvel::ui {

class QtCursorDisplay final : public core::CursorDisplay {
public:
    QtCursorDisplay();
    ~QtCursorDisplay() override;
    QtCursorDisplay(const QtCursorDisplay&) = delete;
    QtCursorDisplay& operator=(const QtCursorDisplay&) = delete;

    core::CursorShape Current() const override;
    void Show(core::CursorShape shape) override;
};

}  // namespace korvel::ui
