// The empty view that fills the form pane until the first tool form is shown.
#pragma once

#include "platform/ui/form.h"

class CRightView : public ui::Form {};
