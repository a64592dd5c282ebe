#pragma once
// Streaming an object's own data with a form: TFiler is what the object's DefineProperties
// talks to; TPropertyWriter and TPropertyReader are the two sides that move the data through
// a stream.
//
// A binary property is a block of bytes that the object writes and reads itself (a picture's
// file image, for one). In the stream each is a record, as form files keep them: the
// property's name (a length byte, then its characters), the value type 0x0A (a binary
// block), the block's length (4 bytes, little-endian, below 2^31) and the block; a zero
// length byte ends the list.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/streams/persistent.h"

class TStream;

class TFiler {
 public:
  using TStreamProc = std::function<void(TStream& stream)>;

  explicit TFiler(const TPersistent* ancestor) : ancestor_(ancestor) {}
  TFiler(const TFiler&) = delete;
  TFiler& operator=(const TFiler&) = delete;
  virtual ~TFiler() = default;

  // The object that this one is written against (the same object of an inherited form), or
  // nullptr: a property equal to the ancestor's need not be written.
  const TPersistent* Ancestor() const { return ancestor_; }

  // A property kept as a block of bytes: readData loads it from a stream that holds exactly
  // the block, writeData writes the block, hasData tells whether it is to be written.
  virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                                    bool hasData) = 0;

 protected:
  // Asks object for its properties (DefineProperties is protected to everyone else).
  static void DefinePropertiesOf(TPersistent& object, TFiler& filer) { object.DefineProperties(filer); }

 private:
  const TPersistent* ancestor_;
};

// Writes records at the stream's position, which must be seekable (a block's length is
// filled in once the block is written).
class TPropertyWriter : public TFiler {
 public:
  explicit TPropertyWriter(TStream& stream, const TPersistent* ancestor = nullptr)
      : TFiler(ancestor), stream_(stream) {}

  // The object's binary properties that have data, then the end of the list.
  void WriteProperties(TPersistent& object);

  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;

 private:
  TStream& stream_;
};

// Reads the records at the stream's position up to the end of the list, each into the
// object's property of its name; the stream is left after the list. Raises EReadError for a
// record that no property takes, that is not a binary block or whose block is not all there
// (a block whose property refuses it passes that error on).
class TPropertyReader : public TFiler {
 public:
  explicit TPropertyReader(TStream& stream) : TFiler(nullptr), stream_(stream) {}

  void ReadProperties(TPersistent& object);

  void DefineBinaryProperty(const std::string& name, const TStreamProc& readData, const TStreamProc& writeData,
                            bool hasData) override;

 private:
  TStream& stream_;
  std::string name_;  // of the record being read
  std::int64_t blockStart_ = 0;
  std::int64_t blockSize_ = 0;
  bool taken_ = false;  // a property has read the block
};
