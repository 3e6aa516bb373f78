#ifndef FORMWRIGHT_TESTS_PROPERTY_DUMP_H
#define FORMWRIGHT_TESTS_PROPERTY_DUMP_H

// The state of a built form as lines of text, one per object and property,
// so that a form built by generated code and the same form built by Qt's
// own loader can be compared line by line. Shared by the test and by the
// program it compiles from the generated statements; needs only QtWidgets.

#include <QtWidgets>

#include <algorithm>

namespace TPropertyDump {

inline QString Color_Text(const QColor &color)
{
  return color.name(QColor::HexArgb);
}

inline QString Brush_Text(const QBrush &brush)
{
  return QString("brush(%1,%2)").arg(int(brush.style())).arg(Color_Text(brush.color()));
}

inline QString Palette_Text(const QPalette &palette)
{
  QStringList texts;
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role)
      texts << Brush_Text(palette.brush(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
  return texts.join(' ');
}

// toString() leaves the style strategy out, which carries antialiasing.
inline QString Font_Text(const QFont &font)
{
  return font.toString() + " strategy " + QString::number(int(font.styleStrategy()));
}

inline QString Icon_Text(const QIcon &icon)
{
  return icon.isNull() ? QString("icon(null)") : QString("icon");
}

// A property value as text; value classes that have no useful toString are
// spelled out.
inline QString Value_Text(const QVariant &value)
{
  switch (int(value.userType())) {
  case QMetaType::QFont: return Font_Text(value.value<QFont>());
  case QMetaType::QPalette: return Palette_Text(value.value<QPalette>());
  case QMetaType::QBrush: return Brush_Text(value.value<QBrush>());
  case QMetaType::QColor: return Color_Text(value.value<QColor>());
  case QMetaType::QCursor: return QString("cursor(%1)").arg(int(value.value<QCursor>().shape()));
  case QMetaType::QLocale: return value.toLocale().name();
  case QMetaType::QIcon: return Icon_Text(value.value<QIcon>());
  case QMetaType::QSizePolicy: {
    const QSizePolicy policy = value.value<QSizePolicy>();
    return QString("policy(%1,%2,%3,%4)")
        .arg(int(policy.horizontalPolicy()))
        .arg(int(policy.verticalPolicy()))
        .arg(policy.horizontalStretch())
        .arg(policy.verticalStretch());
  }
  case QMetaType::QRect: {
    const QRect r = value.toRect();
    return QString("rect(%1,%2,%3,%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  }
  case QMetaType::QSize: return QString("size(%1,%2)").arg(value.toSize().width()).arg(value.toSize().height());
  case QMetaType::Double: return QString::number(value.toDouble(), 'g', 17);
  default: break;
  }
  // One line per property, also for texts of several lines.
  return QString("%1:%2").arg(value.typeName(), value.toString().replace('\n', "\\n"));
}

// The widget's actions in order: separators and the actions of menus by
// kind, since they have no names of their own.
inline QString Action_Names(const QWidget *widget)
{
  QStringList names;
  for (const QAction *action : widget->actions()) {
    if (action->isSeparator())
      names << "separator";
    else if (action->menu())
      names << "menu " + action->menu()->objectName();
    else
      names << action->objectName();
  }
  return names.join(',');
}

inline void Dump_Tree_Item(QStringList &lines, const QString &path, const QTreeWidgetItem *item)
{
  lines << path + ".flags = " + QString::number(int(item->flags()));
  for (int column = 0; column < item->columnCount(); ++column) {
    const QString prefix = QString("%1[%2].").arg(path).arg(column);
    lines << prefix + "text = " + item->text(column) << prefix + "toolTip = " + item->toolTip(column)
          << prefix + "font = " + Font_Text(item->font(column))
          << prefix + "foreground = " + Brush_Text(item->foreground(column))
          << prefix + "icon = " + Icon_Text(item->icon(column));
  }
}

inline void Dump_Items(QStringList &lines, const QObject *object)
{
  const QString name = object->objectName();
  if (const auto *list = qobject_cast<const QListWidget *>(object)) {
    for (int i = 0; i < list->count(); ++i) {
      const QListWidgetItem *item = list->item(i);
      const QString prefix = QString("%1.item%2.").arg(name).arg(i);
      lines << prefix + "text = " + item->text() << prefix + "background = " + Brush_Text(item->background())
            << prefix + "flags = " + QString::number(int(item->flags()));
    }
  }
  if (const auto *tree = qobject_cast<const QTreeWidget *>(object)) {
    Dump_Tree_Item(lines, name + ".header", tree->headerItem());
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
      Dump_Tree_Item(lines, QString("%1.item%2").arg(name).arg(i), tree->topLevelItem(i));
  }
}

// Every named object below and including the form, sorted by name; per
// object its class, its properties (but not the ones a layout pass or the
// window system changes) and its dynamic properties.
inline QStringList Dump(QWidget *form)
{
  static const QStringList skipped = {"geometry", "frameGeometry", "normalGeometry", "pos", "x", "y", "rect",
                                      "childrenRect", "childrenRegion", "frameSize", "sizeHint",
                                      "minimumSizeHint", "winId", "visible", "hidden"};
  QList<QObject *> objects = form->findChildren<QObject *>();
  objects.prepend(form);
  std::stable_sort(objects.begin(), objects.end(),
                   [](const QObject *a, const QObject *b) { return a->objectName() < b->objectName(); });
  QStringList lines;
  for (const QObject *object : objects) {
    const QString name = object->objectName();
    if (name.isEmpty() || name.startsWith("qt_"))
      continue;
    const QMetaObject *meta = object->metaObject();
    lines << name + " is " + meta->className();
    for (int i = 0; i < meta->propertyCount(); ++i) {
      const QMetaProperty property = meta->property(i);
      if (!skipped.contains(property.name()))
        lines << QString("%1.%2 = %3").arg(name, property.name(), Value_Text(property.read(object)));
    }
    for (const QByteArray &dynamic : object->dynamicPropertyNames())
      if (!dynamic.startsWith("_q_"))
        lines << QString("%1.%2 (dynamic) = %3").arg(name, dynamic, Value_Text(object->property(dynamic)));
    if (const auto *widget = qobject_cast<const QWidget *>(object)) {
      lines << name + ".size = " + Value_Text(widget->size());
      lines << name + ".actions = " + Action_Names(widget);
    }
    if (const auto *layout = qobject_cast<const QLayout *>(object)) {
      const QMargins m = layout->contentsMargins();
      lines << QString("%1.contentsMargins = %2,%3,%4,%5").arg(name).arg(m.left()).arg(m.top()).arg(m.right()).arg(m.bottom());
    }
    Dump_Items(lines, object);
  }
  return lines;
}

}

#endif
