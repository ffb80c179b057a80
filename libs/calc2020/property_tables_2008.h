// The data of this build's GOST 31369-2008 property worker: which
// GOST 31371.7-2008 normative row (0..17, the tables of korvel/norms_2008.h)
// serves each normative row of the build's method.
#pragma once

#include <array>

#include "method_build.h"

namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE {

// The GOST 31371.7-2008 row g of the method's normative row k; -1 when the
// 2008 tables have none (methanol, and k = -1 for a component the method does
// not measure).
constexpr int GroupRow2008(int k)
{
    switch (kMethod) {
    case Method::A: return k >= 0 && k <= 17 ? k : -1;
    case Method::B:
        if (k >= 0 && k <= 8) return k;  // "C6+" (8) to the hexanes
        return k >= 9 && k <= 13 ? k + 4 : -1;
    default:
        if (k >= 0 && k <= 8) return k;
        if (k == 9) return 8;  // "C6+" to the hexanes
        return k >= 10 && k <= 18 ? k - 1 : -1;
    }
}

}  // namespace korvel::calc2020::inline KORVEL_BUILD_NAMESPACE
