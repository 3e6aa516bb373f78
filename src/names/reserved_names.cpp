// Build tool: writes the names the generated code cannot give an object,
// as the compiler sees them through the headers a generated class includes,
// into an include file the name table compiles in.
//
//   reserved_names OUTPUT [--words FILE]... [--macros FILE]... [--classes FILE]... [--source FILE]...
//
// --words: one fixed word a line; empty lines and lines that begin with
//   "#" are left out.
// --macros: the compiler's "-dM -E" output; every object-like macro that
//   a name of the program may spell (not the compiler's own __x or _X).
// --classes: one Qt class header name a line (QLabel, QVBoxLayout).
// --source: the compiler's "-E" output; the member functions of every class
//   derived from QObject and of the classes they derive from, with their
//   base classes, so that a data member does not hide one.
//
// Promises: the output depends only on the inputs; every input file that
// cannot be read fails the tool. The tables are in their final form, so that
// the program looks a name up without building anything at start: one list
// of every reserved word and the classes, each class's members and bases,
// all sorted by bytes (the order of QString for these ASCII words) without
// duplicates, for a binary search.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TClass
{
  std::set<std::string> bases;
  std::set<std::string> members;
};

bool Is_Word_Start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool Is_Word_Char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A name of the compiler or the library at every scope: never an object's.
bool Is_Reserved_Start(const std::string &name)
{
  return name.size() > 1 && name[0] == '_' && (name[1] == '_' || std::isupper(static_cast<unsigned char>(name[1])));
}

bool Read(const std::string &path, std::string &text)
{
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return false;
  std::ostringstream buffer;
  buffer << file.rdbuf();
  text = buffer.str();
  return true;
}

void Read_Macros(const std::string &text, std::set<std::string> &macros)
{
  std::istringstream lines(text);
  const std::string define = "#define ";
  for (std::string line; std::getline(lines, line);) {
    if (line.compare(0, define.size(), define) != 0)
      continue;
    std::size_t end = define.size();
    while (end < line.size() && Is_Word_Char(line[end]))
      ++end;
    const std::string name = line.substr(define.size(), end - define.size());
    // A function-like macro expands only where a call follows.
    if (!name.empty() && Is_Word_Start(name[0]) && (end == line.size() || line[end] != '(') &&
        !Is_Reserved_Start(name))
      macros.insert(name);
  }
}

void Read_Words(const std::string &text, std::set<std::string> &words)
{
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
      line.pop_back();
    if (!line.empty() && line[0] != '#')
      words.insert(line);
  }
}

void Read_Classes(const std::string &text, std::set<std::string> &classes)
{
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() > 1 && line[0] == 'Q' && std::all_of(line.begin(), line.end(), Is_Word_Char))
      classes.insert(line);
  }
}

