#include "registry_file.h"

#include "win/casefold.h"
#include "win/codepage.h"
#include "win/registry.h"

#include <array>
#include <cstdio>
#include <map>
#include <unordered_set>

namespace plat::reg {

namespace {

constexpr char kMagic[] = "krv-registry 1";
constexpr char kEnd[] = "end";
constexpr char kHex[] = "0123456789abcdef";

// ---- writing ----

void appendHexByte(std::string& out, unsigned b)
{
  out += kHex[(b >> 4) & 0xF];
  out += kHex[b & 0xF];
}

std::string escapeKeyName(const std::wstring& name)
{
  std::string out;
  for (char c : toUtf8(name)) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F || c == '%') {
      out += '%';
      appendHexByte(out, b);
    } else {
      out += c;
    }
  }
  return out;
}

std::string quote(const std::wstring& text)
{
  std::string out = "\"";
  for (char c : toUtf8(text)) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7F) {
      out += "\\u00";
      appendHexByte(out, b);
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::u16string unitsOf(const std::vector<BYTE>& data)
{
  std::u16string units;
  for (std::size_t i = 0; i + 1 < data.size(); i += 2)
    units += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  return units;
}

// A text that the quoted form carries exactly: whole code units, one final
// terminator and no other, every surrogate paired.
bool isPlainText(const std::vector<BYTE>& data, std::wstring& text)
{
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  const std::u16string units = unitsOf(data);
  if (units.back() != 0) return false;
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    const char16_t u = units[i];
    if (u == 0) return false;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 2 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) return false;
      ++i;
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      return false;
    }
  }
  text = fromUtf16(units.substr(0, units.size() - 1));
  return true;
}

std::string hexOf(const std::vector<BYTE>& data)
{
  std::string out;
  out.reserve(data.size() * 2);
  for (BYTE b : data) appendHexByte(out, b);
  return out;
}

std::string littleEndianHex(const std::vector<BYTE>& data)
{
  std::string out;
  for (std::size_t i = data.size(); i-- > 0;) appendHexByte(out, data[i]);
  return out;
}

std::string valueForm(const Value& v)
{
  std::wstring text;
  switch (v.type) {
  case REG_SZ:
    if (isPlainText(v.data, text)) return "sz:" + quote(text);
    break;
  case REG_EXPAND_SZ:
    if (isPlainText(v.data, text)) return "expand_sz:" + quote(text);
    break;
  case REG_DWORD:
    if (v.data.size() == 4) return "dword:" + littleEndianHex(v.data);
    break;
  case REG_QWORD:
    if (v.data.size() == 8) return "qword:" + littleEndianHex(v.data);
    break;
  case REG_BINARY:
    return "binary:" + hexOf(v.data);
  default:
    break;
  }
  return "hex(" + std::to_string(v.type) + "):" + hexOf(v.data);
}

void writeKey(std::string& out, const Key& key, const std::string& path, bool isRoot)
{
  if (!isRoot || !key.values.empty()) out += "[" + path + "]\n";
  for (const auto& v : key.values)
    out += (v.name.empty() ? std::string("@") : quote(v.name)) + "=" + valueForm(v) + "\n";
  for (const auto& sub : key.subkeys) writeKey(out, sub, path + "\\" + escapeKeyName(sub.name), false);
}

// ---- reading ----

struct ParseError {
  std::string what;
};

// A key while the file is read. Its subkeys sit in an ordered map and its
// value names in a set, so that each key and value is placed and checked in
// time that grows with the log of its siblings, in whatever order the file
// gives them; the tree's sorted vectors are filled from them once at the end.
struct ParsedKey {
  std::wstring name;
  std::vector<Value> values;
  std::unordered_set<std::wstring> valueNames;  // folded
  std::map<std::wstring, ParsedKey> subkeys;    // by folded name
};

void moveInto(ParsedKey& from, Key& to)
{
  to.values = std::move(from.values);
  to.subkeys.reserve(from.subkeys.size());
  for (auto& [folded, sub] : from.subkeys) {
    Key key;
    key.name = std::move(sub.name);
    key.folded = folded;
    moveInto(sub, key);
    to.subkeys.push_back(std::move(key));
  }
}

