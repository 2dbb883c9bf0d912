#pragma once

#include <QtGlobal>

#include <compare>

namespace platform::runtime {

// The old language's Currency: a fixed-point amount with four decimals, held as a 64-bit count
// of ten-thousandths so that sums of money are exact. Arithmetic that leaves the range
// (+-922,337,203,685,477.5807) throws platform::Error(errnum::Overflow).
// Build one with CCur (Conversion.h) or fromRaw; show it with CStr or Format.
class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // An amount of `tenThousandths` / 10000.
    static constexpr Currency fromRaw(qint64 tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }

    constexpr qint64 raw() const { return m_raw; }
    // The nearest double (exact for amounts below 2^53 ten-thousandths).
    double toDouble() const { return static_cast<double>(m_raw) / Scale; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr std::strong_ordering operator<=>(Currency, Currency) = default;

    Currency operator-() const;
    Currency& operator+=(Currency other);
    Currency& operator-=(Currency other);
    friend Currency operator+(Currency a, Currency b) { return a += b; }
    friend Currency operator-(Currency a, Currency b) { return a -= b; }
    // The product rounded half to even to four decimals, as the old run time does.
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator*(Currency a, qint64 factor);
    friend Currency operator*(qint64 factor, Currency a) { return a * factor; }

private:
    qint64 m_raw = 0;
};

} // namespace platform::runtime