// The tokens of preprocessed text: words, and every other character alone;
// line markers, literals and spaces are dropped.
std::vector<std::string> Tokens(const std::string &text)
{
  std::vector<std::string> tokens;
  std::size_t i = 0;
  const std::size_t size = text.size();
  while (i < size) {
    const char c = text[i];
    if (c == '#' && (i == 0 || text[i - 1] == '\n')) {
      while (i < size && text[i] != '\n')
        ++i;
    } else if (Is_Word_Start(c)) {
      const std::size_t start = i;
      while (i < size && Is_Word_Char(text[i]))
        ++i;
      tokens.push_back(text.substr(start, i - start));
    } else if (c == '"' || c == '\'') {
      for (++i; i < size && text[i] != c; ++i)
        if (text[i] == '\\')
          ++i;
      ++i;
      tokens.push_back("0");
    } else if (std::isspace(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) {
      ++i;
    } else {
      tokens.push_back(std::string(1, c));
      ++i;
    }
  }
  return tokens;
}

// From the token after "class NAME" up to its body: the base class list,
// or false for a declaration without a body.
bool Read_Bases(const std::vector<std::string> &tokens, std::size_t &i, std::set<std::string> &bases)
{
  int angle = 0;
  std::string last;
  bool in_bases = false;
  for (; i < tokens.size(); ++i) {
    const std::string &token = tokens[i];
    if (token == "{" && angle == 0) {
      if (in_bases && !last.empty())
        bases.insert(last);
      return true;
    }
    if ((token == ";" || token == "(" || token == ")" || token == "=") && angle == 0)
      return false;
    if (token == "<")
      ++angle;
    else if (token == ">")
      --angle;
    else if (token == ":" && angle == 0 && !in_bases && (i + 1 >= tokens.size() || tokens[i + 1] != ":"))
      in_bases = true;
    else if (token == "," && angle == 0 && in_bases) {
      if (!last.empty())
        bases.insert(last);
      last.clear();
    } else if (angle == 0 && in_bases && Is_Word_Start(token[0]) && token != "public" && token != "protected" &&
               token != "private" && token != "virtual")
      last = token;
  }
  return false;
}

void Read_Source(const std::string &text, std::map<std::string, TClass> &classes)
{
  const std::vector<std::string> tokens = Tokens(text);
  // The class whose body each open brace began, or none.
  std::vector<std::string> open;
  int parens = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const std::string &token = tokens[i];
    if ((token == "class" || token == "struct") && parens == 0 && i + 1 < tokens.size()) {
      // class __attribute__((...)) NAME : bases {
      std::size_t j = i + 1;
      while (j < tokens.size() && tokens[j] == "__attribute__") {
        int depth = 0;
        for (++j; j < tokens.size(); ++j) {
          if (tokens[j] == "(")
            ++depth;
          else if (tokens[j] == ")" && --depth == 0)
            break;
        }
        ++j;
      }
      if (j >= tokens.size() || !Is_Word_Start(tokens[j][0]))
        continue;
      const std::string name = tokens[j];
      std::size_t k = j + 1;
      std::set<std::string> bases;
      if (Read_Bases(tokens, k, bases)) {
        classes[name].bases.insert(bases.begin(), bases.end());
        open.push_back(name);
        i = k;
      }
      continue;
    }
    if (token == "{") {
      open.push_back(std::string());
    } else if (token == "}") {
      if (!open.empty())
        open.pop_back();
    } else if (token == "(") {
      // [[deprecated("...")]] is no member function.
      // Nor is the type of a conversion (operator int()).
      const bool attribute = i > 1 && (tokens[i - 2] == "[" || tokens[i - 2] == "operator");
      if (parens++ == 0 && !open.empty() && !open.back().empty() && i > 0 && Is_Word_Start(tokens[i - 1][0]) &&
          !Is_Reserved_Start(tokens[i - 1]) && !attribute)
        classes[open.back()].members.insert(tokens[i - 1]);
    } else if (token == ")") {
      if (parens > 0)
        --parens;
    } else if (token == ";") {
      parens = 0;
    }
  }
}

bool Derives_From_QObject(const std::map<std::string, TClass> &classes, const std::string &name, int depth = 0)
{
  if (name == "QObject")
    return true;
  const auto found = classes.find(name);
  if (found == classes.end() || depth > 32)
    return false;
  for (const std::string &base : found->second.bases)
    if (Derives_From_QObject(classes, base, depth + 1))
      return true;
  return false;
}

// The classes derived from QObject, and every class they derive from.
std::set<std::string> Object_Classes(const std::map<std::string, TClass> &classes)
{
  std::set<std::string> kept;
  std::vector<std::string> pending;
  for (const auto &entry : classes)
    if (Derives_From_QObject(classes, entry.first))
      pending.push_back(entry.first);
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    const auto found = classes.find(name);
    if (found == classes.end() || !kept.insert(name).second)
      continue;
    pending.insert(pending.end(), found->second.bases.begin(), found->second.bases.end());
  }
  return kept;
}

// A list of words as one block of text and the offset of each word in it:
// constant data the loader need not relocate, unlike an array of pointers.
class TBlock
{
public:
  explicit TBlock(const std::string &name) : name(name) {}

