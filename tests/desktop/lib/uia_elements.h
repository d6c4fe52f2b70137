#pragma once

// What a screen reader reads of the program's UI Automation elements, asked
// of the program's own providers on its GUI thread and written as JSON for
// the check that reads the recorder's file (uia_recorder.cpp).

#include <windows.h>

// Not <uiautomation.h>: MinGW-w64's (11.0, Debian 12) names a parameter "new",
// which C++ refuses.
#include <uiautomationclient.h>

#include <string>

namespace uia_elements {

// Text as a JSON string, quoted, in UTF-8.
std::string json(const std::wstring& text);
std::string json(const wchar_t* text);

// One element: {"controlType": N, "name": "…", "description": "…",
// "value": "…" (where it has the Value pattern), "offscreen": B,
// "rect": [left, top, width, height], "window": "…" (its top level's name)}.
std::string describe(IRawElementProviderSimple* element);

// A variant as JSON: a string, a number, a truth value or null.
std::string variant(const VARIANT& value);

// The window's elements as a screen reader's review walks them, parent
// before children, each as describe() has it with its "depth": a JSON array.
std::string review(IRawElementProviderSimple* window);

} // namespace uia_elements
