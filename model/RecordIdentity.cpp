/*
 * Numbers records from one atomic counter that starts at 1, and formats a number as fixed-width
 * text, 255 as 000000FF.
 */
#include "model/RecordIdentity.h"

#include "foundation/TextHelpers.h"

#include <atomic>

namespace Tolvhus {

uint32_t NextRecordIdentity()
{
    static std::atomic<uint32_t> s_next{1};
    return s_next.fetch_add(1, std::memory_order_relaxed);
}

QString FormatIdentity(uint32_t identity)
{
    return FormatInteger(static_cast<int>(identity), 1, 8, true);
}

} // namespace Tolvhus
