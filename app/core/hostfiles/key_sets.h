// The character sets by which the input fields filter typed keys: a key in
// the field's set is taken, any other is refused with the error sound.
// Backspace is the character 8 ("\b").
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace korvel::core {

// A set of single-byte characters.
class CharSet {
public:
    constexpr explicit CharSet(std::string_view members)
    {
        for (const char c : members) {
            const auto byte = static_cast<unsigned char>(c);
            bits_[byte / 64] |= std::uint64_t{1} << (byte % 64);
        }
    }
    constexpr bool Contains(char c) const
    {
        const auto byte = static_cast<unsigned char>(c);
        return (bits_[byte / 64] >> (byte % 64) & 1) != 0;
    }

private:
    std::array<std::uint64_t, 4> bits_{};
};

inline constexpr CharSet KeysUnsigned{"0123456789\b"};             // whole positive numbers
inline constexpr CharSet KeysSigned{"0123456789-\b"};              // signed whole numbers
inline constexpr CharSet KeysDecimal{"0123456789,.\b"};            // positive decimal numbers
inline constexpr CharSet KeysSignedDecimal{"0123456789,.-\b"};     // signed decimal numbers
inline constexpr CharSet KeysFloat{"0123456789-,.eE+\b"};          // numbers with an exponent
inline constexpr CharSet KeysDecimalSeparator{",."};               // the two decimal separators

}  // namespace korvel::core
