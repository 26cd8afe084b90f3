// What the log viewer and the report viewer tool forms share: the "Server" combo of the worlds
// whose logs their pages read, as the pages' host sees it, and the sheet of their pages, which
// follows the operator's level and logoff.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/comboctrl.h"
#include "shell/kit/serverinfolist.h"
#include "shell/kit/toolform.h"
#include "shell/kit/world.h"

template <class Host, class PageSheet>
class WorldChoiceForm : public CToolForm, public Host {
public:
    static constexpr int IDC_SERVER = 1073;
    static constexpr int IDC_SHEET = 1079;

    WorldChoiceForm(ConsoleContext& context, int key) : CToolForm(context, key) {}

    kit::World ChosenWorld() const override { return m_world; }
    std::string WorldName() const override {
        return ServerInfoList::WorldName(Context().serverInfo, m_world.position);
    }
    void ApplyOperatorLevel(std::uint8_t level) override {
        if (m_sheet) m_sheet->ApplyOperatorLevel(level);
    }
    void ForgetOperatorWork() override {
        if (m_sheet) m_sheet->ForgetOperatorWork();
    }

    PageSheet& Sheet() const { return *m_sheet; }

protected:
    void ConnectHandlers() override {
        On(IDC_SERVER, ui::Event::SelChange, &WorldChoiceForm::OnCbnSelchangeServer);
    }
    // Lists the worlds with the first chosen.
    void FillWorlds() {
        ServerInfoList::FillWorlds(Combo(IDC_SERVER), Context().serverInfo);
        m_world = Combo(IDC_SERVER).GetCount() > 0 ? kit::World{0} : kit::World::None();
    }

    std::unique_ptr<PageSheet> m_sheet;

private:
    void OnCbnSelchangeServer() { m_world = {Combo(IDC_SERVER).GetCurSel()}; }

    kit::World m_world;
};
