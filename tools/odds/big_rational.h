// Exact rationals over a small unsigned big integer, for odds whose products outgrow 128 bits.
#pragma once

#include <algorithm>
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

  bool isZero() const { return limbs_.empty(); }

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
  friend bool operator==(const Rational& a, const Rational& b) {
    return a.num * b.den == b.num * a.den;
  }

  double toDouble() const { return num.toDouble() / den.toDouble(); }

  // The value times scale, rounded half up to `places` decimals ("41.650246").
  std::string decimal(int places, std::uint64_t scale = 1) const {
    BigUint scaled = num * BigUint(scale);
    for (int i = 0; i < places; ++i) scaled = scaled * BigUint(10);
    BigUint q, r;
    BigUint::divmod(scaled, den, q, r);
    if (r + r >= den) q = q + BigUint(1);
    std::string digits = q.toString();
    if (places == 0) return digits;
    if (digits.size() <= static_cast<size_t>(places))
      digits.insert(0, static_cast<size_t>(places) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(places), ".");
    return digits;
  }
};

}  // namespace vk::odds
