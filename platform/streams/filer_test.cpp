#include "platform/streams/filer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/os/exceptions.h"
#include "platform/streams/little_endian.h"
#include "platform/streams/memory_stream.h"

namespace {

// A small 8-bit picture whose pixels and colours depend on seed.
void Paint(TBitmap& bitmap, int seed) {
  bitmap.SetPixelFormat(TPixelFormat::pf8bit);
  bitmap.SetSize(5, 3);
  std::vector<TRGBQuad> table(4);
  for (int i = 0; i < 4; ++i)
    table[static_cast<std::size_t>(i)] =
        TRGBQuad{static_cast<std::uint8_t>(i * 60), static_cast<std::uint8_t>(seed), 7, 0};
  bitmap.SetColorTable(table);
  for (std::int32_t y = 0; y < 3; ++y)
    for (std::int32_t x = 0; x < 5; ++x) bitmap.ScanLine(y)[x] = static_cast<std::uint8_t>((x + y + seed) % 4);
}

std::vector<std::uint8_t> BytesOf(TMemoryStream& stream) {
  return std::vector<std::uint8_t>(stream.Memory(), stream.Memory() + stream.GetSize());
}

std::vector<std::uint8_t> StreamImage(const TBitmap& bitmap) {
  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  return BytesOf(stream);
}

// The record of a binary property as the writer lays it out.
std::vector<std::uint8_t> Record(const std::string& name, std::uint8_t type, std::uint32_t length,
                                 const std::vector<std::uint8_t>& block) {
  std::vector<std::uint8_t> bytes(1 + name.size() + 5 + block.size());
  bytes[0] = static_cast<std::uint8_t>(name.size());
  std::memcpy(bytes.data() + 1, name.data(), name.size());
  std::uint8_t* value = bytes.data() + 1 + name.size();
  value[0] = type;
  PutU32(value + 1, length);
  if (!block.empty()) std::memcpy(value + 5, block.data(), block.size());
  return bytes;
}

class TOtherBitmap : public TBitmap {
 public:
  std::string ClassName() const override { return "TOtherBitmap"; }
};

TEST(GraphicEquals, SameClassAndSameStreamImage) {
  TBitmap a, b, empty, alsoEmpty;
  Paint(a, 1);
  Paint(b, 1);
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_TRUE(empty.Equals(&alsoEmpty));

  TOtherBitmap other;
  Paint(other, 1);
  EXPECT_FALSE(a.Equals(&other)) << "another class";
  EXPECT_FALSE(a.Equals(nullptr));
  EXPECT_FALSE(a.Equals(&empty));
  EXPECT_FALSE(empty.Equals(&a));
  b.ScanLine(2)[4] ^= 1;
  EXPECT_FALSE(a.Equals(&b)) << "one pixel";
  Paint(b, 2);
  b.ScanLine(0)[0] = a.ScanLine(0)[0];
  EXPECT_FALSE(a.Equals(&b)) << "other colours";
}

TEST(PropertyWriter, WritesThePictureAsABinaryRecordAndReadsItBackEqual) {
  TBitmap picture;
  Paint(picture, 3);
  TMemoryStream stream;
  const std::uint8_t before = 0xEE;  // records start at the stream's position
  stream.WriteBuffer(&before, 1);
  TPropertyWriter(stream).WriteProperties(picture);
  stream.WriteBuffer(&before, 1);

  const std::vector<std::uint8_t> image = StreamImage(picture);
  std::vector<std::uint8_t> expected{before};
  const auto record = Record("Data", 0x0A, static_cast<std::uint32_t>(image.size()), image);
  expected.insert(expected.end(), record.begin(), record.end());
  expected.push_back(0);
  expected.push_back(before);
  EXPECT_EQ(BytesOf(stream), expected);

  stream.SetPosition(1);
  TBitmap loaded;
  TPropertyReader(stream).ReadProperties(loaded);
  EXPECT_TRUE(loaded.Equals(&picture));
  EXPECT_EQ(stream.GetPosition(), stream.GetSize() - 1) << "left after the end of the list";
}

TEST(PropertyWriter, WritesThePictureOnlyWhenItDiffersFromTheAncestors) {
  TBitmap picture, same, other, empty;
  Paint(picture, 1);
  Paint(same, 1);
  Paint(other, 2);
  struct Case {
    const char* name;
    TBitmap* object;
    const TPersistent* ancestor;
    bool written;
  };
  const Case cases[] = {
      {"no ancestor", &picture, nullptr, true},          {"empty, no ancestor", &empty, nullptr, false},
      {"equal to the ancestor", &picture, &same, false}, {"unlike the ancestor", &picture, &other, true},
      {"empty, the ancestor not", &empty, &other, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream stream;
    TPropertyWriter(stream, c.ancestor).WriteProperties(*c.object);
    EXPECT_EQ(stream.GetSize() > 1, c.written);
    if (!c.written) continue;
    // Read onto the ancestor's picture, as an inherited form is read: the result is the object's.
    TBitmap loaded;
    if (c.ancestor != nullptr) loaded.Assign(const_cast<TPersistent*>(c.ancestor));
    stream.SetPosition(0);
    TPropertyReader(stream).ReadProperties(loaded);
    EXPECT_TRUE(loaded.Equals(c.object));
  }
}

TEST(PropertyReader, RefusesRecordsItCannotPlaceAndKeepsThePicture) {
  TBitmap source;
  Paint(source, 4);
  const std::vector<std::uint8_t> image = StreamImage(source);
  const auto length = static_cast<std::uint32_t>(image.size());
  const auto withEnd = [](std::vector<std::uint8_t> bytes) {
    bytes.push_back(0);
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  const Case cases[] = {
      {"unknown property", withEnd(Record("Date", 0x0A, length, image)),
       "TPropertyReader: Property Date does not exist"},
      {"not a binary block", withEnd(Record("Data", 0x06, length, image)),
       "TPropertyReader: Property Data is not a binary block"},
      {"block beyond the stream", Record("Data", 0x0A, length + 2, image),
       "TPropertyReader: Property Data is longer than the stream"},
      {"length above 2^31", withEnd(Record("Data", 0x0A, 0x80000000u, image)),
       "TPropertyReader: Property Data is longer than the stream"},
      {"name cut short", {9, 'D', 'a'}, "Stream read error"},
      {"no end of the list", Record("Data", 0x0A, length, image), "Stream read error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMemoryStream stream;
    stream.WriteBuffer(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()));
    stream.SetPosition(0);
    TBitmap kept;
    Paint(kept, 5);
    TBitmap original;
    original.Assign(&kept);
    try {
      TPropertyReader(stream).ReadProperties(kept);
      ADD_FAILURE() << "accepted";
    } catch (const EReadError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    if (std::string(c.name) != "no end of the list") {
      EXPECT_TRUE(kept.Equals(&original));
    }
  }
}

}  // namespace