int hexDigit(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

unsigned hexByte(const std::string& s, std::size_t at)
{
  if (at + 2 > s.size()) throw ParseError{"truncated hexadecimal digits"};
  const int hi = hexDigit(s[at]);
  const int lo = hexDigit(s[at + 1]);
  if (hi < 0 || lo < 0) throw ParseError{"bad hexadecimal digit"};
  return static_cast<unsigned>(hi * 16 + lo);
}

std::wstring strictUtf8(const std::string& bytes)
{
  std::wstring wide = fromUtf8(bytes);
  if (toUtf8(wide) != bytes) throw ParseError{"text is not valid UTF-8"};
  return wide;
}

std::wstring unescapeKeyName(const std::string& s)
{
  std::string bytes;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x20 || b == 0x7F) throw ParseError{"control character in a key name"};
    if (s[i] == '%') {
      const unsigned v = hexByte(s, i + 1);
      if (v >= 0x80) throw ParseError{"escape outside ASCII in a key name"};
      bytes += static_cast<char>(v);
      i += 2;
    } else {
      bytes += s[i];
    }
  }
  std::wstring name = strictUtf8(bytes);
  if (name.empty() || !isValidName(name, true)) throw ParseError{"invalid key name"};
  return name;
}

// Reads a quoted text starting at pos (at the opening quote); pos ends after
// the closing quote.
std::wstring readQuoted(const std::string& line, std::size_t& pos)
{
  if (pos >= line.size() || line[pos] != '"') throw ParseError{"expected '\"'"};
  ++pos;
  std::string bytes;
  std::wstring out;
  auto flush = [&] {
    out += strictUtf8(bytes);
    bytes.clear();
  };
  for (;;) {
    if (pos >= line.size()) throw ParseError{"unterminated text"};
    const char c = line[pos++];
    const auto b = static_cast<unsigned char>(c);
    if (c == '"') break;
    if (b < 0x20 || b == 0x7F) throw ParseError{"control character in a text"};
    if (c != '\\') {
      bytes += c;
      continue;
    }
    if (pos >= line.size()) throw ParseError{"unterminated escape"};
    const char e = line[pos++];
    if (e == '\\' || e == '"') {
      bytes += e;
    } else if (e == 'u') {
      const unsigned v = (hexByte(line, pos) << 8) | hexByte(line, pos + 2);
      pos += 4;
      if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) throw ParseError{"invalid \\u escape"};
      flush();
      out += static_cast<wchar_t>(v);
    } else {
      throw ParseError{"unknown escape"};
    }
  }
  flush();
  return out;
}

std::vector<BYTE> parseHex(const std::string& s)
{
  if (s.size() % 2 != 0) throw ParseError{"odd number of hexadecimal digits"};
  std::vector<BYTE> out;
  out.reserve(s.size() / 2);
  for (std::size_t i = 0; i < s.size(); i += 2) out.push_back(static_cast<BYTE>(hexByte(s, i)));
  return out;
}

std::vector<BYTE> parseNumber(const std::string& s, std::size_t bytes)
{
  if (s.size() != bytes * 2) throw ParseError{"number of wrong width"};
  std::vector<BYTE> big = parseHex(s);
  return std::vector<BYTE>(big.rbegin(), big.rend());
}

std::vector<BYTE> textData(const std::wstring& text)
{
  std::u16string units = toUtf16(text);
  units += u'\0';
  std::vector<BYTE> out;
  out.reserve(units.size() * 2);
  for (char16_t u : units) {
    out.push_back(static_cast<BYTE>(u & 0xFF));
    out.push_back(static_cast<BYTE>(u >> 8));
  }
  return out;
}

