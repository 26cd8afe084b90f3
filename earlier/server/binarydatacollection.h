// Four numbered 32-bit slots that are each filled once.
#pragma once

#include <array>
#include <cstdint>

namespace Earlier {

class BinaryDataCollection {
public:
    static constexpr int kSlots = 4;

    // Fills slot index; false (with an assertion line) for an index outside 0 to 3 or a slot
    // already filled.
    bool bdc_Store(int index, std::uint32_t value);
    // The slot's value; 0 while empty.
    std::uint32_t Slot(int index) const { return m_slots[static_cast<std::size_t>(index)]; }

private:
    std::array<std::uint32_t, kSlots> m_slots{};
};

}  // namespace Earlier