  // The index of the word's first entry.
  std::size_t Add(const std::set<std::string> &words)
  {
    const std::size_t first = count;
    for (const std::string &word : words)
      Add(word);
    return first;
  }
  void Add(const std::string &word)
  {
    offsets << "    " << size << ",\n";
    text << "    \"" << word << "\\0\"\n";
    size += word.size() + 1;
    ++count;
  }
  void Write(std::ostream &out) const
  {
    out << "static const char " << name << "_Text[] =\n" << text.str() << "    \"\";\n";
    out << "static const unsigned " << name << "_Offsets[] = {\n" << offsets.str() << "    " << size << "};\n";
    out << "constexpr std::size_t " << name << "_Count = " << count << ";\n\n";
  }

private:
  std::string name;
  std::ostringstream text, offsets;
  std::size_t size = 0, count = 0;
};

// The classes derived from QObject (and their bases), sorted by name; for
// each its own members and its bases as runs of two flat lists.
void Write_Classes(std::ostream &out, const std::map<std::string, TClass> &classes)
{
  TBlock names("Qt_Class"), members("Qt_Member"), bases("Qt_Base");
  std::ostringstream table;
  for (const std::string &name : Object_Classes(classes)) {
    const TClass &entry = classes.at(name);
    names.Add(name);
    const std::size_t first_base = bases.Add(entry.bases);
    const std::size_t first_member = members.Add(entry.members);
    table << "    {" << first_base << ", " << entry.bases.size() << ", " << first_member << ", "
          << entry.members.size() << "},\n";
  }
  names.Write(out);
  members.Write(out);
  bases.Write(out);
  out << "struct TQtClass\n{\n  unsigned first_base, base_count;      // in Qt_Base\n"
         "  unsigned first_member, member_count;  // in Qt_Member, sorted\n};\n\n";
  out << "// One for each word of Qt_Class.\n";
  out << "static const TQtClass Qt_Classes[] = {\n" << table.str() << "    {0, 0, 0, 0}};\n";
}

} // namespace

int main(int argc, char **argv)
{
  if (argc < 2) {
    std::cerr << "usage: reserved_names OUTPUT [--words FILE]... [--macros FILE]... [--classes FILE]... "
                 "[--source FILE]...\n";
    return 2;
  }
  std::set<std::string> words, macros;
  std::map<std::string, TClass> classes;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    std::string text;
    if (!Read(argv[i + 1], text)) {
      std::cerr << "reserved_names: cannot read " << argv[i + 1] << "\n";
      return 1;
    }
    if (option == "--words")
      Read_Words(text, words);
    else if (option == "--macros")
      Read_Macros(text, macros);
    else if (option == "--classes")
      Read_Classes(text, words);
    else if (option == "--source")
      Read_Source(text, classes);
    else {
      std::cerr << "reserved_names: unknown option " << option << "\n";
      return 2;
    }
  }
  std::ostringstream out;
  out << "// Written by the build (src/names/reserved_names.cpp): do not edit.\n\n#include <cstddef>\n\n";
  // The fixed words, the macros and Qt's class names in one list.
  words.insert(macros.begin(), macros.end());
  TBlock reserved("Reserved");
  reserved.Add(words);
  reserved.Write(out);
  // For each reserved word, whether it is a macro of the headers.
  out << "static const unsigned char Reserved_Is_Macro[] = {\n";
  std::size_t column = 0;
  for (const std::string &word : words) {
    out << (column == 0 ? "    " : " ") << (macros.count(word) ? "1," : "0,");
    if (++column == 32) {
      out << "\n";
      column = 0;
    }
  }
  out << (column == 0 ? "" : "\n") << "    0};\n\n";
  Write_Classes(out, classes);
  std::ofstream file(argv[1], std::ios::binary);
  file << out.str();
  file.close();
  if (!file) {
    std::cerr << "reserved_names: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
