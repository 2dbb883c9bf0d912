/*
 * Carries out the Currency operations that can leave the 64-bit range. Each widens the raw
 * ten-thousandths to a 128-bit integer, computes exactly, and passes the result through checked,
 * which throws Overflow unless it fits back in qint64.
 */
#include "Currency.h"

#include "Internal.h"

#include <limits>

namespace platform::runtime {

namespace {

__extension__ using Int128 = __int128;

Currency checked(Int128 raw, const char* source)
{
    if (raw < std::numeric_limits<qint64>::min() || raw > std::numeric_limits<qint64>::max())
        detail::raiseOverflow(source);
    return Currency::fromRaw(static_cast<qint64>(raw));
}

} // namespace

Currency Currency::operator-() const
{
    return checked(-Int128(m_raw), "Currency");
}

Currency& Currency::operator+=(Currency other)
{
    return *this = checked(Int128(m_raw) + other.m_raw, "Currency");
}

Currency& Currency::operator-=(Currency other)
{
    return *this = checked(Int128(m_raw) - other.m_raw, "Currency");
}

Currency operator*(Currency a, Currency b)
{
    const Int128 product = Int128(a.m_raw) * b.m_raw;
    Int128 quotient = product / Currency::Scale;
    const Int128 remainder = product % Currency::Scale;
    // Example: raws 15000 and 5 (1.5 × 0.0005) give product 75000, quotient 7 and remainder 5000;
    // twice equals Scale and 7 is odd, so the quotient becomes 8.
    const Int128 twice = (remainder < 0 ? -remainder : remainder) * 2;
    // Halves go to the even neighbour.
    if (twice > Currency::Scale || (twice == Currency::Scale && quotient % 2 != 0))
        quotient += product < 0 ? -1 : 1;
    return checked(quotient, "Currency");
}

Currency operator*(Currency a, qint64 factor)
{
    return checked(Int128(a.m_raw) * factor, "Currency");
}

} // namespace platform::runtime
