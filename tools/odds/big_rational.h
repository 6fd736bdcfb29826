// Exact rationals over a small unsigned big integer, for odds whose products outgrow 128 bits.
#pragma once

#include <algorithm>
#include <cmath>
#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace vk::odds {

// Little-endian 32-bit limbs with no zero limb on top; zero has no limbs.
class BigUint {
 public:
  BigUint() = default;
  BigUint(std::uint64_t v) {  // NOLINT: integers convert on purpose
    for (; v != 0; v >>= 32) limbs_.push_back(static_cast<std::uint32_t>(v));
  }

  // high * 2^64 + low: sums of squares of many games outgrow 64 bits.
  static BigUint fromHighLow(std::uint64_t high, std::uint64_t low) {
    return BigUint(high) * BigUint(std::uint64_t{1} << 32) * BigUint(std::uint64_t{1} << 32) +
           BigUint(low);
  }

  bool isZero() const { return limbs_.empty(); }
  bool isEven() const { return isZero() || (limbs_[0] & 1u) == 0; }

  friend bool operator==(const BigUint&, const BigUint&) = default;
  friend std::strong_ordering operator<=>(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() <=> b.limbs_.size();
    for (size_t i = a.limbs_.size(); i-- > 0;)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
  }

  friend BigUint operator+(const BigUint& a, const BigUint& b) {
    BigUint r;
    std::uint64_t carry = 0;
    for (size_t i = 0; i < std::max(a.limbs_.size(), b.limbs_.size()) || carry; ++i) {
      carry += static_cast<std::uint64_t>(a.limb(i)) + b.limb(i);
      r.limbs_.push_back(static_cast<std::uint32_t>(carry));
      carry >>= 32;
    }
    r.trim();
    return r;
  }

  // a - b for a >= b.
  friend BigUint operator-(const BigUint& a, const BigUint& b) {
    BigUint r;
    std::int64_t borrow = 0;
    for (size_t i = 0; i < a.limbs_.size(); ++i) {
      std::int64_t d = static_cast<std::int64_t>(a.limbs_[i]) - b.limb(i) - borrow;
      borrow = d < 0 ? 1 : 0;
      r.limbs_.push_back(static_cast<std::uint32_t>(d + (borrow << 32)));
    }
    r.trim();
    return r;
  }

