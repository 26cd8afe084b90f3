/*
 * Moves values between a window's controls and members, in the direction chosen at construction.
 * When saving, the first refused value shows a warning, focuses its control and sets a failure
 * flag. From then on every later call of the same exchange does nothing.
 */
#include "platform/ui/dataexchange.h"

#include <cerrno>
#include <cstdlib>

#include "platform/ui/comboctrl.h"
#include "platform/ui/editctrl.h"
#include "platform/ui/ipaddressctrl.h"
#include "platform/ui/listboxctrl.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/window.h"

namespace ui {
namespace {

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Counts characters of UTF-8 text by skipping continuation bytes (10xxxxxx); "é" takes two bytes
// but counts once.
std::size_t CharacterCount(const std::string& utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) count += (c & 0xC0) != 0x80;
    return count;
}

}  // namespace

void DataExchange::Text(int id, std::string& value, int maxChars) {
    if (m_failed) return;
    if (!m_save) {
        m_window.SetItemText(id, value);
        return;
    }
    std::string text = m_window.GetItemText(id);
    // The limit counts characters, not bytes, so with maxChars 5 five accented letters taking ten
    // bytes are accepted.
    if (maxChars > 0 && CharacterCount(text) > static_cast<std::size_t>(maxChars)) {
        Refuse(id, "Enter no more than " + std::to_string(maxChars) + " characters.");
        return;
    }
    value = std::move(text);
}

void DataExchange::ShowNumber(int id, const std::string& text) { m_window.SetItemText(id, text); }

bool DataExchange::ReadSigned(int id, long long& value, long long min, long long max) {
    std::string text = Trimmed(m_window.GetItemText(id));
    char* end = nullptr;
    errno = 0;
    // strtoll stops at the first non-digit, so end must reach the end of the trimmed text and
    // "12x" is refused. On overflow, strtoll returns the clamped limit, which could lie inside the
    // range; the errno check refuses it.
    long long number = std::strtoll(text.c_str(), &end, 10);
    bool whole = !text.empty() && end && *end == '\0' && errno == 0;
    if (!whole || number < min || number > max) {
        Refuse(id, "Enter a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".");
        return false;
    }
    value = number;
    return true;
}

bool DataExchange::ReadUnsigned(int id, unsigned long long& value, unsigned long long min,
                                unsigned long long max) {
    std::string text = Trimmed(m_window.GetItemText(id));
    char* end = nullptr;
    errno = 0;
    unsigned long long number = std::strtoull(text.c_str(), &end, 10);
    // strtoull accepts a leading minus and negates the value, so "-1" would read as the largest
    // value. The first-character test refuses it; Trimmed has already removed leading blanks.
    bool whole = !text.empty() && text[0] != '-' && end && *end == '\0' && errno == 0;
    if (!whole || number < min || number > max) {
        Refuse(id, "Enter a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".");
        return false;
    }
    value = number;
    return true;
}

void DataExchange::Refuse(int id, const std::string& message) {
    m_failed = true;
    MessageBox(message, "", Buttons::Ok, Icon::Warning);
    // The refused control takes the focus. When it is an edit, its whole text is selected (end
    // -1), so typing replaces it.
    Control& control = m_window.Item(id);
    control.SetFocus();
    if (auto* edit = dynamic_cast<EditCtrl*>(&control)) edit->SetSel(0, -1);
}

void DataExchange::Check(int id, int& value) {
    if (m_failed) return;
    if (m_save)
        value = m_window.Item(id).GetCheck();
    else
        m_window.Item(id).SetCheck(value);
}

void DataExchange::Check(int id, bool& value) {
    // Goes through the int overload; when saving, any nonzero state becomes true, and after a
    // failed exchange the value is left as it was.
    int state = value ? 1 : 0;
    Check(id, state);
    value = state != 0;
}

void DataExchange::Radio(int firstId, int lastId, int& index) {
    if (m_failed) return;
    if (m_save) {
        // Scans the ids in order and takes the first existing checked button; -1 remains when none
        // is checked.
        index = -1;
        for (int id = firstId; id <= lastId; ++id)
            if (m_window.HasItem(id) && m_window.Item(id).GetCheck()) {
                index = id - firstId;
                break;
            }
        return;
    }
    // Checks only the button at index and clears every other existing one; an index out of range,
    // such as -1, clears them all.
    for (int id = firstId; id <= lastId; ++id)
        if (m_window.HasItem(id)) m_window.Item(id).SetCheck(id - firstId == index);
}

void DataExchange::ComboIndex(int id, int& index) {
    if (m_failed) return;
    if (m_save)
        index = m_window.Combo(id).GetCurSel();
    else
        m_window.Combo(id).SetCurSel(index);
}

void DataExchange::ListIndex(int id, int& index) {
    if (m_failed) return;
    if (m_save)
        index = m_window.ListBox(id).GetCurSel();
    else
        m_window.ListBox(id).SetCurSel(index);
}

void DataExchange::DateTime(int id, ui::DateTime& value) {
    if (m_failed) return;
    if (m_save)
        value = m_window.DateTime(id).GetTime();
    else
        m_window.DateTime(id).SetTime(value);
}

void DataExchange::IpAddress(int id, std::uint32_t& value) {
    if (m_failed) return;
    if (m_save)
        m_window.IpAddress(id).GetAddress(value);
    else
        m_window.IpAddress(id).SetAddress(value);
}

}  // namespace ui
