// The SVG root check: find the one <svg> element the way a simple tag scanner does, read its
// attributes strictly, and accept only a size that comes out positive.
#include "platform/render/SvgRoot.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace vexlo::platform {

namespace {

using Attributes = std::map<std::string_view, std::string_view, std::less<>>;

// No more than the loader reads of one element's attributes.
constexpr std::size_t kMaxAttributes = 100;
// The loader cuts a number's text at 63 characters.
constexpr std::size_t kMaxNumberChars = 32;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsNameChar(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' ||
           c == '-' || c == '.';
}

// Where the name of an <svg> element that starts with the '<' at `at` ends, or none for another
// element (a tag scanner skips white space after the '<').
std::optional<std::size_t> SvgNameEnd(std::string_view text, std::size_t at) {
    std::size_t p = at + 1;
    while (p < text.size() && IsSpace(text[p])) ++p;
    if (text.substr(p, 3) != "svg") return std::nullopt;
    p += 3;
    if (p < text.size() && !IsSpace(text[p]) && text[p] != '>' && text[p] != '/') {
        return std::nullopt;
    }
    return p;
}

// The attribute text of the one <svg> element, between its name and the first '>' after it (a
// tag ends there, quotes or not); none with why. A '<' inside a tag starts no element, so an
// <svg> there (in a comment, say) is one the loader does not see as the reader does: refused.
std::optional<std::string_view> RootTag(std::string_view text, std::string& why) {
    std::optional<std::size_t> nameEnd;
    int found = 0;
    bool inTag = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '>') {
            inTag = false;
        } else if (text[i] == '<') {
            if (const auto end = SvgNameEnd(text, i)) {
                ++found;
                if (inTag) {
                    why = "an <svg> inside another tag or a comment";
                    return std::nullopt;
                }
                nameEnd = end;
            }
            inTag = true;
        }
    }
    if (found != 1) {
        why = found == 0 ? "no <svg> element" : "more than one <svg> element";
        return std::nullopt;
    }
    const std::size_t close = text.find('>', *nameEnd);
    if (close == std::string_view::npos) {
        why = "its <svg> tag is not closed";
        return std::nullopt;
    }
    return text.substr(*nameEnd, close - *nameEnd);
}

// name="value" or name='value' pairs apart by white space, with a '/' at the end at most.
bool ReadAttributes(std::string_view tag, Attributes& out, std::string& why) {
    const auto refuse = [&why](std::string what) {
        why = std::move(what);
        return false;
    };
    std::size_t p = 0;
    const auto skipSpace = [&] {
        while (p < tag.size() && IsSpace(tag[p])) ++p;
    };
    for (;;) {
        skipSpace();
        if (p == tag.size()) return true;
        if (tag[p] == '/') {
            ++p;
            skipSpace();
            if (p == tag.size()) return true;
            return refuse("its <svg> tag holds a stray '/'");
        }
        const std::size_t start = p;
        while (p < tag.size() && IsNameChar(tag[p])) ++p;
        const std::string_view name = tag.substr(start, p - start);
        skipSpace();
        if (name.empty() || p == tag.size() || tag[p] != '=') {
            return refuse("its <svg> attributes are not name=\"value\" pairs");
        }
        ++p;
        skipSpace();
        if (p == tag.size() || (tag[p] != '"' && tag[p] != '\'')) {
            return refuse("the <svg> attribute " + std::string(name) + " has no quoted value");
        }
        const std::size_t end = tag.find(tag[p], p + 1);
        if (end == std::string_view::npos) {
            return refuse("the <svg> attribute " + std::string(name) + " is not closed");
        }
        const std::string_view value = tag.substr(p + 1, end - p - 1);
        p = end + 1;
        if (p < tag.size() && !IsSpace(tag[p]) && tag[p] != '/') {
            return refuse("its <svg> attributes are not apart");
        }
        if (!out.emplace(name, value).second) {
            return refuse("the <svg> attribute " + std::string(name) + " is given twice");
        }
        if (out.size() > kMaxAttributes) return refuse("its <svg> tag has too many attributes");
    }
}

// The length of a plain number at the start of text (-12, 0.5, .5, 3e2), or 0.
std::size_t NumberLength(std::string_view text) {
    std::size_t p = 0;
    if (p < text.size() && text[p] == '-') ++p;
    const std::size_t whole = p;
    while (p < text.size() && IsDigit(text[p])) ++p;
    bool digits = p > whole;
    if (p < text.size() && text[p] == '.') {
        const std::size_t fraction = ++p;
        while (p < text.size() && IsDigit(text[p])) ++p;
        if (p == fraction) return 0;
        digits = true;
    }
    if (!digits) return 0;
    if (p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < text.size() && (text[q] == '-' || text[q] == '+')) ++q;
        const std::size_t exponent = q;
        while (q < text.size() && IsDigit(text[q])) ++q;
        if (q > exponent) p = q;
    }
    return p;
}

