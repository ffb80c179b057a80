// The printer list from QPrinterInfo.
#include "ui/qt_printers.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

namespace korvel::ui {

int QtPrinters::Count() const { return static_cast<int>(QPrinterInfo::availablePrinterNames().size()); }

int QtPrinters::CurrentIndex() const
{
    return static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(QPrinterInfo::defaultPrinterName()));
}

bool QtPrinters::Landscape() const
{
    if (Count() == 0) return false;
    const QPrinter printer(QPrinterInfo::defaultPrinter());
    return printer.pageLayout().orientation() == QPageLayout::Landscape;
}

}  // namespace korvel::ui
