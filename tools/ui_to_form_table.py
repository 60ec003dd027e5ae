#!/usr/bin/env python3
"""Turns a Designer form NAME.ui into the C++ table the Windows backend builds
its window from (platform/win32/form_table.h), as the form resource that
NAMEForm() gives the application (cmake/Forms.cmake), so that the .ui file
stays the only description of the window.

Usage: ui_to_form_table.py OUTPUT.cpp FORM.ui
"""
import os
import sys
import xml.etree.ElementTree as ET

# Qt widget classes and the control each one becomes. Promoted classes are
# resolved through their <extends> chain down to one of these.
KINDS = {
    "QLabel": "Label",
    "QLineEdit": "Edit",
    "QPushButton": "Button",
    "QAbstractSpinBox": "SpinEdit",
    "QSpinBox": "SpinEdit",
    "QStatusBar": "StatusBar",
}


ESCAPES = {"\n": "\\n", "\r": "\\r", "\t": "\\t"}


class FormError(Exception):
    pass


def cxx_u16(text):
    """A C++ UTF-16 literal, every character outside printable ASCII escaped."""
    out = []
    for ch in text:
        code = ord(ch)
        if ch in '"\\':
            out.append("\\" + ch)
        elif ch in ESCAPES:
            out.append(ESCAPES[ch])
        elif 0x20 <= code < 0x7F:
            out.append(ch)
        elif code <= 0xFFFF:
            out.append("\\u%04X" % code)
        else:
            out.append("\\U%08X" % code)
    return 'u"' + "".join(out) + '"'


def cxx_str(text):
    if not all(0x20 <= ord(c) < 0x7F and c not in '"\\' for c in text):
        raise FormError("name %r is not plain ASCII" % text)
    return '"' + text + '"'


def prop(widget, name):
    for p in widget.findall("property"):
        if p.get("name") == name:
            return p
    return None


def prop_text(widget, name, default=""):
    p = prop(widget, name)
    if p is None:
        return default
    node = p.find("string")
    if node is None:
        node = p.find("cstring")
    return default if node is None else (node.text or "")


def prop_int(widget, name, default):
    p = prop(widget, name)
    return default if p is None else int(p.find("number").text)


def geometry(widget):
    p = prop(widget, "geometry")
    if p is None:
        raise FormError("widget %s has no geometry" % widget.get("name"))
    rect = p.find("rect")
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def font(widget, inherited):
    """The widget's font: what it sets over the font it inherits."""
    family, size, bold, italic = inherited
    p = prop(widget, "font")
    if p is not None:
        f = p.find("font")
        if f.find("family") is not None:
            family = f.find("family").text
        if f.find("pointsize") is not None:
            size = int(f.find("pointsize").text)
        if f.find("bold") is not None:
            bold = f.find("bold").text == "true"
        if f.find("italic") is not None:
            italic = f.find("italic").text == "true"
    return family, size, bold, italic


def colours(widget):
    """The active group's colour roles: {"WindowText": (r, g, b), ...}."""
    p = prop(widget, "palette")
    found = {}
    if p is None:
        return found
    active = p.find("palette/active")
    for role in active.findall("colorrole") if active is not None else []:
        color = role.find("brush/color")
        found[role.get("role")] = tuple(int(color.find(c).text) for c in ("red", "green", "blue"))
    return found


def resolve_kind(widget_class, extends):
    seen = set()
    while widget_class not in KINDS:
        if widget_class in seen or widget_class not in extends:
            raise FormError("no Windows control for widget class %s" % widget_class)
        seen.add(widget_class)
        widget_class = extends[widget_class]
    return KINDS[widget_class]


def window_order(controls, tab_order):
    """The focus order first, each control right after the labels naming it
    (screen readers take a field's name from the label before it), then the
    rest in document order."""
    by_name = {c["name"]: c for c in controls}
    ordered = []
    for name in tab_order:
        for label in controls:
            if label["buddy"] == name and label not in ordered:
                ordered.append(label)
        ordered.append(by_name[name])
    ordered += [c for c in controls if c not in ordered]
    return ordered


