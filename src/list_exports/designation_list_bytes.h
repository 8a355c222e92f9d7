#pragma once

// A byte of a list of designations as written (each designation and a
// blank) as the export files write it: a blank becomes "," and "_" a blank,
// so that a designation's own words stay together.
constexpr char designation_list_byte(char c) {
    return c == ' ' ? ',' : c == '_' ? ' ' : c;
}
