/*
 * Wraps an edit control and pins its left edge to a remembered x.
 */
#include "shell/kit/inplaceedit.h"

CInPlaceEdit::CInPlaceEdit(ui::EditCtrl& edit) : m_edit(edit) { m_edit.SetEnterFocusesParent(); }

void CInPlaceEdit::SetFixedX(int x) {
    m_x = x;
    m_edit.PinX(x);
}
