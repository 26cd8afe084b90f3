// What a control tells its window when the user (or the program) acts on it.
#pragma once

namespace ui {

enum class Event {
    Clicked,      // button, check box, radio button
    Changed,      // edit text, date or time, spin position, IP address
    SelChange,    // combo, list box, report list, tree selection
    DblClick,     // list box, report list
    ColumnClick,  // report list header
    ItemClick,    // report list cell (row, column)
    KeyDown,      // report list, tree; Enter in a single-line edit or a combo's edit
    KillFocus,    // combo: the keyboard focus left it (not for its own drop-down list)
    EndScroll,    // report list: its rows were scrolled vertically
};

// Keys as the lists report them.
enum class Key { Other, Enter, Escape, PageUp, PageDown, End, Home, Left, Up, Right, Down, Delete, C, S, T };

struct Notify {
    int id = 0;
    Event event = Event::Clicked;
    int row = -1;
    int column = -1;
    Key key = Key::Other;
    bool ctrl = false;
};

}  // namespace ui
