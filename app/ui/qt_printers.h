// The machine's printers as Qt's print support lists them, and the printer
// the user chose in the printer set-up (at first the default printer).
#pragma once

#include <QPrinter>

#include "core/exchange/printers.h"

namespace korvel::ui {

class QtPrinters final : public core::Printers {
public:
    QtPrinters();

    int Count() const override;
    int CurrentIndex() const override;
    bool Landscape() const override;
    // Qt gives no device settings of its own: the print program takes the printer's defaults.
    std::optional<core::PrinterDeviceMode> DeviceMode() const override { return std::nullopt; }

    // The printer the set-up dialog edits.
    QPrinter& Current() { return current_; }

private:
    QPrinter current_;
};

}  // namespace korvel::ui
