#pragma once

#include <cstdint>

// Kernels on vectors of 32-bit limbs, least significant limb first. n is the length.
namespace number {

using Limb = std::uint32_t;

Limb limbAdd(Limb* r, const Limb* a, const Limb* b, std::int64_t n, Limb carry);
Limb limbAddUInt(Limb* r, Limb v, std::int64_t n);
Limb limbSubtract(Limb* r, const Limb* a, const Limb* b, std::int64_t n, Limb borrow);
Limb limbNegate(Limb* r, const Limb* a, std::int64_t n, Limb borrow);
Limb limbSubtractUInt(Limb* r, Limb v, std::int64_t n);
// r = a * m + c; returns the high limb.
Limb limbMultiplyAdd(Limb* r, const Limb* a, std::int64_t n, Limb m, Limb c);
// r += a * m; returns the carry limb.
Limb limbAddMultiply(Limb* r, const Limb* a, std::int64_t n, Limb m);
// r -= a * m; returns the borrow limb.
Limb limbSubtractMultiply(Limb* r, const Limb* a, std::int64_t n, Limb m);
// r = a * b over na + nb limbs; r must not overlap a or b.
void limbMultiply(Limb* r, const Limb* a, std::int64_t na, const Limb* b, std::int64_t nb);
int limbCompare(const Limb* a, const Limb* b, std::int64_t n);
// r = a >> shift (1..31) with high shifted in from the top; returns the bits shifted out.
Limb limbShiftR(Limb* r, const Limb* a, std::int64_t n, int shift, Limb high);
// r = a << shift (1..31) with the bits of low shifted in at the bottom; returns the bits
// shifted out of the top.
Limb limbShiftL(Limb* r, const Limb* a, std::int64_t n, int shift, Limb low);
bool hasNonZeroLimb(const Limb* a, std::int64_t n);
Limb limbBitAt(const Limb* a, std::int64_t n, std::int64_t position);
Limb limbRadix(int radix);

// Division by a normalised limb (top bit set) through its reciprocal.
Limb udiv1NormInit(Limb d);
Limb udiv1Norm(Limb* remainder, Limb a1, Limb a0, Limb d, Limb reciprocal);
// q = (r * 2^(32n) + a) / d for a normalised d; returns the remainder.
Limb limbDiv1Norm(Limb* q, const Limb* a, std::int64_t n, Limb d, Limb r);
// Long division of a (na limbs) by the normalised b (nb limbs): q receives na - nb + 1
// limbs, the remainder is left in the low nb limbs of a.
void limbDivNorm(Limb* q, Limb* a, std::int64_t na, const Limb* b, std::int64_t nb);
// The same through an approximate reciprocal, for quotients and divisors of 50 limbs up.
void limbDivNormLarge(Limb* q, Limb* a, std::int64_t na, const Limb* b, std::int64_t nb);
// r (n + 1 limbs) with a * r < 2^(64n) < a * (r + 2), for a normalised n-limb a.
void limbRecip(Limb* r, const Limb* a, std::int64_t n);
// The integer square root s (n limbs) of the 2n-limb a, whose top limb is at least 2^30;
// the remainder a - s^2 goes to remainder (n + 1 limbs).
void limbSqrtRem(Limb* s, Limb* remainder, const Limb* a, std::int64_t n);

}  // namespace number
