// Entry names of a pack: their stored form, their comparison and their safety as disk paths.
#pragma once

#include <string>
#include <string_view>

namespace PackName {

// The name as a pack stores it, with '\' as the separator.
std::string Stored(std::string_view name);

// Whether two names are equal ignoring the case of ASCII letters and the kind of separator.
// Names are CP949 text: a lead byte and its trail byte are compared exactly, because trail
// bytes can look like ASCII letters and folding them would equate different characters.
bool Same(std::string_view a, std::string_view b);

// Whether the stored name, taken as a path below a folder, stays inside that folder: not
// empty, not absolute, no drive letter and no ".." component.
bool StaysInside(std::string_view name);

}  // namespace PackName
