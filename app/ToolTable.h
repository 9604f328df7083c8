#pragma once
// `tankyard tool table NAME`: prints the parsed rows of "Table/NAME" as JSON lines, one row per
// line, keys in header order, integers and floats as JSON numbers and texts as strings.
// Needs no window. Returns 0, or 1 when the table file cannot be read.
#include <iosfwd>
#include <string>

namespace app {

int RunToolTable(const std::string& name);
// The same, writing rows to `out` and problems to `err` (tests read both).
int RunToolTable(const std::string& name, std::ostream& out, std::ostream& err);

}  // namespace app
