// The parameter page of the friend-event log: the user ID of the account named as a friend.
#pragma once

#include <string>

#include "platform/ui/propertysheet.h"

class CFormMiscLogEventFriend : public ui::Page {
public:
    static constexpr int IDC_FRIEND_USER_ID = 1452;

    // What the page asks for.
    struct Parameters {
        std::string friendUserId;
    };

    CFormMiscLogEventFriend() : ui::Page("Event Friend") {}

    // The ID as typed.
    std::string FriendUserId();
    // Empties the ID.
    void Reset();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;

private:
    Parameters m_parameters;
};
