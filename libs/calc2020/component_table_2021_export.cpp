// LoadLibraryData2021DLL: the export of Tarnwick2020B that hands the program
// its copy of the GOST 31369-2021 component table. Built into the method B
// library only.
#include <cstring>

#include "component_table_2021.h"
#include "korvel/export.h"
#include "method_build.h"

static_assert(korvel::calc2020::kMethod == korvel::calc2020::Method::B,
              "the GOST 31369-2021 component table belongs to the method B build only");

// Copies the whole table image (9570 bytes) into buffer, which the caller
// provides with at least that many bytes.
KORVEL_EXPORT void LoadLibraryData2021DLL(unsigned char* buffer)
{
    static_assert(sizeof(korvel::calc2020::ComponentTable2021) == korvel::kComponentTable2021Bytes);
    std::memcpy(buffer, korvel::calc2020::ComponentTable2021, korvel::kComponentTable2021Bytes);
}
