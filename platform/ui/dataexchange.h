// Dialog data exchange: one call per control binds a member to it in both directions. When
// saving, a value that is not a number or is out of range stops the exchange with the
// standard message and puts the focus on the control.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/ui/datetimectrl.h"

namespace ui {

class Window;

class DataExchange {
public:
    DataExchange(Window& window, bool save) : m_window(window), m_save(save) {}

    bool Saving() const { return m_save; }
    Window& Target() const { return m_window; }
    bool Failed() const { return m_failed; }

    // Edits and other text controls; maxChars > 0 refuses longer texts when saving.
    void Text(int id, std::string& value, int maxChars = 0);
    // Integers shown in decimal; the range is checked when saving.
    template <std::integral T>
    void Text(int id, T& value, T min = std::numeric_limits<T>::min(),
              T max = std::numeric_limits<T>::max()) {
        if (m_failed) return;
        if (!m_save) {
            ShowNumber(id, std::to_string(value));
            return;
        }
        if (std::numeric_limits<T>::is_signed) {
            long long number;
            if (ReadSigned(id, number, static_cast<long long>(min), static_cast<long long>(max)))
                value = static_cast<T>(number);
        } else {
            unsigned long long number;
            if (ReadUnsigned(id, number, static_cast<unsigned long long>(min),
                             static_cast<unsigned long long>(max)))
                value = static_cast<T>(number);
        }
    }
    // Check boxes: 0 or 1.
    void Check(int id, int& value);
    void Check(int id, bool& value);
    // The group of radio buttons that starts at firstId: the index of the checked one, -1 none.
    void Radio(int firstId, int lastId, int& index);
    // Combo boxes and list boxes: the selected index (-1 none).
    void ComboIndex(int id, int& index);
    void ListIndex(int id, int& index);
    void DateTime(int id, ui::DateTime& value);
    void IpAddress(int id, std::uint32_t& value);

private:
    void ShowNumber(int id, const std::string& text);
    bool ReadSigned(int id, long long& value, long long min, long long max);
    bool ReadUnsigned(int id, unsigned long long& value, unsigned long long min, unsigned long long max);
    void Refuse(int id, const std::string& message);

    Window& m_window;
    bool m_save;
    bool m_failed = false;
};

}  // namespace ui
