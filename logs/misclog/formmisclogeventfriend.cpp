/*
 * Holds the friend-event page's single text field in a table that yields both its controls and its
 * exchange with m_parameters.
 */
#include "logs/misclog/formmisclogeventfriend.h"

#include "shell/kit/fieldtable.h"

namespace {

using Parameters = CFormMiscLogEventFriend::Parameters;

constexpr kit::Field<Parameters> kFields[] = {
    kit::Text<&Parameters::friendUserId>(
        {CFormMiscLogEventFriend::IDC_FRIEND_USER_ID, ui::Kind::Edit, "Friend User ID"}),
};

const kit::FieldTable<Parameters>& Fields() {
    static const kit::FieldTable<Parameters> table{kFields};
    return table;
}

}  // namespace

std::span<const ui::ControlSpec> CFormMiscLogEventFriend::ControlTable() const {
    return Fields().Controls();
}

void CFormMiscLogEventFriend::DoDataExchange(ui::DataExchange& dx) {
    Fields().Exchange(dx, m_parameters);
}

std::string CFormMiscLogEventFriend::FriendUserId() {
    // Copies the edit's text into m_parameters first, so the ID returned is the one on screen.
    UpdateData(true);
    return m_parameters.friendUserId;
}

void CFormMiscLogEventFriend::Reset() {
    m_parameters = {};
    UpdateData(false);
}
