/*
 * Checks the reader of event files on compressed images built by hand and on plain text.
 * packed_file turns a code table and a packed text into the bytes of a file, and read_image
 * reports whether the header was accepted, the lines that came out and the damage text. Besides
 * lines and damage, the tests look at the tree the reader builds from the table, the unpacking of
 * character-blank pairs, and readers working side by side. Tables that are no prefix code, or a
 * header cut short, must be refused before any line is read.
 */
#include "db/event_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "decoder_support.h"

namespace daybrim {
namespace {

// A compressed file put together by hand: a code given as bit strings per
// byte value, the text coded with it, and the padding bits after the last code.
struct packed_file {
  // Each string is read with std::stoul in base 2 and its size gives the code length, so "10"
  // becomes code 2 of length 2 and a leading zero still counts toward the length.
  std::map<int, std::string> code;  // byte value -> bits, most significant first
  std::string text;                 // packed text to code into the stream
  // Any other value is written as given, so a count larger than the text makes a stream that ends
  // too early.
  long count = -1;                  // symbol count; -1: the length of text
  // The character is repeated until the bit string is a whole number of bytes, so '1' padding can
  // be made to look like more codes.
  char pad = '0';                   // the bits that fill the last byte

  // The layout is 4 signature bytes, 2 zero bytes, the count in 4 little-endian bytes, 256 codes
  // of 2 little-endian bytes from offset 10, 256 lengths from offset 522, and the stream from
  // offset 778.
  bytes build() const {
    bytes out(COMPRESSED_SIGNATURE, COMPRESSED_SIGNATURE + 4);
    out.push_back(0x00);  // reserved
    out.push_back(0x00);
    // A negative count stands for the length of the text; otherwise the value is taken as it is,
    // up to 0xFFFFFFFF.
    const auto n = static_cast<uint32_t>(count < 0 ? static_cast<long>(text.size()) : count);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(n >> (8 * i)));
    uint16_t codes[256] = {};
    unsigned char lengths[256] = {};
    for (const auto& [value, bits] : code) {
      // Byte values missing from the map keep code 0 and length 0, so they have no code.
      codes[value] = static_cast<uint16_t>(std::stoul(bits, nullptr, 2));
      lengths[value] = static_cast<unsigned char>(bits.size());
    }
    for (uint16_t c : codes) {
      out.push_back(static_cast<unsigned char>(c & 0xFF));
      out.push_back(static_cast<unsigned char>(c >> 8));
    }
    out.insert(out.end(), lengths, lengths + 256);
    std::string bits;
    // code.at throws when a character of the text has no code, so every character of text needs an
    // entry. The cast to unsigned char makes a char such as '\xC1' look up 0xC1 and not a negative
    // key.
    for (char ch : text) bits += code.at(static_cast<unsigned char>(ch));
    while (bits.size() % 8 != 0) bits += pad;
    // Each group of 8 bits, the first bit the most significant, becomes one stream byte.
    for (size_t i = 0; i < bits.size(); i += 8)
      out.push_back(static_cast<unsigned char>(std::stoul(bits.substr(i, 8), nullptr, 2)));
    return out;
  }
};

bytes text_bytes(const std::string& s) {
  return bytes(s.begin(), s.end());
}

// The three-symbol code of the format's own example: A 0, B 10, LF 11.
const std::map<int, std::string> abc_code = {{'A', "0"}, {'B', "10"}, {'\n', "11"}};

// A 779-byte image is built field by field and must decode to one line and equal the builder's
// output.
TEST(Decoder, ExampleFileDecodesToOneLineAndBuildsItsTree) {
  bytes image(779, 0);
  // The count field is 3, so exactly three symbols are decoded.
  const unsigned char head[] = {0x06, 0x09, 0x19, 0x58, 0, 0, 3, 0, 0, 0};
  std::copy(std::begin(head), std::end(head), image.begin());
  // A keeps the all-zero code, while B gets 2 (bits 10) and LF gets 3 (bits 11), each as a low
  // byte at offset 10 plus twice the byte value.
  image[10 + 2 * 0x42] = 2;  // code of B: 10
  image[10 + 2 * 0x0A] = 3;  // code of LF: 11
  image[522 + 0x41] = 1;
  image[522 + 0x42] = 2;
  image[522 + 0x0A] = 2;
  // 0x58 is 0 10 11 000: A, B and LF, and the count of 3 ends the decoding before the three
  // padding zeros, which would read as AAA.
  image[778] = 0x58;

  const decoded r = read_image(image);
  EXPECT_EQ(r.lines, std::vector<std::string>{"AB\n"});
  EXPECT_EQ(r.damage, "");
  // The handmade builder gives the same image.
  EXPECT_EQ((packed_file{abc_code, "AB\n"}.build()), image);

  event_line_reader reader;
  reader.open_bytes(std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  // These five entries are the only non-zero ones the test accepts. The leaves hold the negated
  // byte value: -65 for A, -66 for B, -10 for LF.
  const std::map<int, int16_t> expected = {{1, 1}, {2, -65}, {3, 2}, {4, -66}, {5, -10}};
  // All 512 entries are checked, so an entry outside these five must be zero.
  for (int i = 0; i < 512; ++i) {
    SCOPED_TRACE(i);
    const auto it = expected.find(i);
    EXPECT_EQ(reader.code_tree_entry(i), it == expected.end() ? 0 : it->second);
  }
}

TEST(Decoder, DecodesLinesAcrossAndInsideBytes) {
  const std::string ones16(16, '1');
  // B is fifteen 1 bits and a 0 while LF is sixteen 1 bits, so the two share a 15-bit prefix and
  // the code still fits the 16-bit limit.
  const std::map<int, std::string> long_short = {
      {'A', "0"}, {'B', std::string(15, '1') + "0"}, {'\n', ones16}};
  const std::map<int, std::string> with_cr = {
      {'A', "0"}, {'B', "10"}, {'\n', "110"}, {'\r', "111"}};
  // 0xE2 is 'b' plus 0x80, a packed "b ", so the text reads "ab c\n" once unpacked.
  const std::map<int, std::string> with_pairs = {
      {0x61, "00"}, {0xE2, "01"}, {0x63, "10"}, {'\n', "11"}};
  struct decode_case {
    const char* name;
    packed_file file;
    std::vector<std::string> lines;
  };
  const decode_case cases[] = {
      // One byte holds LF then the start of the next line: 0 11 0 0 10 | 11.
      {"carried characters start the next line", {abc_code, "A\nAAB\n"}, {"A\n", "AAB\n"}},
      // 0 11 0 11 0 1|1 10 11: a whole short line sits inside the first byte.
      {"short line inside one byte", {abc_code, "A\nA\nAB\n"}, {"A\n", "A\n", "AB\n"}},
      {"CR LF reads as LF", {with_cr, "AB\r\nBA\r\n"}, {"AB\n", "BA\n"}},
      {"stray CR dropped", {with_cr, "A\rB\n\r"}, {"AB\n"}},
      // 0 10 11 then 11111 of padding, which would read as LF LF.
      {"count reached mid-byte ignores padding", {abc_code, "AB\n", -1, '1'}, {"AB\n"}},
      // The padding 000 would decode as AAA after the last line.
      {"count reached mid-byte after a carried line", {abc_code, "A\nB", -1, '0'}, {"A\n", "B"}},
      {"codes of length 1 and 16", {long_short, "ABA\nB\nAAB\n"}, {"ABA\n", "B\n", "AAB\n"}},
      {"last line without LF", {abc_code, "AB\nBA"}, {"AB\n", "BA"}},
      {"pairs unpack", {with_pairs, "\x61\xE2\x63\n"}, {"ab c\n"}},
      {"empty stream", {abc_code, ""}, {}},
      {"127 characters with the LF fit",
       {abc_code, std::string(126, 'A') + "\n"},
       {std::string(126, 'A') + "\n"}},
      {"127 characters without LF fit", {abc_code, std::string(127, 'B')}, {std::string(127, 'B')}},
  };
  // Every case here is sound, so each must be accepted with no damage text.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const decoded r = read_image(c.file.build());
    EXPECT_TRUE(r.header_ok);
    EXPECT_EQ(r.damage, "");
    EXPECT_EQ(r.lines, c.lines);
  }
}

TEST(Decoder, ExpandPairsUnpacksHighBytes) {
  // 0xA0 is a packed blank followed by its blank, so five bytes before the NUL give the seven
  // characters "ab c  \n".
  const unsigned char packed[] = {0x61, 0xE2, 0x63, 0xA0, 0x0A, 0};
  char out[16];
  EXPECT_EQ(expand_pairs(packed, out), 7);
  EXPECT_STREQ(out, "ab c  \n");
}

TEST(Decoder, DamagedStreamStopsAfterTheGoodLines) {
  // Only 0, 10 and 11 can be read here, and 11 is not a code.
  const std::map<int, std::string> gap = {{'A', "0"}, {'\n', "10"}};  // 11 is no code
  const std::map<int, std::string> nul = {{0, "11"}, {'A', "0"}, {'\n', "10"}};
  const std::map<int, std::string> packed_nul = {{0x80, "11"}, {'A', "0"}, {'\n', "10"}};
  std::map<int, std::string> pairs = abc_code;
  // 0xC1 is 'A' plus 0x80, which unpacks to "A ", so each such symbol counts as two characters.
  pairs[0xC1] = "111";  // 'A' and a blank
  pairs['\n'] = "110";
  packed_file broken_path{gap, "A\nAA\n"};
  // Replace the second line's codes by the unused 11 bits: 0 10 | 11 ...
  struct damage_case {
    const char* name;
    bytes image;
    std::vector<std::string> lines;
    std::string damage;
  };
  bytes path_image = broken_path.build();
  // 0x5F is 0101 1111: 0 and 10 give "A\n", then 11 matches no code.
  path_image.back() = 0x5F;  // 0 10 11111: after "A\n" the bits lead nowhere
  const damage_case cases[] = {
      {"bit path leads nowhere", path_image, {"A\n"}, "bit path leads nowhere"},
      {"NUL symbol",
       packed_file{nul, std::string("A\nA") + '\0' + "A\n"}.build(),
       {"A\n"},
       "NUL character"},
      {"packed NUL", packed_file{packed_nul, "A\n\x80\n"}.build(), {"A\n"}, "NUL character"},
      {"damage inside the byte that ends a line",
       packed_file{nul, std::string("AA\n") + '\0'}.build(),
       {"AA\n"},
       "NUL character"},
      {"stream shorter than its count",
       packed_file{abc_code, "AB\nBA", 1000}.build(),
       {"AB\n"},
       "ends before its symbol count"},
      {"huge count, one byte",
       packed_file{abc_code, "A\n", 0xFFFFFFFFL}.build(),
       {"A\n"},
       "ends before its symbol count"},
      // 10 11 0 and the zero padding, which decodes to three more LFs.
      {"padding after the last LF is no line",
       packed_file{{{'\n', "0"}, {'A', "10"}, {'B', "11"}}, "AB\n", 1000}.build(),
       {"AB\n"},
       "ends before its symbol count"},
      {"unpacked line over 127",
       packed_file{abc_code, "A\n" + std::string(127, 'A') + "\n"}.build(),
       {"A\n"},
       "longer than 127 characters"},
      {"last line over 127",
       packed_file{abc_code, std::string(128, 'B')}.build(),
       {},
       "longer than 127 characters"},
      {"pairs over 127",
       packed_file{pairs, std::string(64, '\xC1') + "\n"}.build(),
       {},
       "longer than 127 characters"},
      {"packed line over 255 bytes",
       packed_file{pairs, std::string(256, '\xC1') + "\n"}.build(),
       {},
       "longer than 127 characters"},
  };
  // Each damaged case keeps only the lines the reference decoder allows and reports a reason that
  // begins with a fixed prefix.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const decoded r = read_image(c.image);
    EXPECT_TRUE(r.header_ok);
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_NE(r.damage.find(c.damage), std::string::npos) << r.damage;
    // rfind with position 0 only matches at the start, so this checks that the damage text begins
    // with the prefix.
    EXPECT_EQ(r.damage.rfind("damaged compressed data: ", 0), 0u) << r.damage;
  }
}

