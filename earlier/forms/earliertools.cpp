/*
 * Builds, once, a copy of the console's tool table in which each entry whose key has an earlier
 * variant gets that variant's factory.
 */
#include "earlier/forms/earliertools.h"

#include <vector>

#include "accounts/formchareditor.h"
#include "console/consoletools.h"
#include "earlier/forms/earlierformkingdomquest.h"
#include "earlier/forms/earlierformmain.h"
#include "earlier/forms/earlierskillpage.h"

namespace {

// The editor form stays the console's; only its skill page comes from the earlier factory.
std::unique_ptr<CToolForm> MakeEarlierCharEditor(ConsoleContext& context) {
    return std::make_unique<CFormCharEditor>(context, &MakeEarlierSkillPage);
}

// The factories of the forms whose earlier variant replaces the console's.
struct Variant {
    int key;
    std::unique_ptr<CToolForm> (*create)(ConsoleContext& context);
};
constexpr Variant kVariants[] = {
    {ToolKey::kLogon, &MakeTool<EarlierFormMain>},
    {ToolKey::kCharEditor, &MakeEarlierCharEditor},
    {ToolKey::kKingdomQuest, &MakeTool<EarlierFormKingdomQuest>},
};

// The console's order is kept, and entries without a variant keep the console's factory.
std::vector<ToolEntry> BuildTools() {
    std::vector<ToolEntry> tools(ConsoleTools().begin(), ConsoleTools().end());
    for (ToolEntry& entry : tools)
        for (const Variant& variant : kVariants)
            if (entry.key == variant.key) entry.create = variant.create;
    return tools;
}

}  // namespace

std::span<const ToolEntry> EarlierTools() {
    // Built on the first call and kept for the process's lifetime, so the returned span stays
    // valid.
    static const std::vector<ToolEntry> tools = BuildTools();
    return tools;
}
