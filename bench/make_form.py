#!/usr/bin/env python3
"""Writes a synthetic Qt Designer form of N widgets for the benchmarks.

Usage: make_form.py N OUT.ui

The form is valid for Qt's uic and its generated code compiles. It mixes
the common widget classes, nests box, grid and form layouts (grids with row
and column spans), puts the widgets on the pages of a tab widget, and adds a
table widget with about N cells, a tree widget with nested items, tab stops,
connections and the form's own signals and slots. Every kind of property
value occurs: string (translated, notr, with quotes, line breaks and
non-ASCII letters), number, double, bool, enum, set, rect, size, font,
palette, sizePolicy, iconset, cursorShape, locale and datetime.

N counts the <widget> elements, the form itself included. The output is a
pure function of N, so that runs on the same N compare.
"""

import math
import sys
from xml.sax.saxutils import escape

FORM_NAME = "BenchForm"
LEAVES_PER_GROUP = 10
GROUPS_PER_PAGE = 20
# Every so many leaves a widget becomes a data member (object prefix d_).
MEMBER_EVERY = 7


class TWriter:
    """Collects indented lines; one join at the end keeps it linear."""

    def __init__(self):
        self.lines = []
        self.depth = 0

    def line(self, text):
        self.lines.append(" " * self.depth + text)

    def open(self, text):
        self.line(text)
        self.depth += 1

    def close(self, text):
        self.depth -= 1
        self.line(text)

    def text(self):
        return "\n".join(self.lines) + "\n"


class TNames:
    """Designer's naming: label, label_2, label_3 ... per base name."""

    def __init__(self):
        self.counts = {}

    def take(self, base):
        count = self.counts.get(base, 0) + 1
        self.counts[base] = count
        return base if count == 1 else "%s_%d" % (base, count)


# Value writers: each returns the lines of one <property> element.

def prop(w, name, value_lines, stdset=True):
    w.open('<property name="%s"%s>' % (name, "" if stdset else ' stdset="0"'))
    for text in value_lines:
        w.line(text)
    w.close("</property>")


def string_value(text, notr=False):
    attribute = ' notr="true"' if notr else ""
    return ["<string%s>%s</string>" % (attribute, escape(text))]


def rect_value(x, y, width, height):
    return ["<rect>", " <x>%d</x>" % x, " <y>%d</y>" % y,
            " <width>%d</width>" % width, " <height>%d</height>" % height, "</rect>"]


def size_value(width, height):
    return ["<size>", " <width>%d</width>" % width, " <height>%d</height>" % height, "</size>"]


def color_lines(red, green, blue, alpha=255):
    return ['<color alpha="%d">' % alpha, " <red>%d</red>" % red,
            " <green>%d</green>" % green, " <blue>%d</blue>" % blue, "</color>"]


def brush_value(red, green, blue):
    return (['<brush brushstyle="SolidPattern">']
            + [" " + text for text in color_lines(red, green, blue)] + ["</brush>"])


def font_value(index):
    return ["<font>", " <family>DejaVu Sans</family>", " <pointsize>%d</pointsize>" % (8 + index % 6),
            " <weight>%d</weight>" % (75 if index % 2 else 50), " <italic>%s</italic>" % bool_text(index % 3 == 0),
            " <bold>%s</bold>" % bool_text(index % 2 == 1), " <underline>false</underline>",
            " <strikeout>false</strikeout>", " <kerning>true</kerning>",
            " <stylestrategy>PreferAntialias</stylestrategy>", "</font>"]


def palette_value(index):
    lines = ["<palette>"]
    for group in ("active", "inactive", "disabled"):
        lines.append(" <%s>" % group)
        for role, shift in (("WindowText", 0), ("Button", 80)):
            lines.append('  <colorrole role="%s">' % role)
            lines += ["   " + text for text in brush_value((index * 37 + shift) % 256, (index * 11) % 256, shift)]
            lines.append("  </colorrole>")
        lines.append(" </%s>" % group)
    lines.append("</palette>")
    return lines


