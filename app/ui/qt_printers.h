// The machine's printers as Qt's print support lists them.
#pragma once

#include "core/exchange/printers.h"

namespace korvel::ui {

class QtPrinters final : public core::Printers {
public:
    int Count() const override;
    int CurrentIndex() const override;
    bool Landscape() const override;
    // Qt gives no device settings of its own: the print program takes the printer's defaults.
    std::optional<core::PrinterDeviceMode> DeviceMode() const override { return std::nullopt; }
};

}  // namespace korvel::ui