def read_form(path):
    root = ET.parse(path).getroot()
    form_name = root.findtext("class")
    top = root.find("widget")
    extends = {c.findtext("class"): c.findtext("extends") for c in root.iter("customwidget")}
    tab_order = [t.text for t in root.iter("tabstop")]

    form_font = font(top, ("MS Sans Serif", 8, False, False))
    controls = []
    for w in top.findall("widget"):
        name = w.get("name")
        kind = resolve_kind(w.get("class"), extends)
        roles = colours(w)
        cursor = prop(w, "cursor")
        controls.append({
            "name": name,
            "kind": kind,
            "bounds": geometry(w),
            "text": prop_text(w, "text"),
            "font": font(w, form_font),
            "WindowText": roles.get("WindowText"),
            "Text": roles.get("Text"),
            "Base": roles.get("Base"),
            "hand": cursor is not None and cursor.findtext("cursorShape") == "PointingHandCursor",
            "min": prop_int(w, "minValue", prop_int(w, "minimum", 0)),
            "max": prop_int(w, "maxValue", prop_int(w, "maximum", 99)),
            "value": prop_int(w, "value", 0),
            "accessibleName": prop_text(w, "accessibleName"),
            "buddy": prop_text(w, "buddy"),
        })
    names = {c["name"] for c in controls}
    for name in tab_order:
        if name not in names:
            raise FormError("tab stop %s is not a control of %s" % (name, form_name))
    _, _, width, height = geometry(top)
    return {
        "name": form_name,
        "caption": prop_text(top, "windowTitle"),
        "size": (width, height),
        "font": form_font,
        "controls": window_order(controls, tab_order),
    }


def cxx_font(f):
    family, size, bold, italic = f
    return "{%s, %d, %s, %s}" % (cxx_u16(family), size, str(bold).lower(), str(italic).lower())


def cxx_colour(c):
    return "{true, %d, %d, %d}" % c if c else "{false, 0, 0, 0}"


def cxx_control(c):
    fields = [
        cxx_str(c["name"]),
        "TControlKind::" + c["kind"],
        "{%d, %d, %d, %d}" % c["bounds"],
        cxx_u16(c["text"]),
        cxx_font(c["font"]),
        cxx_colour(c["WindowText"]),
        cxx_colour(c["Text"]),
        cxx_colour(c["Base"]),
        str(c["hand"]).lower(),
        str(c["min"]), str(c["max"]), str(c["value"]),
        cxx_u16(c["accessibleName"]),
    ]
    return "    {" + ", ".join(fields) + "},"


def generate(form, stem):
    out = ["// Generated by tools/ui_to_form_table.py from %s.ui. Do not edit." % stem,
           '#include "%s_form.h"' % stem, "", '#include "form_table.h"', "", "namespace {", ""]
    out.append("const TControlSpec kControls[] = {")
    out += [cxx_control(c) for c in form["controls"]]
    out += ["};", ""]
    out.append("const TFormSpec kForm = {%s, %s, %d, %d, %s, kControls, %d};" % (
        cxx_str(form["name"]), cxx_u16(form["caption"]), form["size"][0], form["size"][1],
        cxx_font(form["font"]), len(form["controls"])))
    out += ["", "} // namespace", "",
            "const TFormResource& %sForm()" % stem, "{",
            "    static const TFormResource resource{kForm};",
            "    return resource;", "}", ""]
    return "\n".join(out)


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    path = argv[2]
    stem = os.path.splitext(os.path.basename(path))[0]
    try:
        cxx_str(stem)
        form = read_form(path)
    except (FormError, ET.ParseError, AttributeError, ValueError) as error:
        sys.stderr.write("ui_to_form_table.py: %s\n" % error)
        return 1
    with open(argv[1], "w", encoding="utf-8") as output:
        output.write(generate(form, stem))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
