// SPDX-License-Identifier: MIT
// Typed flag sets over a small enumeration (up to 32 members), in the style of Pascal sets.
#pragma once

#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> Items) { for (E I : Items) FBits |= Bit(I); }
    // The mask is stored unchecked, so bits with no matching member stay set and count in Empty
    // and ==.
    static constexpr TSet FromMask(uint32_t Mask) { TSet S; S.FBits = Mask; return S; }

    constexpr bool Contains(E I) const { return (FBits & Bit(I)) != 0; }
    constexpr TSet& operator<<(E I) { FBits |= Bit(I); return *this; }
    // Removing a member that is absent leaves the set unchanged.
    constexpr TSet& operator>>(E I) { FBits &= ~Bit(I); return *this; }
    constexpr TSet operator+(TSet O) const { return FromMask(FBits | O.FBits); }
    // Keeps this set's members not in O: masks 0b1010 minus 0b1000 give 0b0010.
    constexpr TSet operator-(TSet O) const { return FromMask(FBits & ~O.FBits); }
    constexpr TSet operator*(TSet O) const { return FromMask(FBits & O.FBits); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr uint32_t Mask() const { return FBits; }
    constexpr bool operator==(const TSet&) const = default;

private:
    // Member ordinal n becomes bit n (ordinal 3 gives 8), so ordinals must lie in 0 to 31.
    static constexpr uint32_t Bit(E I) { return 1u << unsigned(I); }
    uint32_t FBits = 0;
};
