// The statistics tool form: runs the statistics program for a boundary date and opens the
// workbook it writes, and lays out the concurrent-user samples of a world group's statistics
// database by minute and world.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/db/dbobject.h"
#include "platform/ui/datetimectrl.h"
#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"
#include "shell/kit/world.h"
#include "shell/kit/worldlink.h"

class ConcurrentUserGrid;

class CFormStatistics : public CToolForm {
public:
    static constexpr int IDC_BOUNDARY_DATE = 1157;
    static constexpr int IDC_OUTPUT_NAME = 1159;
    static constexpr int IDC_OPEN = 1158;
    static constexpr int IDC_BROWSE = 1096;
    static constexpr int IDC_MAKE_STATISTICS = 1150;
    static constexpr int IDC_SERVER = 1073;
    static constexpr int IDC_SET_PRESENT_TIME = 1163;
    static constexpr int IDC_CHECK_REAL_TIME_CONNECTOR = 1160;
    static constexpr int IDC_CHECK_DATE = 1161;
    static constexpr int IDC_CHECK_TIME = 1162;
    static constexpr int IDC_MINUTES_BEFORE = 1049;
    static constexpr int IDC_MINUTES_SPIN = 1099;
    static constexpr int IDC_RESULT_LIST = 1206;

    // What the controls hold.
    struct Inputs {
        ui::DateTime boundaryDate;
        std::string outputName;
        ui::DateTime checkDate;
        ui::DateTime checkTime;
        std::int32_t minutesBefore = 30;
    };

    explicit CFormStatistics(ConsoleContext& context);

    // The real-time connector check is for Developers and Masters only.
    void ApplyOperatorLevel(std::uint8_t level) override;
    // Empties the concurrent users read.
    void ForgetOperatorWork() override;

    void OnBnClickedMakeStatistics();
    void OnBnClickedOpen();
    void OnBnClickedSetPresentTime();
    void OnBnClickedCheckRealTimeConnector();
    void OnCbnSelchangeServer();

protected:
    void OnToolInitialUpdate() override;
    std::span<const ui::ControlSpec> ControlTable() const override;
    void DoDataExchange(ui::DataExchange& dx) override;
    void ConnectHandlers() override;

private:
    void SetDefaultOutputName();
    // The statistics database of the chosen world group; null after a line.
    CStatisticsDB* AttachStatisticsDB();
    void SetConcurrentColumns(int worlds);
    void ShowGrid(const ConcurrentUserGrid& grid);

    Inputs m_inputs;
    // The world group whose statistics database is read.
    kit::World m_world;
    kit::WorldLink<CStatisticsDB> m_db;
};