TEST(Decoder, CodeTablesThatAreNoPrefixCodeAreRefused) {
  // The first 5 bits of each code are distinct, so the table is a prefix code. The 11 zeros after
  // them give each leaf a chain of 11 extra nodes, 352 in all, far more than 255.
  std::map<int, std::string> sparse;  // 32 codes of 16 bits, sharing only 5 bits
  for (int i = 0; i < 32; ++i) {
    std::string bits;
    for (int k = 4; k >= 0; --k) bits += ((i >> k) & 1) ? '1' : '0';
    sparse[0x40 + i] = bits + std::string(11, '0');
  }
  std::map<int, std::string> too_long = {{'A', "0"}, {'\n', "1"}};
  packed_file seventeen{too_long, "A\n"};
  bytes seventeen_image = seventeen.build();
  // The builder takes its lengths from the bit strings and codes hold at most 16 bits, so the
  // length of A is overwritten to 17 in the image.
  seventeen_image[522 + 'A'] = 17;
  struct table_case {
    const char* name;
    bytes image;
    std::string damage;
  };
  const table_case cases[] = {
      {"code passes through a leaf",
       packed_file{{{'A', "0"}, {'B', "01"}, {'\n', "1"}}, "A\n"}.build(), "no prefix code"},
      {"leaf lands on an inner node",
       packed_file{{{'A', "01"}, {'B', "0"}, {'\n', "1"}}, "B\n"}.build(), "no prefix code"},
      {"two codes equal", packed_file{{{'A', "10"}, {'B', "10"}, {'\n', "0"}}, "A\n"}.build(),
       "no prefix code"},
      {"more nodes than 255", packed_file{sparse, "@"}.build(), "more than 255 nodes"},
      {"code longer than 16 bits", seventeen_image, "longer than 16 bits"},
      {"header cut short", bytes(COMPRESSED_SIGNATURE, COMPRESSED_SIGNATURE + 4), "header"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const decoded r = read_image(c.image);
    // A refused table must stop the reading before any line comes out.
    EXPECT_FALSE(r.header_ok);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_NE(r.damage.find(c.damage), std::string::npos) << r.damage;
  }
}

// Each reader holds the whole state of its file: two readers taking turns,
// one on a damaged file and one on a sound one, each give what their own
// file holds, and a reader made after a damaged one starts clean.
TEST(Decoder, ReadersKeepTheirStateApart) {
  // This stream holds "AB\nBA" but claims 1000 symbols.
  const bytes damaged = packed_file{abc_code, "AB\nBA", 1000}.build();
  const bytes sound = packed_file{{{'A', "0"}, {'B', "10"}, {'\n', "110"}, {'C', "111"}},
                                  "A\nBC\nCA\n"}
                          .build();
  const std::string plain = "1/1: a\n2/2: b\n";
  auto view = [](const bytes& b) {
    return std::string_view(reinterpret_cast<const char*>(b.data()), b.size());
  };
  event_line_reader first;
  event_line_reader second;
  event_line_reader third;
  first.open_bytes(view(damaged));
  second.open_bytes(view(sound));
  third.open_bytes(plain);
  EXPECT_TRUE(first.compressed());
  EXPECT_TRUE(second.compressed());
  EXPECT_FALSE(third.compressed());
  // In the ABC tree entry 5 is the LF leaf, so a shared tree would make the two readers agree
  // here.
  EXPECT_NE(first.code_tree_entry(5), second.code_tree_entry(5)) << "the trees differ";

  std::vector<std::string> from_first;
  std::vector<std::string> from_second;
  std::vector<std::string> from_third;
  // One line from each reader in turn, until all three are done.
  auto take = [](event_line_reader& reader, std::vector<std::string>& lines) {
    char buffer[LINE_BUFFER_SIZE];
    if (reader.next_line(buffer) == 0) return false;
    lines.emplace_back(buffer);
    return true;
  };
  // Calls from the three readers are interleaved until all are exhausted, so any state shared
  // between readers would show up as mixed lines.
  for (bool more = true; more;) {
    const bool a = take(first, from_first);
    const bool b = take(second, from_second);
    const bool c = take(third, from_third);
    more = a || b || c;
  }
  EXPECT_EQ(from_first, std::vector<std::string>{"AB\n"});
  EXPECT_EQ(from_second, (std::vector<std::string>{"A\n", "BC\n", "CA\n"}));
  EXPECT_EQ(from_third, (std::vector<std::string>{"1/1: a\n", "2/2: b\n"}));
  ASSERT_NE(first.damage(), nullptr);
  EXPECT_NE(std::string(first.damage()).find("ends before its symbol count"), std::string::npos);
  EXPECT_EQ(second.damage(), nullptr);
  EXPECT_EQ(third.damage(), nullptr);

  // This read uses a reader made after the damaged one and must give a sound result.
  const decoded after = read_image(packed_file{abc_code, "A\nB\n"}.build());
  EXPECT_EQ(after.damage, "");
  EXPECT_EQ(after.lines, (std::vector<std::string>{"A\n", "B\n"}));
}

TEST(PlainReader, ReadsLinesAsTextModeGivesThem) {
  // 300 characters and the LF split into 127, 127 and 46 x's, the last piece ending with the LF.
  const std::string x300(300, 'x');
  struct plain_case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
  };
  // A plain file has no damage text in any case, even with control characters or an early Ctrl-Z.
  const plain_case cases[] = {
      {"CR LF", "1/1: a\r\n2/2: b\r\n", {"1/1: a\n", "2/2: b\n"}},
      {"every CR dropped", "a\rb\r\r\nc", {"ab\n", "c"}},
      {"Ctrl-Z ends the file",
       "a\nb\x1A"
       "c\nd\n",
       {"a\n", "b"}},
      {"Ctrl-Z at a line start",
       "a\n\x1A"
       "b\n",
       {"a\n"}},
      {"long line in pieces of 127",
       x300 + "\n",
       {std::string(127, 'x'), std::string(127, 'x'), std::string(46, 'x') + "\n"}},
      {"dropped CRs do not count",
       std::string(127, '\r') + std::string(127, 'y') + "\n",
       {std::string(127, 'y'), "\n"}},
      {"shorter than a signature", "ab", {"ab"}},
      {"empty file", "", {}},
      {"no LF at the end", "12/25: Christmas", {"12/25: Christmas"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const decoded r = read_image(text_bytes(c.input));
    EXPECT_EQ(r.lines, c.lines);
    EXPECT_EQ(r.damage, "");
  }
}

}  // namespace
}  // namespace daybrim
