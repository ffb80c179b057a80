// The machine's printers as the report hand-over sees them: how many there
// are, which is current, its orientation and its device settings. The window
// supplies the real list; without a window there is none.
#pragma once

#include <cstdint>
#include <optional>

namespace korvel::core {

// The device settings of a printer, in the order the print program expects.
struct PrinterDeviceMode {
    std::uint32_t Fields = 0;  // which of the settings below are valid
    std::int16_t Orientation = 0;
    std::int16_t PaperSize = 0;
    std::int16_t PaperLength = 0;
    std::int16_t PaperWidth = 0;
    std::int16_t Scale = 0;
    std::int16_t Copies = 0;
    std::int16_t DefaultSource = 0;
    std::int16_t PrintQuality = 0;
    std::int16_t Color = 0;
    std::int16_t Duplex = 0;
    std::int16_t YResolution = 0;
    std::int16_t TTOption = 0;
    std::int16_t Collate = 0;
};

class Printers {
public:
    virtual ~Printers() = default;
    // Number of installed printers.
    virtual int Count() const = 0;
    // Index of the current printer in the list.
    virtual int CurrentIndex() const = 0;
    virtual bool Landscape() const = 0;
    // The current printer's device settings; nullopt when they cannot be read.
    virtual std::optional<PrinterDeviceMode> DeviceMode() const = 0;
};

// A machine without printers: the program running without a window.
class NoPrinters final : public Printers {
public:
    int Count() const override { return 0; }
    int CurrentIndex() const override { return -1; }
    bool Landscape() const override { return false; }
    std::optional<PrinterDeviceMode> DeviceMode() const override { return std::nullopt; }
};

}  // namespace korvel::core
