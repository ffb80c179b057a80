// The printer list from QPrinterInfo.
#include "ui/qt_printers.h"

#include <QPageLayout>
#include <QPrinterInfo>

namespace korvel::ui {

// current_ starts as a printer set to the system's default printer. The set-up dialog later edits
// it through Current().
QtPrinters::QtPrinters() : current_(QPrinterInfo::defaultPrinter()) {}

int QtPrinters::Count() const { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

int QtPrinters::CurrentIndex() const
{
    // indexOf gives -1 when the current printer's name is not in the list, for example when no
    // printer is installed.
    return static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(current_.printerName()));
}

bool QtPrinters::Landscape() const
{
    // With no printers listed, the answer is always portrait, whatever the stored layout says.
    return Count() > 0 && current_.pageLayout().orientation() == QPageLayout::Landscape;
}

}  // namespace korvel::ui