def size_policy_value(horizontal, vertical, stretch):
    return ['<sizepolicy hsizetype="%s" vsizetype="%s">' % (horizontal, vertical),
            " <horstretch>%d</horstretch>" % stretch, " <verstretch>0</verstretch>", "</sizepolicy>"]


def iconset_value(index):
    return ['<iconset resource="bench.qrc">', " <normaloff>:/icons/icon_%d.png</normaloff>" % (index % 5),
            " <normalon>:/icons/icon_%d_on.png</normalon>" % (index % 5),
            " <disabledoff>:/icons/icon_disabled.png</disabledoff>", "</iconset>"]


def datetime_value(index):
    return ["<datetime>", " <hour>%d</hour>" % (index % 24), " <minute>%d</minute>" % (index % 60),
            " <second>0</second>", " <year>%d</year>" % (2000 + index % 30),
            " <month>%d</month>" % (1 + index % 12), " <day>%d</day>" % (1 + index % 28), "</datetime>"]


def bool_text(flag):
    return "true" if flag else "false"


def label_text(index):
    """Plain, quoted, multi-line and non-ASCII texts in turn."""
    kind = index % 4
    if kind == 0:
        return "Label %d:" % index
    if kind == 1:
        return 'The "value" %d' % index
    if kind == 2:
        return "First line %d\nsecond line" % index
    return "Gr\u00f6\u00dfe %d \u00b0C" % index


