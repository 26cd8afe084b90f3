// The character editor's friend page: the loaded character's friends, the way to show one of
// them in the editor, and the deletion of one friendship with its record.
#pragma once

#include <cstdint>

#include "accounts/chareditor/characterrecords.h"
#include "accounts/chareditor/chareditorhost.h"
#include "foundation/db/oplogrecord.h"
#include "platform/ui/propertysheet.h"
#include "shell/kit/consolecontext.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/sortlist.h"

class CFormCharEditorFriend : public kit::OperatorPage {
public:
    static constexpr int IDC_LIST = 1240, IDC_VIEW = 1245, IDC_DELETE = 1147;
    static constexpr std::uint16_t kDeleteType = OpLogType(127, 12);

    CFormCharEditorFriend(ConsoleContext& console, CharEditorHost& host);

    // The friends to show; null empties the page. Either way no row is chosen any more.
    void ShowFriends(const FriendList* friends);
    const FriendList* ShownRecord() const { return m_friends; }
    void ApplyOperatorLevel(std::uint8_t level) override;

    void OnView();
    void OnDelete();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    void ShowRows();
    // The friend of the chosen row; null after a line when no row is chosen.
    const FriendRecord* ChosenFriend() const;
    CharEditorHost& m_host;
    const FriendList* m_friends = nullptr;
    // The list row the operator chose; -1 for none.
    int m_chosenRow = 0;
    bool m_mayWrite = false;
    CSortList m_sorter;
};
