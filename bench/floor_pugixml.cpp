// A second floor of the job formwright-cli does, below the Qt floor
// (floor.cpp): read the form file into memory, parse it in place with
// pugixml (no copies of names and texts), walk every node touching each
// element name, attribute and text, and write as many bytes back into a
// file. For the benchmark only; the program never uses pugixml.
//
//   floor_pugixml FORM.ui OUT
//
// Exit status 0 when the form was parsed and OUT written in full.

#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Folds every name and text into a checksum, so the compiler cannot drop
// the walk.
unsigned Touch(const char *text, unsigned sum)
{
  for (; *text != 0; ++text)
    sum = sum * 31u + static_cast<unsigned char>(*text);
  return sum;
}

unsigned Walk(pugi::xml_node root)
{
  unsigned sum = 0;
  std::vector<pugi::xml_node> pending{root};
  while (!pending.empty()) {
    const pugi::xml_node node = pending.back();
    pending.pop_back();
    sum = Touch(node.value(), Touch(node.name(), sum));
    for (const pugi::xml_attribute attribute : node.attributes())
      sum = Touch(attribute.value(), Touch(attribute.name(), sum));
    for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling())
      pending.push_back(child);
  }
  return sum;
}

bool Read_File(const char *path, std::vector<char> &data)
{
  std::FILE *file = std::fopen(path, "rb");
  if (file == nullptr)
    return false;
  char block[1 << 16];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0)
    data.insert(data.end(), block, block + got);
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  return ok;
}

bool Write_Bytes(const char *path, std::size_t size, unsigned sum)
{
  std::FILE *out = std::fopen(path, "wb");
  if (out == nullptr)
    return false;
  static char block[1 << 16];
  std::memset(block, 'a' + int(sum % 26), sizeof block);
  bool ok = true;
  for (std::size_t left = size; left > 0 && ok;) {
    const std::size_t part = left < sizeof block ? left : sizeof block;
    ok = std::fwrite(block, 1, part, out) == part;
    left -= part;
  }
  return std::fclose(out) == 0 && ok;
}

} // namespace

int main(int argc, char *argv[])
{
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor_pugixml FORM.ui OUT\n");
    return 2;
  }
  std::vector<char> data;
  if (!Read_File(argv[1], data)) {
    std::fprintf(stderr, "floor_pugixml: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::size_t size = data.size();
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer_inplace(data.data(), size);
  if (!parsed || !Write_Bytes(argv[2], size, Walk(document))) {
    std::fprintf(stderr, "floor_pugixml: failed on %s\n", argv[1]);
    return 1;
  }
  return 0;
}