class TFormMaker:
    """Walks the plan of the form once, writing as it goes."""

    def __init__(self, total):
        self.total = max(total, 5)
        self.w = TWriter()
        self.names = TNames()
        self.widgets = 0
        self.leaves = 0
        self.tab_stops = []
        self.connections = []
        self.last_line_edit = None

    # -- widgets ---------------------------------------------------------

    def widget_name(self, base):
        name = self.names.take(base)
        if base not in ("tab", "groupBox", "frame") and self.leaves % MEMBER_EVERY == 0:
            name = "d_" + name
        return name

    def open_widget(self, class_name, name):
        self.widgets += 1
        self.w.open('<widget class="%s" name="%s">' % (class_name, name))

    def common_properties(self, index):
        """The rarer property kinds, spread over the leaves."""
        w = self.w
        if index % 6 == 0:
            prop(w, "sizePolicy", size_policy_value("Preferred", "Fixed", index % 3))
        if index % 9 == 0:
            prop(w, "font", font_value(index))
        if index % 11 == 0:
            prop(w, "minimumSize", size_value(20 + index % 40, 20))
        if index % 13 == 0:
            prop(w, "palette", palette_value(index))
        if index % 17 == 0:
            prop(w, "geometry", rect_value(index % 50, index % 30, 120, 24))
        if index % 19 == 0:
            prop(w, "locale", ['<locale language="German" country="Germany"/>'])
        if index % 10 == 3:
            prop(w, "toolTip", string_value('Tip "%d"\nwith a second line' % index))
        if index % 23 == 0:
            prop(w, "enabled", ["<bool>false</bool>"])

    def leaf(self):
        """One widget of the rotating leaf classes; returns its name and class."""
        index = self.leaves
        kind = index % 11
        writers = [self.label, self.line_edit, self.push_button, self.check_box, self.spin_box,
                   self.double_spin_box, self.combo_box, self.date_time_edit, self.line, self.slider,
                   self.radio_button]
        name, class_name = writers[kind](index)
        self.leaves += 1
        return name, class_name

    def label(self, index):
        name = self.widget_name("label")
        self.open_widget("QLabel", name)
        prop(self.w, "text", string_value(label_text(index)))
        prop(self.w, "alignment", ["<set>Qt::AlignRight|Qt::AlignTrailing|Qt::AlignVCenter</set>"])
        if index % 2:
            prop(self.w, "wordWrap", ["<bool>true</bool>"])
        self.common_properties(index)
        self.w.close("</widget>")
        return name, "QLabel"

    def line_edit(self, index):
        name = self.widget_name("lineEdit")
        self.open_widget("QLineEdit", name)
        prop(self.w, "text", string_value("value %d" % index, notr=index % 3 == 0))
        prop(self.w, "maxLength", ["<number>%d</number>" % (10 + index % 90)])
        prop(self.w, "placeholderText", string_value("Enter a value"))
        if index % 4 == 0:
            prop(self.w, "echoMode", ["<enum>QLineEdit::Password</enum>"])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        self.last_line_edit = name
        return name, "QLineEdit"

    def push_button(self, index):
        name = self.widget_name("pushButton")
        self.open_widget("QPushButton", name)
        prop(self.w, "cursor", ["<cursorShape>PointingHandCursor</cursorShape>"])
        prop(self.w, "text", string_value("&Apply %d" % index))
        prop(self.w, "icon", iconset_value(index))
        prop(self.w, "iconSize", size_value(16, 16))
        prop(self.w, "autoDefault", ["<bool>false</bool>"])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        self.connections.append((name, "clicked()", FORM_NAME, "refresh()"))
        return name, "QPushButton"

    def check_box(self, index):
        name = self.widget_name("checkBox")
        self.open_widget("QCheckBox", name)
        prop(self.w, "text", string_value("Option %d" % index))
        prop(self.w, "checked", ["<bool>%s</bool>" % bool_text(index % 2 == 0)])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        if self.last_line_edit:
            self.connections.append((name, "toggled(bool)", self.last_line_edit, "setEnabled(bool)"))
        return name, "QCheckBox"

    def spin_box(self, index):
        name = self.widget_name("spinBox")
        self.open_widget("QSpinBox", name)
        prop(self.w, "suffix", string_value(" px", notr=True))
        prop(self.w, "minimum", ["<number>-%d</number>" % (index % 10)])
        prop(self.w, "maximum", ["<number>%d</number>" % (100 + index)])
        prop(self.w, "value", ["<number>%d</number>" % (index % 100)])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        self.connections.append((name, "valueChanged(int)", FORM_NAME, "applyValue(int)"))
        return name, "QSpinBox"

    def double_spin_box(self, index):
        name = self.widget_name("doubleSpinBox")
        self.open_widget("QDoubleSpinBox", name)
        prop(self.w, "decimals", ["<number>3</number>"])
        prop(self.w, "maximum", ["<double>%d.5</double>" % (1000 + index)])
        prop(self.w, "singleStep", ["<double>0.125</double>"])
        prop(self.w, "value", ["<double>%d.25</double>" % (index % 1000)])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        return name, "QDoubleSpinBox"

    def combo_box(self, index):
        name = self.widget_name("comboBox")
        self.open_widget("QComboBox", name)
        prop(self.w, "editable", ["<bool>%s</bool>" % bool_text(index % 2 == 1)])
        for item in range(3):
            self.w.open("<item>")
            prop(self.w, "text", string_value("Choice %d.%d" % (index, item), notr=item == 2))
            self.w.close("</item>")
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        return name, "QComboBox"

    def date_time_edit(self, index):
        name = self.widget_name("dateTimeEdit")
        self.open_widget("QDateTimeEdit", name)
        prop(self.w, "dateTime", datetime_value(index))
        prop(self.w, "displayFormat", string_value("yyyy-MM-dd HH:mm", notr=True))
        prop(self.w, "calendarPopup", ["<bool>true</bool>"])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        return name, "QDateTimeEdit"

    def line(self, index):
        name = self.widget_name("line")
        self.open_widget("Line", name)
        orientation = "Qt::Horizontal" if index % 2 else "Qt::Vertical"
        prop(self.w, "orientation", ["<enum>%s</enum>" % orientation])
        if index % 3 == 0:
            prop(self.w, "frameShadow", ["<enum>QFrame::Plain</enum>"])
        self.w.close("</widget>")
        return name, "Line"

    def slider(self, index):
        name = self.widget_name("horizontalSlider")
        self.open_widget("QSlider", name)
        prop(self.w, "maximum", ["<number>%d</number>" % (50 + index % 50)])
        prop(self.w, "orientation", ["<enum>Qt::Horizontal</enum>"])
        prop(self.w, "tickPosition", ["<enum>QSlider::TicksBelow</enum>"])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        return name, "QSlider"

    def radio_button(self, index):
        name = self.widget_name("radioButton")
        self.open_widget("QRadioButton", name)
        prop(self.w, "text", string_value("Choice &%d" % index))
        prop(self.w, "checked", ["<bool>%s</bool>" % bool_text(index % 5 == 0)])
        self.common_properties(index)
        self.w.close("</widget>")
        self.tab_stops.append(name)
        return name, "QRadioButton"

    def room(self):
        return self.widgets < self.total

    # -- layouts ---------------------------------------------------------

    def open_layout(self, class_name, base, margins=None, spacing=None):
        name = self.names.take(base)
        self.w.open('<layout class="%s" name="%s">' % (class_name, name))
        if spacing is not None:
            prop(self.w, "spacing", ["<number>%d</number>" % spacing])
        if margins is not None:
            for side, value in zip(("leftMargin", "topMargin", "rightMargin", "bottomMargin"), margins):
                if value is not None:
                    prop(self.w, side, ["<number>%d</number>" % value])
        return name

    def spacer_item(self, orientation, attributes=""):
        w = self.w
        horizontal = orientation == "Qt::Horizontal"
        w.open("<item%s>" % attributes)
        w.open('<spacer name="%s">' % self.names.take("horizontalSpacer" if horizontal else "verticalSpacer"))
        prop(w, "orientation", ["<enum>%s</enum>" % orientation])
        if horizontal:
            prop(w, "sizeType", ["<enum>QSizePolicy::Fixed</enum>"])
        prop(w, "sizeHint", size_value(40 if horizontal else 20, 20 if horizontal else 40), stdset=False)
        w.close("</spacer>")
        w.close("</item>")

    def leaf_item(self, attributes=""):
        self.w.open("<item%s>" % attributes)
        self.leaf()
        self.w.close("</item>")

    def box_items(self, count, nested_class):
        """Leaves one per item; every fourth item a nested box of two."""
        placed = 0
        while placed < count and self.room():
            if placed % 4 == 3 and placed + 1 < count:
                self.w.open("<item>")
                self.open_layout(nested_class, "horizontalLayout" if nested_class == "QHBoxLayout"
                                 else "verticalLayout", spacing=2)
                for _ in range(2):
                    if self.room():
                        self.leaf_item()
                self.w.close("</layout>")
                self.w.close("</item>")
                placed += 2
            else:
                self.leaf_item()
                placed += 1

    def grid_items(self, count):
        """Two columns; every third row one leaf across both."""
        row = placed = 0
        while placed < count and self.room():
            if row % 3 == 2:
                self.leaf_item(' row="%d" column="0" colspan="2"' % row)
                placed += 1
            else:
                for column in range(2):
                    if placed < count and self.room():
                        self.leaf_item(' row="%d" column="%d"' % (row, column))
                        placed += 1
            row += 1
        self.spacer_item("Qt::Vertical", ' row="%d" column="0"' % row)

    def form_items(self, count):
        """A label and a field per row, as Designer writes form layouts."""
        row = placed = 0
        while placed < count and self.room():
            self.leaf_item(' row="%d" column="0"' % row)
            placed += 1
            if placed < count and self.room():
                self.leaf_item(' row="%d" column="1"' % row)
                placed += 1
            row += 1

    def group(self, index, attributes):
        """A group box or frame holding a layout of leaves."""
        w = self.w
        w.open("<item%s>" % attributes)
        if index % 2 == 0:
            self.open_widget("QGroupBox", self.names.take("groupBox"))
            prop(w, "title", string_value("Group %d" % index))
            prop(w, "checkable", ["<bool>%s</bool>" % bool_text(index % 4 == 2)])
            prop(w, "alignment", ["<set>Qt::AlignLeading|Qt::AlignVCenter</set>"])
        else:
            self.open_widget("QFrame", self.names.take("frame"))
            prop(w, "frameShape", ["<enum>QFrame::StyledPanel</enum>"])
            prop(w, "frameShadow", ["<enum>QFrame::Raised</enum>"])
        kind = index % 4
        if kind == 0:
            self.open_layout("QVBoxLayout", "verticalLayout", margins=(6, 6, 6, 6), spacing=4)
            self.box_items(LEAVES_PER_GROUP, "QHBoxLayout")
            self.spacer_item("Qt::Vertical")
        elif kind == 1:
            self.open_layout("QHBoxLayout", "horizontalLayout", margins=(9, None, None, None))
            self.box_items(LEAVES_PER_GROUP, "QVBoxLayout")
            self.spacer_item("Qt::Horizontal")
        elif kind == 2:
            self.open_layout("QGridLayout", "gridLayout", margins=(3, 3, 3, 3), spacing=2)
            self.grid_items(LEAVES_PER_GROUP)
        else:
            self.open_layout("QFormLayout", "formLayout")
            self.form_items(LEAVES_PER_GROUP)
        w.close("</layout>")
        w.close("</widget>")
        w.close("</item>")

    def page(self, page_index, first_group):
        """One tab page: a grid of groups in blocks of four with spans."""
        w = self.w
        self.open_widget("QWidget", self.names.take("tab"))
        w.open('<attribute name="title">')
        w.line(string_value("Page %d" % (page_index + 1))[0])
        w.close("</attribute>")
        self.open_layout("QGridLayout", "gridLayout")
        group = first_group
        row = 0
        while group < first_group + GROUPS_PER_PAGE and self.room():
            slots = [' row="%d" column="0" rowspan="2"' % row, ' row="%d" column="1"' % row,
                     ' row="%d" column="1"' % (row + 1), ' row="%d" column="0" colspan="2"' % (row + 2)]
            for attributes in slots:
                if group < first_group + GROUPS_PER_PAGE and self.room():
                    self.group(group, attributes)
                    group += 1
            row += 3
        self.spacer_item("Qt::Vertical", ' row="%d" column="0"' % row)
        w.close("</layout>")
        w.close("</widget>")
        return group

    # -- item widgets ----------------------------------------------------

    def table(self):
        """About as many cells as the form has widgets, headers included."""
        w = self.w
        columns = max(1, int(math.sqrt(self.total)))
        rows = max(1, self.total // columns)
        w.open("<item>")
        self.open_widget("QTableWidget", "tableWidget")
        prop(w, "alternatingRowColors", ["<bool>true</bool>"])
        for row in range(rows):
            w.open("<row>")
            prop(w, "text", string_value("Row %d" % row))
            w.close("</row>")
        for column in range(columns):
            w.open("<column>")
            prop(w, "text", string_value("Column %d" % column))
            if column % 3 == 0:
                prop(w, "toolTip", string_value("Column tip %d" % column))
            w.close("</column>")
        cell = 0
        for row in range(rows):
            for column in range(columns):
                w.open('<item row="%d" column="%d">' % (row, column))
                prop(w, "text", string_value("%d,%d" % (row, column)))
                if cell % 5 == 0:
                    prop(w, "textAlignment", ["<set>AlignCenter</set>"])
                if cell % 7 == 0:
                    prop(w, "foreground", brush_value(cell % 256, 0, 0))
                if cell % 11 == 0:
                    prop(w, "checkState", ["<enum>Checked</enum>"])
                w.close("</item>")
                cell += 1
        w.close("</widget>")
        w.close("</item>")
        self.tab_stops.append("tableWidget")

    def tree_item(self, index, depth):
        w = self.w
        w.open("<item>")
        prop(w, "text", string_value("Node %d" % index))
        if index % 4 == 0:
            prop(w, "toolTip", string_value("Node tip %d" % index))
        prop(w, "text", string_value(str(index * 3)))
        if index % 3 == 0:
            prop(w, "background", brush_value(0, index % 256, 0))
        if index % 5 == 0:
            prop(w, "flags", ["<set>ItemIsSelectable|ItemIsEditable|ItemIsEnabled</set>"])
        if depth < 2:
            for child in range(2 if depth == 0 else 1):
                self.tree_item(index * 10 + child, depth + 1)
        w.close("</item>")

    def tree(self):
        w = self.w
        w.open("<item>")
        self.open_widget("QTreeWidget", "treeWidget")
        prop(w, "columnCount", ["<number>2</number>"])
        for title in ("Name", "Value"):
            w.open("<column>")
            prop(w, "text", string_value(title))
            w.close("</column>")
        for index in range(max(1, self.total // 20)):
            self.tree_item(index, 0)
        w.close("</widget>")
        w.close("</item>")
        self.tab_stops.append("treeWidget")

    # -- the whole form --------------------------------------------------

    def header(self):
        w = self.w
        w.line('<?xml version="1.0" encoding="UTF-8"?>')
        w.open('<ui version="4.0">')
        w.line("<class>%s</class>" % FORM_NAME)
        self.open_widget("QWidget", FORM_NAME)
        prop(w, "geometry", rect_value(0, 0, 1024, 768))
        prop(w, "windowTitle", string_value("Benchmark form"))
        prop(w, "windowOpacity", ["<double>0.95</double>"])
        prop(w, "locale", ['<locale language="English" country="UnitedStates"/>'])
        prop(w, "font", font_value(1))
        prop(w, "palette", palette_value(1))
        self.open_layout("QVBoxLayout", "mainLayout", margins=(9, 9, 9, 9), spacing=6)

    def tab_widget(self):
        w = self.w
        w.open("<item>")
        self.open_widget("QTabWidget", "tabWidget")
        prop(w, "currentIndex", ["<number>0</number>"])
        # Room for the table and the tree, which close the form.
        self.total -= 2
        page = group = 0
        while self.room():
            group = self.page(page, group)
            page += 1
        self.total += 2
        w.close("</widget>")
        w.close("</item>")

    def footer(self):
        w = self.w
        w.close("</layout>")
        w.close("</widget>")
        w.open("<tabstops>")
        for name in self.tab_stops:
            w.line("<tabstop>%s</tabstop>" % name)
        w.close("</tabstops>")
        w.line("<resources/>")
        w.open("<connections>")
        for number, (sender, signal, receiver, slot) in enumerate(self.connections):
            w.open("<connection>")
            w.line("<sender>%s</sender>" % sender)
            w.line("<signal>%s</signal>" % signal)
            w.line("<receiver>%s</receiver>" % receiver)
            w.line("<slot>%s</slot>" % slot)
            if number % 2 == 0:
                w.open("<hints>")
                for kind in ("sourcelabel", "destinationlabel"):
                    w.line('<hint type="%s"><x>%d</x><y>%d</y></hint>' % (kind, number % 500, 20))
                w.close("</hints>")
            w.close("</connection>")
        w.close("</connections>")
        w.open("<slots>")
        w.line("<signal>valuesChanged(int)</signal>")
        w.line("<slot>refresh()</slot>")
        w.line("<slot>applyValue(int)</slot>")
        w.close("</slots>")
        w.close("</ui>")

    def make(self):
        self.header()
        self.tab_widget()
        self.table()
        self.tree()
        self.footer()
        return self.w.text()


def main(argv):
    if len(argv) != 3 or not argv[1].isdigit():
        sys.stderr.write("usage: make_form.py N OUT.ui\n")
        return 2
    text = TFormMaker(int(argv[1])).make()
    with open(argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
