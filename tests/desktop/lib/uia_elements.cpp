/*
 * Turns UI Automation providers into JSON text. describe() writes one element with the name of its
 * top level, review() a window and its descendants as a flat array in which the depth keeps the
 * tree. Both build on fields(), whose property values pass through property() and variant() to
 * become JSON. What a provider fails to give becomes null or is left out, so the text around it
 * stays whole. No state is kept between calls.
 */
#include "uia_elements.h"

#include <wrl/client.h>

#include <cstdio>
#include <vector>

using Microsoft::WRL::ComPtr;

// MinGW-w64's headers up to 10.0 (Debian 12) leave out the Value pattern's
// interface, which 12.0 (Debian 13) declares; its layout and id are
// Windows' own. A COM interface is released, never deleted: it has no
// virtual destructor.
#ifndef __IValueProvider_INTERFACE_DEFINED__
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
struct IValueProvider : public IUnknown {
    // Calls go by position in the interface's function table, so all three stay declared in this
    // order though only get_Value() is used.
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) = 0;
};
#pragma GCC diagnostic pop
__CRT_UUID_DECL(IValueProvider, 0xc7935180, 0x6fb3, 0x4201, 0xb1, 0x74, 0x7d, 0xf7, 0x3a, 0xdb,
                0xf6, 0x4a)
#endif

namespace uia_elements {
namespace {

// A review walks no further: the main window has some thirty elements.
constexpr int mostElements = 500;

std::string utf8(const wchar_t* text, int length) {
    // The first call only measures. As the length is passed, no terminator is counted or written;
    // for an empty text both calls return 0 and the result is empty.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string property(IRawElementProviderSimple* element, PROPERTYID id) {
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetPropertyValue(id, &value))) {
        return "null";
    }
    std::string text = variant(value);
    // Frees the string a VT_BSTR holds, which variant() has already copied.
    VariantClear(&value);
    return text;
}

// The Value pattern's text as a field, which a screen reader reads after
// an edit box's name; nothing for an element without it.
std::string valueField(IRawElementProviderSimple* element) {
    ComPtr<IUnknown> pattern;
    ComPtr<IValueProvider> provider;
    BSTR text = nullptr;
    // Each step needs the one before it. A provider may report success and still give no pattern,
    // its way of saying that the element lacks it, hence the null test.
    if (FAILED(element->GetPatternProvider(UIA_ValuePatternId, &pattern)) || !pattern ||
        FAILED(pattern.As(&provider)) || FAILED(provider->get_Value(&text))) {
        return {};
    }
    std::string field = ", \"value\": " + json(text);
    SysFreeString(text);
    return field;
}

std::string rectangle(IRawElementProviderFragment* fragment) {
    UiaRect area{};
    if (FAILED(fragment->get_BoundingRectangle(&area))) {
        return "null";
    }
    char text[96];
    std::snprintf(text, sizeof text, "[%.0f, %.0f, %.0f, %.0f]", area.left, area.top, area.width,
                  area.height);
    return text;
}

ComPtr<IRawElementProviderFragment> fragmentOf(IRawElementProviderSimple* element) {
    ComPtr<IRawElementProviderFragment> fragment;
    // The result can go unchecked: a failed QueryInterface() leaves the pointer null, and the
    // callers test that.
    element->QueryInterface(IID_PPV_ARGS(&fragment));
    return fragment;
}

ComPtr<IRawElementProviderFragment> neighbour(IRawElementProviderFragment* fragment,
                                              NavigateDirection direction) {
    ComPtr<IRawElementProviderFragment> found;
    // Success with a null pointer means that there is no such neighbour; callers see that and a
    // failure alike.
    if (FAILED(fragment->Navigate(direction, &found))) {
        return nullptr;
    }
    return found;
}

