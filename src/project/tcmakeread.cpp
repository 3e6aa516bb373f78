// Reading a CMake project file: a scanner of the CMake language that finds
// every command with its arguments, its line and the blocks around it.
// Anything it cannot follow the way CMake would is refused, so that no
// insertion ever lands inside a text or a comment.

#include "project/tcmakeproject.h"

#include <QHash>

namespace {

bool Is_Space(char c)
{
  return c == ' ' || c == '\t';
}

bool Is_Line_End(char c)
{
  return c == '\n' || c == '\r';
}

bool Is_Identifier_Start(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool Is_Identifier_Char(char c)
{
  return Is_Identifier_Start(c) || (c >= '0' && c <= '9');
}

// The blocks of the language: each opener with the command that closes it.
const QHash<QString, QString> &Block_Closers()
{
  static const QHash<QString, QString> closers = {
    {"if", "endif"},       {"foreach", "endforeach"}, {"while", "endwhile"},
    {"function", "endfunction"}, {"macro", "endmacro"}, {"block", "endblock"},
  };
  return closers;
}

// A branch taken when the build asks for tests: if(BUILD_TESTING),
// elseif(ENABLE_TESTS AND ...), not an else() nor a NOT.
bool Asks_For_Tests(const TCmakeProject::TCommand &command)
{
  if (command.name != "if" && command.name != "elseif")
    return false;
  bool tests = false;
  for (const TCmakeProject::TArgument &argument : command.arguments) {
    if (!argument.quoted && argument.value == "NOT")
      return false;
    tests = tests || (!argument.quoted && argument.value.contains("TEST", Qt::CaseInsensitive));
  }
  return tests;
}

} // namespace

// One pass over the bytes. Positions are byte offsets; CMake's syntax is
// ASCII, so UTF-8 text inside arguments and comments passes through whole.
class TCmakeReader
{
public:
  TCmakeReader(TCmakeProject &project) : project(project), text(project.text) {}
  bool Read();

private:
  struct TOpenBlock
  {
    QString opener;
    int command;
    int branch; // the if(), elseif() or else() of the branch that runs
  };

  bool Fail(const QString &reason);
  bool At_End() const { return pos >= text.size(); }
  char Peek(int ahead = 0) const { return pos + ahead < text.size() ? text.at(pos + ahead) : '\0'; }
  void Advance();
  int Bracket_Level(int at) const;
  bool Skip_Bracket(int level, QByteArray *content);
  bool Skip_Comment(QByteArray *line_comment);
  bool Read_Command();
  bool Read_Arguments(TCmakeProject::TCommand &command);
  bool Read_Quoted(TCmakeProject::TArgument &argument);
  bool Read_Unquoted(TCmakeProject::TArgument &argument);
  bool Finish_Line(TCmakeProject::TCommand &command);
  bool Track_Blocks(int index);
  void Set_Top_Ends();

