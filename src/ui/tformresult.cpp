#include "ui/tformresult.h"

#include <QHash>

#include <algorithm>

namespace {

bool Get_Object(const QVector<TObjectDeclaration> &list, int index, QString *type, QString *name)
{
  Q_ASSERT(type != nullptr && name != nullptr);
  if (index < 0 || index >= list.size())
    return false;
  const TObjectDeclaration &declaration = list.at(index);
  *type = declaration.type;
  *name = (declaration.pointer == 1 ? QString("*") : QString()) + declaration.name + declaration.suffix;
  return true;
}

bool Get_Function(const QVector<TFunctionSignature> &list, int index, QString *name, QStringList *parameters)
{
  Q_ASSERT(name != nullptr && parameters != nullptr);
  if (index < 0 || index >= list.size())
    return false;
  *name = list.at(index).name;
  *parameters = list.at(index).parameters;
  return true;
}

bool Is_Digit(QChar c)
{
  return c >= '0' && c <= '9';
}

QStringList To_List(const std::set<QString> &set)
{
  QStringList list;
  list.reserve(int(set.size()));
  for (const QString &text : set)
    list.append(text);
  return list;
}

// The declaration order: by type, then by the first number in the name when
// both names have one, else by name. It is not a strict weak ordering when
// names with and without digits mix, so it is only used by the merge sort
// below, which stays in bounds and terminates whatever it answers.

// The number formed by the first run of decimal digits in the name, at most
// four of them; -1 when the name has no digit.
int First_Number(const QString &name)
{
  const int size = name.size();
  int i = 0;
  while (i < size && !Is_Digit(name.at(i)))
    ++i;
  if (i == size)
    return -1;
  int number = 0;
  for (const int end = qMin(i + 4, size); i < end && Is_Digit(name.at(i)); ++i)
    number = number * 10 + (name.at(i).unicode() - '0');
  return number;
}

// The rank of each declaration's type among the distinct types in their
// sorted order, so that the sort compares integers instead of strings.
QVector<int> Type_Ranks(const QVector<TObjectDeclaration> &list)
{
  QHash<QString, int> rank_of;
  for (const TObjectDeclaration &declaration : list)
    rank_of.insert(declaration.type, 0);
  QStringList types = rank_of.keys();
  std::sort(types.begin(), types.end());
  for (int i = 0; i < types.size(); ++i)
    rank_of[types.at(i)] = i;
  QVector<int> ranks;
  ranks.reserve(list.size());
  for (const TObjectDeclaration &declaration : list)
    ranks.append(rank_of.value(declaration.type));
  return ranks;
}

bool Comes_Before(const TObjectDeclaration &a, int rank_a, int number_a, const TObjectDeclaration &b,
                  int rank_b, int number_b)
{
  if (rank_a != rank_b)
    return rank_a < rank_b;
  if (number_a >= 0 && number_b >= 0)
    return number_a < number_b;
  return a.name < b.name;
}

// Stable merge sort: equivalent declarations keep their document order.
void Sort_Objects(QVector<TObjectDeclaration> &list)
{
  const int count = list.size();
  if (count < 2)
    return;
  QVector<int> numbers(count);
  for (int i = 0; i < count; ++i)
    numbers[i] = First_Number(list.at(i).name);
  const QVector<int> ranks = Type_Ranks(list);
  QVector<int> order(count);
  for (int i = 0; i < count; ++i)
    order[i] = i;
  QVector<int> buffer(count);
  for (int width = 1; width < count; width *= 2) {
    for (int left = 0; left < count; left += 2 * width) {
      const int middle = qMin(left + width, count);
      const int right = qMin(left + 2 * width, count);
      int i = left, j = middle, k = left;
      while (i < middle && j < right) {
        const int a = order.at(i), b = order.at(j);
        // Take from the right run only when it strictly comes first.
        if (Comes_Before(list.at(b), ranks.at(b), numbers.at(b), list.at(a), ranks.at(a), numbers.at(a)))
          buffer[k++] = order.at(j++);
        else
          buffer[k++] = order.at(i++);
      }
      while (i < middle)
        buffer[k++] = order.at(i++);
      while (j < right)
        buffer[k++] = order.at(j++);
    }
    order.swap(buffer);
  }
  QVector<TObjectDeclaration> sorted;
  sorted.reserve(count);
  for (int index : order)
    sorted.append(std::move(list[index]));
  list.swap(sorted);
}

} // namespace

TFormResult::TFormResult()
{
  Reset_Result();
}

void TFormResult::Reset_Result()
{
  local_objects.clear();
  local_names.clear();
  next_name_number.clear();
  reserved_names.clear();
  member_objects.clear();
  setup_statements.clear();
  construction_statements.clear();
  connection_statements.clear();
  source_classes.clear();
  member_classes.clear();
  signal_list.clear();
  slot_list.clear();
  menu_names.clear();
  form_namespaces.clear();
  warnings.clear();
  custom_widgets.clear();
}

bool TFormResult::Get_Local_Object(int index, QString *type, QString *name) const
{
  return Get_Object(local_objects, index, type, name);
}

bool TFormResult::Get_Member_Object(int index, QString *type, QString *name) const
{
  return Get_Object(member_objects, index, type, name);
}

bool TFormResult::Get_Signal(int index, QString *name, QStringList *parameters) const
{
  return Get_Function(signal_list, index, name, parameters);
}

bool TFormResult::Get_Slot(int index, QString *name, QStringList *parameters) const
{
  return Get_Function(slot_list, index, name, parameters);
}

QStringList TFormResult::Source_Classes() const
{
  return To_List(source_classes);
}

QStringList TFormResult::Member_Classes() const
{
  return To_List(member_classes);
}

const TCustomWidget *TFormResult::Custom_Widget(const QString &class_name) const
{
  const auto found = custom_widgets.constFind(class_name);
  return found == custom_widgets.constEnd() ? nullptr : &found.value();
}

void TFormResult::Add_Local_Object(const TObjectDeclaration &declaration)
{
  local_objects.append(declaration);
  ++local_names[declaration.name];
}

void TFormResult::Add_Routed_Object(const QString &type, const QString &name, const QString &object_prefix)
{
  TObjectDeclaration declaration;
  declaration.type = type;
  declaration.name = name;
  source_classes.insert(type);
  if (name.startsWith(object_prefix)) {
    member_objects.append(declaration);
    member_classes.insert(type);
  } else {
    Add_Local_Object(declaration);
  }
}

bool TFormResult::Is_Name_Taken(const QString &name) const
{
  return local_names.contains(name) || reserved_names.contains(name);
}

QString TFormResult::Unique_Local_Name(const QString &base)
{
  if (!Is_Name_Taken(base))
    return base;
  // A candidate once taken stays taken (names are never removed), so the
  // search for a base can resume where it last stopped.
  int &number = next_name_number[base];
  if (number < 2)
    number = 2;
  QString candidate;
  for (;; ++number) {
    candidate = base + "_" + QString::number(number);
    if (!Is_Name_Taken(candidate))
      return candidate;
  }
}

void TFormResult::Sort_Declarations()
{
  Sort_Objects(local_objects);
  Sort_Objects(member_objects);
}

QString TFormResult::Qualified_Class_Name(const QString &class_name) const
{
  if (form_namespaces.isEmpty())
    return class_name;
  return form_namespaces.join("::") + "::" + class_name;
}