// A finite number written plainly, all of `text`; none otherwise.
std::optional<float> PlainNumber(std::string_view text) {
    if (text.empty() || text.size() > kMaxNumberChars || NumberLength(text) != text.size()) {
        return std::nullopt;
    }
    float value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A width or height attribute: a number with at most one of the units the loader knows.
struct Length {
    float value = 0;
    bool relative = false;  // a percentage, which the loader takes from the viewBox instead
};

std::optional<Length> ReadLength(std::string_view text) {
    const std::size_t n = NumberLength(text);
    const std::string_view unit = text.substr(n);
    static constexpr std::array<std::string_view, 10> kUnits = {"",   "px", "pt", "pc", "mm",
                                                                "cm", "in", "em", "ex", "%"};
    bool known = false;
    for (std::string_view u : kUnits) known = known || unit == u;
    const auto value = PlainNumber(text.substr(0, n));
    if (!known || !value) return std::nullopt;
    return Length{*value, unit == "%"};
}

// Four plain numbers apart by spaces or commas, nothing around them.
std::optional<std::array<float, 4>> ReadViewBox(std::string_view text) {
    std::array<float, 4> out{};
    std::size_t p = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i > 0) {
            const std::size_t gap = p;
            while (p < text.size() && (text[p] == ' ' || text[p] == ',')) ++p;
            if (p == gap) return std::nullopt;
        }
        const std::size_t n = NumberLength(text.substr(p));
        const auto v = PlainNumber(text.substr(p, n));
        if (!v) return std::nullopt;
        out[i] = *v;
        p += n;
    }
    if (p != text.size()) return std::nullopt;
    return out;
}

bool Sane(float w, float h) {
    return w > 0 && h > 0 && w <= SvgRoot::kMaxSide && h <= SvgRoot::kMaxSide;
}

}  // namespace

SvgRoot::Check SvgRoot::Read(std::string_view svg) {
    Check out;
    const std::optional<std::string_view> tag = RootTag(svg, out.why);
    Attributes attributes;
    if (!tag || !ReadAttributes(*tag, attributes, out.why)) return out;

    // The loader's size: a width or height attribute when there is one, else the viewBox's.
    std::optional<Length> sides[2];
    const char* names[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        const auto it = attributes.find(names[i]);
        if (it == attributes.end()) continue;
        sides[i] = ReadLength(it->second);
        if (!sides[i] || !(sides[i]->value > 0)) {
            out.why = std::string("its ") + names[i] + " is not a positive length";
            return out;
        }
    }
    std::optional<std::array<float, 4>> box;
    if (const auto it = attributes.find("viewBox"); it != attributes.end()) {
        box = ReadViewBox(it->second);
    }
    for (int i = 0; i < 2; ++i) {
        const bool absolute = sides[i] && !sides[i]->relative;
        if (!absolute && !(box && (*box)[2 + i] > 0)) {
            out.why = std::string("its ") + names[i] + " comes from neither a " + names[i] +
                      " attribute nor a viewBox";
            return out;
        }
    }
    if (box && Sane((*box)[2], (*box)[3])) {
        out.size = Vector2{(*box)[2], (*box)[3]};
    } else if (sides[0] && sides[1] && !sides[0]->relative && !sides[1]->relative &&
               Sane(sides[0]->value, sides[1]->value)) {
        out.size = Vector2{sides[0]->value, sides[1]->value};
    } else {
        out.why = "its size is out of range";
    }
    return out;
}

std::optional<std::string> SvgRoot::Stretched(std::string_view svg, int width, int height) {
    if (width <= 0 || height <= 0 || !Read(svg).size) return std::nullopt;
    std::string why;
    const std::optional<std::string_view> tag = RootTag(svg, why);
    Attributes attributes;
    if (!tag || !ReadAttributes(*tag, attributes, why) || !attributes.contains("viewBox")) {
        return std::nullopt;
    }
    std::string rebuilt = " width=\"" + std::to_string(width) + "\" height=\"" +
                          std::to_string(height) + "\" preserveAspectRatio=\"none\"";
    for (const auto& [name, value] : attributes) {
        if (name == "width" || name == "height" || name == "preserveAspectRatio") continue;
        const char quote = *(value.data() - 1);  // the value's own quote, which it cannot hold
        rebuilt += ' ';
        rebuilt += name;
        rebuilt += '=';
        rebuilt += quote;
        rebuilt += value;
        rebuilt += quote;
    }
    if (const std::size_t last = tag->find_last_not_of(" \t\r\n");
        last != std::string_view::npos && (*tag)[last] == '/') {
        rebuilt += '/';
    }
    const std::size_t at = static_cast<std::size_t>(tag->data() - svg.data());
    std::string out(svg.substr(0, at));
    out += rebuilt;
    out += svg.substr(at + tag->size());
    return out;
}

}  // namespace vexlo::platform
