// The experience and drop event tool form: the worlds, fields, period, level range and rates
// of an event are chosen here; nothing is stored or sent from it.
#pragma once

#include "platform/ui/datetimectrl.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormExpDropEvent : public CToolForm {
public:
    static constexpr int IDC_WORLD_LIST = 1284;
    static constexpr int IDC_CHECK_WORLDS = 1270;
    static constexpr int IDC_FIELD_LIST = 1285;
    static constexpr int IDC_CHECK_FIELDS = 1272;
    static constexpr int IDC_CHECK_KQ_FIELDS = 1274;
    static constexpr int IDC_START_DATE = 1172;
    static constexpr int IDC_START_TIME = 1440;
    static constexpr int IDC_END_DATE = 1174;
    static constexpr int IDC_END_TIME = 1208;
    static constexpr int IDC_LEVEL_LOW = 1050;
    static constexpr int IDC_LEVEL_HIGH = 1052;
    static constexpr int IDC_ALL_LEVEL = 1176;
    static constexpr int IDC_EXP_RATE = 1051;
    static constexpr int IDC_DROP_RATE = 1053;
    static constexpr int IDC_APPLY = 1091;
    static constexpr int IDC_EVENT_LIST = 1439;
    static constexpr int IDC_SEARCH_START = 1167;
    static constexpr int IDC_SEARCH_END = 1168;
    static constexpr int IDC_ALL_DATE = 1175;
    static constexpr int IDC_FILTER_1 = 1279;
    static constexpr int IDC_FILTER_2 = 1084;
    static constexpr int IDC_FILTER_3 = 1280;
    static constexpr int IDC_FILTER_4 = 1086;
    static constexpr int IDC_FILTER_TEXT = 1271;
    static constexpr int IDC_SEARCH = 1173;
    static constexpr int IDC_SAVE = 1269;
    static constexpr int IDC_DELETE = 1408;
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 999;

    explicit CFormExpDropEvent(ConsoleContext& context);

    void OnCheckWorlds();
    void OnCheckFields();
    void OnCheckKQFields();
    void OnAllLevel();
    void OnAllDate();
    void OnSave();

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void FillFields();
    // Flips the flag, names the next action on the button and checks or unchecks the rows of
    // the list (only the kingdom-quest fields when kqOnly).
    void ToggleRows(bool& flag, int buttonId, const char* check, const char* uncheck, int listId,
                    bool kqOnly);

    ui::DateTime m_startDate, m_startTime, m_endDate, m_endTime, m_searchStart, m_searchEnd;
    int m_levelLow = kMinLevel;
    int m_levelHigh = kMaxLevel;
    int m_allLevel = 1;
    int m_expRate = 100;
    int m_dropRate = 100;
    int m_allDate = 0;
    bool m_worldsChecked = false;
    bool m_fieldsChecked = false;
    bool m_kqFieldsChecked = false;
};

