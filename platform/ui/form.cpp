/*
 * Makes a form's host widget hidden under its parent and builds the controls into it.
 */
#include "platform/ui/form.h"

#include <QWidget>

namespace ui {

void Form::Create(QWidget* parent, int childId) {
    auto* widget = new QWidget(parent);
    widget->hide();
    SetChildId(childId);
    Build(widget);
}

}  // namespace ui