  friend BigUint operator*(const BigUint& a, const BigUint& b) {
    BigUint r;
    if (a.isZero() || b.isZero()) return r;
    r.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (size_t j = 0; j < b.limbs_.size() || carry; ++j) {
        std::uint64_t t =
            r.limbs_[i + j] + carry + static_cast<std::uint64_t>(a.limbs_[i]) * b.limb(j);
        r.limbs_[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
    }
    r.trim();
    return r;
  }

  // Quotient by a small divisor; the remainder goes to rem.
  BigUint divSmall(std::uint32_t d, std::uint32_t& rem) const {
    BigUint q;
    q.limbs_.resize(limbs_.size());
    std::uint64_t r = 0;
    for (size_t i = limbs_.size(); i-- > 0;) {
      std::uint64_t cur = (r << 32) | limbs_[i];
      q.limbs_[i] = static_cast<std::uint32_t>(cur / d);
      r = cur % d;
    }
    q.trim();
    rem = static_cast<std::uint32_t>(r);
    return q;
  }

  // Long division one bit at a time: the numbers here are a few hundred bits at most.
  static void divmod(const BigUint& a, const BigUint& b, BigUint& q, BigUint& r) {
    q = BigUint();
    r = BigUint();
    for (size_t i = a.bits(); i-- > 0;) {
      r = r + r;
      if (a.bit(i)) r = r + BigUint(1);
      if (r >= b) {
        r = r - b;
        q.setBit(i);
      }
    }
  }

  BigUint shiftedRight(size_t n) const {
    BigUint r;
    for (size_t i = n; i < bits(); ++i)
      if (bit(i)) r.setBit(i - n);
    return r;
  }

  // Binary gcd: shifts and subtractions only, which is all these sizes need.
  static BigUint gcd(BigUint a, BigUint b) {
    if (a.isZero()) return b;
    if (b.isZero()) return a;
    size_t shift = 0;
    while (a.isEven() && b.isEven()) {
      a = a.shiftedRight(1);
      b = b.shiftedRight(1);
      ++shift;
    }
    while (!a.isZero()) {
      while (a.isEven()) a = a.shiftedRight(1);
      while (b.isEven()) b = b.shiftedRight(1);
      if (a >= b)
        a = a - b;
      else
        b = b - a;
    }
    BigUint r = b;
    for (size_t i = 0; i < shift; ++i) r = r + r;
    return r;
  }

  // The largest r with r * r <= a, by Newton's iteration from above.
  static BigUint isqrt(const BigUint& a) {
    if (a.isZero()) return a;
    BigUint x;
    x.setBit((a.bits() + 1) / 2);  // 2^ceil(bits / 2) > sqrt(a)
    for (;;) {
      BigUint q, rem;
      divmod(a, x, q, rem);
      const BigUint next = (x + q).shiftedRight(1);
      if (next >= x) return x;
      x = next;
    }
  }

  // The value as m * 2^e with m < 2^64 kept exactly, so numbers past a double's range divide.
  double mantissa(long& exponent) const {
    const size_t n = bits();
    const size_t drop = n > 64 ? n - 64 : 0;
    exponent = static_cast<long>(drop);
    return shiftedRight(drop).toDouble();
  }

  std::string toString() const {
    if (isZero()) return "0";
    std::string out;
    BigUint v = *this;
    while (!v.isZero()) {
      std::uint32_t digit = 0;
      v = v.divSmall(10, digit);
      out.insert(out.begin(), static_cast<char>('0' + digit));
    }
    return out;
  }

  double toDouble() const {
    double v = 0;
    for (size_t i = limbs_.size(); i-- > 0;) v = v * 4294967296.0 + limbs_[i];
    return v;
  }

 private:
  std::uint32_t limb(size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  size_t bits() const {
    if (isZero()) return 0;
    size_t n = 32 * (limbs_.size() - 1);
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++n;
    return n;
  }
  bool bit(size_t i) const { return (limb(i / 32) >> (i % 32)) & 1u; }
  void setBit(size_t i) {
    if (limbs_.size() <= i / 32) limbs_.resize(i / 32 + 1, 0);
    limbs_[i / 32] |= 1u << (i % 32);
  }

  std::vector<std::uint32_t> limbs_;
};

// num / den, never reduced: equal denominators add without growing, which keeps sums of
// probabilities over one draw small; equality compares cross products.
struct Rational {
  BigUint num;
  BigUint den{1};

  Rational() = default;
  Rational(BigUint n, BigUint d = BigUint(1)) : num(std::move(n)), den(std::move(d)) {}

  friend Rational operator+(const Rational& a, const Rational& b) {
    if (a.den == b.den) return {a.num + b.num, a.den};
    return {a.num * b.den + b.num * a.den, a.den * b.den};
  }
  friend Rational operator*(const Rational& a, const Rational& b) {
    return {a.num * b.num, a.den * b.den};
  }
  // a - b for a >= b: every value here is a chance, a payout or a moment of one, never negative.
  friend Rational operator-(const Rational& a, const Rational& b) {
    if (a.den == b.den) return {a.num - b.num, a.den};
    return {a.num * b.den - b.num * a.den, a.den * b.den};
  }
  friend bool operator==(const Rational& a, const Rational& b) {
    return a.num * b.den == b.num * a.den;
  }
  friend std::strong_ordering operator<=>(const Rational& a, const Rational& b) {
    return a.num * b.den <=> b.num * a.den;
  }

  // In lowest terms: products of sums with unlike denominators would otherwise grow without end.
  Rational reduced() const {
    if (num.isZero()) return {};
    const BigUint g = BigUint::gcd(num, den);
    BigUint n, d, rest;
    BigUint::divmod(num, g, n, rest);
    BigUint::divmod(den, g, d, rest);
    return {n, d};
  }

  double toDouble() const {
    long en = 0, ed = 0;
    const double n = num.mantissa(en), d = den.mantissa(ed);
    return std::ldexp(n / d, static_cast<int>(en - ed));
  }

  // The value times scale, rounded half up to `places` decimals ("41.650246").
  std::string decimal(int places, std::uint64_t scale = 1) const {
    BigUint scaled = num * BigUint(scale);
    for (int i = 0; i < places; ++i) scaled = scaled * BigUint(10);
    BigUint q, r;
    BigUint::divmod(scaled, den, q, r);
    if (r + r >= den) q = q + BigUint(1);
    return pointed(q, places);
  }

  // The square root times scale, rounded half up to `places` decimals, exactly: a standard
  // deviation is no fraction, but each of its digits follows from whole numbers alone.
  std::string sqrtDecimal(int places, std::uint64_t scale = 1) const {
    // sqrt(v) * scale * 10^places = sqrt(v * scale^2 * 10^(2 places)) = sqrt(a / den).
    BigUint a = num * BigUint(scale) * BigUint(scale);
    for (int i = 0; i < 2 * places; ++i) a = a * BigUint(10);
    BigUint floorA, rest;
    BigUint::divmod(a, den, floorA, rest);
    BigUint q = BigUint::isqrt(floorA);  // floor(sqrt(floor(x))) = floor(sqrt(x))
    // Round up when q + 1/2 <= sqrt(a / den): (2q + 1)^2 den <= 4 a.
    const BigUint twice = q + q + BigUint(1);
    if (twice * twice * den <= a * BigUint(4)) q = q + BigUint(1);
    return pointed(q, places);
  }

 private:
  // q / 10^places written out ("4166" with 2 places: "41.66").
  static std::string pointed(const BigUint& q, int places) {
    std::string digits = q.toString();
    if (places == 0) return digits;
    if (digits.size() <= static_cast<size_t>(places))
      digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(places), ".");
    return digits;
  }
};

}  // namespace vk::odds
