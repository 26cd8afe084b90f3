// A tool form of the form pane: known to the tool tree by its key once its initial update
// has run, and created by the frame from its class name through the registry below, so that
// the frame never depends on the subsystems whose forms it shows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/form.h"

class CToolForm : public ui::Form {
public:
    explicit CToolForm(int key) : m_key(key) {}
    ~CToolForm() override;

    int Key() const { return m_key; }
    // The form of a tree key whose initial update has run; null otherwise.
    static CToolForm* ByKey(int key);

    // The form's world-selection handler, which the tree runs every time it shows a form
    // that has one.
    virtual void OnWorldSelection() {}
    // Makes the form's write controls, and its pages', follow the operator's level; the logon
    // form runs it on the writing forms after each accepted logon.
    virtual void ApplyOperatorLevel(std::uint8_t /*level*/) {}

protected:
    // Forms call this first in their own initial update.
    void OnInitialUpdate() override;

private:
    int m_key;
};

// The tool form classes the program has, by class name.
namespace ToolFormRegistry {
using Factory = std::function<std::unique_ptr<CToolForm>()>;
void Add(const std::string& className, Factory factory);
template <class T>
void Add(const std::string& className) {
    Add(className, [] { return std::make_unique<T>(); });
}
// A new form of the class; null when the class is not registered.
std::unique_ptr<CToolForm> Create(const std::string& className);
void Clear();
}  // namespace ToolFormRegistry
