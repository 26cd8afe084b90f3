/*
 * Keeps a registry of tool forms by key. A form enters it when its initial update runs and leaves
 * it when destroyed, and ByKey asks the frame's builder for any form not yet registered.
 */
#include "shell/kit/toolform.h"

#include <array>

#include "foundation/msglist.h"
#include "foundation/script/texttable.h"
#include "shell/kit/toolkeys.h"
#include "shell/kit/worldlink.h"

namespace {

std::array<CToolForm*, ToolKey::kEnd> g_formsByKey{};
CToolForm::Builder g_builder;

bool ValidKey(int key) { return key > 0 && key < ToolKey::kEnd; }

}  // namespace

CToolForm::~CToolForm() {
    // The slot is cleared only if it still points to this form, so a later form registered under
    // the same key stays.
    if (ValidKey(m_key) && g_formsByKey[static_cast<std::size_t>(m_key)] == this)
        g_formsByKey[static_cast<std::size_t>(m_key)] = nullptr;
}

CToolForm* CToolForm::ByKey(int key) {
    if (CToolForm* built = IfBuilt(key)) return built;
    return ValidKey(key) && g_builder ? g_builder(key) : nullptr;
}

CToolForm* CToolForm::IfBuilt(int key) {
    return ValidKey(key) ? g_formsByKey[static_cast<std::size_t>(key)] : nullptr;
}

void CToolForm::SetBuilder(Builder builder) { g_builder = std::move(builder); }

void CToolForm::OnInitialUpdate() {
    // Registering before OnToolInitialUpdate lets the form's own set-up find the form by its key.
    if (ValidKey(m_key)) g_formsByKey[static_cast<std::size_t>(m_key)] = this;
    OnToolInitialUpdate();
}

const CTextTable& CToolForm::Msg() const { return m_context.texts.Msg; }

void CToolForm::ShowLine(std::string_view text, int warn) const {
    m_context.messages.AddMessage(text, warn);
}

void CToolForm::ShowRow(std::uint32_t row, int warn) const { ShowLine(Msg().GetText(row), warn); }
