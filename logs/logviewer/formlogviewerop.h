// The "Operation Tool Log" page of the log viewer: the operator action records the console
// wrote about the chosen world, in the operator database. Its menu and work combos build a
// record's type code.
#pragma once

#include <array>
#include <cstdint>

#include "logs/logviewer/logquerypage.h"

class CFormLogViewerOP : public CLogQueryPage {
public:
    static constexpr int IDC_MENU = 1372, IDC_WORK = 1282;
    // The category that the records of each menu item's form carry: the writers number their
    // categories from 100 on, not in the menu's order. Account Base and Item Base share 110, as
    // their forms do; the menus of forms that record nothing get categories no writer uses.
    // Categories without a menu item (client options 133, storage 150, guild 160, guild member
    // 161, guild storage 164, player reports 170, holy promise 210 and 211) are searched by
    // typing their type codes after a picked nType, as category * 256 + action.
    static constexpr std::array<std::uint8_t, 24> kMenuCategories = {
        100, 101, 110, 111, 112, 113, 120, 121, 122, 123, 124, 125,
        126, 127, 128, 129, 130, 131, 110, 140, 141, 142, 143, 102};

    CFormLogViewerOP(ConsoleContext& console, LogViewerHost& host);

    // Connects the operator database for one search; false after Msg text 11.
    bool AttachOpDB();
    void OnCbnKillfocusMenu() { PairPick(IDC_MENU, m_pendingMenu, m_pendingWork); }
    void OnCbnKillfocusWork() { PairPick(IDC_WORK, m_pendingWork, m_pendingMenu); }

protected:
    void ConnectHandlers() override;
    bool AttachDatabase() override { return AttachOpDB(); }
    std::optional<std::string> BuildWhere(const LogFilter& filter) override;
    void SearchRows(const std::string& where) override;
    std::string PickField(int index, const std::string& text) override;

private:
    // Takes the pick of the combo as its pending position; with the other one pending too,
    // appends the type code of the pair and forgets the other one.
    void PairPick(int comboId, int& pending, int& other);

    // Positions of the menu and work picks not yet used in a type code; -1 none.
    int m_pendingMenu = -1;
    int m_pendingWork = -1;
};
