// Tarnwick's frame: the current calculation record with its allocator and
// release, and the hand-out of the last check's message.
#include "library_frame.h"

#include <cstring>
#include <new>

#include "korvel/export.h"

namespace korvel::calc2008 {

TYPE_DATA_ALL_DLL* DataAllDLL = nullptr;
std::string TextErrorDLL;

}  // namespace korvel::calc2008

using korvel::calc2008::DataAllDLL;
using korvel::calc2008::TextErrorDLL;

namespace {

// The copy of TextErrorDLL last handed out by SendTextErrorDLL; the library
// owns it until the next SendTextErrorDLL or FreeMemDLL.
char* TextErrorCopy = nullptr;

void ReleaseTextErrorCopy()
{
    delete[] TextErrorCopy;
    TextErrorCopy = nullptr;
}

}  // namespace

KORVEL_EXPORT TYPE_DATA_ALL_DLL* LoadDataBeginDLL()
{
    try {
        DataAllDLL = korvel::AllocateCalcRecord();
    } catch (const std::bad_alloc&) {
        DataAllDLL = nullptr;
    }
    return DataAllDLL;
}

// Releases the current record and the handed-out message copy; without them
// (never allocated, or released already) it does nothing. The message itself
// stays for the caller that asks for it again.
KORVEL_EXPORT void FreeMemDLL()
{
    korvel::ReleaseCalcRecord(DataAllDLL);
    DataAllDLL = nullptr;
    ReleaseTextErrorCopy();
}

// A fresh zero-terminated copy of the last check's message; the previous copy
// is freed. Null only when the memory for the copy cannot be had.
KORVEL_EXPORT char* SendTextErrorDLL()
{
    ReleaseTextErrorCopy();
    try {
        TextErrorCopy = new char[TextErrorDLL.size() + 1];
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::memcpy(TextErrorCopy, TextErrorDLL.c_str(), TextErrorDLL.size() + 1);
    return TextErrorCopy;
}
