// Makes the character editor's skill page: each program's edition has its own.
#pragma once

#include <memory>

class CFormCharEditorSkill;
class CharEditorHost;
struct ConsoleContext;

using SkillPageFactory = std::unique_ptr<CFormCharEditorSkill> (*)(ConsoleContext& console,
                                                                   CharEditorHost& host);

// The current edition's skill page.
std::unique_ptr<CFormCharEditorSkill> MakeCurrentSkillPage(ConsoleContext& console,
                                                           CharEditorHost& host);
