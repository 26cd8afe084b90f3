// The "Delete" confirmation: the caller sets the caption and the question, runs it, and
// goes on unless the answer is 2 (Cancel).
#pragma once

#include <string>

#include "platform/ui/dialog.h"

class CFormItemDelete : public ui::Dialog {
public:
    static constexpr int IDC_QUESTION = 1094;

    CFormItemDelete() : ui::Dialog("Delete") {}

    std::string m_strCaption;
    std::string m_strQuestion;

protected:
    std::span<const ui::ControlSpec> ControlTable() const override;
    void OnInitDialog() override;
};
