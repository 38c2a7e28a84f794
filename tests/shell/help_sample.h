#pragma once
// A help file with every construct of the format and the mistakes it must
// survive, shared by the reader's and the window's tests.

namespace daybrim::testing {

inline constexpr const char* HELP_SAMPLE =
    "# a comment before the first topic\n"
    "stray text before any topic\n"
    "= Contents\r\n"
    "keywords: index; Contents\n"
    "Welcome to <the> help. See [[Second topic]] and [[Nowhere]].\n"
    "\n"
    "= Second topic\n"
    "KEYWORDS: How do I?;  ; questions \n"
    "keywords: more\n"
    "First line of a paragraph\n"
    "goes on here.\n"
    "# a comment inside a topic\n"
    "- an item with [[Contents|a link home]]\n"
    "continued\n"
    "- another item\n"
    "\n"
    "  1/5: an example line\n"
    "  second & example\n"
    "keywords: not a keyword line here\n"
    "=not a heading\n"
    "\n"
    "= \n";

}  // namespace daybrim::testing
