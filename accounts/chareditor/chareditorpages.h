// The character editor's pages that show only their name.
#pragma once

#include <span>

#include "platform/ui/controlspec.h"
#include "platform/ui/propertysheet.h"

// A page that holds only its name and the two dialog buttons.
class CharEditorNamePage : public ui::Page {
public:
    explicit CharEditorNamePage(const char* name);

protected:
    std::span<const ui::ControlSpec> ControlTable() const override { return m_controls; }

private:
    ui::ControlSpec m_controls[3];
};

class CFormCharEditorArena : public CharEditorNamePage {
public:
    CFormCharEditorArena() : CharEditorNamePage("Arena") {}
};

class CFormCharEditorEmblem : public CharEditorNamePage {
public:
    CFormCharEditorEmblem() : CharEditorNamePage("Emblem") {}
};

class CFormCharEditorHouse : public CharEditorNamePage {
public:
    CFormCharEditorHouse() : CharEditorNamePage("House") {}
};
