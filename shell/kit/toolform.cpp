#include "shell/kit/toolform.h"

#include <array>
#include <map>

namespace {

constexpr int kKeys = 20;
std::array<CToolForm*, kKeys> g_formsByKey{};

std::map<std::string, ToolFormRegistry::Factory>& Factories() {
    static std::map<std::string, ToolFormRegistry::Factory> factories;
    return factories;
}

bool ValidKey(int key) { return key > 0 && key < kKeys; }

}  // namespace

CToolForm::~CToolForm() {
    if (ValidKey(m_key) && g_formsByKey[static_cast<std::size_t>(m_key)] == this)
        g_formsByKey[static_cast<std::size_t>(m_key)] = nullptr;
}

CToolForm* CToolForm::ByKey(int key) {
    return ValidKey(key) ? g_formsByKey[static_cast<std::size_t>(key)] : nullptr;
}

void CToolForm::OnInitialUpdate() {
    if (ValidKey(m_key)) g_formsByKey[static_cast<std::size_t>(m_key)] = this;
}

namespace ToolFormRegistry {

void Add(const std::string& className, Factory factory) { Factories()[className] = std::move(factory); }

std::unique_ptr<CToolForm> Create(const std::string& className) {
    auto found = Factories().find(className);
    return found == Factories().end() ? nullptr : found->second();
}

void Clear() { Factories().clear(); }

}  // namespace ToolFormRegistry
