// The once-filled slots and their refusals.
#include "earlier/server/binarydatacollection.h"

#include "foundation/assertclass.h"

namespace Earlier {

// Zero marks an empty slot, so storing 0 leaves it open to a later store; a store over a non-zero
// value is refused and the first value is kept.
bool BinaryDataCollection::bdc_Store(int index, std::uint32_t value) {
    if (index < 0 || index >= kSlots) {
        g_AssertClass.ac_AssertFail("BinaryDataCollection::bdc_Store : Range out", index);
        return false;
    }
    std::uint32_t& slot = m_slots[static_cast<std::size_t>(index)];
    if (slot != 0) {
        g_AssertClass.ac_AssertFail("BinaryDataCollection::bdc_Store : Duplicate entry", index);
        return false;
    }
    slot = value;
    return true;
}

}  // namespace Earlier
