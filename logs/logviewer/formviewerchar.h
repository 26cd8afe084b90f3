// The "Game Data View" page of the log viewer: ad-hoc queries over the characters and items of
// the chosen world's character database with a condition the operator composes, a character's
// titles beside its row, and item rows opened in the item editor. The page only reads; the
// condition goes in parentheses and only after it has passed the log pages' check.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/db/gamedb.h"
#include "foundation/db/logrows.h"
#include "logs/logviewer/logviewerhost.h"
#include "logs/logviewer/rowchoice.h"
#include "shell/kit/operatorpage.h"
#include "shell/kit/worldlink.h"

// What the operator sets on the page.
struct GameDataFilter {
    int target = -1;  // 0 characters, 1 items; -1 none chosen yet
    int includeDeleted = 0;
    std::string condition;
};

class CFormViewerChar : public kit::OperatorPage {
public:
    static constexpr int IDC_TARGET = 1272, IDC_FIELD = 1266, IDC_OPERATOR = 1270,
                         IDC_CONJUNCTION = 1273, IDC_INCLUDE_DELETED = 1278, IDC_CONDITION = 1271,
                         IDC_QUERY = 1267, IDC_LIST = 1240, IDC_DETAILS = 1241, IDC_ROW_TEXT = 1268,
                         IDC_SAVE = 1269;
    enum Target { kCharacters = 0, kItems = 1 };

    CFormViewerChar(ConsoleContext& console, GameDataViewerHost& host);

    // Empties the rows found, their titles, the chosen row's texts and the condition.
    void ForgetOperatorWork() override;
    void OnCbnSelchangeTarget();
    void OnBnClickedIncludeDeleted();
    void OnBnClickedQuery();
    void OnNMClickList(const ui::Notify& notify);
    void OnLvnKeydownList(const ui::Notify& notify);
    void OnBnClickedSave();

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;
    void OnInitDialog() override;

private:
    // An item row with its owner as the list shows it.
    struct ItemShown {
        ViewItemRow row;
        std::string ownerId;
        bool ownerDeleted = false;
    };

    void SetTargetColumns();
    void AppendComboText(int comboId);
    void QueryCharacters(CGameDB& db, kit::World world, const std::string& where);
    void QueryItems(CGameDB& db, kit::World world, const std::string& where);
    void FillCharacterList();
    void FillItemList();
    void ChooseRow(int row);
    void ShowTitleDetails(const ViewCharacterRow& character);

    GameDataViewerHost& m_host;
    GameDataFilter m_filter;
    kit::WorldLink<CGameDB> m_db;
    // The rows of the last query of each target, which the check box lists again, and the world
    // they came from, where a character's titles are read and an item is opened.
    std::vector<ViewCharacterRow> m_characters;
    kit::World m_charactersWorld;
    std::vector<ItemShown> m_items;
    kit::World m_itemsWorld;
    std::string m_exportPrefix;
    RowChoice m_choice;
};
