// What the log viewer and the report viewer tool forms share: the "Server" combo of the worlds
// whose logs their pages read, as the pages' host sees it.
#pragma once

#include <string>

#include "platform/ui/comboctrl.h"
#include "platform/ui/dataexchange.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/toolform.h"

template <class Host>
class WorldChoiceForm : public CToolForm, public Host {
public:
    static constexpr int IDC_SERVER = 1073;
    static constexpr int IDC_SHEET = 1079;

    WorldChoiceForm(ConsoleContext& context, int key) : CToolForm(context, key) {}

    int WorldPosition() override {
        UpdateData(true);
        return m_worldIndex;
    }
    std::string WorldName() override {
        const ui::ComboCtrl& worlds = Combo(IDC_SERVER);
        const int index = worlds.GetCurSel();
        return index < 0 ? std::string() : worlds.GetLBText(index);
    }

protected:
    void DoDataExchange(ui::DataExchange& dx) override { dx.ComboIndex(IDC_SERVER, m_worldIndex); }
    void FillWorlds() { ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo); }

private:
    int m_worldIndex = 0;
};
