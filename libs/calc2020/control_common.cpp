// Input records, normative rows, gas values and report cells of the control
// calculations.
#include "control_common.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "korvel/calc_input.h"
#include "korvel/cp1251.h"
#include "korvel/number_text.h"
#include "method_data.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

void ReadZeroFilled(const MemoryStream* stream, std::size_t offset, void* out, std::size_t size)
{
    std::memset(out, 0, size);
    if (stream == nullptr || offset >= stream->Size()) return;
    std::memcpy(out, stream->Data() + offset, std::min(size, stream->Size() - offset));
}

int NormativeRow(const TYPE_DATA_ALL_DLL& data, const TYPE_OTHER_DLL& other, int i)
{
    const ComponentTableView table = ComponentTableView::InUse(data, other);
    const int row = data.LibraryIndex[i];
    if (row < 0 || row >= table.RowCount()) return -1;
    const int k = table.GroupCode(row) - 1;
    return k < static_cast<int>(MethodNorms.size()) ? k : -1;
}

bool GasConc(const TYPE_DATA_ALL_DLL& data, int i, double* conc)
{
    const int q = data.GsoIndex[i];
    if (q < 0 || q >= GasComponentCount(data)) return false;
    *conc = data.Gso->Conc[q];
    return true;
}

int ReportDigits(const TYPE_DATA_ALL_DLL& data) { return data.DigitNoGost == 1 && data.NumDigit > 0 ? data.NumDigit : 4; }

void DigitsCell(char (&cell)[15], int digits, double x)
{
    if (!std::isfinite(x)) {
        SetFieldText(cell, kNoValue);
        return;
    }
    FloatToStrDigits(digits, cell, x);
}

NameList RemarkList(std::string_view prefixUtf8) { return NameList(Utf8ToCp1251(prefixUtf8), ", "); }

void WriteRemark(char (&slot)[300], const NameList& list)
{
    if (list.Empty())
        std::memset(slot, 0, sizeof slot);
    else
        SetFieldText(slot, list.Text());
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
