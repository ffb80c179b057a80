// LoadLibraryDataDLL: the export that hands the program its copy of the
// GOST 31369-2008 component table.
#include <cstring>

#include "component_table_2008.h"
#include "korvel/export.h"

// Copies the whole table image (9672 bytes) into dest, which the caller
// provides with at least that many bytes.
KORVEL_EXPORT void LoadLibraryDataDLL(unsigned char* dest)
{
    static_assert(sizeof(korvel::calc2008::ComponentTable2008) == korvel::kComponentTable2008Bytes);
    std::memcpy(dest, korvel::calc2008::ComponentTable2008, korvel::kComponentTable2008Bytes);
}
