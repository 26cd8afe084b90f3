// A form's controls declared as a table, the way a dialog resource lists them, and the
// column specification texts of list controls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class Kind {
    Button,
    Edit,        // single-line unless Flag::MultiLine
    NumberEdit,  // an edit that takes digits only
    Static,
    Check,
    Radio,
    DropList,  // drop-down list: choose only
    Combo,     // drop-down combo: choose or type
    ListBox,
    ReportList,
    EditList,  // a report list whose every cell is edited in place
    DatePicker,
    TimePicker,
    IpAddress,
    Spin,      // up/down arrows for the control just before it in the table (its buddy)
    Progress,
    Group,     // a framed group holding the controls that follow, up to GroupEnd
    GroupEnd,
    Frame,     // an empty placeholder that a property sheet or other pane can take over
    Icon,      // the program's icon
    Tree,
};

namespace Flag {
enum : unsigned {
    None = 0,
    ReadOnly = 1u << 0,
    Hidden = 1u << 1,
    Disabled = 1u << 2,
    Digits = 1u << 3,
    MultiLine = 1u << 4,
    Password = 1u << 5,
    Default = 1u << 6,      // the default button
    CheckBoxes = 1u << 7,   // a report list with a check box per row
    NoHeader = 1u << 8,     // a report list without its column header
    MultiSelect = 1u << 9,  // lists: several rows may be selected (else one)
    Center = 1u << 10,      // static text alignment
    Right = 1u << 11,
    NewRow = 1u << 12,      // starts a new row of the field grid
    Wide = 1u << 13,        // takes a whole row of the field grid
    Sort = 1u << 14,        // list box and combo keep their strings sorted
};
}

// One control: its id (0 for a label nobody addresses), kind, label (the text of buttons,
// check boxes, static texts and groups; the caption beside an edit, list or picker), flags,
// for report lists the column specification (see ParseColumnSpec), and for a single-line edit
// the characters it shows whole at the least (0: as wide as the layout makes it).
struct ControlSpec {
    int id;
    Kind kind;
    const char* label = "";
    unsigned flags = Flag::None;
    const char* columns = "";
    int chars = 0;
};

enum class Align { Left, Center, Right };

struct ColumnSpec {
    std::string name;
    int width = 100;
    Align align = Align::Left;
};

// The non-empty pieces of text between separators, in order.
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);

// "Name,width,align;..." : entries split at ';', pieces at ','; empty pieces are dropped at
// both levels. Width is the integer value of the second piece (100 when there is none; a
// piece without leading digits gives 0); align is the third piece: 1 centre, 2 right, else left.
std::vector<ColumnSpec> ParseColumnSpec(std::string_view text);

}  // namespace ui
