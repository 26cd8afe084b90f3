// The storage viewer tool form.
#pragma once

#include "shell/kit/toolform.h"
#include "shell/kit/toolkeys.h"

class CFormStorage : public CToolForm {
public:
    explicit CFormStorage(ConsoleContext& context) : CToolForm(context, ToolKey::kStorage) {}
};
