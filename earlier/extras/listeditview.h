// The earlier edition's editable list view: a view that is one list whose every cell is
// edited in place.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/ui/form.h"
#include "platform/ui/listeditview.h"
#include "platform/ui/shorttext.h"

class CListEditView : public ui::Form {
public:
    static constexpr int IDC_LIST = 1;

    ui::ListEditView& List() const { return static_cast<ui::ListEditView&>(Window::List(IDC_LIST)); }
    static std::string MakeShortString(std::string_view text, int width, const ui::TextWidth& measure) {
        return ui::MakeShortString(text, width, measure);
    }

protected:
    std::span<const ui::ControlSpec> ControlTable() const override {
        static constexpr ui::ControlSpec kControls[] = {{IDC_LIST, ui::Kind::EditList, ""}};
        return kControls;
    }
};
