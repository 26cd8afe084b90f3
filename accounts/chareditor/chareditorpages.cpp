/*
 * Builds the control table of a page that shows only its name: buttons 1 and 2, the first marked
 * default, and a static with ID 0 that shows the name.
 */
#include "accounts/chareditor/chareditorpages.h"

CharEditorNamePage::CharEditorNamePage(const char* name)
    : ui::Page(name),
      m_controls{{1, ui::Kind::Button, "확인", ui::Flag::Default},
                 {2, ui::Kind::Button, "취소"},
                 {0, ui::Kind::Static, name}} {}