std::string topLevelName(ComPtr<IRawElementProviderFragment> fragment) {
    // Climbs until an element has no parent; the bound ends the climb even if the parents form a
    // circle.
    for (int step = 0; step < mostElements; ++step) {
        ComPtr<IRawElementProviderFragment> parent =
            neighbour(fragment.Get(), NavigateDirection_Parent);
        if (!parent) {
            break;
        }
        fragment = parent;
    }
    ComPtr<IRawElementProviderSimple> top;
    fragment.As(&top);
    return top ? property(top.Get(), UIA_NamePropertyId) : "null";
}

std::string fields(IRawElementProviderSimple* element) {
    // No braces here, so that callers can put the depth before these fields and the window after
    // them.
    std::string text = "\"controlType\": " + property(element, UIA_ControlTypePropertyId) +
                       ", \"name\": " + property(element, UIA_NamePropertyId) +
                       ", \"description\": " + property(element, UIA_FullDescriptionPropertyId) +
                       valueField(element) +
                       ", \"offscreen\": " + property(element, UIA_IsOffscreenPropertyId);
    if (ComPtr<IRawElementProviderFragment> fragment = fragmentOf(element)) {
        text += ", \"rect\": " + rectangle(fragment.Get());
    }
    return text;
}

// Adds a child before going into its own children. found is shared by all levels and already holds
// the window, so the limit of 500 counts the whole review. An element without
// IRawElementProviderSimple is not listed, yet its children are still walked, one depth further
// down.
void walk(IRawElementProviderFragment* fragment, int depth, std::vector<std::string>& found) {
    for (ComPtr<IRawElementProviderFragment> child =
             neighbour(fragment, NavigateDirection_FirstChild);
         child && found.size() < mostElements;
         child = neighbour(child.Get(), NavigateDirection_NextSibling)) {
        ComPtr<IRawElementProviderSimple> element;
        if (SUCCEEDED(child.As(&element))) {
            found.push_back("{\"depth\": " + std::to_string(depth) + ", " + fields(element.Get()) +
                            "}");
        }
        walk(child.Get(), depth + 1, found);
    }
}

} // namespace

std::string json(const std::wstring& text) {
    std::string quoted = "\"";
    // Escaping byte by byte works in UTF-8, as the bytes of a longer character are all 0x80 or
    // above. The cast below matters where char is signed: 0xD0, the first byte of a Cyrillic "А",
    // would be -48 and pass for a control character.
    for (const char byte : utf8(text.c_str(), static_cast<int>(text.size()))) {
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += byte;
        } else if (static_cast<unsigned char>(byte) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(byte));
            quoted += escaped;
        } else {
            quoted += byte;
        }
    }
    return quoted + "\"";
}

std::string json(const wchar_t* text) {
    return text == nullptr ? std::string("null") : json(std::wstring(text));
}

std::string variant(const VARIANT& value) {
    switch (value.vt) {
    case VT_BSTR:
        return json(std::wstring(value.bstrVal, SysStringLen(value.bstrVal)));
    case VT_I4:
        return std::to_string(value.lVal);
    case VT_BOOL:
        // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
        return value.boolVal != VARIANT_FALSE ? "true" : "false";
    default:
        return "null";
    }
}

std::string describe(IRawElementProviderSimple* element) {
    if (element == nullptr) {
        return "null";
    }
    std::string text = "{";
    text += fields(element);
    if (ComPtr<IRawElementProviderFragment> fragment = fragmentOf(element)) {
        text += ", \"window\": " + topLevelName(fragment);
    }
    return text + "}";
}

std::string review(IRawElementProviderSimple* window) {
    std::vector<std::string> found{"{\"depth\": 0, " + fields(window) + "}"};
    if (ComPtr<IRawElementProviderFragment> fragment = fragmentOf(window)) {
        walk(fragment.Get(), 1, found);
    }
    std::string text = "[";
    for (const std::string& element : found) {
        // Before the first element the text is the bracket alone, so a size of 1 means no comma
        // yet.
        text += (text.size() > 1 ? ", " : "") + element;
    }
    return text + "]";
}

} // namespace uia_elements
