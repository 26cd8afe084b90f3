// A tool form of the form pane: made by its factory with the console context, known to the
// tool tree by its key once its initial update has run. Forms are built on first use, so that
// the console starts with only the logon form's widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/ui/form.h"
#include "shell/kit/consolecontext.h"

class CDBObject;
class CTextTable;

class CToolForm : public ui::Form {
public:
    CToolForm(ConsoleContext& context, int key) : m_context(context), m_key(key) {}
    ~CToolForm() override;

    int Key() const { return m_key; }
    // The form of a tree key, built now if it was not yet; null when the key has no form.
    // Only the program, the frame, the tree and tests look forms up this way.
    static CToolForm* ByKey(int key);
    // The form of a tree key if it was built already; null otherwise.
    static CToolForm* IfBuilt(int key);
    // Builds the form of a key on first use and answers it (null when it has none); the
    // frame sets it while it lives.
    using Builder = std::function<CToolForm*(int key)>;
    static void SetBuilder(Builder builder);

    // The form's world-selection handler, which the tree runs every time it shows a form
    // that has one.
    virtual void OnWorldSelection() {}
    // Makes the form's write controls, and its pages', follow the operator's level; the logon
    // form runs it on the writing forms after each accepted logon.
    virtual void ApplyOperatorLevel(std::uint8_t /*level*/) {}
    // Empties what the operator typed and loaded, so that the next operator to log on starts
    // from an empty form; the logon form runs it on every form at each logoff.
    virtual void ForgetOperatorWork() {}
    // Loads one account of the world at that position in the form's world list, as the
    // form's own load by account number does; another form asks for it through the shell.
    virtual void LoadAccount(int /*world*/, std::uint32_t /*userNo*/) {}

protected:
    ConsoleContext& Context() const { return m_context; }
    const CTextTable& Msg() const;
    // One line of the message list; warn != 0 beeps.
    void ShowLine(std::string_view text, int warn = 0) const;
    // The line of the Msg text table's row.
    void ShowRow(std::uint32_t row, int warn = 0) const;
    // The form's own set-up; runs once, after the tool form's bookkeeping.
    virtual void OnToolInitialUpdate() {}

private:
    void OnInitialUpdate() final;

    ConsoleContext& m_context;
    int m_key;
};

// The tool form of the key as its class; null when there is none or it is of another class.
template <class Form>
Form* ToolFormOf(int key) {
    return dynamic_cast<Form*>(CToolForm::ByKey(key));
}