void parseValueLine(const std::string& line, ParsedKey& key)
{
  std::size_t pos = 0;
  std::wstring name;
  if (line[0] == '@') {
    pos = 1;
  } else {
    name = readQuoted(line, pos);
    if (name.empty() || !isValidName(name, false)) throw ParseError{"invalid value name"};
  }
  if (pos >= line.size() || line[pos] != '=') throw ParseError{"expected '='"};
  ++pos;
  const std::size_t colon = line.find(':', pos);
  if (colon == std::string::npos) throw ParseError{"expected a type"};
  const std::string type = line.substr(pos, colon - pos);
  const std::string payload = line.substr(colon + 1);

  DWORD t = 0;
  std::vector<BYTE> data;
  if (type == "sz" || type == "expand_sz") {
    t = type == "sz" ? REG_SZ : REG_EXPAND_SZ;
    std::size_t p = 0;
    data = textData(readQuoted(payload, p));
    if (p != payload.size()) throw ParseError{"text after the closing quote"};
  } else if (type == "dword") {
    t = REG_DWORD;
    data = parseNumber(payload, 4);
  } else if (type == "qword") {
    t = REG_QWORD;
    data = parseNumber(payload, 8);
  } else if (type == "binary") {
    t = REG_BINARY;
    data = parseHex(payload);
  } else if (type.size() > 5 && type.compare(0, 4, "hex(") == 0 && type.back() == ')') {
    const std::string digits = type.substr(4, type.size() - 5);
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0'))
      throw ParseError{"bad type number"};
    unsigned long long n = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') throw ParseError{"bad type number"};
      n = n * 10 + static_cast<unsigned>(c - '0');
    }
    if (n > 0xFFFFFFFFull) throw ParseError{"bad type number"};
    t = static_cast<DWORD>(n);
    data = parseHex(payload);
  } else {
    throw ParseError{"unknown type '" + type + "'"};
  }
  std::wstring folded = upperCase(name);
  if (!key.valueNames.insert(folded).second) throw ParseError{"value defined twice"};
  key.values.push_back(Value{std::move(name), std::move(folded), t, std::move(data)});
}

ParsedKey& parseHeader(const std::string& line, std::array<ParsedKey, kRootCount>& roots)
{
  if (line.size() < 2 || line.back() != ']') throw ParseError{"bad key line"};
  const std::string path = line.substr(1, line.size() - 2);
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t sep = path.find('\\', start);
    parts.push_back(path.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  if (parts.size() > kMaxKeyDepth + 1) throw ParseError{"key nested too deeply"};
  ParsedKey* key = nullptr;
  for (int r = 0; r < kRootCount; ++r)
    if (toUtf8(rootName(static_cast<Root>(r))) == parts[0]) key = &roots[r];
  if (!key) throw ParseError{"unknown root key"};
  if (parts.size() == 1) {
    if (!key->values.empty()) throw ParseError{"key defined twice"};
    return *key;
  }
  for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
    const auto parent = key->subkeys.find(upperCase(unescapeKeyName(parts[i])));
    if (parent == key->subkeys.end()) throw ParseError{"key comes before its parent"};
    key = &parent->second;
  }
  std::wstring name = unescapeKeyName(parts.back());
  const auto [placed, created] = key->subkeys.try_emplace(upperCase(name));
  if (!created) throw ParseError{"key defined twice"};
  placed->second.name = std::move(name);
  return placed->second;
}

}  // namespace

std::string serialize(const Tree& tree)
{
  std::string out = std::string(kMagic) + "\n";
  for (const auto& root : tree.roots) writeKey(out, root, toUtf8(root.name), true);
  out += std::string(kEnd) + "\n";
  return out;
}

bool parse(const std::string& text, Tree& tree, std::string& error)
{
  std::array<ParsedKey, kRootCount> roots;
  std::size_t lineNo = 0;
  std::size_t pos = 0;
  ParsedKey* current = nullptr;
  bool sawMagic = false;
  bool sawEnd = false;
  try {
    while (pos < text.size()) {
      std::size_t eol = text.find('\n', pos);
      if (eol == std::string::npos) throw ParseError{"last line has no line end"};
      std::string line = text.substr(pos, eol - pos);
      pos = eol + 1;
      ++lineNo;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (sawEnd) throw ParseError{"text after the end line"};
      if (!sawMagic) {
        if (line != kMagic) throw ParseError{"not a registry file (bad first line)"};
        sawMagic = true;
        continue;
      }
      if (line.empty() || line[0] == '#') continue;
      if (line == kEnd) {
        sawEnd = true;
      } else if (line[0] == '[') {
        current = &parseHeader(line, roots);
      } else if (line[0] == '@' || line[0] == '"') {
        if (!current) throw ParseError{"value outside a key"};
        parseValueLine(line, *current);
      } else {
        throw ParseError{"unrecognised line"};
      }
    }
    if (!sawMagic) throw ParseError{"empty file"};
    if (!sawEnd) throw ParseError{"end line missing (file truncated)"};
  } catch (const ParseError& e) {
    error = "line " + std::to_string(lineNo) + ": " + e.what;
    return false;
  }
  Tree result;
  for (int r = 0; r < kRootCount; ++r) moveInto(roots[r], result.roots[r]);
  tree = std::move(result);
  return true;
}

}  // namespace plat::reg
