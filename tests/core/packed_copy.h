// gtest's checks take their arguments by reference, while a field of a packed
// record may sit at any address: the checks get a copy of such a field.
#pragma once

namespace korvel::test {

template <typename T>
constexpr T Copy(T value)
{
    return value;
}

}  // namespace korvel::test