  TCmakeProject &project;
  const QByteArray &text;
  int pos = 0;
  int line = 1;
  bool marker_pending = false;
  QVector<TOpenBlock> blocks;
  // For each command, the top-level command that holds it (itself at depth
  // 0); for each top-level opener, the command that closes it.
  QVector<int> top_command;
  QHash<int, int> closer_of;
};

bool TCmakeReader::Fail(const QString &reason)
{
  project.last_error = QString("Cannot read %1 at line %2: %3").arg(project.Relative_File()).arg(line).arg(reason);
  return false;
}

void TCmakeReader::Advance()
{
  // "\r\n" counts once, at its "\n".
  if (text.at(pos) == '\n' || (text.at(pos) == '\r' && Peek(1) != '\n'))
    ++line;
  ++pos;
}

// The number of "=" of a bracket opening "[==[" at the offset, or -1.
int TCmakeReader::Bracket_Level(int at) const
{
  if (at >= text.size() || text.at(at) != '[')
    return -1;
  int level = 0;
  while (at + 1 + level < text.size() && text.at(at + 1 + level) == '=')
    ++level;
  return at + 1 + level < text.size() && text.at(at + 1 + level) == '[' ? level : -1;
}

// From the opening bracket to past the closing one of the same level.
bool TCmakeReader::Skip_Bracket(int level, QByteArray *content)
{
  const int start_line = line;
  for (int i = 0; i < level + 2; ++i)
    Advance();
  const QByteArray closing = ']' + QByteArray(level, '=') + ']';
  const int end = text.indexOf(closing, pos);
  if (end < 0) {
    line = start_line;
    return Fail("a bracket text is not closed");
  }
  if (content != nullptr) {
    *content = text.mid(pos, end - pos);
    // A line end right after the opening bracket is not part of the text.
    if (content->startsWith("\r\n"))
      content->remove(0, 2);
    else if (content->startsWith('\n'))
      content->remove(0, 1);
  }
  while (pos < end + closing.size())
    Advance();
  return true;
}

// A "#" comment up to its line end (not included), or a bracket comment.
bool TCmakeReader::Skip_Comment(QByteArray *line_comment)
{
  Advance();
  const int level = Bracket_Level(pos);
  if (level >= 0)
    return Skip_Bracket(level, nullptr);
  const int start = pos;
  while (!At_End() && !Is_Line_End(Peek()))
    Advance();
  if (line_comment != nullptr)
    *line_comment = text.mid(start, pos - start);
  return true;
}

bool TCmakeReader::Read()
{
  project.commands.clear();
  if (text.contains('\0'))
    return Fail("the file holds a NUL byte");
  if (text.startsWith("\xEF\xBB\xBF"))
    pos = 3;
  while (!At_End()) {
    const char c = Peek();
    if (Is_Space(c) || Is_Line_End(c)) {
      Advance();
    } else if (c == '#') {
      const bool bracket = Bracket_Level(pos + 1) >= 0;
      QByteArray comment;
      if (!Skip_Comment(&comment))
        return false;
      // The marker must stand on the line right above the statement.
      marker_pending = !bracket && ("#" + comment).trimmed() == TCmakeProject::Own_Statement_Marker;
    } else if (Is_Identifier_Start(c)) {
      if (!Read_Command())
        return false;
    } else {
      return Fail(QString("unexpected character '%1'").arg(QChar(c)));
    }
  }
  if (!blocks.isEmpty()) {
    line = project.commands.at(blocks.last().command).line;
    return Fail(QString("%1() is not closed").arg(blocks.last().opener));
  }
  Set_Top_Ends();
  return true;
}

bool TCmakeReader::Read_Command()
{
  TCmakeProject::TCommand command;
  command.begin = pos;
  command.line = line;
  command.own = marker_pending;
  marker_pending = false;
  while (!At_End() && Is_Identifier_Char(Peek()))
    Advance();
  command.name = QString::fromLatin1(text.mid(command.begin, pos - command.begin)).toLower();
  while (Is_Space(Peek()))
    Advance();
  if (Peek() != '(')
    return Fail(QString("%1 is not followed by '('").arg(command.name));
  Advance();
  if (!Read_Arguments(command))
    return false;
  if (!Finish_Line(command))
    return false;
  project.commands.append(command);
  return Track_Blocks(project.commands.size() - 1);
}

// Arguments up to the closing parenthesis; nested parentheses become
// arguments of their own, as CMake passes them.
bool TCmakeReader::Read_Arguments(TCmakeProject::TCommand &command)
{
  const int start_line = line;
  int nesting = 0;
  while (true) {
    if (At_End()) {
      line = start_line;
      return Fail(QString("%1( is not closed").arg(command.name));
    }
    const char c = Peek();
    if (Is_Space(c) || Is_Line_End(c)) {
      Advance();
      continue;
    }
    if (c == '#') {
      if (!Skip_Comment(nullptr))
        return false;
      continue;
    }
    TCmakeProject::TArgument argument;
    argument.begin = pos;
    if (c == ')' || c == '(') {
      if (c == ')' && nesting == 0) {
        command.close = pos;
        Advance();
        return true;
      }
      nesting += c == '(' ? 1 : -1;
      argument.value = QChar(c);
      Advance();
    } else if (c == '"') {
      if (!Read_Quoted(argument))
        return false;
    } else if (Bracket_Level(pos) >= 0) {
      QByteArray content;
      if (!Skip_Bracket(Bracket_Level(pos), &content))
        return false;
      argument.value = QString::fromUtf8(content);
      argument.quoted = true;
    } else if (!Read_Unquoted(argument)) {
      return false;
    }
    argument.raw = text.mid(argument.begin, pos - argument.begin);
    command.arguments.append(argument);
  }
}

bool TCmakeReader::Read_Quoted(TCmakeProject::TArgument &argument)
{
  const int start_line = line;
  QByteArray value;
  Advance();
  while (!At_End() && Peek() != '"') {
    if (Peek() == '\\') {
      Advance();
      if (At_End())
        break;
      // A backslash before a line end continues the text on the next line.
      if (Is_Line_End(Peek())) {
        if (Peek() == '\r' && Peek(1) == '\n')
          Advance();
        Advance();
        continue;
      }
      const char escaped = Peek();
      // An escaped ";" stays escaped in the value, where it keeps a list
      // from splitting.
      if (escaped == ';')
        value += '\\';
      value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
    } else {
      value += Peek();
    }
    Advance();
  }
  if (At_End()) {
    line = start_line;
    return Fail("a quoted text is not closed");
  }
  Advance();
  argument.value = QString::fromUtf8(value);
  argument.quoted = true;
  return true;
}

// Plain text up to a space, a line end, a parenthesis or "#"; quoted parts
// and make-style "$(NAME)" references inside it belong to it, as in
// older CMake code.
bool TCmakeReader::Read_Unquoted(TCmakeProject::TArgument &argument)
{
  QByteArray value;
  while (!At_End()) {
    const char c = Peek();
    if (Is_Space(c) || Is_Line_End(c) || c == '(' || c == ')' || c == '#')
      break;
    if (c == '\\') {
      Advance();
      if (At_End() || Is_Line_End(Peek()))
        return Fail("a backslash ends a line outside a quoted text");
      const char escaped = Peek();
      // An escaped ";" stays escaped in the value, where it keeps a list
      // from splitting.
      if (escaped == ';')
        value += '\\';
      value += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped == 'r' ? '\r' : escaped;
      Advance();
    } else if (c == '"') {
      const int start = pos;
      Advance();
      while (!At_End() && Peek() != '"' && !Is_Line_End(Peek()))
        Advance();
      if (Peek() != '"')
        return Fail("a quoted part of a text is not closed");
      Advance();
      value += text.mid(start, pos - start);
    } else if (c == '$' && Peek(1) == '(') {
      const int start = pos;
      pos += 2;
      while (!At_End() && Is_Identifier_Char(Peek()))
        Advance();
      if (Peek() != ')')
        return Fail("a '$(' reference is not closed");
      Advance();
      value += text.mid(start, pos - start);
    } else {
      value += c;
      Advance();
    }
  }
  argument.value = QString::fromUtf8(value);
  return true;
}

// CMake wants nothing but spaces and a comment after a command on its line;
// the command ends with that line.
bool TCmakeReader::Finish_Line(TCmakeProject::TCommand &command)
{
  while (Is_Space(Peek()))
    Advance();
  if (Peek() == '#' && Bracket_Level(pos + 1) >= 0) {
    if (!Skip_Comment(nullptr))
      return false;
    while (Is_Space(Peek()))
      Advance();
  }
  if (!At_End() && !Is_Line_End(Peek()) && Peek() != '#')
    return Fail("a command is followed by more text on its line");
  int end = pos;
  while (end < text.size() && !Is_Line_End(text.at(end)))
    ++end;
  if (end < text.size())
    end += text.mid(end, 2) == "\r\n" ? 2 : 1;
  command.after = end;
  return true;
}

bool TCmakeReader::Track_Blocks(int index)
{
  TCmakeProject::TCommand &command = project.commands[index];
  command.depth = blocks.size();
  for (const TOpenBlock &block : qAsConst(blocks)) {
    if (block.opener == "if")
      command.conditional = true;
    else if (block.opener != "block")
      command.deferred = true;
    if (block.opener == "if" && Asks_For_Tests(project.commands.at(block.branch)))
      command.testing = true;
  }
  top_command.append(blocks.isEmpty() ? index : blocks.first().command);

  const QString &name = command.name;
  if (Block_Closers().contains(name)) {
    blocks.append({name, index, index});
    return true;
  }
  const bool continues_if = name == "elseif" || name == "else";
  const QString closed = Block_Closers().key(name);
  const bool closes = !closed.isEmpty();
  if (!continues_if && !closes)
    return true;
  const QString expected = continues_if ? QString("if") : closed;
  if (blocks.isEmpty() || blocks.last().opener != expected)
    return Fail(QString("%1() has no matching %2()").arg(name, expected));
  // The branch command itself sits at the depth of its if().
  command.depth = blocks.size() - 1;
  command.testing = false;
  for (int b = 0; b + 1 < blocks.size(); ++b)
    command.testing = command.testing || (blocks.at(b).opener == "if" && Asks_For_Tests(project.commands.at(blocks.at(b).branch)));
  if (continues_if)
    blocks.last().branch = index;
  if (closes) {
    if (blocks.size() == 1)
      closer_of.insert(blocks.first().command, index);
    blocks.removeLast();
  }
  return true;
}

// A top-level statement ends with the line of the command that closes it.
void TCmakeReader::Set_Top_Ends()
{
  QVector<TCmakeProject::TCommand> &commands = project.commands;
  for (int i = 0; i < commands.size(); ++i) {
    const int top = top_command.at(i);
    commands[i].top_end = commands.at(closer_of.value(top, top)).after;
  }
}

bool TCmakeProject::Parse()
{
  return TCmakeReader(*this).Read();
}
