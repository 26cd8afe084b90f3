// The tool table: every tool form of the console with its tree key, class, caption, factory,
// who may open it, whether it writes and under which menu-authority row, and whether the tree
// runs its world selection. The program, the frame, the tree and the tests all work from one table.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "shell/kit/toolform.h"

// Who may open a tool form (nobody logged on opens only the logon form).
enum class ToolGate {
    Everyone,
    ServerStatus,   // everyone but Chief Operators and lower on an English (US) system
    DeveloperOnly,
    MasterOrAbove,
    NotEngineer,
};

struct ToolEntry {
    int key;
    const char* className;
    const char* caption;  // the tool tree's text
    int childId;          // the child id the frame creates the form with
    ToolGate gate;
    bool writes;       // the form has write controls that follow the operator's level
    int authorityRow;  // the menu-authority row of the form's writes; -1 none
    bool selectsWorld;
    std::unique_ptr<CToolForm> (*create)(ConsoleContext& context);
    // What the program loads at start for the whole console to work from, before the form is
    // first built; null for nothing.
    void (*loadAtStart)(ConsoleContext& context) = nullptr;
};

template <class Form>
std::unique_ptr<CToolForm> MakeTool(ConsoleContext& context) {
    return std::make_unique<Form>(context);
}

// Whether an operator of that level may open the entry's form on a system whose user-interface
// language is uiLanguage.
bool MayOpen(const ToolEntry& entry, std::uint8_t level, int uiLanguage);

// The entry of the key; null when the table has none.
const ToolEntry* FindTool(std::span<const ToolEntry> tools, int key);
